#pragma once

class QKeyEvent;

namespace platform {

// The virtual-key code the window system's own data gives for a key event; 0 when the event
// carries none (synthesized events, a platform without a backend), and the caller falls
// back on Qt's key. One backend file of this folder defines it.
int nativeVirtualKeyCode(const QKeyEvent &event);

} // namespace platform
