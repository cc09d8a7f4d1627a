#pragma once

#include <QString>

namespace tempiva {
class NumberLED;
}

// Digit entry for the score and period displays: one buffer shared by the whole board.
namespace modShowDigits {

// Collects a typed character for display (its objectName identifies it) and applies the
// entry when it is complete: on Enter, at once for a one-digit display, or after a sign and
// a digit. keyAscii is a character code from KeyCodeToAsci (0 = the clear key, -1 = none).
void EnterDigit(tempiva::NumberLED *display, int keyAscii, int low, int high);

// Applies one entry text ("12", "+3", "-1", or a text holding the character 0 to blank)
// to the display when the result lies within low..high; otherwise nothing changes.
void ApplyEntry(tempiva::NumberLED *display, const QString &text, int low, int high);

// The shared state, exposed for tests.
QString DigitBuffer();
QString DigitTarget();
void reset();

} // namespace modShowDigits
