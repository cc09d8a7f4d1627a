#include "options/keylabel.h"

#include "core/controlevents.h"
#include "core/olecolor.h"

KeyLabel::KeyLabel(QWidget *parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::NoFocus);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, oleToQColor(m_backColor));
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    auto *events = new ControlEvents(this, ControlEvents::Buttons | ControlEvents::DoubleClicks, Qt::LeftButton);
    connect(events, &ControlEvents::Click, this, &KeyLabel::clicked);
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
