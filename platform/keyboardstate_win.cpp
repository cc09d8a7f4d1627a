#include "platform/keyboardstate.h"

#include <windows.h>

namespace {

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

} // namespace

std::unique_ptr<KeyboardState> KeyboardState::createForPlatform()
{
    return std::make_unique<WindowsKeyboardState>();
}
