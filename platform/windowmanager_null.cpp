#include "platform/windowmanager.h"

// Windows, Wayland compositors and Qt's offscreen platform all carry out window states.
bool platform::windowManagerSizesWindows()
{
    return true;
}
