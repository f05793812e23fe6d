#pragma once

namespace platform {

// Fixes the C library's heap thresholds for a process that decodes large answers again and
// again; call it once at start, before other threads run. Does nothing outside glibc.
void tuneAllocator();

} // namespace platform
