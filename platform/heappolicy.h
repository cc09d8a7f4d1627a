#pragma once

#include "platform/platform_export.h"

namespace heappolicy {

// Keeps large blocks out of the heap for the rest of the run. glibc raises the size above
// which it maps a block of its own to the size of any such block freed (playing the buzzer
// frees a 4 MB buffer each time); from then on every block below that size comes from the
// heap, and the heap keeps the gaps they leave. Over a tournament day the program's memory
// then creeps up while what it uses stays the same. A fixed size turns that adjustment off.
// Returns false where the C library offers no such setting; nothing changes there.
PLATFORM_EXPORT bool keepLargeBlocksOutOfTheHeap();

} // namespace heappolicy
