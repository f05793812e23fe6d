#include "Platform/Json/AllocatorTuning.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void tuneAllocator()
{
#if defined(__GLIBC__)
    // glibc starts by handing every block of 128 KiB or more to its own mapping, and by giving
    // back to the system any free heap above 128 KiB. Until a large block happens to be freed,
    // which makes it raise both limits, each decode of a few hundred KiB returns its heap and
    // faults it in again on the next one. These are the limits it would end at by itself.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

} // namespace platform
