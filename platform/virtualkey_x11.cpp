#include "platform/virtualkey.h"
#include "platform/virtualkey_p.h"

#include "platform/x11display_p.h"

#include <QKeyEvent>

// Xlib last: its macros (None, Bool, Status) clash with names in Qt headers.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

bool isKeypadKeysym(KeySym sym)
{
    return sym >= XK_KP_Space && sym <= XK_KP_Equal;
}

// The code of an X keycode as the layout's first group lays it out, unshifted; the keypad
// gives its digit level while NumLock is on.
int virtualKeyFromX11(Display *dpy, quint32 keycode, quint32 nativeModifiers)
{
    if (keycode < 8 || keycode > 255)
        return 0;
    const auto kc = KeyCode(keycode);
    KeySym sym = XkbKeycodeToKeysym(dpy, kc, 0, 0);
    if (isKeypadKeysym(sym)) {
        const unsigned numLockMask = XkbKeysymToModifiers(dpy, XK_Num_Lock);
        if (numLockMask != 0 && (nativeModifiers & numLockMask)) {
            const KeySym numLockSym = XkbKeycodeToKeysym(dpy, kc, 0, 1);
            if (isKeypadKeysym(numLockSym))
                sym = numLockSym;
        }
    }
    return virtualKeyFromKeysym(quint32(sym));
}

} // namespace

int platform::nativeVirtualKeyCode(const QKeyEvent &event)
{
    if (event.nativeScanCode() == 0)
        return 0;
    Display *dpy = x11::qtDisplay();
    return dpy ? virtualKeyFromX11(dpy, event.nativeScanCode(), event.nativeModifiers()) : 0;
}
