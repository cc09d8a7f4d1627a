#include "ledgeometry.h"

#include <QPainter>

namespace ledgeometry {

namespace {

// Narrower than the nominal ratio: a scoreboard digit is tall and slim.
constexpr double WidthFactor = 0.73;

} // namespace

double digitHeight(int size)
{
    return 15.0 * size;
}

double digitWidth(int size, int digitRatio)
{
    int h = digitRatio / 10;
    int w = digitRatio % 10;
    if (h <= 0 || w <= 0 || w >= h)
        h = 7, w = 4;
    return digitHeight(size) * w / h * WidthFactor;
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

const quint8 *dotRowsFor(int digit)
{
    static constexpr quint8 rows[12][7] = {
        {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, // 0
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
    p.save();
    p.setPen(Qt::NoPen);
    if (ledType == 1) {
        const quint8 *rows = dotRowsFor(digit);
        const double cw = box.width() / 5.0;
        const double ch = box.height() / 7.0;
        const double d = std::min(cw, ch) * 0.8;
        for (int r = 0; r < 7; ++r) {
            for (int c = 0; c < 5; ++c) {
                const bool on = rows[r] & (0x10 >> c);
                p.setBrush(on ? lit : unlit);
                const QPointF centre(box.left() + (c + 0.5) * cw, box.top() + (r + 0.5) * ch);
                p.drawEllipse(centre, d / 2, d / 2);
            }
        }
    } else {
        const int bits = segmentsFor(digit);
        const double w = box.width();
        const double h = box.height();
        const double t = std::min(w, h) * 0.16;
        const QRectF segs[7] = {
            {box.left() + t, box.top(), w - 2 * t, t},
            {box.right() - t, box.top() + t, t, h / 2 - 1.5 * t},
            {box.right() - t, box.top() + h / 2 + 0.5 * t, t, h / 2 - 1.5 * t},
            {box.left() + t, box.bottom() - t, w - 2 * t, t},
            {box.left(), box.top() + h / 2 + 0.5 * t, t, h / 2 - 1.5 * t},
            {box.left(), box.top() + t, t, h / 2 - 1.5 * t},
            {box.left() + t, box.top() + h / 2 - t / 2, w - 2 * t, t},
        };
        for (int s = 0; s < 7; ++s) {
            p.setBrush((bits >> s) & 1 ? lit : unlit);
            p.drawRect(segs[s]);
        }
    }
    p.restore();
}

void paintPoint(QPainter &p, const QRectF &box, bool on, const QColor &lit, const QColor &unlit)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(on ? lit : unlit);
    const double d = box.width() * 0.18;
    p.drawEllipse(QRectF(box.left() - d * 1.3, box.bottom() - d, d, d));
    p.restore();
}

} // namespace ledgeometry
