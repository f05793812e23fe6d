#pragma once

// Counts heap bytes and allocations between start() and stop(), through replacements of malloc and its relatives
// that hand every call on to glibc's own allocator. Qt's containers allocate with malloc and
// C++ with operator new, which calls malloc, so both are seen. Blocks allocated before start()
// and freed while counting would count as negative: measure work that frees only its own.

#include <cstdint>

namespace allocations {

// Counting starts from zero.
void start();
void stop();

// Bytes allocated and not yet freed since start().
std::int64_t current();
// The most of them held at once.
std::int64_t peak();
// Blocks allocated, resized or aligned since start().
std::int64_t calls();

} // namespace allocations
