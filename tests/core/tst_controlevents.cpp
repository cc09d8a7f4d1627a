/*
 * Checks which signals ControlEvents emits for the key, mouse and focus events of a widget, and
 * which of those events still travel on to the parent window. Events are built by hand and sent
 * straight to the control, signal spies count and record what comes out, and Window lists the
 * input that was not stopped on the way. Most of this works on widgets that are never shown; the
 * tests built on real focus changes show and activate their window first. The last test goes
 * through install() instead of the constructor and listens to the control's own signals.
 */
#include "core/controlevents.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Focus, paint, layout and similar events also reach a window; leaving them out lets the tests
// compare the recorded list exactly.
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

// The window behind a control: records the input events that travel up to it. It can refuse
// to move the focus, so that Tab has nowhere to go.
class Window : public QWidget
{
public:
    // In order of arrival, which the comparisons depend on.
    QList<QEvent::Type> reached;
    bool tabMovesFocus = true;

protected:
    // Qt offers a key or mouse event to the parent when the child does not accept it, so an entry
    // here means that the control let the event through.
    bool event(QEvent *e) override
    {
        if (isInput(e->type()))
            reached << e->type();
        return QWidget::event(e);
    }
    // A child widget passes its Tab handling up to its window, so refusing here also stops a Tab
    // pressed in the control.
    bool focusNextPrevChild(bool next) override
    {
        return tabMovesFocus && QWidget::focusNextPrevChild(next);
    }
};

// A control that notes when its own focus handling runs.
class Control : public QWidget
{
public:
    using QWidget::QWidget;
    // Borrowed from the test that sets it; null turns the logging off.
    QStringList *log = nullptr;

protected:
    // Logs after the base class has run, so an entry marks the end of the control's own handling.
    void focusInEvent(QFocusEvent *e) override
    {
        QWidget::focusInEvent(e);
        if (log)
            *log << QStringLiteral("focusInEvent");
    }
};

// Controls that declare some of the events: install() handles those and only those.
class KeysOnly : public QWidget
{
    Q_OBJECT
signals:
    // There is no KeyPress here: two of the three key signals must be enough for install() to
    // choose the Keys source.
    void KeyDown(int keyCode, int shift);
    void KeyUp(int keyCode, int shift);
};

// Click without MouseDown or MouseUp must still bring in the Buttons source, because a click is
// made from a press and a release.
class ClickOnly : public QWidget
{
    Q_OBJECT
signals:
    void Click();
    void GotFocus();
};

// Declares the same nine event signals as TimeLED, so install() has to find every source.
class Everything : public QWidget
{
    Q_OBJECT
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
};

// A 40 x 30 pixel control (600 x 450 twips) in a window, decorated with a surface.
struct Fixture
{
    // Must stay the first member: the initialisers below run in declaration order, using window as
    // the control's parent and then control for events. Destroying the window deletes the control,
    // so the plain pointers need no cleanup.
    Window window;
    Control *control;
    ControlEvents *events;

    explicit Fixture(ControlEvents::Sources sources = ControlEvents::AllSources,
                     Qt::MouseButtons clickButtons = Qt::AllButtons)
        : control(new Control(&window))
        , events(new ControlEvents(control, sources, clickButtons))
    {
        window.resize(100, 100);
        // The size fixes the coordinates used in the rows: (39, 29) is the last pixel inside, and
        // x = 40 is already outside.
        control->setGeometry(10, 10, 40, 30);
        control->setFocusPolicy(Qt::StrongFocus);
        // Qt drops a move with no button held for a widget that does not track the mouse, and the
        // "none" row of moveReportsTheButtonsHeld() sends exactly that.
        control->setMouseTracking(true);
    }
};

// The position is in the widget's own pixels. As in Qt, held is the state after the event: a press
// includes its own button, a release does not. A true result does not mean that the control
// handled the event; it is also true when the event went on to the window.
[[nodiscard]] bool mouse(QWidget *w, QEvent::Type type, Qt::MouseButton button, QPointF at,
                         Qt::MouseButtons held = {}, Qt::KeyboardModifiers modifiers = {})
{
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, modifiers);
    return QCoreApplication::sendEvent(w, &e);
}

// The text is what the key types and is passed separately from the key, so a row can pair one key
// with different characters or with none.
[[nodiscard]] bool key(QWidget *w, QEvent::Type type, int qtKey, Qt::KeyboardModifiers modifiers = {},
                       const QString &text = {}, bool autoRepeat = false)
{
    QKeyEvent e(type, qtKey, modifiers, text, autoRepeat);
    return QCoreApplication::sendEvent(w, &e);
}

} // namespace

// Qt Test runs the private slots in the order declared here and takes the rows of click() from
// click_data(), and so on. A data slot must keep the name of its test plus _data, or the test runs
// without rows and QFETCH fails.
class tst_ControlEvents : public QObject
{
    Q_OBJECT

private slots:
    void click_data();
    void click();
    void twips_data();
    void twips();
    void moveReportsTheButtonsHeld_data();
    void moveReportsTheButtonsHeld();
    void doubleClick_data();
    void doubleClick();
    void keys_data();
    void keys();
    void handledEventsStopAtTheControl_data();
    void handledEventsStopAtTheControl();
    void disabledControlPassesEverything();
    void tabMovesTheFocusFirst_data();
    void tabMovesTheFocusFirst();
    void gotFocusFollowsTheControlsOwnHandling();
    void installTakesTheDeclaredEvents();
};

void tst_ControlEvents::click_data()
{
    // The buttons that may produce a Click; presses and releases are reported for the others too.
    QTest::addColumn<int>("clickButtons");
    QTest::addColumn<int>("button");
    QTest::addColumn<QPointF>("releasedAt");
    // The expected button argument: 1 for left, 2 for right and 4 for middle.
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("clicks");

    const int any = int(Qt::AllButtons);
    const int left = int(Qt::LeftButton);
    QTest::newRow("left inside") << any << left << QPointF(5, 5) << 1 << 1;
    QTest::newRow("right inside") << any << int(Qt::RightButton) << QPointF(5, 5) << 2 << 1;
    QTest::newRow("middle inside") << any << int(Qt::MiddleButton) << QPointF(5, 5) << 4 << 1;
    QTest::newRow("on the last pixel") << any << left << QPointF(39, 29) << 1 << 1;
    QTest::newRow("just right of it") << any << left << QPointF(40, 5) << 1 << 0;
    QTest::newRow("above it") << any << left << QPointF(5, -1) << 1 << 0;
    QTest::newRow("left, left only") << left << left << QPointF(5, 5) << 1 << 1;
    // The button mask affects Click alone: click() still expects one MouseDown and one MouseUp
    // with code 2 here.
    QTest::newRow("right, left only") << left << int(Qt::RightButton) << QPointF(5, 5) << 2 << 0;
    QTest::newRow("middle, left only") << left << int(Qt::MiddleButton) << QPointF(5, 5) << 4 << 0;
}

// The press is always at (5, 5), well inside; only the release point varies. A release outside
// must still give MouseUp, but no Click.
void tst_ControlEvents::click()
{
    QFETCH(int, clickButtons);
    QFETCH(int, button);
    QFETCH(QPointF, releasedAt);
    QFETCH(int, code);
    QFETCH(int, clicks);
    Fixture f{ControlEvents::AllSources, Qt::MouseButtons(clickButtons)};
    QSignalSpy down(f.events, &ControlEvents::MouseDown);
    QSignalSpy up(f.events, &ControlEvents::MouseUp);
    QSignalSpy click(f.events, &ControlEvents::Click);
    const auto b = Qt::MouseButton(button);

    QVERIFY(mouse(f.control, QEvent::MouseButtonPress, b, QPointF(5, 5), b));
    QVERIFY(mouse(f.control, QEvent::MouseButtonRelease, b, releasedAt));
    QCOMPARE(down.count(), 1);
    QCOMPARE(down.at(0).at(0).toInt(), code);
    QCOMPARE(up.count(), 1);
    QCOMPARE(up.at(0).at(0).toInt(), code);
    QCOMPARE(click.count(), clicks);

    // A release without its press is never a click.
    QVERIFY(mouse(f.control, QEvent::MouseButtonRelease, b, QPointF(5, 5)));
    QCOMPARE(click.count(), clicks);
}

// The expected values use 15 twips per pixel: (10, 4) gives 150 and 60. Fractions of a pixel
// survive, so 2.5 gives 37.5 rather than a rounded position.
void tst_ControlEvents::twips_data()
{
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<int>("shift");
    QTest::newRow("top-left corner") << QPointF(0, 0) << 0 << 0.0f << 0.0f << 0;
    QTest::newRow("whole pixels") << QPointF(10, 4) << 0 << 150.0f << 60.0f << 0;
    QTest::newRow("fractions of a pixel") << QPointF(2.5, 0.2) << 0 << 37.5f << 3.0f << 0;
    // Positions outside the control are neither clamped nor dropped: x = -3 gives -45, and y = 31,
    // below the 30 pixel height, gives 465.
    QTest::newRow("outside, left of it") << QPointF(-3, 31) << 0 << -45.0f << 465.0f << 0;
    QTest::newRow("Shift") << QPointF(1, 1) << int(Qt::ShiftModifier) << 15.0f << 15.0f << 1;
    // The modifiers add up in one number: Ctrl and Alt together give 6, which leaves out the 1
    // that stands for Shift.
    QTest::newRow("Ctrl+Alt") << QPointF(1, 1) << int(Qt::ControlModifier | Qt::AltModifier) << 15.0f << 15.0f << 6;
}

void tst_ControlEvents::twips()
{
    QFETCH(QPointF, at);
    QFETCH(int, modifiers);
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(int, shift);
    Fixture f;
    QSignalSpy down(f.events, &ControlEvents::MouseDown);
    QSignalSpy up(f.events, &ControlEvents::MouseUp);
    const auto mods = Qt::KeyboardModifiers(modifiers);
    QVERIFY(mouse(f.control, QEvent::MouseButtonPress, Qt::LeftButton, at, Qt::LeftButton, mods));
    QVERIFY(mouse(f.control, QEvent::MouseButtonRelease, Qt::LeftButton, at, {}, mods));
    // Both signals carry button, shift, x and y in this order. The release must report the same
    // button and modifiers as the press, although no button is held any more.
    const QList<QVariant> want{1, shift, x, y};
    QCOMPARE(down.count(), 1);
    QCOMPARE(down.at(0), want);
    QCOMPARE(up.count(), 1);
    QCOMPARE(up.at(0), want);
}

// A move reports the sum of the codes of the held buttons, so left and right give 1 + 2 = 3 and
// all three give 7. A side button adds nothing.
void tst_ControlEvents::moveReportsTheButtonsHeld_data()
{
    QTest::addColumn<int>("held");
    QTest::addColumn<int>("code");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("left") << int(Qt::LeftButton) << 1;
    QTest::newRow("left and right") << int(Qt::LeftButton | Qt::RightButton) << 3;
    QTest::newRow("middle") << int(Qt::MiddleButton) << 4;
    QTest::newRow("all three") << int(Qt::LeftButton | Qt::RightButton | Qt::MiddleButton) << 7;
    QTest::newRow("a side button counts as none") << int(Qt::BackButton) << 0;
}

void tst_ControlEvents::moveReportsTheButtonsHeld()
{
    QFETCH(int, held);
    QFETCH(int, code);
    Fixture f;
    QSignalSpy move(f.events, &ControlEvents::MouseMove);
    // A Qt move event names no button of its own, so the code can only come from the held buttons.
    // The point (3, 2) gives 45 and 30 twips.
    QVERIFY(mouse(f.control, QEvent::MouseMove, Qt::NoButton, QPointF(3, 2), Qt::MouseButtons(held)));
    QCOMPARE(move.count(), 1);
    QCOMPARE(move.at(0), (QList<QVariant>{code, 0, 45.0f, 30.0f}));
}

// Each row feeds the same four events through different sources and counts the signals. With
// DoubleClicks the second press becomes a DblClick and its release makes no Click; without it the
// second press is an ordinary one, giving two MouseDowns and two Clicks.
void tst_ControlEvents::doubleClick_data()
{
    QTest::addColumn<int>("sources");
    QTest::addColumn<int>("clickButtons");
    QTest::addColumn<int>("downs");
    QTest::addColumn<int>("dblClicks");
    QTest::addColumn<int>("clicks");

    const int all = int(ControlEvents::AllSources);
    const int buttons = int(ControlEvents::Buttons);
    const int any = int(Qt::AllButtons);
    const int left = int(Qt::LeftButton);
    // As the LED controls have it: a press, a DblClick, one click.
    QTest::newRow("reported") << all << any << 1 << 1 << 1;
    // As the key labels have it.
    QTest::newRow("reported, left only") << int(ControlEvents::Buttons | ControlEvents::DoubleClicks) << left
                                         << 1 << 1 << 1;
    // As QWidget has it (the splash, the digit preview): the second press is a press, and a
    // second click.
    QTest::newRow("a press again") << buttons << any << 2 << 0 << 2;
    QTest::newRow("a press again, left only") << buttons << left << 2 << 0 << 2;
}

void tst_ControlEvents::doubleClick()
{
    QFETCH(int, sources);
    QFETCH(int, clickButtons);
    QFETCH(int, downs);
    QFETCH(int, dblClicks);
    QFETCH(int, clicks);
    Fixture f{ControlEvents::Sources(sources), Qt::MouseButtons(clickButtons)};
    QSignalSpy down(f.events, &ControlEvents::MouseDown);
    QSignalSpy dblClick(f.events, &ControlEvents::DblClick);
    QSignalSpy click(f.events, &ControlEvents::Click);

    // What Qt delivers for a double click: the second press comes as the double click.
    const QPointF at(5, 5);
    QVERIFY(mouse(f.control, QEvent::MouseButtonPress, Qt::LeftButton, at, Qt::LeftButton));
    QVERIFY(mouse(f.control, QEvent::MouseButtonRelease, Qt::LeftButton, at));
    QVERIFY(mouse(f.control, QEvent::MouseButtonDblClick, Qt::LeftButton, at, Qt::LeftButton));
    QVERIFY(mouse(f.control, QEvent::MouseButtonRelease, Qt::LeftButton, at));
    // For the "reported" row the first press and release give one MouseDown and one Click, the
    // double click gives DblClick, and the last release finds no counted press and so gives no
    // Click.
    QCOMPARE(down.count(), downs);
    QCOMPARE(dblClick.count(), dblClicks);
    QCOMPARE(click.count(), clicks);
    // Either way the window never sees the double click.
    QVERIFY(!f.window.reached.contains(QEvent::MouseButtonDblClick));
}

// keyCode names the key and keyAscii the character typed: A gives 65 with or without Shift, while
// keyAscii changes from 97 to 65.
void tst_ControlEvents::keys_data()
{
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<int>("keyCode");
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("keyAscii"); // -1: no KeyPress
    QTest::addColumn<int>("keyUps");

    QTest::newRow("a") << int(Qt::Key_A) << 0 << "a" << false << 65 << 0 << int('a') << 1;
    QTest::newRow("Shift+A types A") << int(Qt::Key_A) << int(Qt::ShiftModifier) << "A" << false << 65 << 1
                                     << int('A') << 1;
    // When one key event carries several characters, KeyPress reports the first and the rest are
    // not reported: here 0xE1, and no second signal for x.
    QTest::newRow("first character only") << int(Qt::Key_A) << 0 << QString::fromUtf8("\u00e1x") << false << 65
                                          << 0 << 0xE1 << 1;
    QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << "\r" << false << 13 << 0 << 13 << 1;
    // A key without text still gives KeyDown and KeyUp, but no KeyPress.
    QTest::newRow("F5 types nothing") << int(Qt::Key_F5) << 0 << "" << false << 116 << 0 << -1 << 1;
    QTest::newRow("Ctrl+Alt+Delete") << int(Qt::Key_Delete) << int(Qt::ControlModifier | Qt::AltModifier) << ""
                                     << false << 46 << 6 << -1 << 1;
    // The keypad has key codes of its own: 7 gives 103, while the 5 without the keypad modifier in
    // installTakesTheDeclaredEvents() gives 53, its character code. The keypad modifier does not
    // show up in shift.
    QTest::newRow("keypad 7") << int(Qt::Key_7) << int(Qt::KeypadModifier) << "7" << false << 103 << 0
                              << int('7') << 1;
    // A held key repeats its press, never its release.
    QTest::newRow("held") << int(Qt::Key_S) << 0 << "s" << true << 83 << 0 << int('s') << 0;
}

void tst_ControlEvents::keys()
{
    QFETCH(int, qtKey);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(bool, autoRepeat);
    QFETCH(int, keyCode);
    QFETCH(int, shift);
    QFETCH(int, keyAscii);
    QFETCH(int, keyUps);
    Fixture f;
    QSignalSpy down(f.events, &ControlEvents::KeyDown);
    QSignalSpy press(f.events, &ControlEvents::KeyPress);
    QSignalSpy up(f.events, &ControlEvents::KeyUp);
    const auto mods = Qt::KeyboardModifiers(modifiers);

    // The autoRepeat flag goes to both events. In the "held" row the press must count as a normal
    // KeyDown and KeyPress, while the repeated release is swallowed: no KeyUp, and nothing for the
    // window.
    QVERIFY(key(f.control, QEvent::KeyPress, qtKey, mods, text, autoRepeat));
    QVERIFY(key(f.control, QEvent::KeyRelease, qtKey, mods, text, autoRepeat));
    QCOMPARE(down.count(), 1);
    QCOMPARE(down.at(0), (QList<QVariant>{keyCode, shift}));
    if (keyAscii < 0) {
        QCOMPARE(press.count(), 0);
    } else {
        QCOMPARE(press.count(), 1);
        QCOMPARE(press.at(0).at(0).toInt(), keyAscii);
    }
    QCOMPARE(up.count(), keyUps);
    if (keyUps)
        QCOMPARE(up.at(0), (QList<QVariant>{keyCode, shift}));
    // Handled either way: neither the press nor the release goes on to the window.
    QCOMPARE(f.window.reached, QList<QEvent::Type>{});
}

// The expected lists are joined in the order in which the test sends its events: keys, press and
// release, double click, move. A new row has to keep that order or the comparison fails.
void tst_ControlEvents::handledEventsStopAtTheControl_data()
{
    QTest::addColumn<int>("sources");
    QTest::addColumn<QList<QEvent::Type>>("reached");

    using T = QList<QEvent::Type>;
    const T keys{QEvent::KeyPress, QEvent::KeyRelease};
    const T buttons{QEvent::MouseButtonPress, QEvent::MouseButtonRelease};
    const T dblClick{QEvent::MouseButtonDblClick};
    const T move{QEvent::MouseMove};
    QTest::newRow("everything") << int(ControlEvents::AllSources) << T{};
    // Without any source the control is a plain QWidget, which accepts none of these events, so
    // all six reach the window.
    QTest::newRow("nothing") << 0 << keys + buttons + dblClick + move;
    // As the picture box has it.
    QTest::newRow("keys") << int(ControlEvents::Keys) << buttons + dblClick + move;
    // As the digit preview has it: the double click is a press, the move is not its own.
    QTest::newRow("keys, buttons") << int(ControlEvents::Keys | ControlEvents::Buttons) << move;
    // DoubleClicks does not include the plain press and release; those pass on to the window.
    QTest::newRow("double clicks only") << int(ControlEvents::DoubleClicks) << keys + buttons + move;
    QTest::newRow("moves only") << int(ControlEvents::Moves) << keys + buttons + dblClick;
}

void tst_ControlEvents::handledEventsStopAtTheControl()
{
    QFETCH(int, sources);
    QFETCH(QList<QEvent::Type>, reached);
    Fixture f{ControlEvents::Sources(sources)};
    const QPointF at(5, 5);
    QVERIFY(key(f.control, QEvent::KeyPress, Qt::Key_A, {}, QStringLiteral("a")));
    QVERIFY(key(f.control, QEvent::KeyRelease, Qt::Key_A, {}, QStringLiteral("a")));
    QVERIFY(mouse(f.control, QEvent::MouseButtonPress, Qt::LeftButton, at, Qt::LeftButton));
    QVERIFY(mouse(f.control, QEvent::MouseButtonRelease, Qt::LeftButton, at));
    QVERIFY(mouse(f.control, QEvent::MouseButtonDblClick, Qt::LeftButton, at, Qt::LeftButton));
    // A button is held because the window, unlike the control, does not track the mouse: Qt would
    // not deliver a move without buttons to it, and the rows that expect the move would fail.
    QVERIFY(mouse(f.control, QEvent::MouseMove, Qt::NoButton, at, Qt::LeftButton));
    QCOMPARE(f.window.reached, reached);
}

void tst_ControlEvents::disabledControlPassesEverything()
{
    Fixture f;
    // Disabled after the events object was attached, so the state has to be respected for each
    // event, not just at construction.
    f.control->setEnabled(false);
    QSignalSpy down(f.events, &ControlEvents::KeyDown);
    QSignalSpy mouseDown(f.events, &ControlEvents::MouseDown);
    QSignalSpy click(f.events, &ControlEvents::Click);
    const QPointF at(5, 5);
    QVERIFY(key(f.control, QEvent::KeyPress, Qt::Key_A, {}, QStringLiteral("a")));
    QVERIFY(mouse(f.control, QEvent::MouseButtonPress, Qt::LeftButton, at, Qt::LeftButton));
    QVERIFY(mouse(f.control, QEvent::MouseButtonRelease, Qt::LeftButton, at));
    QCOMPARE(down.count(), 0);
    QCOMPARE(mouseDown.count(), 0);
    QCOMPARE(click.count(), 0);
    // Being disabled wins over the sources: all of them are on here, yet no signal is emitted and
    // the window receives each event.
    QCOMPARE(f.window.reached,
             (QList<QEvent::Type>{QEvent::KeyPress, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}));
}

// A Tab that moves the focus is used up by that and gives no KeyDown. When the focus stays, the
// same key must arrive as KeyDown with code 9.
void tst_ControlEvents::tabMovesTheFocusFirst_data()
{
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("tabMovesFocus");
    QTest::addColumn<bool>("focusMoves");
    QTest::addColumn<int>("keyDowns");

    QTest::newRow("Tab") << int(Qt::Key_Tab) << 0 << true << true << 0;
    // Qt reports Shift+Tab as Key_Backtab, not as Key_Tab with a modifier.
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << true << true << 0;
    // Ctrl+Tab is a key for the control, as QWidget has it.
    QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << true << false << 1;
    // The window keeps the focus where it is: Tab is a key like any other.
    QTest::newRow("Tab, nowhere to go") << int(Qt::Key_Tab) << 0 << false << false << 1;
}

void tst_ControlEvents::tabMovesTheFocusFirst()
{
    QFETCH(int, qtKey);
    QFETCH(int, modifiers);
    QFETCH(bool, tabMovesFocus);
    QFETCH(bool, focusMoves);
    QFETCH(int, keyDowns);
    Fixture f;
    // The only other focus stop in the window, so Tab and Shift+Tab both lead to it from the
    // control.
    auto *other = new QWidget(&f.window);
    other->setGeometry(60, 10, 20, 20);
    other->setFocusPolicy(Qt::StrongFocus);
    f.window.tabMovesFocus = tabMovesFocus;
    f.window.show();
    f.window.activateWindow();
    // A widget has the focus only while its window is active, so everything below depends on this
    // wait.
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.control->setFocus();
    QVERIFY(f.control->hasFocus());
    QSignalSpy down(f.events, &ControlEvents::KeyDown);

    QVERIFY(key(f.control, QEvent::KeyPress, qtKey, Qt::KeyboardModifiers(modifiers)));
    QCOMPARE(other->hasFocus(), focusMoves);
    QCOMPARE(down.count(), keyDowns);
    if (keyDowns)
        QCOMPARE(down.at(0).at(0).toInt(), 9);
    // The window never sees the key, whether Tab moved the focus or was reported as KeyDown.
    QCOMPARE(f.window.reached, QList<QEvent::Type>{});
}

void tst_ControlEvents::gotFocusFollowsTheControlsOwnHandling()
{
    Fixture f;
    QStringList log;
    f.control->log = &log;
    // Both sources of the log write into one list, which makes their order visible; two separate
    // spies could only count.
    connect(f.events, &ControlEvents::GotFocus, this, [&log] { log << QStringLiteral("GotFocus"); });
    f.window.show();
    f.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    f.control->setFocus();
    // Compared without returning to the event loop, so GotFocus has to be emitted while the focus
    // change is still being handled, and only after the control's focusInEvent() has finished.
    QCOMPARE(log, (QStringList{"focusInEvent", "GotFocus"}));

    // Without the focus source the control's own handling is all there is.
    Fixture quiet{ControlEvents::AllSources & ~ControlEvents::Sources(ControlEvents::Focus)};
    QStringList quietLog;
    quiet.control->log = &quietLog;
    QSignalSpy gotFocus(quiet.events, &ControlEvents::GotFocus);
    quiet.window.show();
    quiet.window.activateWindow();
    // The first window is still open, so this second one must become active before its control can
    // take the focus.
    QVERIFY(QTest::qWaitForWindowActive(&quiet.window));
    quiet.control->setFocus();
    QCOMPARE(quietLog, QStringList{"focusInEvent"});
    QCOMPARE(gotFocus.count(), 0);
}

// First checks which sources install() derives from the declared signals, then sends events and
// expects them on the control's own signals instead of those of ControlEvents.
void tst_ControlEvents::installTakesTheDeclaredEvents()
{
    KeysOnly keysOnly;
    ClickOnly clickOnly;
    Everything everything;
    const ControlEvents *k = ControlEvents::install(&keysOnly);
    const ControlEvents *c = ControlEvents::install(&clickOnly, Qt::LeftButton);
    const ControlEvents *e = ControlEvents::install(&everything);
    QCOMPARE(k->sources(), ControlEvents::Sources(ControlEvents::Keys));
    // The set is exact: ClickOnly has no DblClick or MouseMove, so DoubleClicks and Moves must
    // stay off.
    QCOMPARE(c->sources(), ControlEvents::Buttons | ControlEvents::Focus);
    QCOMPARE(c->clickButtons(), Qt::MouseButtons(Qt::LeftButton));
    QCOMPARE(e->sources(), ControlEvents::Sources(ControlEvents::AllSources));
    QCOMPARE(e->control(), &everything);

    // The surface's events arrive as the control's own.
    QSignalSpy keyDown(&keysOnly, &KeysOnly::KeyDown);
    QSignalSpy keyUp(&keysOnly, &KeysOnly::KeyUp);
    QVERIFY(key(&keysOnly, QEvent::KeyPress, Qt::Key_5, {}, QStringLiteral("5")));
    QVERIFY(key(&keysOnly, QEvent::KeyRelease, Qt::Key_5, {}, QStringLiteral("5")));
    QCOMPARE(keyDown.count(), 1);
    // 53 is the character code of "5".
    QCOMPARE(keyDown.at(0), (QList<QVariant>{53, 0}));
    QCOMPARE(keyUp.count(), 1);

    QSignalSpy click(&clickOnly, &ClickOnly::Click);
    // The size must be set before the mouse events: a click needs its release inside the control,
    // and (3, 3) has to lie within it.
    clickOnly.resize(20, 20);
    QVERIFY(mouse(&clickOnly, QEvent::MouseButtonPress, Qt::LeftButton, QPointF(3, 3), Qt::LeftButton));
    QVERIFY(mouse(&clickOnly, QEvent::MouseButtonRelease, Qt::LeftButton, QPointF(3, 3)));
    QCOMPARE(click.count(), 1);

    QSignalSpy allClick(&everything, &Everything::Click);
    QSignalSpy allDblClick(&everything, &Everything::DblClick);
    QSignalSpy allKeyDown(&everything, &Everything::KeyDown);
    QSignalSpy allKeyPress(&everything, &Everything::KeyPress);
    QSignalSpy allKeyUp(&everything, &Everything::KeyUp);
    QSignalSpy allMouseDown(&everything, &Everything::MouseDown);
    QSignalSpy allMouseMove(&everything, &Everything::MouseMove);
    QSignalSpy allMouseUp(&everything, &Everything::MouseUp);
    QSignalSpy allGotFocus(&everything, &Everything::GotFocus);
    // The sequence below makes each of the nine signals fire exactly once. The press and release
    // give MouseDown, MouseUp and Click; the double click gives only DblClick. It is not followed
    // by a release, which would add a second MouseUp.
    everything.resize(20, 20);
    QVERIFY(key(&everything, QEvent::KeyPress, Qt::Key_A, {}, QStringLiteral("a")));
    QVERIFY(key(&everything, QEvent::KeyRelease, Qt::Key_A, {}, QStringLiteral("a")));
    QVERIFY(mouse(&everything, QEvent::MouseButtonPress, Qt::LeftButton, QPointF(3, 3), Qt::LeftButton));
    QVERIFY(mouse(&everything, QEvent::MouseMove, Qt::NoButton, QPointF(4, 3), Qt::LeftButton));
    QVERIFY(mouse(&everything, QEvent::MouseButtonRelease, Qt::LeftButton, QPointF(4, 3)));
    QVERIFY(mouse(&everything, QEvent::MouseButtonDblClick, Qt::LeftButton, QPointF(4, 3), Qt::LeftButton));
    // Sent directly, so GotFocus can be tested without showing a window or moving the real focus.
    QFocusEvent focusIn(QEvent::FocusIn);
    QVERIFY(QCoreApplication::sendEvent(&everything, &focusIn));
    // Pairs each spy with its signal's name, so that a failure in the loop says which signal was
    // missing or repeated.
    const QList<std::pair<const char *, const QSignalSpy *>> every{
        {"Click", &allClick},         {"DblClick", &allDblClick},   {"KeyDown", &allKeyDown},
        {"KeyPress", &allKeyPress},   {"KeyUp", &allKeyUp},         {"MouseDown", &allMouseDown},
        {"MouseMove", &allMouseMove}, {"MouseUp", &allMouseUp},     {"GotFocus", &allGotFocus}};
    for (const auto &[name, spy] : every)
        QVERIFY2(spy->count() == 1, name);
}

// The moc include after this line is needed because classes with Q_OBJECT are defined in this
// source file itself rather than in a header.
QTEST_MAIN(tst_ControlEvents)
#include "tst_controlevents.moc"
