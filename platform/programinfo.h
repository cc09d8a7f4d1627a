#pragma once

#include "platform_export.h"

#include <QString>

namespace programinfo {

// The folder the program runs from (where buzzer.wav and the help file ship).
PLATFORM_EXPORT QString folder();
// folder() joined with a file name by the platform's native separator.
PLATFORM_EXPORT QString fileInFolder(const QString &fileName);

} // namespace programinfo
