/*
 * Reads, replaces, sets aside and removes the outbox files, turning platform failures into a
 * thrown DomainError, while removeFolder gives false instead. A queue write makes the folder,
 * takes the lock and replaces the file. A queue read takes no lock unless what stands at the path
 * cannot be a queue; setAsideQueueFile then looks again under the lock, since a writer may have
 * put a regular file there in between. Nothing is remembered between calls but the files
 * themselves.
 */
#include "CinderlyAPI/Outbox/OutboxFiles.h"

#include "CinderlyAPI/Outbox/OutboxLog.h"
#include "CinderlyAPI/Outbox/OutboxQueueFull.h"

#include "Platform/FileLock.h"
#include "Platform/PrivateFiles.h"
#include "Platform/WholeFileWrite.h"

#include "TesselCore/DomainError.h"
#include "TesselCore/LogSafeText.h"
#include "TesselCore/TesselLogger.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>

#include <cerrno>
#include <chrono>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace cinderly::api::outboxfiles {

namespace {

// Each holder reads or writes one file; a lock held longer belongs to a program that is stuck.
constexpr int outboxLockTimeoutMilliseconds = 2000;

// Removes everything inside the open folder, subfolders included; links and files are unlinked,
// never followed.
bool removeFolderContents(int folderFD)
{
    // closedir closes the descriptor given to fdopendir, so the listing gets a duplicate and
    // `folderFD` stays the caller's to use and close.
    const int listingFD = ::dup(folderFD);
    if (listingFD < 0)
        return false;
    DIR *listing = ::fdopendir(listingFD);
    // A failed fdopendir does not take over the descriptor, so it is closed here.
    if (!listing) {
        ::close(listingFD);
        return false;
    }
    bool removed = true;
    while (const dirent *entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        struct stat info {};
        // The link itself is examined, so a link to a folder takes the unlink branch below and its
        // target keeps its contents.
        if (::fstatat(folderFD, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(info.st_mode)) {
            const platform::FileDescriptor inner(
                ::openat(folderFD, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            // `removed` stands last so that an earlier failure does not skip the work on this
            // entry; the result still stays false once a removal failed.
            removed = inner.isOpen() && removeFolderContents(inner.get()) && removed;
            removed = ::unlinkat(folderFD, name.constData(), AT_REMOVEDIR) == 0 && removed;
        } else {
            removed = ::unlinkat(folderFD, name.constData(), 0) == 0 && removed;
        }
    }
    ::closedir(listing);
    return removed;
}

// Anything but a regular file, or one larger than any save writes: no queue this program wrote.
bool isNoQueue(const QString &path, qint64 maxBytes)
{
    struct stat info {};
    // A path that cannot be examined, a missing one included, gives false; readFile then tells
    // missing from failed.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    // The limit itself is allowed: with `maxBytes` 100, a file of 100 bytes passes and one of 101
    // does not.
    return !S_ISREG(info.st_mode) || info.st_size > maxBytes;
}

} // namespace

std::optional<QString> preparePrivateFolder(const QString &folder)
{
    std::optional<QString> setAside;
    for (const QString &each : {QFileInfo(folder).path(), folder}) {
        const platform::PrivateFolder prepared = platform::preparePrivateFolder(each, QDateTime::currentMSecsSinceEpoch());
        if (prepared.setAside) {
            outboxLog().error(u"What stood in the place of "_s + tessel::logSafeText(each)
                              + u", and anything queued in it, is kept as "_s + tessel::logSafeText(*prepared.setAside)
                              + u" and never sent"_s);
            if (!setAside)
                setAside = prepared.setAside;
        }
        // Checked after the log line, so a move is on record even when no folder could be opened.
        if (!prepared.handle.isOpen())
            throw tessel::DomainError::fromErrno(prepared.error);
    }
    return setAside;
}

void withLock(const QString &lockPath, const std::function<void()> &body)
{
    const platform::FileLock lock = platform::FileLock::settingAsideIrregular(
        lockPath, std::chrono::milliseconds(outboxLockTimeoutMilliseconds), QDateTime::currentMSecsSinceEpoch());
    if (lock.setAside())
        outboxLog().error(u"An outbox lock that was no regular file is kept as "_s + tessel::logSafeText(*lock.setAside()));
    if (!lock.isLocked()) {
        // EWOULDBLOCK is told apart for the log alone; the caller gets the errno thrown either
        // way.
        if (lock.error() == EWOULDBLOCK)
            outboxLog().error(u"An outbox stays locked by another program: "_s + tessel::logSafeText(lockPath));
        throw tessel::DomainError::fromErrno(lock.error());
    }
    body();
}

std::optional<QByteArray> readFile(const QString &path, qint64 maxBytes)
{
    platform::PrivateFileRead file = platform::readPrivateFile(path, maxBytes);
    switch (file.status) {
    case platform::PrivateFileRead::Status::missing:
        return std::nullopt;
    // Thrown rather than given as none, so that a failed read is not taken for an empty queue.
    case platform::PrivateFileRead::Status::failed:
        outboxLog().error(u"Cannot read "_s + tessel::logSafeText(path) + u": "_s + tessel::logSafeText(file.error));
        throw tessel::DomainError(tessel::ErrorDomain::file(), tessel::fileReadUnknown);
    case platform::PrivateFileRead::Status::read:
        break;
    }
    return std::move(file.bytes);
}

QByteArray readExistingFile(const QString &path, qint64 maxBytes)
{
    std::optional<QByteArray> bytes = readFile(path, maxBytes);
    if (!bytes)
        throw tessel::DomainError(tessel::ErrorDomain::file(), tessel::fileNoSuchFile);
    return std::move(*bytes);
}

void writeFile(const QString &folder, const QString &path, const QByteArray &bytes, qint64 maxBytes,
               const tessel::DomainError &tooLarge)
{
    preparePrivateFolder(folder);
    const platform::FileWriteResult written = platform::StoreFileLimit{maxBytes}.write(path, bytes);
    if (!written) {
        outboxLog().error(u"Cannot write "_s + tessel::logSafeText(path) + u": "_s + tessel::logSafeText(written.errorString));
        if (written.problem() == platform::FileWriteProblem::tooLarge)
            throw tooLarge;
        // The errno is passed on only when one was recorded for a problem the writer could name;
        // the rest becomes fileWriteUnknown.
        if (written.systemError != 0 && written.problem() != platform::FileWriteProblem::other)
            throw tessel::DomainError::fromErrno(written.systemError);
        throw tessel::DomainError(tessel::ErrorDomain::file(), tessel::fileWriteUnknown);
    }
}

std::optional<QByteArray> readQueueFile(const QString &lockPath, const QString &path, qint64 maxBytes,
                                        std::optional<QString> &setAside)
{
    if (!isNoQueue(path, maxBytes))
        return readFile(path, maxBytes);
    // With no bytes to compare, a regular file within the limit that is found under the lock is
    // handed back rather than moved.
    SetAsideQueue aside = setAsideQueueFile(lockPath, path, std::nullopt, maxBytes);
    setAside = std::move(aside.setAside);
    return std::move(aside.replacedBy);
}

void writeQueueFile(const QString &folder, const QString &lockPath, const QString &path, const QByteArray &bytes,
                    qint64 maxBytes)
{
    // Made before the lock is taken, because the lock file lies beside the queue in this folder.
    preparePrivateFolder(folder);
    // A queue past the limit would leave one no load reads: turned away as full.
    withLock(lockPath, [&] { writeFile(folder, path, bytes, maxBytes, queueFullError()); });
}

SetAsideQueue setAsideQueueFile(const QString &lockPath, const QString &path, const std::optional<QByteArray> &read,
                                qint64 maxBytes)
{
    SetAsideQueue result;
    withLock(lockPath, [&] {
        if (!isNoQueue(path, maxBytes)) {
            std::optional<QByteArray> now = readFile(path, maxBytes);
            // Gone meanwhile: both fields stay empty, which readQueueFile passes on as no queue.
            if (!now)
                return;
            // Only bytes equal to those the caller read are moved. When `read` is none, whatever
            // was read here differs from it.
            if (now != read) {
                result.replacedBy = std::move(now);
                return;
            }
        }
        QString error;
        result.setAside = platform::setAsideUnreadableFile(path, QDateTime::currentMSecsSinceEpoch(), &error);
        if (!result.setAside) {
            outboxLog().error(u"Cannot set aside "_s + tessel::logSafeText(path) + u": "_s + tessel::logSafeText(error));
            throw tessel::DomainError(tessel::ErrorDomain::file(), tessel::fileWriteUnknown);
        }
        outboxLog().error(u"A queue file that does not read is kept as "_s + tessel::logSafeText(*result.setAside));
    });
    return result;
}

bool removeFolder(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    struct stat info {};
    // A folder that is already missing counts as removed.
    if (::lstat(path.constData(), &info) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(info.st_mode))
        return ::unlink(path.constData()) == 0;
    const platform::FileDescriptor handle(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!handle.isOpen())
        return false;
    const bool emptied = removeFolderContents(handle.get());
    // rmdir runs even when the emptying reported a failure; the result needs both.
    return ::rmdir(path.constData()) == 0 && emptied;
}

} // namespace cinderly::api::outboxfiles
