#pragma once

#include <sys/resource.h>

namespace testsupport {

// While it lives, no file of this test program may grow past `bytes`, as on a disk that fills up:
// with SIGXFSZ ignored, a write past the limit fails with EFBIG as a full disk fails with ENOSPC.
// Only the soft limit is lowered, so it is restored without privileges. For tests whose work
// needs this program's event loop; what can run alone is better run in a child (ChildProcess.h).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = nullptr;
};

} // namespace testsupport
