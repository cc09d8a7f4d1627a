#pragma once

#include "core/core_export.h"

#include <QObject>

class QEvent;
class QKeyEvent;
class QMouseEvent;
class QWidget;

// The events a control reports, made once from Qt's key, mouse and focus events: an event
// filter that decorates the control, so the control itself overrides no event handler.
//   KeyDown(keyCode, shift), KeyUp(keyCode, shift): virtual-key code and shift state
//     (1 Shift, 2 Ctrl, 4 Alt). A held key repeats its KeyDown, never its KeyUp.
//   KeyPress(keyAscii): the first character a key typed; keys that type nothing send none.
//   MouseDown, MouseMove, MouseUp(button, shift, x, y): button 1 left, 2 right, 4 middle
//     (a move reports the buttons held down); x and y in twips from the control's top-left.
//   Click: a press and a release over the control, of one of the click buttons.
//   DblClick: the second press of a double click.
//   GotFocus: after the control's own focus-in handling.
// The events the surface handles stop at the control: they never reach the window behind
// it. The others, and all of them while the control is disabled, pass as if it were not
// there.
class CORE_EXPORT ControlEvents : public QObject
{
    Q_OBJECT

public:
    enum Source {
        Keys = 0x01,         // key presses and releases
        Buttons = 0x02,      // mouse presses and releases, clicks
        Moves = 0x04,        // mouse moves
        DoubleClicks = 0x08, // a double click is DblClick; without it, a press again, as QWidget has it
        Focus = 0x10,        // focus-in
        AllSources = Keys | Buttons | Moves | DoubleClicks | Focus,
    };
    Q_DECLARE_FLAGS(Sources, Source)
    Q_FLAG(Sources)

    // Decorates control (which becomes the parent) with the events of sources. Only presses
    // of a button in clickButtons start a click, and only their releases end one.
    ControlEvents(QWidget *control, Sources sources, Qt::MouseButtons clickButtons = Qt::AllButtons);

    // Decorates control with the sources whose events it declares as signals of the same
    // names, and forwards those signals to it.
    template<typename Control>
    static ControlEvents *install(Control *control, Qt::MouseButtons clickButtons = Qt::AllButtons);

    QWidget *control() const;
    Sources sources() const { return m_sources; }
    Qt::MouseButtons clickButtons() const { return m_clickButtons; }

signals:
    void Click();
    void DblClick();
    void KeyDown(int keyCode, int shift);
    void KeyPress(int keyAscii);
    void KeyUp(int keyCode, int shift);
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);
    void GotFocus();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool keyPress(QWidget *control, QKeyEvent *event);
    bool keyRelease(QKeyEvent *event);
    bool mousePress(QMouseEvent *event);
    bool mouseRelease(QWidget *control, QMouseEvent *event);
    bool mouseDoubleClick(QMouseEvent *event);
    bool mouseMove(QMouseEvent *event);
    bool focusIn(QWidget *control, QEvent *event);

    Sources m_sources;
    Qt::MouseButtons m_clickButtons;
    bool m_pressed = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ControlEvents::Sources)

template<typename Control>
ControlEvents *ControlEvents::install(Control *control, Qt::MouseButtons clickButtons)
{
    constexpr bool click = requires { &Control::Click; };
    constexpr bool dblClick = requires { &Control::DblClick; };
    constexpr bool keyDown = requires { &Control::KeyDown; };
    constexpr bool keyPress = requires { &Control::KeyPress; };
    constexpr bool keyUp = requires { &Control::KeyUp; };
    constexpr bool mouseDown = requires { &Control::MouseDown; };
    constexpr bool mouseMove = requires { &Control::MouseMove; };
    constexpr bool mouseUp = requires { &Control::MouseUp; };
    constexpr bool gotFocus = requires { &Control::GotFocus; };

    Sources sources;
    sources.setFlag(Keys, keyDown || keyPress || keyUp);
    sources.setFlag(Buttons, click || mouseDown || mouseUp);
    sources.setFlag(Moves, mouseMove);
    sources.setFlag(DoubleClicks, dblClick);
    sources.setFlag(Focus, gotFocus);
    auto *events = new ControlEvents(control, sources, clickButtons);

    if constexpr (click)
        connect(events, &ControlEvents::Click, control, &Control::Click);
    if constexpr (dblClick)
        connect(events, &ControlEvents::DblClick, control, &Control::DblClick);
    if constexpr (keyDown)
        connect(events, &ControlEvents::KeyDown, control, &Control::KeyDown);
    if constexpr (keyPress)
        connect(events, &ControlEvents::KeyPress, control, &Control::KeyPress);
    if constexpr (keyUp)
        connect(events, &ControlEvents::KeyUp, control, &Control::KeyUp);
    if constexpr (mouseDown)
        connect(events, &ControlEvents::MouseDown, control, &Control::MouseDown);
    if constexpr (mouseMove)
        connect(events, &ControlEvents::MouseMove, control, &Control::MouseMove);
    if constexpr (mouseUp)
        connect(events, &ControlEvents::MouseUp, control, &Control::MouseUp);
    if constexpr (gotFocus)
        connect(events, &ControlEvents::GotFocus, control, &Control::GotFocus);
    return events;
}
