/*
 * Exercises the single-digit LED control through its properties, its painted pixels and its
 * signals. Each test builds its own control on the stack, so no state passes between them, and the
 * _data functions supply rows that the test of the same name fetches by column name. Properties
 * are written both directly and through the extender helpers, which must reach the same values.
 * Pictures are taken with grab(), which paints without the widget being shown, and are judged
 * against ledgeometry or a second control.
 */
#include "core/extender.h"
#include "core/olecolor.h"
#include "leddisplay/facetled.h"
#include "leddisplay/ledgeometry.h"

#include <QSignalSpy>
#include <QtTest>

using tempiva::FacetLED;

class tst_FacetLED : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void ownProperties();
    void ledTypeWrites_data();
    void ledTypeWrites();
    void preview_data();
    void preview();
    void sizing_data();
    void sizing();
    void events();
    void doubleClickIsTwoClicks();
};

void tst_FacetLED::defaults()
{
    // The options dialog's preview: an 8 at Size 65 in the segment style.
    FacetLED led;
    QCOMPARE(led.property("Caption").toInt(), 8);
    QCOMPARE(led.property("Size").toInt(), 65);
    QCOMPARE(led.property("LedType").toInt(), 0);
    // The extender finds a property whatever the case of its name: "ledtype" and "LEDType" both
    // reach LedType.
    QCOMPARE(extender::property(&led, "ledtype").toInt(), 0);
    QVERIFY(extender::setProperty(&led, "LEDType", 1));
    QCOMPARE(led.ledType(), 1);
}

void tst_FacetLED::ownProperties()
{
    // The options dialog's walks know the preview by its class name; it has only these.
    FacetLED led;
    const QMetaObject *mo = led.metaObject();
    QCOMPARE(mo->className(), "tempiva::FacetLED");
    // The meta-object's name carries the namespace; typeName() must give the bare class name.
    QCOMPARE(extender::typeName(&led), QStringLiteral("FacetLED"));
    QStringList names;
    // Starting at QWidget's own count skips the inherited properties. The comparison below also
    // fixes the order of declaration.
    for (int i = QWidget::staticMetaObject.propertyCount(); i < mo->propertyCount(); ++i)
        names << QString::fromLatin1(mo->property(i).name());
    QCOMPARE(names, (QStringList{"Caption", "LedType", "Size", "LitColor", "BackColor"}));
}

// The value read back and the style painted are separate columns, because a number without a name
// is kept as written yet drawn as style 0.
void tst_FacetLED::ledTypeWrites_data()
{
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("drawnAs");
    QTest::newRow("by number") << QVariant(1) << 1 << 1;
    QTest::newRow("by name") << QVariant("Dots") << 1 << 1;
    QTest::newRow("from a real number") << QVariant(0.7) << 1 << 1;
    // A tie goes to the even neighbour, so 2.5 becomes 2, not 3, while 0.7 above simply rounds to
    // 1.
    QTest::newRow("half to even") << QVariant(2.5) << 2 << 0;
    QTest::newRow("without a name") << QVariant(3) << 3 << 0;
}

void tst_FacetLED::ledTypeWrites()
{
    QFETCH(QVariant, written);
    QFETCH(int, value);
    QFETCH(int, drawnAs);
    FacetLED led;
    QVERIFY(led.metaObject()->property(led.metaObject()->indexOfProperty("LedType")).isEnumType());
    QVERIFY(extender::setProperty(&led, "ledtype", written));
    QCOMPARE(led.property("LedType").toInt(), value);
    QCOMPARE(int(led.ledType()), value);
    // A second control set to the expected style serves as the reference picture, so 2 and 3 must
    // paint exactly as 0 does.
    FacetLED named;
    named.setLedType(FacetLED::LedType(drawnAs));
    QCOMPARE(led.grab().toImage(), named.grab().toImage());
}

void tst_FacetLED::preview_data()
{
    QTest::addColumn<int>("ledType");
    QTest::addColumn<int>("digit");
    QTest::newRow("lines, 8") << 0 << 8;
    QTest::newRow("dots, 8") << 1 << 8;
    QTest::newRow("lines, 1") << 0 << 1;
    QTest::newRow("dots, 4") << 1 << 4;
    QTest::newRow("not a digit") << 0 << 12;
}

void tst_FacetLED::preview()
{
    QFETCH(int, ledType);
    QFETCH(int, digit);
    FacetLED led;
    // OLE colours hold red in the lowest byte: 0x0080FF is red 255, green 128, blue 0.
    led.setLitColor(0x0080FF);
    // Drawn once in the other style first: the switch must not leave the old cells behind.
    led.setLedType(FacetLED::LedType(1 - ledType));
    // Forces a real paint in the other style; without it there would be nothing old to leave
    // behind.
    led.grab();
    led.setLedType(FacetLED::LedType(ledType));
    led.setCaption(digit);

    const QImage image = led.grab().toImage();
    const QColor lit = oleToQColor(0x0080FF);
    const QColor unlit = ledgeometry::unlitColor(lit, Qt::black);
    // The cell starts at 0,0 in twips; digitTransform() takes its points to pixels in the grabbed
    // image.
    const QRectF cell(0, 0, ledgeometry::digitWidth(65, 74), ledgeometry::digitHeight(65));
    const QTransform t = led.digitTransform();
    const auto check = [&](QPointF twips, bool on, const QString &what) {
        const QPointF p = t.map(twips);
        const QColor got = image.pixelColor(int(p.x()), int(p.y()));
        const QColor want = on ? lit : unlit;
        // Red and green may be off by 3 to allow for rounding in blending.
        QVERIFY2(qAbs(got.red() - want.red()) <= 3 && qAbs(got.green() - want.green()) <= 3,
                 qPrintable(QString("%1: %2, want %3").arg(what, got.name(), want.name())));
    };
    if (ledType == 1) {
        for (int r = 0; r < ledgeometry::DotRows; ++r)
            for (int c = 0; c < ledgeometry::DotColumns; ++c)
                check(ledgeometry::dotRect(cell, r, c).center(), ledgeometry::dotLit(digit, r, c),
                      QString("dot %1,%2").arg(r).arg(c));
    } else {
        // Bit s of the mask says whether segment s is lit, and the centre of its bounding box is
        // the point sampled.
        for (int s = 0; s < ledgeometry::SegmentCount; ++s)
            check(ledgeometry::segmentPolygon(cell, s).boundingRect().center(),
                  (ledgeometry::segmentsFor(digit) >> s) & 1, QString("segment %1").arg(s));
    }
}

// Each unit of Size adds 15 twips of digit height: 65 gives 975, plus 180 for both margins makes
// 1155. The width is 975 * 4/7 * 0.73, about 406.7, plus 180.
void tst_FacetLED::sizing_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    // A 90-twip margin around one digit of the default proportions.
    QTest::newRow("preview") << 65 << 180 + 975 * 4.0 / 7 * 0.73 << 1155.0;
    QTest::newRow("Size 9") << 9 << 180 + 135 * 4.0 / 7 * 0.73 << 315.0;
    QTest::newRow("Size 0 is 1") << 0 << 180 + 15 * 4.0 / 7 * 0.73 << 195.0;
}

void tst_FacetLED::sizing()
{
    QFETCH(int, size);
    QFETCH(double, width);
    QFETCH(double, height);
    FacetLED led;
    led.setSize(size);
    // The expected width is fractional, so a result rounded to whole twips would fail here.
    QCOMPARE(extender::width(&led), width);
    QCOMPARE(extender::height(&led), height);
    QCOMPARE(led.sizeHint(), led.QWidget::size());
}

void tst_FacetLED::events()
{
    FacetLED led;
    QSignalSpy click(&led, &FacetLED::Click);
    QSignalSpy down(&led, &FacetLED::KeyDown);
    QSignalSpy up(&led, &FacetLED::KeyUp);
    QTest::mouseClick(&led, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(click.count(), 1);
    QTest::keyClick(&led, Qt::Key_7);
    QCOMPARE(down.count(), 1);
    // 55 is the character code of '7', carried as the signal's first argument.
    QCOMPARE(down.at(0).at(0).toInt(), 55);
    QCOMPARE(up.count(), 1);
}

void tst_FacetLED::doubleClickIsTwoClicks()
{
    // The preview has no DblClick: the second press of a double click is a press like any
    // other, as QWidget has it.
    FacetLED led;
    QSignalSpy click(&led, &FacetLED::Click);
    QTest::mouseClick(&led, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseDClick(&led, Qt::LeftButton, {}, QPoint(5, 5));
    // On a widget, mouseDClick() sends just the second press, so its release has to follow by
    // hand.
    QTest::mouseRelease(&led, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(click.count(), 2);
}

QTEST_MAIN(tst_FacetLED)
#include "tst_facetled.moc"
