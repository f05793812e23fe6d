#include "Platform/SignalStack.h"

#include "Platform/SanitizerBuild.h"

#include <algorithm>
#include <csignal>
#include <cstddef>

#include <sys/mman.h>
#include <unistd.h>

namespace platform {

namespace {

// The crash handler walks the stack and writes through buffers of a few KiB.
constexpr std::size_t leastStackBytes = 64 * 1024;

class ThreadSignalStack
{
public:
    ThreadSignalStack()
    {
        stack_t current{};
        if (::sigaltstack(nullptr, &current) != 0 || !(current.ss_flags & SS_DISABLE))
            return;
        const auto page = std::size_t(::sysconf(_SC_PAGESIZE));
        const long wanted = ::sysconf(_SC_SIGSTKSZ);
        std::size_t bytes = std::max(leastStackBytes, wanted > 0 ? std::size_t(wanted) : 0);
        bytes = (bytes + page - 1) / page * page;
        void *mapping = ::mmap(nullptr, bytes + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapping == MAP_FAILED)
            return;
        // A guard page below it: a handler that outgrows the stack faults instead of writing over
        // whatever lies beneath.
        ::mprotect(mapping, page, PROT_NONE);
        stack_t stack{};
        stack.ss_sp = static_cast<char *>(mapping) + page;
        stack.ss_size = bytes;
        if (::sigaltstack(&stack, nullptr) != 0) {
            ::munmap(mapping, bytes + page);
            return;
        }
        m_mapping = mapping;
        m_bytes = bytes + page;
    }
    ~ThreadSignalStack()
    {
        if (!m_mapping)
            return;
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        // A thread that ends inside a handler is still on it, and the stack stays mapped.
        if (::sigaltstack(&off, nullptr) == 0)
            ::munmap(m_mapping, m_bytes);
    }
    ThreadSignalStack(const ThreadSignalStack &) = delete;
    ThreadSignalStack &operator=(const ThreadSignalStack &) = delete;

private:
    void *m_mapping = nullptr;
    std::size_t m_bytes = 0;
};

} // namespace

void ensureSignalStack()
{
#if !defined(CINDERLY_SANITIZER_BUILD)
    thread_local const ThreadSignalStack stack;
#endif
}

} // namespace platform
