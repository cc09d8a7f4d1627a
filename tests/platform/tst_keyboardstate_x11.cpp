#include "platform/keyboardstate.h"

#include <QGuiApplication>
#include <QTest>

// Xlib last: its macros clash with names in Qt headers.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace {

// The server's NumLock light, read on a connection of the test's own.
bool numLockLight(Display *dpy)
{
    Bool on = False;
    const Atom name = XInternAtom(dpy, "Num Lock", False);
    if (!XkbGetNamedIndicator(dpy, name, nullptr, &on, nullptr, nullptr))
        return false;
    return on;
}

} // namespace

class tst_KeyboardStateX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pressToggles();

private:
    Display *m_dpy = nullptr;
};

void tst_KeyboardStateX11::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server");
    m_dpy = XOpenDisplay(nullptr);
    QVERIFY(m_dpy);
    int major = XkbMajorVersion, minor = XkbMinorVersion;
    QVERIFY(XkbQueryExtension(m_dpy, nullptr, nullptr, nullptr, &major, &minor));
}

void tst_KeyboardStateX11::cleanupTestCase()
{
    if (m_dpy)
        XCloseDisplay(m_dpy);
}

void tst_KeyboardStateX11::pressToggles()
{
    const std::unique_ptr<KeyboardState> state = KeyboardState::createForPlatform();
    QVERIFY(state);
    QVERIFY(state->isAvailable());

    const bool initial = state->numLockOn();
    QCOMPARE(initial, numLockLight(m_dpy));

    // Each press toggles, and the state reads the new value at once; two presses restore the
    // server as it was.
    state->pressNumLock();
    QCOMPARE(state->numLockOn(), !initial);
    QCOMPARE(numLockLight(m_dpy), !initial);

    state->pressNumLock();
    QCOMPARE(state->numLockOn(), initial);
    QCOMPARE(numLockLight(m_dpy), initial);

    // A change made elsewhere is seen too.
    const unsigned mask = XkbKeysymToModifiers(m_dpy, 0xff7f /* Num_Lock */);
    QVERIFY(mask != 0);
    XkbLockModifiers(m_dpy, XkbUseCoreKbd, mask, initial ? 0 : mask);
    XSync(m_dpy, False);
    QCOMPARE(state->numLockOn(), !initial);
    XkbLockModifiers(m_dpy, XkbUseCoreKbd, mask, initial ? mask : 0);
    XSync(m_dpy, False);
    QCOMPARE(state->numLockOn(), initial);
}

QTEST_MAIN(tst_KeyboardStateX11)
#include "tst_keyboardstate_x11.moc"
