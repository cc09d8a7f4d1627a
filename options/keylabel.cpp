#include "options/keylabel.h"

#include "core/controlevents.h"
#include "core/olecolor.h"

#include <QPainter>

KeyLabel::KeyLabel(QWidget *parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::NoFocus);
    // The edge is drawn by paintEvent; keep the caption off it.
    setFrameStyle(QFrame::NoFrame);
    setContentsMargins(EdgeWidth, EdgeWidth, EdgeWidth, EdgeWidth);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, oleToQColor(m_backColor));
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    auto *events = new ControlEvents(this, ControlEvents::Buttons | ControlEvents::DoubleClicks, Qt::LeftButton);
    connect(events, &ControlEvents::Click, this, &KeyLabel::clicked);
}

void KeyLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    // One dark line on all four sides: a sunken panel's light right and bottom lines vanish
    // between the white ground and a light page, and the box looks cut off.
    QPainter p(this);
    const QColor edge = palette().color(QPalette::Dark);
    const int w = width();
    const int h = height();
    p.fillRect(0, 0, w, EdgeWidth, edge);
    p.fillRect(0, h - EdgeWidth, w, EdgeWidth, edge);
    p.fillRect(0, 0, EdgeWidth, h, edge);
    p.fillRect(w - EdgeWidth, 0, EdgeWidth, h, edge);
}

void KeyLabel::setBackColor(int color)
{
    if (m_backColor == color)
        return;
    m_backColor = color;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, oleToQColor(color));
    setPalette(pal);
}
