#pragma once

#include "platform/localclock.h"

namespace platform {

// The computer's local date and time now, to the millisecond. One backend file of this
// folder defines it.
SYSTEMTIME systemLocalTime();

} // namespace platform
