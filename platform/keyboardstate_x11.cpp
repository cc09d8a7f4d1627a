#include "platform/keyboardstate.h"

#include "platform/x11display_p.h"

// Xlib last: its macros (None, Bool, Status) clash with names in Qt headers.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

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

} // namespace

std::unique_ptr<KeyboardState> KeyboardState::createForPlatform()
{
    if (Display *dpy = platform::x11::qtDisplay()) {
        if (auto state = X11KeyboardState::create(dpy))
            return state;
    }
    return std::make_unique<NullKeyboardState>();
}
