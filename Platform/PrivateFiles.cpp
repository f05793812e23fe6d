#include "Platform/PrivateFiles.h"

#include "Platform/WholeFileWrite.h"

#include <QtCore/qfile.h>

#include <algorithm>
#include <cerrno>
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

bool removePrivateFile(const QString &path, QString *error)
{
    if (::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT)
        return true;
    if (error)
        *error = systemError(errno);
    return false;
}

} // namespace platform
