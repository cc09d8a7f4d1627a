#include "leddisplay/digitcache.h"

#include "leddisplay/ledgeometry.h"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace tempiva {

namespace {

// Above this many device pixels a cell is drawn straight to the screen: a giant digit would
// cost more memory than drawing it does time.
constexpr double MaxCachedPixels = 2'000'000;

} // namespace

void DigitCache::clear()
{
    for (QPixmap &cell : m_cells)
        cell = QPixmap();
    m_look = Look();
}

void DigitCache::draw(QPainter &p, const QTransform &toDevice, const QSizeF &cell, int digit,
                      int ledType, const QColor &lit, const QColor &unlit)
{
    const double sx = toDevice.m11();
    const double sy = toDevice.m22();
    const double w = cell.width() * sx;
    const double h = cell.height() * sy;
    if (!(w > 0 && h > 0))
        return;
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const QRectF twipsCell(QPointF(0, 0), cell);

    if (w * h * dpr * dpr > MaxCachedPixels) {
        p.save();
        p.setTransform(toDevice, true);
        ledgeometry::paintDigit(p, twipsCell, digit, ledType, lit, unlit);
        p.restore();
        return;
    }

    const Look look{w, h, dpr, ledType, lit.rgba(), unlit.rgba()};
    if (!(look == m_look)) {
        clear();
        m_look = look;
    }
    const int index = (digit >= ledgeometry::DashDigit && digit <= 9) ? digit + 2
                                                                      : ledgeometry::BlankDigit + 2;
    QPixmap &pixmap = m_cells[index];
    if (pixmap.isNull()) {
        pixmap = QPixmap(int(std::ceil(w * dpr)) + 1, int(std::ceil(h * dpr)) + 1);
        pixmap.setDevicePixelRatio(dpr);
        pixmap.fill(Qt::transparent);
        QPainter q(&pixmap);
        q.setRenderHint(QPainter::Antialiasing);
        q.scale(sx, sy);
        ledgeometry::paintDigit(q, twipsCell, digit, ledType, lit, unlit);
    }
    p.drawPixmap(QPointF(toDevice.dx(), toDevice.dy()), pixmap);
}

} // namespace tempiva
