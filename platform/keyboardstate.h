#pragma once

#include "platform/platform_export.h"

#include <QtGlobal>

#include <memory>

// The keyboard's lock state and synthesized NumLock presses.
class PLATFORM_EXPORT KeyboardState
{
public:
    KeyboardState() = default;
    virtual ~KeyboardState();
    Q_DISABLE_COPY_MOVE(KeyboardState)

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

// The state where the platform gives no access to the keyboard: reads off, does nothing.
class PLATFORM_EXPORT NullKeyboardState final : public KeyboardState
{
public:
    bool numLockOn() const override { return false; }
    void pressNumLock() override {}
    bool isAvailable() const override { return false; }
};
