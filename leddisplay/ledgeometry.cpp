#include "leddisplay/ledgeometry.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace ledgeometry {

namespace {

// Narrower than the nominal ratio: a scoreboard digit is tall and slim.
constexpr double WidthFactor = 0.73;

// Segment thickness as a share of the digit's height, capped by its width so that the
// narrow ratios keep room between the two vertical bars.
constexpr double ThicknessOfHeight = 0.12;
constexpr double ThicknessOfWidth = 0.28;
// Distance from a segment's tip to the corner where it meets its neighbours, as a share of
// the thickness; neighbouring tips are then sqrt(2) times as far apart.
constexpr double GapOfThickness = 0.12;

// Dot diameter as a share of the smaller dot pitch.
constexpr double DotOfPitch = 0.94;

// Decimal digits of value >= 0, most significant first.
QList<int> decimalDigits(int value)
{
    QList<int> out;
    do {
        out.prepend(value % 10);
        value /= 10;
    } while (value > 0);
    return out;
}

bool isPowerOfTen(const QList<int> &digits, int exponent)
{
    if (digits.size() != exponent + 1 || digits.first() != 1)
        return false;
    return std::all_of(digits.begin() + 1, digits.end(), [](int d) { return d == 0; });
}

QPolygonF bar(QPointF from, QPointF to, double thickness, double gap)
{
    const QPointF axis = to - from;
    const double length = std::hypot(axis.x(), axis.y());
    if (length <= 2 * gap || thickness <= 0)
        return {};
    const QPointF d = axis / length;
    const QPointF n(-d.y(), d.x());
    const QPointF a = from + d * gap;
    const QPointF b = to - d * gap;
    const double half = thickness / 2;
    // 45-degree points; a bar too short for two full points becomes a diamond.
    const double bevel = std::min(half, (length - 2 * gap) / 2);
    return QPolygonF({a, a + d * bevel + n * half, b - d * bevel + n * half, b,
                      b - d * bevel - n * half, a + d * bevel - n * half});
}

} // namespace

double digitHeight(int size)
{
    return 15.0 * size;
}

double digitWidth(int size, int digitRatio)
{
    int h = 7;
    int w = 4;
    switch (digitRatio) {
    case 53: case 74: case 95: case 116: case 137:
        h = digitRatio / 10;
        w = digitRatio % 10;
        break;
    default:
        break;
    }
    return digitHeight(size) * w / h * WidthFactor;
}

QList<int> digitsFor(int value, int digitCount, bool leadingZeros, int numberMode, int decimalPlaces)
{
    const int n = std::max(1, digitCount);
    QList<int> out(n, BlankDigit);
    if (value < 0)
        return out;

    const QList<int> digits = decimalDigits(value);
    const int len = int(digits.size());

    if (numberMode != 0) {
        if (len > n) {
            out.fill(DashDigit);
            return out;
        }
        if (leadingZeros)
            std::fill(out.begin(), out.end() - len, 0);
        std::copy(digits.begin(), digits.end(), out.end() - len);
        return out;
    }

    // A fraction: value counts units of 10^-places. The time display marks tenths with
    // DecimalPlaces 0 (its divider .1 reads as 0.999.. places), so 0 means one place.
    const int places = decimalPlaces > 0 ? decimalPlaces : 1;
    if (len > places) {
        // A fraction rounded up to a whole one (0.96 gives 10 tenths) cannot carry into the
        // group before it; the largest fraction is the nearest thing this group can show.
        // Anything larger is no fraction at all.
        if (!isPowerOfTen(digits, places)) {
            out.fill(DashDigit);
            return out;
        }
        for (int i = 0; i < std::min(places, n); ++i)
            out[i] = 9;
    } else {
        // The places follow the point: zeros after it first, then the digits, cut after the
        // last place there is room for.
        for (int i = 0; i < std::min(places, n); ++i)
            out[i] = i < places - len ? 0 : digits[i - (places - len)];
    }
    if (leadingZeros) {
        for (int i = places; i < n; ++i)
            out[i] = 0;
    }
    return out;
}

int segmentsFor(int digit)
{
    static constexpr int table[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    if (digit >= 0 && digit <= 9)
        return table[digit];
    if (digit == DashDigit)
        return 0x40;
    return 0;
}

QPolygonF segmentPolygon(const QRectF &box, int segment)
{
    const double w = box.width();
    const double h = box.height();
    const double t = std::min(h * ThicknessOfHeight, w * ThicknessOfWidth);
    const double gap = t * GapOfThickness;
    // The bars run along the lines of an "8" drawn through the middle of each bar.
    const double l = box.left() + t / 2;
    const double r = box.right() - t / 2;
    const double top = box.top() + t / 2;
    const double bottom = box.bottom() - t / 2;
    const double mid = (top + bottom) / 2;
    switch (segment) {
    case 0: return bar({l, top}, {r, top}, t, gap);
    case 1: return bar({r, top}, {r, mid}, t, gap);
    case 2: return bar({r, mid}, {r, bottom}, t, gap);
    case 3: return bar({l, bottom}, {r, bottom}, t, gap);
    case 4: return bar({l, mid}, {l, bottom}, t, gap);
    case 5: return bar({l, top}, {l, mid}, t, gap);
    case 6: return bar({l, mid}, {r, mid}, t, gap);
    default: return {};
    }
}

const quint8 *dotRowsFor(int digit)
{
    static constexpr quint8 rows[12][DotRows] = {
        {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, // 0
        {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}, // 1
        {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, // 2
        {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}, // 3
        {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, // 4
        {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}, // 5
        {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, // 6
        {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}, // 7
        {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, // 8
        {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}, // 9
        {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}, // dash
        {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, // blank
    };
    if (digit >= 0 && digit <= 9)
        return rows[digit];
    if (digit == DashDigit)
        return rows[10];
    return rows[11];
}

bool dotLit(int digit, int row, int column)
{
    if (row < 0 || row >= DotRows || column < 0 || column >= DotColumns)
        return false;
    return dotRowsFor(digit)[row] & (0x10 >> column);
}

namespace {

QRectF dotRect(const QRectF &box, int row, int column, double fill)
{
    const double pitchX = box.width() / DotColumns;
    const double pitchY = box.height() / DotRows;
    const double d = std::min(pitchX, pitchY) * fill;
    const QPointF centre(box.left() + (column + 0.5) * pitchX, box.top() + (row + 0.5) * pitchY);
    return {centre.x() - d / 2, centre.y() - d / 2, d, d};
}

} // namespace

QRectF dotRect(const QRectF &box, int row, int column)
{
    return dotRect(box, row, column, DotOfPitch);
}

QColor unlitColor(const QColor &lit, const QColor &back)
{
    constexpr double mix = 0.12;
    return QColor::fromRgbF(back.redF() + (lit.redF() - back.redF()) * mix,
                            back.greenF() + (lit.greenF() - back.greenF()) * mix,
                            back.blueF() + (lit.blueF() - back.blueF()) * mix);
}

void paintDigit(QPainter &p, const QRectF &box, int digit, int ledType, const QColor &lit,
                const QColor &unlit)
{
    // Two fills, one per colour, rather than one per segment or dot.
    QPainterPath on;
    QPainterPath off;
    if (ledType == 1) {
        // Dots only a few pixels apart would drown in their own gaps: below four pixels
        // the gap shrinks, and at two pixels and less the dots touch.
        const QTransform device = p.deviceTransform();
        const double pitch = std::min(box.width() / DotColumns * std::hypot(device.m11(), device.m12()),
                                      box.height() / DotRows * std::hypot(device.m21(), device.m22()));
        const double fill = DotOfPitch + (1 - DotOfPitch) * std::clamp((4 - pitch) / 2, 0.0, 1.0);
        for (int r = 0; r < DotRows; ++r) {
            for (int c = 0; c < DotColumns; ++c)
                (dotLit(digit, r, c) ? on : off).addEllipse(dotRect(box, r, c, fill));
        }
    } else {
        const int bits = segmentsFor(digit);
        for (int s = 0; s < SegmentCount; ++s)
            ((bits >> s) & 1 ? on : off).addPolygon(segmentPolygon(box, s));
    }
    off.setFillRule(Qt::WindingFill);
    on.setFillRule(Qt::WindingFill);
    p.fillPath(off, unlit);
    p.fillPath(on, lit);
}

} // namespace ledgeometry
