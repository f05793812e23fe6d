#include "Platform/PrivateFiles.h"

#include "Platform/WholeFileWrite.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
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

// "pending-actions.json" is set aside as "pending-actions.unreadable-<time>.json".
QString setAsideStem(const QFileInfo &info)
{
    return (info.suffix().isEmpty() ? info.fileName() : info.completeBaseName()) + QStringLiteral(".unreadable-");
}

// Closes the descriptor when the read is done, however it ends.
struct DescriptorCloser
{
    int fd;
    ~DescriptorCloser() { ::close(fd); }
};

} // namespace

PrivateFileRead readPrivateFile(const QString &path, qint64 maxBytes)
{
    PrivateFileRead result;
    // Not following a link, and not waiting on a pipe that someone put in the file's place.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        const int code = errno;
        if (code == ENOENT) {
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
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    const QString stem = info.absolutePath() + u'/' + setAsideStem(info) + QString::number(millisecondsSince1970);
    const QByteArray from = QFile::encodeName(path);
    // A few tries are plenty: the names only meet when files are set aside in the same millisecond.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString aside = stem + (attempt == 0 ? QString() : u'-' + QString::number(attempt))
            + (suffix.isEmpty() ? QString() : u'.' + suffix);
        const QByteArray to = QFile::encodeName(aside);
        int result = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
        if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // A file system without the no-replace rename: look first, then rename.
            struct stat existing {};
            if (::lstat(to.constData(), &existing) == 0)
                errno = EEXIST;
            else
                result = std::rename(from.constData(), to.constData());
        }
        if (result == 0)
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

} // namespace platform
