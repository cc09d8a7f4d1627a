/*
 * Tests how a label picks the font it draws with. Two fonts matter: font(), which stays at the
 * design size, and usedFont(), which may be smaller when shrinking is on and the text is too wide.
 * The tests set size, width and text, then measure the used font with the same QFontMetrics a
 * caller could use, so they hold for whatever font the platform supplies.
 */
#include "forms/controls.h"

#include <QFontMetrics>
#include <QTest>

#include <cmath>

namespace {

// The pixel size FontSize points give: a point is 20 twips, a pixel 15.
int designPixels(double points)
{
    // 20.25 points give 27 pixels, and 48.3 give 64.4, rounded to 64. The floor of 1 is there
    // because QFont takes no pixel size below that.
    return std::max(1, int(std::lround(points * 20.0 / 15.0)));
}

[[nodiscard]] bool fitsWidth(const QFont &font, const QString &text, int width)
{
    const QFontMetrics fm(font);
    // Both widths count: the advance includes trailing space, while the drawn glyphs can reach
    // beyond the advance.
    return fm.horizontalAdvance(text) <= width && fm.boundingRect(text).width() <= width;
}

} // namespace

class tst_Label : public QObject
{
    Q_OBJECT

private slots:
    void shrinksToFit_data();
    void shrinksToFit();
    void offKeepsTheFont();
    void textIsNeverMarkup();
};

void tst_Label::shrinksToFit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("shrinks");

    // The board's captions at about the design size and at 1920 x 1080.
    QTest::newRow("short caption keeps its font") << "Home" << 165 << 20.25 << true << false;
    QTest::newRow("short caption, large") << "Visitor" << 393 << 48.3 << true << false;
    QTest::newRow("Springfield Wildcats") << "Springfield Wildcats" << 165 << 20.25 << true << true;
    QTest::newRow("Springfield Wildcats, large") << "Springfield Wildcats" << 393 << 48.3 << true << true;
    QTest::newRow("Hillcrest Academy Juniors") << "Hillcrest Academy Juniors" << 137 << 18.0 << true << true;
    QTest::newRow("Hillcrest Academy Juniors, 4K") << "Hillcrest Academy Juniors" << 654 << 85.8 << true << true;
    QTest::newRow("longer still") << "Riverside Community College Eagles Women's Varsity" << 165 << 20.25 << true
                                  << true;
    QTest::newRow("long title") << "Springfield Regional Basketball Championship Finals 2026" << 617 << 30.0
                                << false << true;
    // Empty text has no width, so it fits at once and keeps the design font.
    QTest::newRow("empty") << "" << 165 << 20.25 << true << false;
}

void tst_Label::shrinksToFit()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(bool, shrinks);
    Label label;
    label.setFontSize(points);
    label.setFontBold(bold);
    label.setShrinkToFit(true);
    label.resize(width, 60);
    label.setText(text);

    const QFont used = label.usedFont();
    // Measured against the contents rectangle, since a frame or margin takes its share of the
    // label's width.
    QVERIFY(fitsWidth(used, text, label.contentsRect().width()));
    QCOMPARE(used.bold(), bold);
    QCOMPARE(used.family(), label.font().family());
    if (!shrinks) {
        // Drawn exactly as without the property.
        QCOMPARE(used, label.font());
        QCOMPARE(used.pixelSize(), designPixels(points));
        return;
    }
    QVERIFY(used.pixelSize() < designPixels(points));
    // The largest size that fits, not just any.
    QFont larger = used;
    // One pixel more must no longer fit, which proves the size found is the maximum and not merely
    // small enough.
    larger.setPixelSize(used.pixelSize() + 1);
    QVERIFY(!fitsWidth(larger, text, label.contentsRect().width()));
    // The property itself stays the design size, so rescaling starts from it.
    QCOMPARE(label.fontSize(), points);

    // Wider again, the caption grows back to its design size.
    label.resize(QFontMetrics(label.font()).boundingRect(text).width() + 40, 60);
    QCOMPARE(label.usedFont(), label.font());
}

void tst_Label::offKeepsTheFont()
{
    Label label;
    label.setFontSize(20.25);
    label.resize(100, 40);
    // 25 characters at 27 pixels are far wider than 100, yet the font stays, because shrinking is
    // off unless asked for.
    label.setText(QStringLiteral("Hillcrest Academy Juniors"));
    QCOMPARE(label.usedFont(), label.font());
    QVERIFY(!label.shrinkToFit());
}

void tst_Label::textIsNeverMarkup()
{
    Label label;
    label.setText(QStringLiteral("<b>Eagles</b>"));
    // Under QLabel's default, AutoText, this string would be taken as rich text and its tags would
    // vanish from the caption.
    QCOMPARE(label.textFormat(), Qt::PlainText);
}

QTEST_MAIN(tst_Label)
#include "tst_label.moc"
