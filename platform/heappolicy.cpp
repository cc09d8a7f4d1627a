#include "platform/heappolicy.h"

#include <cstdlib> // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace heappolicy {

namespace {

// glibc's own starting values: blocks from this size up get a mapping of their own, which
// goes back to the system when they are freed, and free space at the top of the heap beyond
// this goes back too.
constexpr int LargeBlockBytes = 128 * 1024;
constexpr int TrimBytes = 128 * 1024;

} // namespace

bool keepLargeBlocksOutOfTheHeap()
{
#if defined(__GLIBC__)
    // Either setting alone already stops both from following the blocks freed.
    return mallopt(M_MMAP_THRESHOLD, LargeBlockBytes) == 1 && mallopt(M_TRIM_THRESHOLD, TrimBytes) == 1;
#else
    return false;
#endif
}

} // namespace heappolicy
