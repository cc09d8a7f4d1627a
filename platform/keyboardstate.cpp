/*
 * Gives implementations a default: available unless they override isAvailable().
 */
#include "platform/keyboardstate.h"

KeyboardState::~KeyboardState() = default;

bool KeyboardState::isAvailable() const
{
    return true;
}
