/*
 * Defines the program's malloc family over glibc's internal entry points and, while a flag is on,
 * keeps running totals of heap use. Blocks handed out pass through one helper that adds to the
 * totals, and blocks given back are subtracted by their usable size. The totals are shared by
 * every thread, and start() zeroes them.
 */
#include "AllocationCounter.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstddef>

extern "C" {
// The replacements must call these names: calling malloc from inside malloc would recurse.
void *__libc_malloc(std::size_t size);
void *__libc_calloc(std::size_t count, std::size_t size);
void *__libc_realloc(void *pointer, std::size_t size);
void *__libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void *pointer);
}

namespace {

// Off outside a measurement, so that the timed benchmarks allocate at full speed.
std::atomic<bool> counting{false};
std::atomic<std::int64_t> held{0};
std::atomic<std::int64_t> highest{0};
std::atomic<std::int64_t> made{0};

std::int64_t usableSize(void *pointer)
{
    return pointer && counting.load(std::memory_order_relaxed) ? std::int64_t(malloc_usable_size(pointer)) : 0;
}

// Counts usable size, which can exceed the size asked for, because a free can only learn that same
// figure. When the exchange fails, it reloads the highest value seen, so the loop ends once this
// or another thread has stored a peak at least as high.
void *counted(void *pointer)
{
    if (pointer && counting.load(std::memory_order_relaxed)) {
        made.fetch_add(1, std::memory_order_relaxed);
        const auto size = std::int64_t(malloc_usable_size(pointer));
        const std::int64_t now = held.fetch_add(size, std::memory_order_relaxed) + size;
        std::int64_t seen = highest.load(std::memory_order_relaxed);
        while (now > seen && !highest.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
        }
    }
    return pointer;
}

void released(void *pointer)
{
    if (const std::int64_t size = usableSize(pointer))
        held.fetch_sub(size, std::memory_order_relaxed);
}

} // namespace

namespace allocations {

void start()
{
    held.store(0, std::memory_order_relaxed);
    highest.store(0, std::memory_order_relaxed);
    made.store(0, std::memory_order_relaxed);
    counting.store(true, std::memory_order_relaxed);
}

// The totals stay readable afterwards, but later frees no longer lower them.
void stop()
{
    counting.store(false, std::memory_order_relaxed);
}

std::int64_t current()
{
    return held.load(std::memory_order_relaxed);
}

std::int64_t peak()
{
    return highest.load(std::memory_order_relaxed);
}

std::int64_t calls()
{
    return made.load(std::memory_order_relaxed);
}

} // namespace allocations

extern "C" {

void *malloc(std::size_t size)
{
    return counted(__libc_malloc(size));
}

void *calloc(std::size_t count, std::size_t size)
{
    return counted(__libc_calloc(count, size));
}

void *realloc(void *pointer, std::size_t size)
{
    // Read before the resize, since the old block may be gone after it.
    const std::int64_t before = usableSize(pointer);
    void *moved = __libc_realloc(pointer, size);
    // A failed resize leaves the old block held; a resize to nothing frees it.
    if (!moved && size != 0)
        return nullptr;
    // Subtracting first keeps the old and new sizes from both entering the peak: with 1000 bytes
    // held, growing a 400-byte block to 600 gives 600, then 1200, not 1600.
    held.fetch_sub(before, std::memory_order_relaxed);
    return counted(moved);
}

void free(void *pointer)
{
    // The size has to be read while the block is still allocated.
    released(pointer);
    __libc_free(pointer);
}

void *memalign(std::size_t alignment, std::size_t size)
{
    return counted(__libc_memalign(alignment, size));
}

void *aligned_alloc(std::size_t alignment, std::size_t size)
{
    return counted(__libc_memalign(alignment, size));
}

int posix_memalign(void **result, std::size_t alignment, std::size_t size)
{
    void *pointer = __libc_memalign(alignment, size);
    if (!pointer)
        return ENOMEM;
    *result = counted(pointer);
    return 0;
}

void *valloc(std::size_t size)
{
    return counted(__libc_memalign(4096, size));
}

void *pvalloc(std::size_t size)
{
    // Rounds up to whole 4096-byte pages: 5000 becomes 8192, and 4096 stays 4096.
    return counted(__libc_memalign(4096, (size + 4095) & ~std::size_t(4095)));
}

} // extern "C"
