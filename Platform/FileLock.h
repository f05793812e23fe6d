#pragma once

#include "Platform/FileDescriptor.h"

#include <QtCore/qstring.h>

#include <chrono>

namespace platform {

// An exclusive lock on a lock file beside files that several programs change. It is the system's
// lock on the open file (flock), not the file's contents: the system lets go of it when its holder
// ends, however it ends, so a writer killed at any moment never leaves it held. Two holders in one
// program exclude each other as well. Released when the object goes.
class FileLock
{
public:
    // Waits at most `limit` for the lock. The lock file is made (0600) when missing and never
    // followed through a link.
    FileLock(const QString &path, std::chrono::milliseconds limit);
    // The same lock on a folder itself, for changing which files stand in it; the folder is never
    // made.
    static FileLock onFolder(const QString &path, std::chrono::milliseconds limit);

    bool isLocked() const { return m_fd.isOpen(); }
    // Why it is not held: the errno of the failure, EWOULDBLOCK when another kept it past the limit.
    int error() const { return m_error; }

private:
    FileLock() = default;
    void acquire(FileDescriptor opened, int openError, std::chrono::milliseconds limit);

    FileDescriptor m_fd;
    int m_error = 0;
};

} // namespace platform
