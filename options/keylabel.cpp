#include "options/keylabel.h"

#include "core/olecolor.h"

#include <QMouseEvent>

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

void KeyLabel::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void KeyLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // A click is a press and a release of the left button over the label.
    const bool click = m_pressed && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}

void KeyLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click is not a second click: a double click starts a
    // capture rather than starting and at once cancelling it.
    m_pressed = false;
    event->accept();
}
