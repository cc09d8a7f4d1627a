#include "core/controlevents.h"

#include "core/extender.h"
#include "platform/virtualkey.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace {

// 1 left, 2 right, 4 middle, added up for the buttons held during a move.
int buttonCode(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0)
        | (buttons & Qt::MiddleButton ? 4 : 0);
}

float xTwips(const QMouseEvent *event)
{
    return float(event->position().x() * extender::TwipsPerPixel);
}

float yTwips(const QMouseEvent *event)
{
    return float(event->position().y() * extender::TwipsPerPixel);
}

// The keys QWidget::event() spends on moving the focus before a widget sees them.
bool movesFocus(const QKeyEvent *event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    return event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
}

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return true;
    default:
        return false;
    }
}

} // namespace

ControlEvents::ControlEvents(QWidget *control, Sources sources, Qt::MouseButtons clickButtons)
    : QObject(control)
    , m_sources(sources)
    , m_clickButtons(clickButtons)
{
    control->installEventFilter(this);
}

QWidget *ControlEvents::control() const
{
    return static_cast<QWidget *>(parent());
}

bool ControlEvents::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *c = control();
    if (watched != c)
        return false;
    // A disabled widget refuses input in QWidget::event(); let it.
    if (isInput(event->type()) && !c->isEnabled())
        return false;

    switch (event->type()) {
    case QEvent::KeyPress:
        return m_sources.testFlag(Keys) && keyPress(c, static_cast<QKeyEvent *>(event));
    case QEvent::KeyRelease:
        return m_sources.testFlag(Keys) && keyRelease(static_cast<QKeyEvent *>(event));
    case QEvent::MouseButtonPress:
        return m_sources.testFlag(Buttons) && mousePress(static_cast<QMouseEvent *>(event));
    case QEvent::MouseButtonRelease:
        return m_sources.testFlag(Buttons) && mouseRelease(c, static_cast<QMouseEvent *>(event));
    case QEvent::MouseButtonDblClick:
        return m_sources.testAnyFlags(Buttons | DoubleClicks) && mouseDoubleClick(static_cast<QMouseEvent *>(event));
    case QEvent::MouseMove:
        return m_sources.testFlag(Moves) && mouseMove(static_cast<QMouseEvent *>(event));
    case QEvent::FocusIn:
        return m_sources.testFlag(Focus) && focusIn(c, event);
    default:
        return false;
    }
}

bool ControlEvents::keyPress(QWidget *control, QKeyEvent *event)
{
    if (movesFocus(event)) {
        // Let the widget move the focus as usual; it leaves the event ignored when there is
        // nowhere to move it, and then Tab is a key like any other.
        event->accept();
        if (static_cast<QObject *>(control)->event(event) && event->isAccepted())
            return true;
    }
    event->accept();
    const QPointer<ControlEvents> alive(this);
    emit KeyDown(virtualKeyCode(event), shiftState(event->modifiers()));
    if (alive && !event->text().isEmpty())
        emit KeyPress(event->text().at(0).unicode());
    return true;
}

bool ControlEvents::keyRelease(QKeyEvent *event)
{
    event->accept();
    // A held key repeats its press, never its release: the one KeyUp comes when it is let go.
    if (!event->isAutoRepeat())
        emit KeyUp(virtualKeyCode(event), shiftState(event->modifiers()));
    return true;
}

bool ControlEvents::mousePress(QMouseEvent *event)
{
    event->accept();
    m_pressed = m_clickButtons.testAnyFlag(event->button());
    emit MouseDown(buttonCode(event->button()), shiftState(event->modifiers()), xTwips(event), yTwips(event));
    return true;
}

bool ControlEvents::mouseRelease(QWidget *control, QMouseEvent *event)
{
    event->accept();
    const QPointer<ControlEvents> alive(this);
    emit MouseUp(buttonCode(event->button()), shiftState(event->modifiers()), xTwips(event), yTwips(event));
    if (!alive)
        return true;
    const bool click = m_pressed && m_clickButtons.testAnyFlag(event->button())
        && control->rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        emit Click();
    return true;
}

bool ControlEvents::mouseDoubleClick(QMouseEvent *event)
{
    if (!m_sources.testFlag(DoubleClicks))
        return mousePress(event);
    // Qt replaces the second press of a double click with this event; it never ends in a
    // click of its own.
    event->accept();
    m_pressed = false;
    emit DblClick();
    return true;
}

bool ControlEvents::mouseMove(QMouseEvent *event)
{
    event->accept();
    // A move has no button of its own; it reports the buttons held down.
    emit MouseMove(buttonCode(event->buttons()), shiftState(event->modifiers()), xTwips(event), yTwips(event));
    return true;
}

bool ControlEvents::focusIn(QWidget *control, QEvent *event)
{
    // The widget's own focus handling (a repaint) first, then the report.
    static_cast<QObject *>(control)->event(event);
    emit GotFocus();
    return true;
}
