#include "logo.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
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

QIcon windowIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paintBasketball(painter, QRectF(0, 0, size, size));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace logo
