/*
 * Checks the geometry of the LED digits without any widget: cell sizes in twips, segment outlines,
 * dot rectangles, the parts a digit lights, how a number is split over places, and the faint
 * colour of unlit parts. Except for the read-back sweep, the tests come in pairs: a _data function
 * adds rows, and Qt Test runs the function of the same name once per row, where QFETCH reads the
 * columns by name. Helpers in the unnamed namespace turn places, segment bits and dots into text,
 * so a failed comparison prints something readable.
 */
#include "leddisplay/ledgeometry.h"

#include <QPainterPath>
#include <QtTest>

using namespace ledgeometry;

namespace {

// Places as text: ' ' blank, '-' dash, digits as themselves.
QString placesText(const QList<int> &places)
{
    // Blank and dash are special values in the same list as the digits, so they are picked out
    // before the digit arithmetic: {BlankDigit, 1, 2} becomes " 12". Another value outside 0 to 9
    // turns into a character that is no digit, which makes the comparison fail.
    QString s;
    for (int d : places)
        s += d == BlankDigit ? QChar(' ') : d == DashDigit ? QChar('-') : QChar('0' + d);
    return s;
}

QString segmentLetters(int bits)
{
    // Bit 0 is segment a and bit 6 is g, so the bits 0000110 give "bc", the digit 1. Letters come
    // out in alphabetical order, which is why the expected strings in segments_data() must be
    // sorted.
    QString s;
    for (int i = 0; i < SegmentCount; ++i) {
        if (bits & (1 << i))
            s += QChar('a' + i);
    }
    return s;
}

QStringList dotPicture(int digit)
{
    // One string per row, top to bottom. When two lists differ, Qt Test reports the first
    // differing index, which here is the row of the glyph that is wrong.
    QStringList rows;
    for (int r = 0; r < DotRows; ++r) {
        QString line;
        for (int c = 0; c < DotColumns; ++c)
            line += dotLit(digit, r, c) ? QChar('#') : QChar('.');
        rows << line;
    }
    return rows;
}

QPainterPath pathOf(const QPolygonF &polygon)
{
    // addPolygon() leaves the outline open, so the last point is joined to the first explicitly.
    // segmentShapes() asks whether two segments share area and needs closed shapes for that.
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

} // namespace

// Qt Test finds the private slots through the meta-object and ties a _data slot to its test by
// name alone, so both must be renamed together.
class tst_LedGeometry : public QObject
{
    Q_OBJECT

private slots:
    void digitSize_data();
    void digitSize();
    void designBoxes_data();
    void designBoxes();

    void segments_data();
    void segments();
    void segmentShapes_data();
    void segmentShapes();

    void dots_data();
    void dots();
    void dotShapes_data();
    void dotShapes();

    void digitsFor_data();
    void digitsFor();
    void wholeNumbersReadBack();

    void unlitColor_data();
    void unlitColor();
};

void tst_LedGeometry::digitSize_data()
{
    QTest::addColumn<int>("size");
    // The ratio code is ten times the height plus the width: 74 is 7 x 10 + 4, and 137 is 13 x 10
    // + 7.
    QTest::addColumn<int>("ratio");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");

    // Width = height x W/H x 0.73; the height is 15 twips for every unit of Size.
    QTest::newRow("H5 W3") << 100 << 53 << 1500.0 * 3 / 5 * 0.73 << 1500.0;
    QTest::newRow("H7 W4") << 100 << 74 << 1500.0 * 4 / 7 * 0.73 << 1500.0;
    QTest::newRow("H9 W5") << 100 << 95 << 1500.0 * 5 / 9 * 0.73 << 1500.0;
    QTest::newRow("H11 W6") << 100 << 116 << 1500.0 * 6 / 11 * 0.73 << 1500.0;
    QTest::newRow("H13 W7") << 100 << 137 << 1500.0 * 7 / 13 * 0.73 << 1500.0;
    QTest::newRow("Size 9") << 9 << 74 << 135.0 * 4 / 7 * 0.73 << 135.0;
    QTest::newRow("Size 400") << 400 << 74 << 6000.0 * 4 / 7 * 0.73 << 6000.0;
    // Codes that are not one of the five take the default proportions.
    QTest::newRow("unknown 0") << 100 << 0 << 1500.0 * 4 / 7 * 0.73 << 1500.0;
    QTest::newRow("unknown 21") << 100 << 21 << 1500.0 * 4 / 7 * 0.73 << 1500.0;
    QTest::newRow("unknown 75") << 100 << 75 << 1500.0 * 4 / 7 * 0.73 << 1500.0;
    QTest::newRow("unknown -74") << 100 << -74 << 1500.0 * 4 / 7 * 0.73 << 1500.0;
}

void tst_LedGeometry::digitSize()
{
    QFETCH(int, size);
    QFETCH(int, ratio);
    QFETCH(double, width);
    QFETCH(double, height);
    // QCOMPARE allows doubles a small relative difference, so the expected products may be formed
    // in another order than inside digitWidth().
    QCOMPARE(digitWidth(size, ratio), width);
    QCOMPARE(digitHeight(size), height);
}

void tst_LedGeometry::designBoxes_data()
{
    QTest::addColumn<int>("digits");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("paddingH");
    QTest::addColumn<int>("paddingV");
    QTest::addColumn<int>("paddingI");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    // QSizeF() is an invalid size and marks a row without a box to fit. The tolerance applied
    // later matters: the score is 2087.86 wide for a box of 2085, and the period is 1230 high,
    // exactly 1215 + 15.
    QTest::addColumn<QSizeF>("designBox");

    // The board's displays with their design boxes. A score is 2 x 160 + 3 x 469.2857 + 2 x 180.
    QTest::newRow("score (Max 199)") << 3 << 75 << 160 << 90 << 180 << 2087.857142857143 << 1305.0
                                     << QSizeF(2085, 1305);
    QTest::newRow("period (Max 9)") << 1 << 70 << 90 << 90 << 90 << 618.0 << 1230.0 << QSizeF(750, 1215);
    // One group of the game clock: the clock passes only its inner padding on, so the
    // group's own margins stay at 90.
    QTest::newRow("clock group (Max 99)") << 2 << 80 << 90 << 90 << 175 << 1356.142857142857 << 1380.0
                                          << QSizeF();
}

void tst_LedGeometry::designBoxes()
{
    QFETCH(int, digits);
    QFETCH(int, size);
    QFETCH(int, paddingH);
    QFETCH(int, paddingV);
    QFETCH(int, paddingI);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(QSizeF, designBox);

    // A margin on both sides, the digits, and a gap only between neighbours, hence digits - 1. For
    // the period this is 180 + 438 + 0 x 90 = 618, so its inner padding has no effect.
    const double w = 2.0 * paddingH + digits * digitWidth(size, 74) + (digits - 1) * paddingI;
    const double h = 2.0 * paddingV + digitHeight(size);
    QCOMPARE(w, width);
    QCOMPARE(h, height);
    if (designBox.isValid()) {
        // Fits the box the board was laid out for, give or take a pixel.
        QVERIFY2(w <= designBox.width() + 15, qPrintable(QString::number(w)));
        QVERIFY2(h <= designBox.height() + 15, qPrintable(QString::number(h)));
    }
}

void tst_LedGeometry::segments_data()
{
    QTest::addColumn<int>("digit");
    QTest::addColumn<QString>("lit");

    // a top, b upper right, c lower right, d bottom, e lower left, f upper left, g middle.
    QTest::newRow("0") << 0 << "abcdef";
    QTest::newRow("1") << 1 << "bc";
    QTest::newRow("2") << 2 << "abdeg";
    QTest::newRow("3") << 3 << "abcdg";
    QTest::newRow("4") << 4 << "bcfg";
    QTest::newRow("5") << 5 << "acdfg";
    QTest::newRow("6") << 6 << "acdefg";
    QTest::newRow("7") << 7 << "abc";
    QTest::newRow("8") << 8 << "abcdefg";
    QTest::newRow("9") << 9 << "abcdfg";
    QTest::newRow("dash") << DashDigit << "g";
    QTest::newRow("blank") << BlankDigit << "";
    QTest::newRow("10 is not a digit") << 10 << "";
    QTest::newRow("-7 is not a digit") << -7 << "";
}

void tst_LedGeometry::segments()
{
    QFETCH(int, digit);
    QFETCH(QString, lit);
    QCOMPARE(segmentLetters(segmentsFor(digit)), lit);
}

void tst_LedGeometry::segmentShapes_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("ratio");
    for (int ratio : {53, 74, 95, 116, 137})
        QTest::addRow("Size 45, ratio %d", ratio) << 45 << ratio;
    QTest::newRow("Size 1") << 1 << 74;
    QTest::newRow("Size 9") << 9 << 74;
    QTest::newRow("Size 400") << 400 << 74;
}

void tst_LedGeometry::segmentShapes()
{
    QFETCH(int, size);
    QFETCH(int, ratio);
    // The box does not start at the origin, so a polygon that ignored the position of its box
    // would fail the containment check below.
    const QRectF box(100, 200, digitWidth(size, ratio), digitHeight(size));

    QList<QPainterPath> paths;
    for (int s = 0; s < SegmentCount; ++s) {
        const QPolygonF polygon = segmentPolygon(box, s);
        QCOMPARE(polygon.size(), 6); // a bar with a point at each end
        // The box is widened by a millionth on each side, so that rounding in a corner point lying
        // on the edge does not count as sticking out.
        QVERIFY2(box.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(polygon.boundingRect()),
                 qPrintable(QString("segment %1").arg(s)));
        paths << pathOf(polygon);
    }
    // Neighbouring segments keep a gap: no two of them share any area.
    for (int i = 0; i < SegmentCount; ++i) {
        for (int j = i + 1; j < SegmentCount; ++j)
            QVERIFY2(!paths[i].intersects(paths[j]), qPrintable(QString("segments %1 and %2").arg(i).arg(j)));
    }
    // The digit is symmetric: a mirrors d, b mirrors f, and g sits on the middle line.
    const auto centre = [&](int s) { return segmentPolygon(box, s).boundingRect().center(); };
    // Segment numbers follow the letters: 0 is a, 1 is b, 3 is d, 5 is f and 6 is g. Each mirror
    // check compares the distances of two centres from opposite edges or from the centre line.
    QCOMPARE(centre(0).x(), box.center().x());
    QCOMPARE(centre(0).y() - box.top(), box.bottom() - centre(3).y());
    QCOMPARE(centre(1).x() - box.center().x(), box.center().x() - centre(5).x());
    QCOMPARE(centre(6), box.center());
    // A segment number outside 0 to 6, or an empty box, must give an empty polygon.
    QVERIFY(segmentPolygon(box, 7).isEmpty());
    QVERIFY(segmentPolygon(box, -1).isEmpty());
    QVERIFY(segmentPolygon(QRectF(0, 0, 0, 0), 0).isEmpty());
}

void tst_LedGeometry::dots_data()
{
    QTest::addColumn<int>("digit");
    QTest::addColumn<QStringList>("picture");

    // Each picture needs seven strings of five characters, because dotPicture() builds the full
    // cell even for a blank.
    QTest::newRow("0") << 0 << QStringList{".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."};
    QTest::newRow("1") << 1 << QStringList{"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."};
    QTest::newRow("2") << 2 << QStringList{".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"};
    QTest::newRow("3") << 3 << QStringList{"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."};
    QTest::newRow("4") << 4 << QStringList{"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."};
    QTest::newRow("5") << 5 << QStringList{"#####", "#....", "####.", "....#", "....#", "#...#", ".###."};
    QTest::newRow("6") << 6 << QStringList{"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."};
    QTest::newRow("7") << 7 << QStringList{"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."};
    QTest::newRow("8") << 8 << QStringList{".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."};
    QTest::newRow("9") << 9 << QStringList{".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."};
    QTest::newRow("dash") << DashDigit << QStringList{".....", ".....", ".....", "#####", ".....", ".....", "....."};
    QTest::newRow("blank") << BlankDigit << QStringList(7, ".....");
    QTest::newRow("10 is not a digit") << 10 << QStringList(7, ".....");
}

void tst_LedGeometry::dots()
{
    QFETCH(int, digit);
    QFETCH(QStringList, picture);
    QCOMPARE(dotPicture(digit), picture);
    // Nothing outside the 5 x 7 cell is ever lit.
    QVERIFY(!dotLit(digit, -1, 0));
    QVERIFY(!dotLit(digit, 0, 5));
    QVERIFY(!dotLit(digit, 7, 0));
}

void tst_LedGeometry::dotShapes_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("ratio");
    QTest::newRow("Size 45, ratio 74") << 45 << 74;
    QTest::newRow("Size 45, ratio 53") << 45 << 53;
    QTest::newRow("Size 45, ratio 137") << 45 << 137;
    QTest::newRow("Size 9") << 9 << 74;
    QTest::newRow("Size 400") << 400 << 74;
}

void tst_LedGeometry::dotShapes()
{
    QFETCH(int, size);
    QFETCH(int, ratio);
    const QRectF box(30, 40, digitWidth(size, ratio), digitHeight(size));
    QList<QRectF> rects;
    for (int r = 0; r < DotRows; ++r) {
        for (int c = 0; c < DotColumns; ++c) {
            const QRectF d = dotRect(box, r, c);
            QCOMPARE(d.width(), d.height()); // round dots
            QVERIFY(d.width() > 0);
            // No slack here, unlike in segmentShapes(): contains() accepts a dot that touches the
            // edge of the box but nothing beyond it.
            QVERIFY(box.contains(d));
            rects << d;
        }
    }
    for (int i = 0; i < rects.size(); ++i) {
        // Rectangles that merely share an edge do not intersect, so dots may touch. Testing the
        // bounding squares is stricter than testing the round dots inside them.
        for (int j = i + 1; j < rects.size(); ++j)
            QVERIFY(!rects[i].intersects(rects[j]));
    }
    // The matrix spans the whole cell.
    QCOMPARE(dotRect(box, 0, 0).center().x() - box.left(), box.right() - dotRect(box, 0, 4).center().x());
    QCOMPARE(dotRect(box, 0, 0).center().y() - box.top(), box.bottom() - dotRect(box, 6, 0).center().y());
}

void tst_LedGeometry::digitsFor_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("leadingZeros");
    // Mode 1 is a whole number and 0 the digits after a decimal point; an unknown mode such as 7
    // counts as whole. For a fraction, decimalPlaces tells how many digits the value stands for: 5
    // is .5 with 0 places, but .05 with 2.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("decimalPlaces");
    QTest::addColumn<QString>("shown");

    QTest::newRow("whole, right-aligned") << 7 << 3 << false << 1 << 0 << "  7";
    QTest::newRow("whole, leading zeros") << 7 << 3 << true << 1 << 0 << "007";
    QTest::newRow("zero") << 0 << 3 << false << 1 << 0 << "  0";
    QTest::newRow("zero with leading zeros") << 0 << 2 << true << 1 << 0 << "00";
    QTest::newRow("fills the places") << 199 << 3 << false << 1 << 0 << "199";
    QTest::newRow("above Max but fits") << 250 << 3 << false << 1 << 0 << "250";
    QTest::newRow("blank") << -1 << 3 << false << 1 << 0 << "   ";
    QTest::newRow("negative, leading zeros") << -5 << 3 << true << 1 << 0 << "   ";
    QTest::newRow("most negative") << -32768 << 5 << false << 1 << 0 << "     ";
    QTest::newRow("overflow by one digit") << 1000 << 3 << false << 1 << 0 << "---";
    QTest::newRow("overflow of one place") << 10 << 1 << false << 1 << 0 << "-";
    QTest::newRow("largest 16-bit in 5 places") << 32767 << 5 << false << 1 << 0 << "32767";
    QTest::newRow("no places counts as one") << 3 << 0 << false << 1 << 0 << "3";
    QTest::newRow("unknown mode is whole") << 10 << 1 << false << 7 << 0 << "-";
    // Fraction groups, as the time display sends them: the places follow a decimal point.
    QTest::newRow("tenths") << 5 << 1 << false << 0 << 0 << "5";
    // A fraction rounded up to a full unit is held at the largest one that can be shown: 10 tenths
    // give 9 and 100 hundredths give 99. A value well past that, such as 57 tenths, is no fraction
    // and gives dashes.
    QTest::newRow("tenths, 0.96 gives 10") << 10 << 1 << false << 0 << 0 << "9";
    QTest::newRow("tenths in two places") << 5 << 2 << false << 0 << 0 << "5 ";
    QTest::newRow("tenths in two places, zeros") << 5 << 2 << true << 0 << 0 << "50";
    QTest::newRow("tenths in two places, 10") << 10 << 2 << false << 0 << 0 << "9 ";
    QTest::newRow("zero tenths") << 0 << 2 << false << 0 << 0 << "0 ";
    QTest::newRow("hundredths padded") << 5 << 2 << false << 0 << 2 << "05";
    QTest::newRow("hundredths") << 57 << 2 << false << 0 << 2 << "57";
    QTest::newRow("hundredths rounded up") << 100 << 2 << false << 0 << 2 << "99";
    // Digits that do not fit are cut off, not rounded: 57 hundredths in one place show 5, and 5
    // hundredths show 0. Spare places on the right stay blank, or become zeros when leadingZeros
    // is set.
    QTest::newRow("hundredths in one place") << 57 << 1 << false << 0 << 2 << "5";
    QTest::newRow("0.05 in one place") << 5 << 1 << false << 0 << 2 << "0";
    QTest::newRow("hundredths rounded up, one place") << 100 << 1 << false << 0 << 2 << "9";
    QTest::newRow("hundredths in three places") << 5 << 3 << false << 0 << 2 << "05 ";
    QTest::newRow("hundredths in three places, zeros") << 5 << 3 << true << 0 << 2 << "050";
    QTest::newRow("not a fraction of its places") << 57 << 1 << false << 0 << 0 << "-";
    QTest::newRow("not a fraction, two places") << 250 << 2 << false << 0 << 2 << "--";
    QTest::newRow("negative places count as tenths") << 5 << 2 << false << 0 << -3 << "5 ";
    // The value is padded with zeros on the left, so with 30000 places the first two are 00. A
    // power of ten that large fits no int, so the row also guards against overflow.
    QTest::newRow("huge places") << 5 << 2 << false << 0 << 30000 << "00";
    QTest::newRow("fraction blank") << -1 << 1 << false << 0 << 0 << " ";
}

void tst_LedGeometry::digitsFor()
{
    QFETCH(int, value);
    QFETCH(int, count);
    QFETCH(bool, leadingZeros);
    QFETCH(int, mode);
    QFETCH(int, decimalPlaces);
    QFETCH(QString, shown);
    QCOMPARE(placesText(ledgeometry::digitsFor(value, count, leadingZeros, mode, decimalPlaces)), shown);
}

void tst_LedGeometry::wholeNumbersReadBack()
{
    // Across the whole 16-bit range and every digit count: the places either spell the value
    // (read as a number) or, when it does not fit, are all dashes; never anything else.
    for (int count = 1; count <= 5; ++count) {
        // The first value that needs more than count digits: 10 for one place, 100000 for five.
        // The sweep does not reach 100000, so with five places no dashes are expected.
        int limit = 1;
        for (int i = 0; i < count; ++i)
            limit *= 10;
        // Steps of 37 keep the run short, and steps of 1 cover the values where the number of
        // digits changes. The coarse steps reach -40 and then -3, so -1, 0, 9, 10, 99, 100, 999
        // and 1000 are all visited. The last value is 39976, so digitsFor() must also spell
        // numbers above 32767.
        for (int value = -40000; value <= 40000; value += (value > -20 && value < 1200) ? 1 : 37) {
            for (bool zeros : {false, true}) {
                const QList<int> places = ledgeometry::digitsFor(value, count, zeros, 1, 0);
                QCOMPARE(places.size(), count);
                const QString text = placesText(places);
                if (value < 0)
                    QCOMPARE(text, QString(count, ' '));
                else if (value >= limit)
                    QCOMPARE(text, QString(count, '-'));
                else {
                    // toInt() reads base 10, so "007" is 7 and the value alone cannot tell the two
                    // settings apart. The length does: 7 in three places leaves three characters
                    // with leading zeros and one without.
                    QCOMPARE(text.trimmed().toInt(), value);
                    QCOMPARE(text.trimmed().size(), zeros ? count : QString::number(value).size());
                }
            }
        }
    }
}

void tst_LedGeometry::unlitColor_data()
{
    QTest::addColumn<QColor>("lit");
    QTest::addColumn<QColor>("back");
    QTest::newRow("red on black") << QColor(255, 0, 0) << QColor(0, 0, 0);
    QTest::newRow("orange on black") << QColor(255, 128, 0) << QColor(0, 0, 0);
    QTest::newRow("white on black") << QColor(255, 255, 255) << QColor(0, 0, 0);
    QTest::newRow("black on white") << QColor(0, 0, 0) << QColor(255, 255, 255);
    // The channels move in opposite directions here: green rises from 64 to 192, while red and
    // blue fall from 64 to 0.
    QTest::newRow("green on grey") << QColor(0, 192, 0) << QColor(64, 64, 64);
}

void tst_LedGeometry::unlitColor()
{
    QFETCH(QColor, lit);
    QFETCH(QColor, back);
    const QColor unlit = ledgeometry::unlitColor(lit, back);
    const int l[] = {lit.red(), lit.green(), lit.blue()};
    const int b[] = {back.red(), back.green(), back.blue()};
    const int u[] = {unlit.red(), unlit.green(), unlit.blue()};
    for (int i = 0; i < 3; ++i) {
        // Between the two, and much nearer the background: faint, but visible.
        QVERIFY(u[i] >= qMin(l[i], b[i]) && u[i] <= qMax(l[i], b[i]));
        // The shade may go at most a quarter of the way from the background to the lit colour in
        // each channel. Red on black allows up to 63 of 255; for green on grey, red must stay
        // between 48 and 64.
        QVERIFY(qAbs(u[i] - b[i]) * 4 <= qAbs(l[i] - b[i]));
    }
    // At least one channel has to move, or unlit parts would vanish. With equal colours there is
    // nowhere to move, and the colour must come back unchanged.
    QVERIFY(unlit != back);
    QCOMPARE(ledgeometry::unlitColor(lit, lit), lit);
}

// Paths, polygons and colours need no GUI application, so this runs with a plain QCoreApplication.
// The moc output is included because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_LedGeometry)
#include "tst_ledgeometry.moc"
