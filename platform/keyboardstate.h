#pragma once

#include "platform_export.h"

#include <memory>

// The keyboard's lock state and synthesized NumLock presses.
class PLATFORM_EXPORT KeyboardState
{
public:
    virtual ~KeyboardState();
    // Whether NumLock is on; false where the state cannot be read.
    virtual bool numLockOn() const = 0;
    // One synthesized press and release of NumLock, which toggles it as a typed press does.
    virtual void pressNumLock() = 0;
    // False for the state that stands in where the platform gives no access (no X display,
    // Wayland, the offscreen platform).
    virtual bool isAvailable() const;

    // X11 (XKB and XTest) or Windows; elsewhere, and with no display, a state that reads
    // nothing and does nothing.
    static std::unique_ptr<KeyboardState> createForPlatform();
};

class PLATFORM_EXPORT FakeKeyboardState final : public KeyboardState
{
public:
    bool numLock = false;
    int presses = 0;

    bool numLockOn() const override { return numLock; }
    void pressNumLock() override { numLock = !numLock; ++presses; }
};
