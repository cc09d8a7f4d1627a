/*
 * Reports no native code, so virtualKeyCode() uses the Qt key.
 */
#include "platform/virtualkey_p.h"

int platform::nativeVirtualKeyCode(const QKeyEvent &)
{
    return 0;
}
