/*
 * Backend without keyboard access: the factory returns the do-nothing state.
 */
#include "platform/keyboardstate.h"

std::unique_ptr<KeyboardState> KeyboardState::createForPlatform()
{
    return std::make_unique<NullKeyboardState>();
}
