#pragma once

#include <cerrno>
#include <cstdint>
#include <utility>

#include <unistd.h>

namespace platform {

// Owns a file descriptor and closes it when it goes; -1 owns nothing.
class FileDescriptor
{
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {
    }
    ~FileDescriptor() { reset(); }
    FileDescriptor(FileDescriptor &&other) noexcept
        : m_fd(other.release())
    {
    }
    FileDescriptor &operator=(FileDescriptor &&other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;

    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    int release() { return std::exchange(m_fd, -1); }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd = -1;
};

// Writes all `length` bytes at `offset`, through interruptions and short writes; false once the
// file takes no more.
inline bool writtenAt(int fd, const void *bytes, std::int64_t length, std::int64_t offset)
{
    std::int64_t done = 0;
    while (done < length) {
        const ssize_t step = ::pwrite(fd, static_cast<const char *>(bytes) + done, size_t(length - done), off_t(offset + done));
        if (step < 0 && errno == EINTR)
            continue;
        // A write of nothing sets no error of its own.
        if (step == 0)
            errno = EIO;
        if (step <= 0)
            return false;
        done += step;
    }
    return true;
}

} // namespace platform
