#pragma once

#include "platform/platform_export.h"

#include <QByteArray>
#include <QStringList>

namespace windowsystem {

// The Qt platform the program asks for when the user chose none (no QT_QPA_PLATFORM, no
// -platform argument): on a Wayland desktop that also offers an X server (XWayland, both
// WAYLAND_DISPLAY and DISPLAY set) it is X11 first, where the keys' scan codes and the
// NumLock state can be read, and Wayland if the X server cannot be reached. Empty when Qt's
// own choice stands. The arguments are the program's, its name first.
PLATFORM_EXPORT QByteArray preferredPlatform(const QByteArray &qpaPlatform, const QByteArray &waylandDisplay,
                                             const QByteArray &display, const QStringList &arguments);

// Puts that choice into the environment (QT_QPA_PLATFORM), where Qt reads it; must run
// before the application object is created.
PLATFORM_EXPORT void choosePlatform(int argc, char **argv);

} // namespace windowsystem
