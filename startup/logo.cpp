#include "startup/logo.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace logo {

void paintBasketball(QPainter &painter, const QRectF &bounds)
{
    const double side = std::min(bounds.width(), bounds.height());
    const QRectF ball(bounds.center().x() - side / 2, bounds.center().y() - side / 2, side, side);
    const double r = side / 2;
    const QPointF c = ball.center();

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    // Lit from the upper left, as a ball under hall lights.
    QRadialGradient fill(c.x() - r * 0.35, c.y() - r * 0.4, r * 1.45);
    fill.setColorAt(0.0, QColor(0xFF, 0xB0, 0x5C));
    fill.setColorAt(0.55, QColor(0xEE, 0x7A, 0x1E));
    fill.setColorAt(1.0, QColor(0xA8, 0x48, 0x0C));
    const double outline = std::max(1.0, side * 0.03);
    painter.setPen(QPen(QColor(0x3A, 0x1A, 0x06), outline));
    painter.setBrush(fill);
    painter.drawEllipse(ball.adjusted(outline / 2, outline / 2, -outline / 2, -outline / 2));

    // The seams: one vertical and one horizontal through the centre, and the two curved
    // ones on either side, clipped to the ball.
    QPainterPath clip;
    clip.addEllipse(ball.adjusted(outline, outline, -outline, -outline));
    painter.setClipPath(clip);
    QPen seam(QColor(0x2A, 0x12, 0x04), std::max(1.0, side * 0.028));
    seam.setCapStyle(Qt::FlatCap);
    painter.setPen(seam);
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(c.x(), ball.top()), QPointF(c.x(), ball.bottom()));
    painter.drawLine(QPointF(ball.left(), c.y()), QPointF(ball.right(), c.y()));
    const double bow = r * 1.25;
    painter.drawEllipse(QPointF(c.x() - r - bow * 0.42, c.y()), bow, bow * 1.02);
    painter.drawEllipse(QPointF(c.x() + r + bow * 0.42, c.y()), bow, bow * 1.02);
    painter.restore();
}

namespace {

// Paints the ball at whatever size is asked for, when it is asked for: nothing is rendered
// up front, and every size is sharp.
class BasketballIconEngine final : public QIconEngine
{
public:
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        paintBasketball(*painter, QRectF(rect));
    }
    QIconEngine *clone() const override { return new BasketballIconEngine; }
};

} // namespace

QIcon windowIcon()
{
    return QIcon(new BasketballIconEngine);
}

} // namespace logo
