#include "tempiva/separatordot.h"

#include "core/olecolor.h"

#include <QPainter>

namespace tempiva {

SeparatorDot::SeparatorDot(QWidget *parent)
    : QWidget(parent)
{
    // A dot is part of the control's surface: the mouse over it is the control's.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void SeparatorDot::setFillColor(int color)
{
    if (m_fillColor == color)
        return;
    m_fillColor = color;
    update();
}

void SeparatorDot::paintEvent(QPaintEvent *)
{
    // Not opaque: around the circle the control's background shows through.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(oleToQColor(m_fillColor));
    p.drawEllipse(QRectF(rect()));
}

} // namespace tempiva
