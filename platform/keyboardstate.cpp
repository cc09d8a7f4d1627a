#include "keyboardstate.h"

KeyboardState::~KeyboardState() = default;

namespace {

class NullKeyboardState final : public KeyboardState
{
public:
    bool numLockOn() const override { return false; }
    void pressNumLock() override {}
};

} // namespace

std::unique_ptr<KeyboardState> KeyboardState::createForPlatform()
{
    return std::make_unique<NullKeyboardState>();
}
