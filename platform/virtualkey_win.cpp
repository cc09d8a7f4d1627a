#include "platform/virtualkey.h"
#include "platform/virtualkey_p.h"

#include <QKeyEvent>

int platform::nativeVirtualKeyCode(const QKeyEvent &event)
{
    // Windows hands the virtual-key code over as it is; left and right modifier keys are
    // folded into the one code the board compares.
    const int code = int(event.nativeVirtualKey());
    switch (code) {
    case 160: case 161: return vk::Shift;
    case 162: case 163: return vk::Control;
    case 164: case 165: return vk::Menu;
    default: return code;
    }
}
