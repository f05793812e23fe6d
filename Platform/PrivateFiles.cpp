#include "Platform/PrivateFiles.h"

#include "Platform/AppPaths.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

const QString unreadable = QStringLiteral("unreadable");

// "pending-actions.json" is set aside as "pending-actions.unreadable-<time>.json".
QString setAsideStem(const QFileInfo &info, const QString &word = unreadable)
{
    return (info.suffix().isEmpty() ? info.fileName() : info.completeBaseName()) + u'.' + word + u'-';
}

// Closes the descriptor when the read is done, however it ends.
struct DescriptorCloser
{
    int fd;
    ~DescriptorCloser() { ::close(fd); }
};

// The whole file at the path, never through a link at its last step, at most maxBytes; with
// `ownedByUser` only a file of this user.
PrivateFileRead readOpenedFile(const QString &path, qint64 maxBytes, bool ownedByUser)
{
    PrivateFileRead result;
    // Not following a link, and not waiting on a pipe that someone put in the file's place.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        const int code = errno;
        // Something other than a folder on the way: no file can stand there either.
        if (code == ENOENT || code == ENOTDIR) {
            result.status = PrivateFileRead::Status::missing;
        } else {
            result.error = code == ELOOP ? QStringLiteral("it is a symbolic link") : systemError(code);
        }
        return result;
    }
    const DescriptorCloser closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        result.error = systemError(errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.error = QStringLiteral("it is not a regular file");
        return result;
    }
    if (ownedByUser && info.st_uid != ::geteuid()) {
        result.error = QStringLiteral("it belongs to another user");
        return result;
    }
    if (info.st_size > maxBytes) {
        result.error = QStringLiteral("it is larger than %1 bytes").arg(maxBytes);
        return result;
    }
    // Read to the end rather than trusting the size, but never past the limit.
    QByteArray bytes(qsizetype(info.st_size), Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        if (total == bytes.size()) {
            if (total > maxBytes)
                break;
            // One byte past the limit tells a file that grew too large from one that ends there.
            bytes.resize(qsizetype(std::min(std::max<qint64>(total * 2, 4096), maxBytes + 1)));
        }
        const ssize_t count = ::read(fd, bytes.data() + total, std::size_t(bytes.size() - total));
        if (count < 0) {
            if (errno == EINTR)
                continue;
            result.error = systemError(errno);
            return result;
        }
        if (count == 0)
            break;
        total += count;
    }
    if (total > maxBytes) {
        result.error = QStringLiteral("it is larger than %1 bytes").arg(maxBytes);
        return result;
    }
    bytes.resize(qsizetype(total));
    result.status = PrivateFileRead::Status::read;
    result.bytes = std::move(bytes);
    return result;
}

// Where a file that may be a link of the user's is read and saved.
struct OwnFile
{
    std::optional<QString> path;
    bool throughLink = false;
    QString error;
    bool missing = false;
};

OwnFile ownFileBehind(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(native.constData(), &info) != 0) {
        // A folder on the way that is missing, no folder, or a link that loops: no file stands
        // there, and the save that prepares the folder sets such a link aside.
        if (errno == ENOENT || errno == ENOTDIR || errno == ELOOP)
            return {path, false, {}, true};
        return {std::nullopt, false, systemError(errno)};
    }
    if (!S_ISLNK(info.st_mode))
        return {path};
    // Every link on the way resolved, so that the target is opened without following one.
    char *resolved = ::realpath(native.constData(), nullptr);
    if (!resolved)
        return {std::nullopt, false, QStringLiteral("it is a symbolic link to nothing that can be read: ") + systemError(errno)};
    const QByteArray target(resolved);
    std::free(resolved);
    struct stat targetInfo {};
    if (::lstat(target.constData(), &targetInfo) != 0 || !S_ISREG(targetInfo.st_mode) || targetInfo.st_uid != ::geteuid())
        return {std::nullopt, false, QStringLiteral("it is a symbolic link to something other than a file of this user")};
    return {QFile::decodeName(target), true};
}

// Finds a free name for what is kept aside and hands it to `place`, which returns 0 once it put the
// file there and -1 with errno set otherwise; EEXIST tries the next name. `wholeName` keeps the
// name whole ("group.com.halvo.Cinderly.unreadable-<time>", for a folder) rather than before its
// suffix; `word` says why it is kept.
template<class Place>
std::optional<QString> keepAside(const QString &path, qint64 millisecondsSince1970, bool wholeName, QString *error, Place place,
                                 const QString &word = unreadable)
{
    const QFileInfo info(QDir::cleanPath(path));
    const QString suffix = wholeName ? QString() : info.suffix();
    const QString stem = info.absolutePath() + u'/'
        + (wholeName ? info.fileName() + u'.' + word + u'-' : setAsideStem(info, word))
        + QString::number(millisecondsSince1970);
    // A few tries are plenty: the names only meet when files are set aside in the same millisecond.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString aside = stem + (attempt == 0 ? QString() : u'-' + QString::number(attempt))
            + (suffix.isEmpty() ? QString() : u'.' + suffix);
        if (place(QFile::encodeName(aside)) == 0)
            return aside;
        if (errno != EEXIST)
            break;
    }
    const int code = errno;
    if (error)
        *error = systemError(code);
    errno = code;
    return std::nullopt;
}

// The one rule of a store's folder: a real folder of this user, opened as
// AppPaths::openPrivateFolder opens it (made when missing), or a link to a folder that this user
// owns and nobody else may write, as dotfile managers and moved home folders keep them: followed,
// and checked on the handle it opened, so that what is checked is what is used. A link to anything
// else fails with ELOOP.
FileDescriptor openFolder(const QString &folder)
{
    FileDescriptor real = AppPaths::openPrivateFolder(folder, true);
    if (real.isOpen() || errno != ELOOP)
        return real;
    const QByteArray path = QFile::encodeName(QDir::cleanPath(folder));
    FileDescriptor followed(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat info {};
    if (!followed.isOpen() || ::fstat(followed.get(), &info) != 0 || info.st_uid != ::geteuid()
        || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        followed.reset();
        errno = ELOOP;
        return {};
    }
    return followed;
}

// Renames the file or folder to `to` unless something stands there.
int renameWithoutReplacing(const QByteArray &from, const QByteArray &to)
{
    int result = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system without the no-replace rename: look first, then rename.
        struct stat existing {};
        if (::lstat(to.constData(), &existing) == 0)
            errno = EEXIST;
        else
            result = std::rename(from.constData(), to.constData());
    }
    return result;
}

PrivateFolder prepareFolder(const QString &folder, qint64 millisecondsSince1970)
{
    PrivateFolder result;
    result.handle = openFolder(folder);
    if (result.handle.isOpen())
        return result;
    int code = errno;
    const QByteArray from = QFile::encodeName(QDir::cleanPath(folder));
    struct stat info {};
    // Only what stands at the folder's own place: a file in place of a parent is not the folder's,
    // and a real folder of another user is left as it is.
    const bool standsThere = (code == ENOTDIR || code == ELOOP || code == EEXIST || code == ENOENT)
        && ::lstat(from.constData(), &info) == 0 && !S_ISDIR(info.st_mode);
    if (standsThere) {
        result.setAside = keepAside(folder, millisecondsSince1970, true, nullptr,
                                    [&](const QByteArray &to) { return renameWithoutReplacing(from, to); });
        // Missing by now: another program set it aside first, and may have made the folder too.
        if (result.setAside || errno == ENOENT) {
            result.handle = openFolder(folder);
            if (result.handle.isOpen())
                return result;
        }
        code = errno;
    }
    result.error = code;
    return result;
}

} // namespace

PrivateFileRead readPrivateFile(const QString &path, qint64 maxBytes)
{
    return readOpenedFile(path, maxBytes, false);
}

PrivateFileRead StoreFileLimit::read(const QString &path) const
{
    return readPrivateFile(path, largestBytes);
}

FileWriteResult StoreFileLimit::write(const QString &path, const QByteArray &bytes) const
{
    WholeFileOptions options = WholeFileOptions::privateFile();
    options.largestBytes = largestBytes;
    return writeWholeFile(path, bytes, options);
}

PrivateFileRead StoreFileLimit::readThroughOwnLink(const QString &path) const
{
    const OwnFile file = ownFileBehind(path);
    if (!file.path || file.missing) {
        PrivateFileRead result;
        result.status = file.missing ? PrivateFileRead::Status::missing : PrivateFileRead::Status::failed;
        result.error = file.error;
        return result;
    }
    return readOpenedFile(*file.path, largestBytes, file.throughLink);
}

FileWriteResult StoreFileLimit::writeThroughOwnLink(const QString &path, const QByteArray &bytes) const
{
    const OwnFile file = ownFileBehind(path);
    if (!file.path)
        return FileWriteResult{QFileDevice::OpenError, file.error, 0};
    // The target itself is written as a private file: never through a link put there since.
    return write(*file.path, bytes);
}

bool writePrivateFile(const QString &path, const QByteArray &bytes, QString *error)
{
    const FileWriteResult written = writeWholeFile(path, bytes, WholeFileOptions::privateFile());
    if (!written && error)
        *error = written.errorString;
    return written.ok();
}

bool isNoRegularFile(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && !S_ISREG(info.st_mode);
}

bool removePrivateFile(const QString &path, QString *error)
{
    if (::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT)
        return true;
    if (error)
        *error = systemError(errno);
    return false;
}

std::optional<QString> setAsideUnreadableFile(const QString &path, qint64 millisecondsSince1970, QString *error)
{
    const QByteArray from = QFile::encodeName(path);
    return keepAside(path, millisecondsSince1970, false, error,
                     [&](const QByteArray &to) { return renameWithoutReplacing(from, to); });
}

std::optional<QString> keepUnreadableCopy(const QString &path, const QByteArray &bytes, qint64 millisecondsSince1970,
                                          QString *error)
{
    return keepCopyAside(path, unreadable, bytes, millisecondsSince1970, error);
}

std::optional<QString> keepCopyAside(const QString &path, const QString &word, const QByteArray &bytes,
                                     qint64 millisecondsSince1970, QString *error)
{
    return keepAside(path, millisecondsSince1970, false, error, [&](const QByteArray &to) {
        const int fd = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            return -1;
        const DescriptorCloser closer{fd};
        qsizetype written = 0;
        while (written < bytes.size()) {
            const ssize_t count = ::write(fd, bytes.constData() + written, std::size_t(bytes.size() - written));
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0) {
                const int code = count < 0 ? errno : EIO;
                ::unlink(to.constData());
                // Not EEXIST, whatever the removal left: no other name is tried.
                errno = code == EEXIST ? EIO : code;
                return -1;
            }
            written += count;
        }
        return 0;
    }, word);
}

bool removeSetAsideFiles(const QString &path, QString *error)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    const QString pattern = setAsideStem(info) + u'*' + (suffix.isEmpty() ? QString() : u'.' + suffix);
    bool removed = true;
    for (const QString &name : QDir(info.absolutePath()).entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System))
        removed = removePrivateFile(info.absolutePath() + u'/' + name, error) && removed;
    return removed;
}

PrivateFolder preparePrivateFolder(const QString &folder, qint64 millisecondsSince1970)
{
    return prepareFolder(folder, millisecondsSince1970);
}

} // namespace platform
