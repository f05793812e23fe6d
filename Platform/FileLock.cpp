/*
 * Takes exclusive flock locks on a file or a folder by opening it without following a link and
 * then polling in acquire() until the lock is held or the time is up. A failure leaves the object
 * unlocked with an errno in m_error. Setting aside holds the folder's lock only around the move,
 * then takes the file's lock in the ordinary way.
 */
#include "Platform/FileLock.h"

#include "Platform/PrivateFiles.h"

#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>

namespace platform {

FileLock::FileLock(const QString &path, std::chrono::milliseconds limit)
{
    FileDescriptor file(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    const int openError = errno;
    acquire(std::move(file), openError, limit);
}

FileLock FileLock::onFolder(const QString &path, std::chrono::milliseconds limit)
{
    FileDescriptor folder(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW));
    const int openError = errno;
    FileLock lock;
    lock.acquire(std::move(folder), openError, limit);
    return lock;
}

FileLock FileLock::settingAsideIrregular(const QString &path, std::chrono::milliseconds limit, qint64 millisecondsSince1970)
{
    std::optional<QString> aside;
    if (isNoRegularFile(path)) {
        FileLock folderLock = onFolder(QFileInfo(path).absolutePath(), limit);
        if (!folderLock.isLocked())
            return folderLock;
        // The first look was made without the lock, and another program may have put things right
        // during the wait.
        if (isNoRegularFile(path)) {
            aside = setAsideUnreadableFile(path, millisecondsSince1970);
            if (!aside) {
                FileLock failed;
                failed.m_error = errno;
                return failed;
            }
        }
    }
    // The folder's lock is gone by here and `limit` starts anew: with 100 ms each, the whole call
    // may wait about 200 ms.
    FileLock lock(path, limit);
    lock.m_setAside = std::move(aside);
    return lock;
}

void FileLock::acquire(FileDescriptor opened, int openError, std::chrono::milliseconds limit)
{
    if (!opened.isOpen()) {
        m_error = openError;
        return;
    }
    // No lock call waits with a limit; holders keep it for one small read and write, so a short
    // poll costs little.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (::flock(opened.get(), LOCK_EX | LOCK_NB) != 0) {
        // Looked at only after a try, so a limit of zero still tries once.
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) {
            m_error = errno == EINTR ? EWOULDBLOCK : errno;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Only now does isLocked() turn true; the returns above close the descriptor.
    m_fd = std::move(opened);
}

} // namespace platform
