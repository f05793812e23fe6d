#pragma once

#include "Platform/FileDescriptor.h"

#include <QtCore/qstring.h>

#include <chrono>
#include <optional>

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
    // The lock at `path`, after moving aside anything but a regular file that stands in the lock
    // file's place (a folder, a pipe, a link itself), so that it cannot keep every writer out for
    // good: it is kept as setAsideUnreadableFile names it and a fresh lock file made. That is done
    // under the lock on the lock file's folder, looking again first, so that two programs finding
    // it at once never move away the fresh lock file the other has just made and holds. When it
    // cannot be moved, the lock is not held and error() is why.
    static FileLock settingAsideIrregular(const QString &path, std::chrono::milliseconds limit,
                                          qint64 millisecondsSince1970);

    bool isLocked() const { return m_fd.isOpen(); }
    // Why it is not held: the errno of the failure, EWOULDBLOCK when another kept it past the limit.
    int error() const { return m_error; }
    // Where settingAsideIrregular moved what stood in the lock file's place.
    const std::optional<QString> &setAside() const { return m_setAside; }

private:
    FileLock() = default;
    void acquire(FileDescriptor opened, int openError, std::chrono::milliseconds limit);

    FileDescriptor m_fd;
    int m_error = 0;
    std::optional<QString> m_setAside;
};

} // namespace platform
