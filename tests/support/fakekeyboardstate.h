#pragma once

#include "platform/keyboardstate.h"

// NumLock as a flag; every synthesized press toggles it and is counted.
class FakeKeyboardState final : public KeyboardState
{
public:
    bool numLock = false;
    int presses = 0;
    // False stands for a platform whose keyboard state cannot be read (Wayland alone).
    bool available = true;

    bool numLockOn() const override { return numLock; }
    void pressNumLock() override { numLock = !numLock; ++presses; }
    bool isAvailable() const override { return available; }
};
