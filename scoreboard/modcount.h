#pragma once

#include "core/currency.h"

#include <QString>

class QWidget;

// Entry of a new clock value typed on the clock display: minutes, optionally "." and
// seconds, optionally one more digit of tenths ("12.5" is 12:05, "0.455" is 45.5 s).
namespace modCount {

// Collects a typed character; on Enter returns the seconds to set, or -1 when there is
// nothing to set (entry incomplete, invalid, or above maxSeconds).
Currency EnterClockDigit(QWidget *display, int keyAscii, int maxSeconds);

// Seconds for an entry text, or -1 when the text is not a valid clock value.
Currency ParseClockEntry(const QString &text);

// The module's state, exposed for tests.
QString ClockBuffer();
QString ClockTarget();
void reset();

} // namespace modCount
