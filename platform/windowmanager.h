#pragma once

#include "platform/platform_export.h"

namespace platform {

// Whether the window system sizes a window that asks to be maximised or full screen, as any
// window manager does. False only on an X display without a window manager, where nothing
// acts on those requests and the program has to size such a window itself.
PLATFORM_EXPORT bool windowManagerSizesWindows();

} // namespace platform
