/*
 * Paints the widget box icons in code instead of loading image files. Each public function passes
 * a painting lambda to drawn(), which supplies a transparent square pixmap and turns the result
 * into an icon. The three LED icons lay a black panel first and put digits on it; the stopwatch is
 * made of plain shapes.
 */
#include "designer/widgeticons.h"

#include "leddisplay/ledgeometry.h"

#include <QPainter>
#include <QPixmap>

#include <functional>

namespace widgeticons {

namespace {

// Pixels along each edge; the coordinates in the lambdas below are written for this size and do
// not scale with it.
constexpr int Side = 64;

QIcon drawn(const std::function<void(QPainter &)> &paint)
{
    QPixmap pixmap(Side, Side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    // Painting has to end before the pixmap is copied into the icon.
    p.end();
    return QIcon(pixmap);
}

void panel(QPainter &p, const QRectF &r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRoundedRect(r, 4, 4);
}

// Digits side by side in box, each in an equal share of its width.
void digits(QPainter &p, const QRectF &box, const QList<int> &shown, int ledType, const QColor &lit)
{
    // For "42" the box is 48 wide, so each digit has a share of 24: 2.4 free on either side and
    // 19.2 for the digit.
    const double w = box.width() / shown.size();
    const QColor unlit = ledgeometry::unlitColor(lit, Qt::black);
    for (int i = 0; i < shown.size(); ++i)
        ledgeometry::paintDigit(p, QRectF(box.left() + i * w + w * 0.1, box.top(), w * 0.8, box.height()),
                                shown[i], ledType, lit, unlit);
}

} // namespace

QIcon numberLed()
{
    return drawn([](QPainter &p) {
        panel(p, QRectF(2, 10, 60, 44));
        digits(p, QRectF(8, 15, 48, 34), {4, 2}, 0, QColor(0xFF, 0x20, 0x20));
    });
}

QIcon facetLed()
{
    return drawn([](QPainter &p) {
        panel(p, QRectF(12, 4, 40, 56));
        digits(p, QRectF(16, 9, 32, 46), {8}, 1, QColor(0x30, 0xE0, 0x30));
    });
}

QIcon timeLed()
{
    return drawn([](QPainter &p) {
        const QColor orange(0xFF, 0x80, 0x00);
        panel(p, QRectF(0, 14, 64, 36));
        digits(p, QRectF(2, 19, 18, 26), {1}, 0, orange);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // The colon fills the gap between the digit boxes, which end at 20 and start at 25: radius
        // 2 around 22 covers 20 to 24.
        p.drawEllipse(QPointF(22, 26), 2, 2);
        p.drawEllipse(QPointF(22, 38), 2, 2);
        digits(p, QRectF(25, 19, 37, 26), {0, 5}, 0, orange);
    });
}

QIcon timeKeeper()
{
    return drawn([](QPainter &p) {
        const QPointF c(32, 36);
        p.setPen(QPen(QColor(0x30, 0x30, 0x30), 4));
        p.setBrush(QColor(0xF4, 0xF4, 0xF4));
        p.drawEllipse(c, 24, 24);
        p.setBrush(QColor(0x30, 0x30, 0x30));
        p.drawRect(QRectF(28, 4, 8, 5));
        p.drawLine(QPointF(32, 9), QPointF(32, 12));
        p.setPen(QPen(QColor(0xD0, 0x20, 0x20), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c, QPointF(44, 22));
    });
}

} // namespace widgeticons
