#include "keyboardstate.h"

#include <QGuiApplication>
#include <QtGlobal>

#if defined(Q_OS_WIN)
#include <windows.h>
#elif defined(ZORVANE_HAVE_X11)
#include <QtGui/qguiapplication_platform.h>
// Xlib last: its macros (None, Bool, Status) clash with names in Qt headers.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#endif

KeyboardState::~KeyboardState() = default;

bool KeyboardState::isAvailable() const
{
    return true;
}

namespace {

class NullKeyboardState final : public KeyboardState
{
public:
    bool numLockOn() const override { return false; }
    void pressNumLock() override {}
    bool isAvailable() const override { return false; }
};

#if defined(Q_OS_WIN)

class WindowsKeyboardState final : public KeyboardState
{
public:
    bool numLockOn() const override
    {
        BYTE keys[256] = {};
        if (!GetKeyboardState(keys))
            return false;
        // The low bit is the toggle; the high bit only says the key is held down.
        return (keys[VK_NUMLOCK] & 1) != 0;
    }

    void pressNumLock() override
    {
        keybd_event(VK_NUMLOCK, 0x45, KEYEVENTF_EXTENDEDKEY, 0);
        keybd_event(VK_NUMLOCK, 0x45, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP, 0);
    }
};

#elif defined(ZORVANE_HAVE_X11)

// A connection of its own to the display Qt uses, so that its round trips never touch the
// event queue of Qt's connection.
class X11KeyboardState final : public KeyboardState
{
public:
    static std::unique_ptr<KeyboardState> create(Display *qtDisplay)
    {
        Display *dpy = XOpenDisplay(DisplayString(qtDisplay));
        if (!dpy)
            return nullptr;
        int major = XkbMajorVersion;
        int minor = XkbMinorVersion;
        if (!XkbLibraryVersion(&major, &minor)
            || !XkbQueryExtension(dpy, nullptr, nullptr, nullptr, &major, &minor)) {
            XCloseDisplay(dpy);
            return nullptr;
        }
        return std::unique_ptr<KeyboardState>(new X11KeyboardState(dpy));
    }

    ~X11KeyboardState() override { XCloseDisplay(m_dpy); }

    bool numLockOn() const override
    {
        const unsigned mask = XkbKeysymToModifiers(m_dpy, XK_Num_Lock);
        if (mask != 0) {
            XkbStateRec state{};
            if (XkbGetState(m_dpy, XkbUseCoreKbd, &state) == Success)
                return (state.locked_mods & mask) != 0;
        }
        // No modifier carries NumLock: fall back on the keyboard's NumLock light.
        Bool on = False;
        const Atom name = XInternAtom(m_dpy, "Num Lock", False);
        if (XkbGetNamedIndicator(m_dpy, name, nullptr, &on, nullptr, nullptr))
            return on;
        return false;
    }

    void pressNumLock() override
    {
        const KeyCode keycode = XKeysymToKeycode(m_dpy, XK_Num_Lock);
        if (keycode != 0 && m_hasXTest) {
            XTestFakeKeyEvent(m_dpy, keycode, True, CurrentTime);
            XTestFakeKeyEvent(m_dpy, keycode, False, CurrentTime);
        } else {
            // Without a NumLock key or XTest, toggle the lock itself.
            const unsigned mask = XkbKeysymToModifiers(m_dpy, XK_Num_Lock);
            if (mask == 0)
                return;
            XkbLockModifiers(m_dpy, XkbUseCoreKbd, mask, numLockOn() ? 0 : mask);
        }
        // Wait until the server has acted, so that numLockOn() reads the new state at once.
        XSync(m_dpy, False);
    }

private:
    explicit X11KeyboardState(Display *dpy)
        : m_dpy(dpy)
    {
        int eventBase = 0, errorBase = 0, major = 0, minor = 0;
        m_hasXTest = XTestQueryExtension(m_dpy, &eventBase, &errorBase, &major, &minor);
    }

    Display *m_dpy;
    bool m_hasXTest = false;
};

Display *qtX11Display()
{
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Under the offscreen platform the interface exists but has no display.
    return x11 ? x11->display() : nullptr;
}

#endif

} // namespace

std::unique_ptr<KeyboardState> KeyboardState::createForPlatform()
{
#if defined(Q_OS_WIN)
    return std::make_unique<WindowsKeyboardState>();
#else
#if defined(ZORVANE_HAVE_X11)
    if (Display *dpy = qtX11Display()) {
        if (auto state = X11KeyboardState::create(dpy))
            return state;
    }
#endif
    return std::make_unique<NullKeyboardState>();
#endif
}
