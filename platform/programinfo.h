#pragma once

#include "platform/platform_export.h"

#include <QString>

namespace programinfo {

// The folder the program runs from (where buzzer.wav and the help file ship).
PLATFORM_EXPORT QString folder();

// The absolute path of the executable or shared library whose code or data holds address;
// empty when the loader cannot tell.
PLATFORM_EXPORT QString moduleContaining(const void *address);

} // namespace programinfo
