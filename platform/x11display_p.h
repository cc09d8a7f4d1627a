#pragma once

// The X display Qt's xcb platform talks to, for the X11 backends of this folder.

// Qt's header declares Display; Xlib itself comes after every Qt header in the files that
// use it, since its macros (None, Bool, Status) clash with names in Qt's headers.
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

namespace platform::x11 {

// Null on any other platform, and under offscreen, whose X11 interface has no display.
inline Display *qtDisplay()
{
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

} // namespace platform::x11
