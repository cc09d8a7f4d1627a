/*
 * Exercises the NumberLED widget from outside: its properties, the size it gives itself, the
 * places it shows, the pixels it paints, and its signals for keys, mouse and focus. The pixel
 * tests use no stored pictures: probes() works out from the control's state and ledgeometry where
 * each segment or dot lies and whether it is lit, and verifyPixels() grabs the widget and checks
 * those points and the margin. Lengths are in twips, 15 to a pixel, and colours are OLE numbers
 * with red in the lowest byte. Each test builds its own controls, so no state passes between
 * tests.
 */
#include "core/extender.h"
#include "core/olecolor.h"
#include "leddisplay/ledgeometry.h"
#include "leddisplay/numberled.h"
#include "support/paintcounter.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using tempiva::NumberLED;

namespace {

// One point to check. The pixel counts from the widget's top left corner, so it can index a
// grabbed image directly; what names the place and part for the failure message, for example
// "place 1 segment c".
struct Probe
{
    QPoint pixel;
    bool lit;
    QString what;
};

// The middle of every segment or dot of every place, in widget pixels, with whether the
// display's value should light it.
QList<Probe> probes(const NumberLED &led)
{
    // One digit cell at the origin, in twips. Every place uses this same cell, and
    // digitTransform() alone moves and scales it to where that place sits in the widget.
    const QRectF cell(0, 0, ledgeometry::digitWidth(led.size(), led.digitRatio()),
                      ledgeometry::digitHeight(led.size()));
    // The expected state comes from shownDigits(), so the pixel checks prove that the painting
    // agrees with the places, not that the places are right. shownDigits() and the geometry tests
    // cover the latter.
    const QList<int> digits = led.shownDigits();
    QList<Probe> out;
    for (int place = 0; place < digits.size(); ++place) {
        const QTransform t = led.digitTransform(place);
        const auto add = [&](QPointF twips, bool lit, const QString &what) {
            const QPointF p = t.map(twips);
            // Rounding down finds the pixel that contains the point: 12.7 lies in pixel 12,
            // whereas rounding to nearest would pick its neighbour 13.
            out.append({QPoint(int(std::floor(p.x())), int(std::floor(p.y()))), lit,
                        QString("place %1 %2").arg(place).arg(what)});
        };
        // Only type 1 is probed as dots. Any other number is taken as segments, which matches how
        // unnamedValuesDrawAsBefore() expects types 5 and -1 to look.
        if (led.ledType() == 1) {
            for (int r = 0; r < ledgeometry::DotRows; ++r) {
                for (int c = 0; c < ledgeometry::DotColumns; ++c)
                    add(ledgeometry::dotRect(cell, r, c).center(), ledgeometry::dotLit(digits[place], r, c),
                        QString("dot %1,%2").arg(r).arg(c));
            }
        } else {
            // Unlit segments get a probe too, with lit set to false, so a part that lights up
            // wrongly is found as well as one that stays dark. For the digit 1, only b and c, bits
            // 1 and 2, are expected to be lit.
            for (int s = 0; s < ledgeometry::SegmentCount; ++s)
                add(ledgeometry::segmentPolygon(cell, s).boundingRect().center(),
                    (ledgeometry::segmentsFor(digits[place]) >> s) & 1, QString("segment %1").arg(QChar('a' + s)));
        }
    }
    return out;
}

// Compares channel by channel and ignores alpha. The default of 3 leaves room for small rounding
// when a part is painted; the margin check passes 0 and so wants an exact match.
bool near(QColor a, QColor b, int tolerance = 3)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

QString describe(QColor c)
{
    return c.name();
}

// Every probe shows the lit colour if it should be lit and the faint shade if not, and the
// margin is plain background. Says what differs first.
[[nodiscard]] bool verifyPixels(NumberLED &led)
{
    // grab() renders the widget into a pixmap without needing it on screen, so most tests never
    // show the control.
    const QImage image = led.grab().toImage();
    // The probes are in widget pixels, so the image must have the same size; on a scaled display
    // it would be larger. QWidget:: is spelled out because size() of the control is its Size
    // property, not its extent.
    if (image.size() != led.QWidget::size()) {
        qWarning("grabbed %dx%d of a %dx%d control", image.width(), image.height(), led.width(), led.height());
        return false;
    }
    const QColor lit = oleToQColor(led.litColor());
    const QColor back = oleToQColor(led.backColor());
    const QColor unlit = ledgeometry::unlitColor(lit, back);
    for (const Probe &p : probes(led)) {
        const QColor got = image.pixelColor(p.pixel);
        // Unlit parts have a colour of their own, so a probe on plain background fails too. This
        // catches an unlit segment that was not drawn at all.
        const QColor want = p.lit ? lit : unlit;
        if (!near(got, want)) {
            qWarning("%s", qPrintable(QString("%1 at %2,%3: %4, want %5")
                                          .arg(p.what).arg(p.pixel.x()).arg(p.pixel.y())
                                          .arg(describe(got), describe(want))));
            return false;
        }
    }
    // The first and last pixel lie in the margin only while both outer paddings are above zero. At
    // the default of 90 twips the margin is 6 pixels wide.
    const QPoint corners[] = {{0, 0}, {image.width() - 1, image.height() - 1}};
    for (const QPoint &corner : corners) {
        if (!near(image.pixelColor(corner), back, 0)) {
            qWarning("margin at %d,%d: %s", corner.x(), corner.y(), qPrintable(describe(image.pixelColor(corner))));
            return false;
        }
    }
    return true;
}

// Enumeration-typed properties (LedType, DigitRatio, NumberMode) compare by their number.
QVariant numeric(const QVariant &v)
{
    // Other values pass through unchanged, so LeadingZeros still compares as a bool. Without this
    // step an enumeration value would be compared with the plain int of the test row.
    return v.metaType().flags().testFlag(QMetaType::IsEnumeration) ? QVariant(v.toInt()) : v;
}

void flushPaints()
{
    // update() merely schedules a paint, so a paint count means something only once the queue has
    // been emptied. Posted events go first, then whatever the window system has waiting.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

class tst_NumberLED : public QObject
{
    Q_OBJECT

private slots:
    void defaults_data();
    void defaults();
    void propertiesByName_data();
    void propertiesByName();
    void ownProperties();
    void enumeratedProperties_data();
    void enumeratedProperties();
    void unnamedValuesDrawAsBefore_data();
    void unnamedValuesDrawAsBefore();
    void unchangedSetterDoesNotRepaint_data();
    void unchangedSetterDoesNotRepaint();

    void sizing_data();
    void sizing();
    void sizeFollowsContent();

    void shownDigits_data();
    void shownDigits();
    void overflowSweepDoesNotCrash();

    void rendering_data();
    void rendering();
    void renderingAtEverySize_data();
    void renderingAtEverySize();
    void renderingFollowsChanges();

    void keys_data();
    void keys();
    void typedCharacter();
    void heldKeyReleasesOnce();
    void mouse();
    void doubleClickIsOneClick();
    void focusByClick();
    void focusByTab();
};

void tst_NumberLED::defaults_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("Caption") << "Caption" << QVariant(0);
    QTest::newRow("Max") << "Max" << QVariant(9);
    // The lowest byte is red, so this is pure red and not blue. renderingAtEverySize() relies on
    // it when it measures contrast in the red channel.
    QTest::newRow("LitColor") << "LitColor" << QVariant(0x0000FF);
    QTest::newRow("BackColor") << "BackColor" << QVariant(0);
    QTest::newRow("LedType") << "LedType" << QVariant(0);
    QTest::newRow("DigitRatio") << "DigitRatio" << QVariant(74);
    QTest::newRow("Size") << "Size" << QVariant(45);
    QTest::newRow("PaddingH") << "PaddingH" << QVariant(90);
    QTest::newRow("PaddingV") << "PaddingV" << QVariant(90);
    QTest::newRow("PaddingI") << "PaddingI" << QVariant(90);
    QTest::newRow("LeadingZeros") << "LeadingZeros" << QVariant(false);
    QTest::newRow("NumberMode") << "NumberMode" << QVariant(1);
    QTest::newRow("DecimalPlaces") << "DecimalPlaces" << QVariant(0);
}

void tst_NumberLED::defaults()
{
    QFETCH(QString, name);
    QFETCH(QVariant, value);
    NumberLED led;
    const QVariant read = led.property(name.toLatin1().constData());
    // An unknown name gives an invalid QVariant. QObject looks names up with regard to case, so
    // this read also checks the exact spelling, unlike the lookup through extender below.
    QVERIFY2(read.isValid(), "no such property");
    QCOMPARE(numeric(read), value);
    // Containers ask without regard to case.
    QCOMPARE(numeric(extender::property(&led, name.toLower().toLatin1().constData())), value);
}

void tst_NumberLED::propertiesByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QVariant>("read");
    QTest::newRow("Caption") << "Caption" << QVariant(123) << QVariant(123);
    QTest::newRow("Caption blank") << "Caption" << QVariant(-1) << QVariant(-1);
    // The name is written in lower case and the value as text: both the lookup and the conversion
    // to int happen on the way to the setter.
    QTest::newRow("Caption from text") << "caption" << QVariant("42") << QVariant(42);
    QTest::newRow("Max") << "Max" << QVariant(199) << QVariant(199);
    QTest::newRow("LitColor") << "LitColor" << QVariant(0x00C000) << QVariant(0x00C000);
    QTest::newRow("BackColor") << "BackColor" << QVariant(0x404040) << QVariant(0x404040);
    QTest::newRow("LedType") << "LedType" << QVariant(1) << QVariant(1);
    QTest::newRow("LedType by name") << "ledtype" << QVariant("Dots") << QVariant(1);
    // Real numbers are rounded, not cut: 0.6 becomes 1 and 79.6 becomes 80. Halves go to the even
    // neighbour, so 115.5 gives 116, while 0.5 for NumberMode gives 0.
    QTest::newRow("LedType from a real number") << "LedType" << QVariant(0.6) << QVariant(1);
    QTest::newRow("LedType without a name") << "LedType" << QVariant(5) << QVariant(5);
    QTest::newRow("DigitRatio") << "DigitRatio" << QVariant(137) << QVariant(137);
    QTest::newRow("DigitRatio by name") << "DigitRatio" << QVariant("Size_H9_W5") << QVariant(95);
    QTest::newRow("DigitRatio from a real number") << "DigitRatio" << QVariant(115.5) << QVariant(116);
    QTest::newRow("DigitRatio without a name") << "DigitRatio" << QVariant(80) << QVariant(80);
    QTest::newRow("Size") << "Size" << QVariant(80) << QVariant(80);
    QTest::newRow("Size from a real number") << "Size" << QVariant(79.6) << QVariant(80);
    QTest::newRow("PaddingH") << "PaddingH" << QVariant(160) << QVariant(160);
    QTest::newRow("PaddingV") << "PaddingV" << QVariant(30) << QVariant(30);
    QTest::newRow("PaddingI") << "PaddingI" << QVariant(180) << QVariant(180);
    QTest::newRow("LeadingZeros") << "LeadingZeros" << QVariant(true) << QVariant(true);
    QTest::newRow("NumberMode") << "NumberMode" << QVariant(0) << QVariant(0);
    QTest::newRow("NumberMode by name") << "NumberMode" << QVariant("FractionDigits") << QVariant(0);
    QTest::newRow("NumberMode half to even") << "NumberMode" << QVariant(0.5) << QVariant(0);
    QTest::newRow("DecimalPlaces") << "DecimalPlaces" << QVariant(2) << QVariant(2);
}

void tst_NumberLED::propertiesByName()
{
    QFETCH(QString, name);
    QFETCH(QVariant, written);
    QFETCH(QVariant, read);
    NumberLED led;
    QVERIFY(extender::setProperty(&led, name.toLatin1().constData(), written));
    QCOMPARE(numeric(extender::property(&led, name.toLatin1().constData())), read);
}

void tst_NumberLED::ownProperties()
{
    // The board's walks know the control by its class name and reach these by name.
    NumberLED led;
    const QMetaObject *mo = led.metaObject();
    QCOMPARE(mo->className(), "tempiva::NumberLED");
    QCOMPARE(extender::typeName(&led), QStringLiteral("NumberLED"));
    QStringList names;
    // Starts after the properties of QWidget and QObject, so that only those added above QWidget
    // are listed.
    for (int i = QWidget::staticMetaObject.propertyCount(); i < mo->propertyCount(); ++i)
        names << QString::fromLatin1(mo->property(i).name());
    // The comparison includes the order, which in the meta-object is the order of declaration.
    // Adding, renaming or moving a property therefore has to be matched here.
    QCOMPARE(names, (QStringList{"Caption", "Max", "LitColor", "BackColor", "LedType", "DigitRatio", "Size",
                                 "PaddingH", "PaddingV", "PaddingI", "LeadingZeros", "NumberMode",
                                 "DecimalPlaces"}));
}

void tst_NumberLED::enumeratedProperties_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("key"); // empty: a value without a name

    QTest::newRow("LedType by number") << "LedType" << QVariant(1) << 1 << "Dots";
    QTest::newRow("LedType by name") << "LedType" << QVariant("Dots") << 1 << "Dots";
    QTest::newRow("LedType from a real number") << "LedType" << QVariant(1.2) << 1 << "Dots";
    QTest::newRow("LedType without a name") << "LedType" << QVariant(5) << 5 << "";
    QTest::newRow("DigitRatio by number") << "DigitRatio" << QVariant(53) << 53 << "Size_H5_W3";
    QTest::newRow("DigitRatio by name") << "DigitRatio" << QVariant("Size_H13_W7") << 137 << "Size_H13_W7";
    QTest::newRow("DigitRatio from a real number") << "DigitRatio" << QVariant(95.0) << 95 << "Size_H9_W5";
    QTest::newRow("DigitRatio without a name") << "DigitRatio" << QVariant(80) << 80 << "";
    QTest::newRow("NumberMode by number") << "NumberMode" << QVariant(0) << 0 << "FractionDigits";
    QTest::newRow("NumberMode by name") << "NumberMode" << QVariant("FractionDigits") << 0 << "FractionDigits";
    QTest::newRow("NumberMode without a name") << "NumberMode" << QVariant(2) << 2 << "";
}

void tst_NumberLED::enumeratedProperties()
{
    QFETCH(QString, name);
    QFETCH(QVariant, written);
    QFETCH(int, value);
    QFETCH(QString, key);
    const QByteArray property = name.toLatin1();
    NumberLED led;
    // Two places with two different digits, so that a change of style or ratio shows in more than
    // one cell.
    led.setMax(99);
    led.setCaption(47);
    // An unknown name gives index -1 and with it an invalid QMetaProperty, whose isEnumType() is
    // false, so a misspelt row fails on the next check.
    const QMetaProperty p = led.metaObject()->property(led.metaObject()->indexOfProperty(property));
    // Property editors show the names.
    QVERIFY(p.isEnumType());
    QVERIFY(led.setProperty(property, written));
    const QVariant read = led.property(property);
    QCOMPARE(read.toInt(), value);
    // valueToKey() returns null for a number without a name. That becomes a null QString, which
    // compares equal to the empty key of those rows.
    QCOMPARE(QString::fromLatin1(p.enumerator().valueToKey(read.toInt())), key);
    QVERIFY(verifyPixels(led));
}

void tst_NumberLED::unnamedValuesDrawAsBefore_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("unnamed");
    QTest::addColumn<int>("drawnAs");
    QTest::newRow("LedType 5 draws segments") << "LedType" << 5 << 0;
    QTest::newRow("LedType -1 draws segments") << "LedType" << -1 << 0;
    QTest::newRow("DigitRatio 80 is 74") << "DigitRatio" << 80 << 74;
    QTest::newRow("DigitRatio 0 is 74") << "DigitRatio" << 0 << 74;
    QTest::newRow("NumberMode 2 is a whole number") << "NumberMode" << 2 << 1;
}

void tst_NumberLED::unnamedValuesDrawAsBefore()
{
    QFETCH(QString, name);
    QFETCH(int, unnamed);
    QFETCH(int, drawnAs);
    const QByteArray property = name.toLatin1();
    NumberLED led;
    // Both controls get the same content and differ only in the value written below: one gets the
    // number without a name, the other the named value it should look like.
    NumberLED named;
    for (NumberLED *l : {&led, &named}) {
        l->setMax(99);
        l->setCaption(7);
        // Away from both values first, so each write below is a change.
        l->setProperty(property, 3);
    }
    QVERIFY(led.setProperty(property, unnamed));
    QVERIFY(named.setProperty(property, drawnAs));
    // The number is kept as written and not replaced by the one it is drawn as: DigitRatio 80
    // still reads 80 although it looks like 74.
    QCOMPARE(led.property(property).toInt(), unnamed);
    QCOMPARE(led.twipsWidth(), named.twipsWidth());
    QCOMPARE(led.shownDigits(), named.shownDigits());
    QCOMPARE(led.grab().toImage(), named.grab().toImage());
}

void tst_NumberLED::unchangedSetterDoesNotRepaint_data()
{
    // Each value must differ from what the control holds when the test writes it: 5 against
    // Caption 7, 99 against Max 999, and the defaults for the rest. Otherwise the second half of
    // the test could not see a paint.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("other");
    QTest::newRow("Caption") << "Caption" << QVariant(5);
    QTest::newRow("Max") << "Max" << QVariant(99);
    QTest::newRow("LitColor") << "LitColor" << QVariant(0x00FF00);
    QTest::newRow("BackColor") << "BackColor" << QVariant(0x101010);
    QTest::newRow("LedType") << "LedType" << QVariant(1);
    QTest::newRow("DigitRatio") << "DigitRatio" << QVariant(53);
    QTest::newRow("Size") << "Size" << QVariant(60);
    QTest::newRow("PaddingH") << "PaddingH" << QVariant(10);
    QTest::newRow("PaddingV") << "PaddingV" << QVariant(10);
    QTest::newRow("PaddingI") << "PaddingI" << QVariant(10);
    QTest::newRow("LeadingZeros") << "LeadingZeros" << QVariant(true);
    QTest::newRow("NumberMode") << "NumberMode" << QVariant(0);
    QTest::newRow("DecimalPlaces") << "DecimalPlaces" << QVariant(2);
}

void tst_NumberLED::unchangedSetterDoesNotRepaint()
{
    QFETCH(QString, name);
    QFETCH(QVariant, other);
    const QByteArray key = name.toLatin1();
    QWidget window;
    auto *led = new NumberLED(&window);
    // Several places are needed for some rows to matter: with a single digit, PaddingI has no gap
    // to change and 7 looks the same with leading zeros.
    led->setMax(999);
    led->setCaption(7);
    window.resize(400, 200);
    window.show();
    // A window that is not exposed gets no paint events, and a count of zero would then prove
    // nothing.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    PaintCounter counter;
    counter.watch(led);
    flushPaints();

    // The paints from showing the window are flushed before this and must not count. Then the
    // property is written with the value just read from it, which should leave the control
    // untouched.
    counter.reset();
    QVERIFY(led->setProperty(key, led->property(key)));
    flushPaints();
    QCOMPARE(counter.paints(led), 0);

    // A real change must be seen by the same counter, which shows that the zero above was not just
    // a counter that misses everything.
    QVERIFY(led->setProperty(key, other));
    flushPaints();
    QVERIFY(counter.paints(led) > 0);
}

void tst_NumberLED::sizing_data()
{
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("ratio");
    QTest::addColumn<int>("paddingH");
    QTest::addColumn<int>("paddingV");
    QTest::addColumn<int>("paddingI");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");

    // Width of a digit divided by its height for ratio 74, about 0.417. At Size 45 the height is
    // 675 twips and the width 281.57, so the default control is 180 + 281.57 = 461.57 twips wide.
    const double w74 = 4.0 / 7 * 0.73;
    // The board's score displays (design box 2085 x 1305) and period (750 x 1215).
    QTest::newRow("score") << 199 << 75 << 74 << 160 << 90 << 180 << 2087.857142857143 << 1305.0;
    QTest::newRow("period") << 9 << 70 << 74 << 90 << 90 << 90 << 618.0 << 1230.0;
    // A group of the game clock (Size 80, inner padding 175, its own margins at 90).
    QTest::newRow("clock group") << 99 << 80 << 74 << 90 << 90 << 175 << 1356.142857142857 << 1380.0;
    QTest::newRow("defaults") << 9 << 45 << 74 << 90 << 90 << 90 << 180 + 675 * w74 << 855.0;
    QTest::newRow("five digits") << 32767 << 45 << 74 << 90 << 90 << 90 << 180 + 5 * 675 * w74 + 4 * 90 << 855.0;
    // Zero still needs one place. In the next row the sign of -99 takes none, so two digits are
    // counted.
    QTest::newRow("Max 0 has one digit") << 0 << 45 << 74 << 90 << 90 << 90 << 180 + 675 * w74 << 855.0;
    QTest::newRow("negative Max counts its digits") << -99 << 45 << 74 << 90 << 90 << 90
                                                    << 180 + 2 * 675 * w74 + 90 << 855.0;
    QTest::newRow("ratio 53") << 99 << 45 << 53 << 90 << 90 << 90 << 180 + 2 * 675 * 0.6 * 0.73 + 90 << 855.0;
    QTest::newRow("ratio 137") << 99 << 45 << 137 << 90 << 90 << 90 << 180 + 2 * 675 * 7.0 / 13 * 0.73 + 90
                               << 855.0;
    QTest::newRow("Size 9, no margins") << 99 << 9 << 74 << 0 << 0 << 0 << 2 * 135 * w74 << 135.0;
    QTest::newRow("Size 400") << 999 << 400 << 74 << 90 << 90 << 90 << 180 + 3 * 6000 * w74 + 180 << 6180.0;
}

void tst_NumberLED::sizing()
{
    QFETCH(int, max);
    QFETCH(int, size);
    QFETCH(int, ratio);
    QFETCH(int, paddingH);
    QFETCH(int, paddingV);
    QFETCH(int, paddingI);
    QFETCH(double, width);
    QFETCH(double, height);

    NumberLED led;
    led.setProperty("Max", max);
    led.setProperty("Size", size);
    led.setProperty("DigitRatio", ratio);
    led.setProperty("PaddingH", paddingH);
    led.setProperty("PaddingV", paddingV);
    led.setProperty("PaddingI", paddingI);

    QCOMPARE(led.twipsWidth(), width);
    QCOMPARE(led.twipsHeight(), height);
    // A container reads the size back in twips, exactly, and the widget has it in pixels.
    QCOMPARE(extender::property(&led, "Width").toDouble(), width);
    QCOMPARE(extender::property(&led, "Height").toDouble(), height);
    QCOMPARE(led.width(), qRound(width / 15));
    QCOMPARE(led.height(), qRound(height / 15));
    QCOMPARE(led.sizeHint(), led.QWidget::size());
}

void tst_NumberLED::sizeFollowsContent()
{
    // Only the digit count of Max, not the value shown, sizes the control.
    NumberLED led;
    const QSize one = led.QWidget::size();
    // 12345 does not fit one place, yet the control must not grow. Only the later change of Max
    // adds a place.
    led.setCaption(12345);
    QCOMPARE(led.QWidget::size(), one);
    led.setMax(99);
    QVERIFY(led.width() > one.width());
    QCOMPARE(led.height(), one.height());
    led.setSize(90);
    // Two margins of 90 and a digit of 90 x 15 = 1350 twips make 1530, which is 102 pixels.
    QCOMPARE(led.height(), qRound((180 + 90 * 15) / 15.0));
}

void tst_NumberLED::shownDigits_data()
{
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("caption");
    QTest::addColumn<bool>("leadingZeros");
    QTest::addColumn<int>("numberMode");
    QTest::addColumn<int>("decimalPlaces");
    QTest::addColumn<QList<int>>("shown");

    constexpr int B = ledgeometry::BlankDigit;
    constexpr int D = ledgeometry::DashDigit;
    QTest::newRow("score 12") << 199 << 12 << false << 1 << 0 << QList<int>{B, 1, 2};
    QTest::newRow("blank") << 199 << -1 << false << 1 << 0 << QList<int>{B, B, B};
    QTest::newRow("any negative is blank") << 199 << -250 << true << 1 << 0 << QList<int>{B, B, B};
    QTest::newRow("seconds with leading zeros") << 99 << 5 << true << 1 << 0 << QList<int>{0, 5};
    QTest::newRow("above Max, still fits") << 199 << 200 << false << 1 << 0 << QList<int>{2, 0, 0};
    QTest::newRow("too many digits") << 199 << 1000 << false << 1 << 0 << QList<int>{D, D, D};
    QTest::newRow("100 minutes in two places") << 99 << 100 << false << 1 << 0 << QList<int>{D, D};
    QTest::newRow("tenths") << 9 << 5 << false << 0 << 0 << QList<int>{5};
    QTest::newRow("tenths of 0.96") << 9 << 10 << false << 0 << 0 << QList<int>{9};
    // The board's clock below a minute: "1,.1" over two groups of two.
    QTest::newRow("tenths in a group of two") << 99 << 5 << false << 0 << 0 << QList<int>{5, B};
    QTest::newRow("hundredths") << 99 << 7 << false << 0 << 2 << QList<int>{0, 7};
}

void tst_NumberLED::shownDigits()
{
    QFETCH(int, max);
    QFETCH(int, caption);
    QFETCH(bool, leadingZeros);
    QFETCH(int, numberMode);
    QFETCH(int, decimalPlaces);
    QFETCH(QList<int>, shown);

    NumberLED led;
    led.setMax(max);
    led.setLeadingZeros(leadingZeros);
    led.setNumberMode(NumberLED::NumberMode(numberMode));
    led.setDecimalPlaces(decimalPlaces);
    led.setCaption(caption);
    // The caption keeps its value even when the places cannot show it: 1000 under Max 199 still
    // reads 1000 although three dashes are shown.
    QCOMPARE(led.caption(), caption);
    QCOMPARE(led.shownDigits(), shown);
    QVERIFY(verifyPixels(led));
}

void tst_NumberLED::overflowSweepDoesNotCrash()
{
    // Every value of the 16-bit range (and beyond, which is clamped) against Max of every
    // digit count, both modes and styles: the places always match the digit count and the
    // control paints.
    NumberLED led;
    led.setSize(20);
    // The edges are listed by hand: both ends of int, both sides of the 16-bit limits, and the
    // values where a digit is added. INT_MIN is special because its negation does not fit an int.
    // The loop below fills the range in steps of 613.
    QList<int> values{INT_MIN, -40000, -32768, -1, 0, 9, 10, 99, 100, 199, 200, 999, 1000, 9999,
                      10000, 32767, 32768, INT_MAX};
    for (int v = -32768; v <= 32767; v += 613)
        values << v;
    for (int max : {0, 9, 99, 199, 999, 9999, 32767, -5}) {
        led.setMax(max);
        for (int mode : {1, 0}) {
            led.setNumberMode(NumberLED::NumberMode(mode));
            // One loop variable sets both properties, so whole numbers are drawn as dots and
            // fractions as lines.
            led.setLedType(NumberLED::LedType(mode));
            for (int v : values) {
                led.setCaption(v);
                QVERIFY(led.caption() >= -32768 && led.caption() <= 32767);
                QCOMPARE(led.shownDigits().size(), led.digitCount());
                // grab() runs the paint code, so each combination is drawn once. The colours are
                // not looked at here.
                QVERIFY(!led.grab().isNull());
            }
        }
    }
}

void tst_NumberLED::rendering_data()
{
    QTest::addColumn<int>("ledType");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("lit");
    QTest::addColumn<int>("back");

    for (int type : {0, 1}) {
        const char *style = type ? "dots" : "lines";
        QTest::addRow("%s, 8", style) << type << 8 << 45 << 0x0000FF << 0;
        QTest::addRow("%s, 1", style) << type << 1 << 45 << 0x0000FF << 0;
        // In OLE order this is red 255, green 128 and blue 0, an orange, so a lit part has two
        // channels to get right.
        QTest::addRow("%s, 188", style) << type << 188 << 60 << 0x0080FF << 0;
        QTest::addRow("%s, 47 green on grey", style) << type << 47 << 80 << 0x00C000 << 0x404040;
        QTest::addRow("%s, 190 white, Size 150", style) << type << 190 << 150 << 0xFFFFFF << 0;
        QTest::addRow("%s, blank", style) << type << -1 << 45 << 0x0000FF << 0;
        QTest::addRow("%s, overflow", style) << type << 5000 << 45 << 0x0000FF << 0;
    }
}

void tst_NumberLED::rendering()
{
    QFETCH(int, ledType);
    QFETCH(int, value);
    QFETCH(int, size);
    QFETCH(int, lit);
    QFETCH(int, back);
    NumberLED led;
    // Anything above 9 gets three places, so 47 also tests a leading blank cell and 5000 becomes
    // three dashes. The blank row, with -1, has a single place.
    led.setMax(value > 9 ? 999 : 9);
    led.setSize(size);
    led.setLedType(NumberLED::LedType(ledType));
    led.setLitColor(lit);
    led.setBackColor(back);
    led.setCaption(value);
    QVERIFY(verifyPixels(led));
}

void tst_NumberLED::renderingAtEverySize_data()
{
    QTest::addColumn<int>("ledType");
    QTest::addColumn<int>("size");
    for (int type : {0, 1}) {
        // At Size 9 a digit is 135 twips or 9 pixels high and about 3.75 pixels wide, so the five
        // dot columns share less than four pixels.
        for (int size : {9, 12, 16, 20, 27, 33, 45, 64, 110, 220, 400})
            QTest::addRow("%s, Size %d", type ? "dots" : "lines", size) << type << size;
    }
}

void tst_NumberLED::renderingAtEverySize()
{
    // At small sizes a segment is barely wider than a pixel, so compare the same pixel of a
    // lit and an unlit digit: the lit one must be nearer the lit colour.
    QFETCH(int, ledType);
    QFETCH(int, size);
    NumberLED led;
    led.setSize(size);
    led.setLedType(NumberLED::LedType(ledType));
    led.setCaption(8);
    // The probes are taken while 8 is shown, so their lit flags describe the first image. They fit
    // the second as well, because the caption does not change the size of the control.
    const QList<Probe> where = probes(led);
    const QImage on = led.grab().toImage();
    // A negative caption blanks the display, so the same pixels now show the unlit shade.
    led.setCaption(-1);
    const QImage off = led.grab().toImage();
    int litCount = 0;
    for (const Probe &p : where) {
        // Parts that are unlit in an 8 would look alike in both images. That affects only dots, as
        // an 8 lights all seven segments.
        if (!p.lit)
            continue;
        ++litCount;
        const int redOn = on.pixelColor(p.pixel).red();
        const int redOff = off.pixelColor(p.pixel).red();
        // Below Size 16 a dot is under two pixels across and only partly covers its pixel.
        const int contrast = (ledType == 1 && size < 16) ? 30 : 60;
        QVERIFY2(redOn > redOff + contrast,
                 qPrintable(QString("%1: %2 vs %3").arg(p.what).arg(redOn).arg(redOff)));
        // Unlit is faint, yet not the background.
        QVERIFY2(redOff > 0 && redOff < 80, qPrintable(QString("%1: unlit %2").arg(p.what).arg(redOff)));
    }
    // Without this, an empty list of probes would skip the loop and let the test pass.
    QVERIFY(litCount > 0);
}

void tst_NumberLED::renderingFollowsChanges()
{
    // Rendered cells are kept between paints; every change of look must still show at once.
    NumberLED led;
    led.setMax(99);
    led.setSize(50);
    led.setCaption(88);
    QVERIFY(verifyPixels(led));
    // A single control is changed step by step and grabbed after each step. A new control for each
    // look would start with nothing kept and could not reveal a cell left over from the previous
    // look.
    led.setLitColor(0x00FF00);
    QVERIFY(verifyPixels(led));
    led.setBackColor(0x402000);
    QVERIFY(verifyPixels(led));
    led.setLedType(NumberLED::Dots);
    QVERIFY(verifyPixels(led));
    // Switching digits in the new style and back to 88 later checks that kept cells are told apart
    // by style and digit.
    led.setCaption(17);
    QVERIFY(verifyPixels(led));
    led.setSize(70);
    QVERIFY(verifyPixels(led));
    led.setDigitRatio(NumberLED::Size_H13_W7);
    QVERIFY(verifyPixels(led));
    // The gap moves the second place without altering the digits themselves, so the cells must be
    // drawn at new positions.
    led.setPaddingI(400);
    QVERIFY(verifyPixels(led));
    led.setLedType(NumberLED::Lines);
    QVERIFY(verifyPixels(led));
    led.setCaption(88);
    QVERIFY(verifyPixels(led));
    // Someone resizing the widget itself still gets digits that fill it.
    led.resize(led.width() * 2, led.height());
    QVERIFY(verifyPixels(led));
}

void tst_NumberLED::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // Key codes are Windows virtual-key codes: a letter has the code of its capital, so A is 65
    // with or without Shift. In the shift column, 1 is Shift and 2 is Ctrl.
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("keyAscii"); // -1: no KeyPress; -2: not checked

    QTest::newRow("A") << int(Qt::Key_A) << 0 << 65 << 0 << int('a');
    // QTest types "a" even with Shift held; typedCharacter() checks the shifted text.
    QTest::newRow("Shift+A") << int(Qt::Key_A) << int(Qt::ShiftModifier) << 65 << 1 << -2;
    QTest::newRow("5") << int(Qt::Key_5) << 0 << 53 << 0 << int('5');
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier) << 90 << 2 << -2;
    // The keypad 7 has its own code, 103 instead of 55, but types the same character. The keypad
    // modifier itself does not appear in the shift value.
    QTest::newRow("keypad 7") << int(Qt::Key_7) << int(Qt::KeypadModifier) << 103 << 0 << int('7');
    QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << 13 << 0 << 13;
    QTest::newRow("Space") << int(Qt::Key_Space) << 0 << 32 << 0 << 32;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << 8 << 0 << 8;
    // Function and lock keys type no character, so KeyDown arrives without a KeyPress.
    QTest::newRow("F5") << int(Qt::Key_F5) << 0 << 116 << 0 << -1;
    QTest::newRow("NumLock") << int(Qt::Key_NumLock) << 0 << 144 << 0 << -1;
}

void tst_NumberLED::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, keyCode);
    QFETCH(int, shift);
    QFETCH(int, keyAscii);

    NumberLED led;
    QSignalSpy down(&led, &NumberLED::KeyDown);
    QSignalSpy press(&led, &NumberLED::KeyPress);
    QSignalSpy up(&led, &NumberLED::KeyUp);
    QTest::keyClick(&led, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    // QTest presses Shift or Ctrl first and lets them go last; they are keys too.
    const int modifierKeys = ((modifiers & Qt::ShiftModifier) ? 1 : 0) + ((modifiers & Qt::ControlModifier) ? 1 : 0);
    QCOMPARE(down.count(), 1 + modifierKeys);
    QCOMPARE(up.count(), 1 + modifierKeys);
    // With Shift+A the presses are 16 then 65 and the releases 65 then 16. The tested key is
    // therefore the last KeyDown but the first KeyUp.
    QCOMPARE(down.last().at(0).toInt(), keyCode);
    QCOMPARE(down.last().at(1).toInt(), shift);
    QCOMPARE(up.first().at(0).toInt(), keyCode);
    if (modifiers & Qt::ShiftModifier)
        QCOMPARE(down.first().at(0).toInt(), 16);
    if (keyAscii == -1) {
        QCOMPARE(press.count(), 0);
    } else if (keyAscii >= 0) {
        QCOMPARE(press.count(), 1);
        QCOMPARE(press.at(0).at(0).toInt(), keyAscii);
    }
}

void tst_NumberLED::typedCharacter()
{
    // KeyPress carries the character typed, KeyDown the key: Shift+A is 65 and "A".
    NumberLED led;
    QSignalSpy down(&led, &NumberLED::KeyDown);
    QSignalSpy press(&led, &NumberLED::KeyPress);
    // The event is built by hand to carry the text "A", and its native codes are all 0. The 65
    // must therefore come from the Qt key and not from the native virtual key.
    QKeyEvent event(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, 0, 0, 0, QStringLiteral("A"));
    QCoreApplication::sendEvent(&led, &event);
    QCOMPARE(down.count(), 1);
    QCOMPARE(down.at(0), (QList<QVariant>{65, 1}));
    QCOMPARE(press.count(), 1);
    QCOMPARE(press.at(0).at(0).toInt(), int('A'));
}

void tst_NumberLED::mouse()
{
    NumberLED led;
    QSignalSpy down(&led, &NumberLED::MouseDown);
    QSignalSpy move(&led, &NumberLED::MouseMove);
    QSignalSpy up(&led, &NumberLED::MouseUp);
    QSignalSpy click(&led, &NumberLED::Click);
    QSignalSpy dblClick(&led, &NumberLED::DblClick);

    // Positions go out in twips.
    QTest::mousePress(&led, Qt::RightButton, Qt::ShiftModifier, QPoint(10, 4));
    QCOMPARE(down.count(), 1);
    // Button 2 is the right one and shift 1 is the Shift key; 10 x 15 = 150 and 4 x 15 = 60 twips.
    QCOMPARE(down.at(0), (QList<QVariant>{2, 1, 150.0f, 60.0f}));
    QTest::mouseRelease(&led, Qt::RightButton, Qt::ShiftModifier, QPoint(10, 4));
    QCOMPARE(up.count(), 1);
    QCOMPARE(up.at(0), (QList<QVariant>{2, 1, 150.0f, 60.0f}));
    // The right button raises Click too when it is released over the control. The count stays at 1
    // in the later check, which shows that the release outside added none.
    QCOMPARE(click.count(), 1);

    // A move reports every button held down.
    QMouseEvent moveEvent(QEvent::MouseMove, QPointF(3, 2), led.mapToGlobal(QPointF(3, 2)), Qt::NoButton,
                          Qt::LeftButton | Qt::MiddleButton, Qt::ControlModifier);
    QCoreApplication::sendEvent(&led, &moveEvent);
    QCOMPARE(move.count(), 1);
    QCOMPARE(move.at(0), (QList<QVariant>{5, 2, 45.0f, 30.0f}));

    // Released outside: no click.
    QTest::mousePress(&led, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&led, Qt::LeftButton, {}, QPoint(led.width() + 20, 5));
    QCOMPARE(click.count(), 1);

    QTest::mouseDClick(&led, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(dblClick.count(), 1);
}

void tst_NumberLED::doubleClickIsOneClick()
{
    // Qt delivers a double click as a press, a release, the double click and a release.
    NumberLED led;
    QSignalSpy down(&led, &NumberLED::MouseDown);
    QSignalSpy up(&led, &NumberLED::MouseUp);
    QSignalSpy click(&led, &NumberLED::Click);
    QSignalSpy dblClick(&led, &NumberLED::DblClick);
    QTest::mouseClick(&led, Qt::LeftButton, {}, QPoint(5, 5));
    // This sends only the double-click event, so the final release is sent separately. The double
    // click counts as DblClick and not as a second MouseDown, and the release after it raises
    // MouseUp but no Click, hence one, two, one and one below.
    QTest::mouseDClick(&led, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&led, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(down.count(), 1);
    QCOMPARE(up.count(), 2);
    QCOMPARE(dblClick.count(), 1);
    QCOMPARE(click.count(), 1);
}

void tst_NumberLED::focusByClick()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *first = new NumberLED;
    auto *second = new NumberLED;
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    window.activateWindow();
    // A widget reports hasFocus() only in the active window, so the test has to wait for
    // activation before it sets the focus.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    QVERIFY(first->hasFocus());

    // The spy is created after the first control has the focus, so it counts only the change
    // caused by the click. The click lands in the margin, which must take the focus as well.
    QSignalSpy gotFocus(second, &NumberLED::GotFocus);
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(3, 3));
    QVERIFY(second->hasFocus());
    QCOMPARE(gotFocus.count(), 1);
}

void tst_NumberLED::focusByTab()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *first = new NumberLED;
    auto *second = new NumberLED;
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    QVERIFY(first->hasFocus());

    QSignalSpy gotFocus(second, &NumberLED::GotFocus);
    QSignalSpy keyDown(first, &NumberLED::KeyDown);
    // The first control was added to the window first, so the second is next in the focus chain.
    // QWidget handles Tab before it reaches the key handler, which is why no KeyDown is expected.
    QTest::keyClick(first, Qt::Key_Tab);
    QVERIFY(second->hasFocus());
    QCOMPARE(gotFocus.count(), 1);
    // Tab moves the focus; it is not a key for the display.
    QCOMPARE(keyDown.count(), 0);
}

void tst_NumberLED::heldKeyReleasesOnce()
{
    NumberLED led;
    QSignalSpy downs(&led, &NumberLED::KeyDown);
    QSignalSpy ups(&led, &NumberLED::KeyUp);
    // A held key: presses and releases marked as repeats, then the real release.
    for (int i = 0; i < 3; ++i) {
        // The last argument marks a repeat. The first press and the last release are real, and the
        // four events between them are repeats.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, QStringLiteral("s"), i > 0);
        QCoreApplication::sendEvent(&led, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_S, Qt::NoModifier, QStringLiteral("s"), i < 2);
        QCoreApplication::sendEvent(&led, &release);
    }
    // Repeated presses each raise KeyDown, so three arrive, but repeated releases are dropped and
    // only the real one raises KeyUp.
    QCOMPARE(downs.size(), 3);
    QCOMPARE(ups.size(), 1);
}

// Widgets need a QApplication, so this uses the full main and not the guiless one of the geometry
// tests.
QTEST_MAIN(tst_NumberLED)
#include "tst_numberled.moc"
