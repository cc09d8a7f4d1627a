/*
 * Checks that virtualKeyCode() derives its code from the hardware key, using the keyboard layout
 * of a running X server. initTestCase() borrows Qt's X connection and finds the NumLock modifier
 * bit; scanCode() needs both, and Qt Test runs initTestCase() first. For each row of
 * scanCode_data() the test asks the server for the keycode, builds press and release events by
 * hand and sends them to a KeyRecorder. Without an X server and Qt's xcb platform the whole test
 * is skipped.
 */
#include "platform/virtualkey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

// Xlib last: its macros clash with names in Qt headers.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#undef KeyPress
#undef KeyRelease

namespace {

// Records the code of each key event it receives, as the board's controls work it out.
class KeyRecorder : public QWidget
{
public:
    // In order of arrival, so one press followed by one release leaves two entries.
    QList<int> codes;

protected:
    void keyPressEvent(QKeyEvent *event) override { codes.append(virtualKeyCode(event)); }
    void keyReleaseEvent(QKeyEvent *event) override { codes.append(virtualKeyCode(event)); }
};

} // namespace

class tst_VirtualKeyX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void scanCode_data();
    void scanCode();

private:
    // Qt's own connection to the X server, borrowed in initTestCase(); Qt closes it, so the test
    // must not.
    Display *m_dpy = nullptr;
    // The modifier bit is bound to NumLock by the server's key map and can differ between servers,
    // so it is asked for and not assumed.
    unsigned m_numLockMask = 0;
};

void tst_VirtualKeyX11::initTestCase()
{
    // DISPLAY can be set while Qt runs on another platform, for example offscreen, and then there
    // is no X11 interface to ask. A skip here skips the rows of scanCode() as well.
    if (qEnvironmentVariableIsEmpty("DISPLAY") || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server");
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QVERIFY(x11);
    m_dpy = x11->display();
    QVERIFY(m_dpy);
    m_numLockMask = XkbKeysymToModifiers(m_dpy, XK_Num_Lock);
    // With a mask of zero the NumLock rows would send the same native modifiers as the rows
    // without it, so the test stops here.
    QVERIFY(m_numLockMask != 0);
}

void tst_VirtualKeyX11::scanCode_data()
{
    // The key is found on the live server by the keysym its first level carries; the event
    // then carries what Qt's xcb platform would deliver for it.
    QTest::addColumn<quint32>("keySym");
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<quint32>("producedSym");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("numLock");
    QTest::addColumn<int>("expected");

    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;

    QTest::newRow("=") << quint32(XK_equal) << int(Qt::Key_Equal) << none << quint32(XK_equal) << false << false << 187;
    // Same physical key as the row above, so the code stays 187 although both the Qt key and the
    // produced keysym have changed.
    QTest::newRow("Shift+=") << quint32(XK_equal) << int(Qt::Key_Plus) << shift << quint32(XK_plus) << true << false << 187;
    QTest::newRow("Shift+'") << quint32(XK_apostrophe) << int(Qt::Key_QuoteDbl) << shift << quint32(XK_quotedbl) << true << false << 222;
    QTest::newRow("Shift+1") << quint32(XK_1) << int(Qt::Key_Exclam) << shift << quint32(XK_exclam) << true << false << 49;
    QTest::newRow("Shift+-") << quint32(XK_minus) << int(Qt::Key_Underscore) << shift << quint32(XK_underscore) << true << false << 189;
    QTest::newRow("Shift+s") << quint32(XK_s) << int(Qt::Key_S) << shift << quint32(XK_S) << true << false << 83;
    QTest::newRow("Shift+Tab") << quint32(XK_Tab) << int(Qt::Key_Backtab) << shift << quint32(XK_ISO_Left_Tab) << true << false << 9;
    QTest::newRow("F5") << quint32(XK_F5) << int(Qt::Key_F5) << none << quint32(XK_F5) << false << false << 116;
    QTest::newRow("BackSpace") << quint32(XK_BackSpace) << int(Qt::Key_Backspace) << none << quint32(XK_BackSpace) << false << false << 8;
    QTest::newRow("Num_Lock") << quint32(XK_Num_Lock) << int(Qt::Key_NumLock) << none << quint32(XK_Num_Lock) << false << true << 144;
    // The keypad rows look the key up by its first-level keysym, here XK_KP_Home, whatever NumLock
    // says. The pair of KP_7 rows shows the effect of NumLock on one key: 103 with it, 36 without.
    QTest::newRow("KP_7, NumLock on") << quint32(XK_KP_Home) << int(Qt::Key_7) << keypad << quint32(XK_KP_7) << false << true << 103;
    QTest::newRow("KP_7, NumLock off") << quint32(XK_KP_Home) << int(Qt::Key_Home) << keypad << quint32(XK_KP_Home) << false << false << 36;
    QTest::newRow("KP_0, NumLock on") << quint32(XK_KP_Insert) << int(Qt::Key_0) << keypad << quint32(XK_KP_0) << false << true << 96;
    QTest::newRow("KP_0, NumLock off") << quint32(XK_KP_Insert) << int(Qt::Key_Insert) << keypad << quint32(XK_KP_Insert) << false << false << 45;
    QTest::newRow("KP_5, NumLock off") << quint32(XK_KP_Begin) << int(Qt::Key_Clear) << keypad << quint32(XK_KP_Begin) << false << false << 12;
    QTest::newRow("KP_3, NumLock off") << quint32(XK_KP_Next) << int(Qt::Key_PageDown) << keypad << quint32(XK_KP_Next) << false << false << 34;
    QTest::newRow("KP_Decimal, NumLock on") << quint32(XK_KP_Delete) << int(Qt::Key_Period) << keypad << quint32(XK_KP_Decimal) << false << true << 110;
    QTest::newRow("KP_Decimal, NumLock off") << quint32(XK_KP_Delete) << int(Qt::Key_Delete) << keypad << quint32(XK_KP_Delete) << false << false << 46;
    QTest::newRow("KP_Add") << quint32(XK_KP_Add) << int(Qt::Key_Plus) << keypad << quint32(XK_KP_Add) << false << false << 107;
    QTest::newRow("KP_Subtract, NumLock on") << quint32(XK_KP_Subtract) << int(Qt::Key_Minus) << keypad << quint32(XK_KP_Subtract) << false << true << 109;
    QTest::newRow("KP_Enter") << quint32(XK_KP_Enter) << int(Qt::Key_Enter) << keypad << quint32(XK_KP_Enter) << false << false << 13;
    // Shift together with NumLock makes the key produce Home, yet the digit's code 103 is
    // expected: the NumLock bit decides here, and not Shift or the Qt key.
    QTest::newRow("Shift+KP_7, NumLock on") << quint32(XK_KP_Home) << int(Qt::Key_Home) << (shift | keypad) << quint32(XK_KP_Home) << true << true << 103;
}

void tst_VirtualKeyX11::scanCode()
{
    QFETCH(quint32, keySym);
    QFETCH(int, qtKey);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(quint32, producedSym);
    QFETCH(bool, shift);
    QFETCH(bool, numLock);
    QFETCH(int, expected);

    // XKeysymToKeycode() gives 0 when no key carries the keysym. A layout without the key fails
    // the row with a message and not with a puzzling code.
    const KeyCode keycode = XKeysymToKeycode(m_dpy, keySym);
    QVERIFY2(keycode != 0, "the server's layout has no such key");
    // Built as X would report it in the event state. Shift+KP_7 has both bits set: ShiftMask is 1,
    // so with NumLock on bit 16 the value is 17.
    const quint32 nativeModifiers = (shift ? ShiftMask : 0) | (numLock ? m_numLockMask : 0);

    // The widget need not be shown or have the focus, because sendEvent() delivers straight to it.
    KeyRecorder recorder;
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, qtKey, modifiers, keycode, producedSym, nativeModifiers, QString());
        QCoreApplication::sendEvent(&recorder, &event);
    }
    // Press and release must agree, or a release could not be matched to the key that was pressed.
    QCOMPARE(recorder.codes, QList<int>({expected, expected}));

    // The scan code alone decides: a key Qt could not name gets the same code.
    const QKeyEvent unnamed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, keycode, producedSym,
                            nativeModifiers, QString());
    QCOMPARE(virtualKeyCode(&unnamed), expected);
}

QTEST_MAIN(tst_VirtualKeyX11)
#include "tst_virtualkey_x11.moc"
