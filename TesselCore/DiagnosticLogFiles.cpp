#include "TesselCore/DiagnosticLogFiles.h"

#include "TesselCore/DiagnosticLogStore.h"
#include "TesselCore/DomainError.h"
#include "TesselCore/LogTimestamp.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/quuid.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace tessel::DiagnosticLogFiles {

namespace {

[[noreturn]] void throwErrno()
{
    throw DomainError::fromErrno(errno);
}

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {
    }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

// Opens a file for reading without following a link and checks that it is a regular file.
FileDescriptor openRegularForReading(const QString &path, struct stat &info)
{
    FileDescriptor fd(::open(native(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0)
        throwErrno();
    if (::fstat(fd.get(), &info) != 0)
        throwErrno();
    if (!S_ISREG(info.st_mode))
        throw DomainError(ErrorDomain::file(), fileWriteInvalidFileName);
    return FileDescriptor(fd.release());
}

// The message's first 65,536 Unicode scalar values; UTF-8 continuation bytes start no scalar.
QByteArrayView clampedMessage(QByteArrayView message)
{
    if (message.size() <= DiagnosticLogStore::messageScalarLimit)
        return message;
    qsizetype scalars = 0;
    for (qsizetype i = 0; i < message.size(); ++i) {
        if ((static_cast<unsigned char>(message[i]) & 0xC0) != 0x80 && ++scalars > DiagnosticLogStore::messageScalarLimit)
            return message.first(i);
    }
    return message;
}

} // namespace

void appendStoredLine(QByteArray &buffer, LogLevel level, QByteArrayView category, std::chrono::system_clock::time_point time,
                      QByteArrayView message)
{
    buffer.append('[').append(upperCaseName(level)).append("] [").append(category).append("] ");
    LogTimestamp::append(buffer, time);
    buffer.append(' ').append(clampedMessage(message)).append('\n');
}

bool isLogFileName(const QString &name)
{
    static const QRegularExpression pattern(u"^[A-Za-z0-9._-]+-\\d{4}-\\d{2}-\\d{2}(?:-\\d{4})?\\.log$"_s);
    return pattern.match(name).hasMatch();
}

QString dayOfName(const QString &name)
{
    static const QRegularExpression pattern(u"\\d{4}-\\d{2}-\\d{2}(?=(?:-\\d{4})?\\.log$)"_s);
    const auto match = pattern.match(name);
    return match.hasMatch() ? match.captured(0) : QString();
}

std::vector<Entry> list(const QString &folder)
{
    std::vector<Entry> entries;
    const QByteArray path = native(folder);
    struct stat folderInfo {};
    if (::lstat(path.constData(), &folderInfo) != 0) {
        if (errno == ENOENT)
            return entries;
        throwErrno();
    }
    const std::unique_ptr<DIR, int (*)(DIR *)> directory(::opendir(path.constData()), ::closedir);
    if (!directory)
        throwErrno();
    const int folderFd = ::dirfd(directory.get());
    while (true) {
        errno = 0;
        const dirent *item = ::readdir(directory.get());
        if (!item) {
            if (errno != 0)
                throwErrno();
            break;
        }
        const QString name = QFile::decodeName(item->d_name);
        if (!isLogFileName(name))
            continue;
        struct stat info {};
        if (::fstatat(folderFd, item->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT)
                continue; // removed while listing
            throwErrno();
        }
        if (!S_ISREG(info.st_mode))
            continue;
        entries.push_back({name, dayOfName(name), static_cast<qint64>(info.st_size)});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        return a.day != b.day ? a.day < b.day : a.name < b.name;
    });
    return entries;
}

int openDayFile(const QString &folder, const QString &day)
{
    const QByteArray path = native(folder + u"/tessel-"_s + day + u".log"_s);
    // O_NONBLOCK keeps a FIFO planted at the path from stalling the writer; it is checked below.
    int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
        if (errno == ELOOP || errno == EISDIR || errno == ENXIO)
            throw DomainError(ErrorDomain::file(), fileWriteInvalidFileName);
        throw DomainError(ErrorDomain::file(), fileWriteUnknown);
    }
    FileDescriptor guard(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        throwErrno();
    if (!S_ISREG(info.st_mode))
        throw DomainError(ErrorDomain::file(), fileWriteInvalidFileName);
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        throwErrno();
    return guard.release();
}

void writeAll(int fd, QByteArrayView bytes)
{
    const char *data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throwErrno();
        }
        data += written;
        left -= written;
    }
}

void syncAndClose(int fd)
{
    const int synced = ::fsync(fd);
    const int syncError = errno;
    ::close(fd);
    if (synced != 0)
        throw DomainError::fromErrno(syncError);
}

void copyFile(const QString &source, const QString &destination)
{
    struct stat info {};
    FileDescriptor in = openRegularForReading(source, info);
    FileDescriptor out(::open(native(destination).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (out.get() < 0)
        throwErrno();
    std::array<char, 65536> buffer{};
    while (true) {
        const ssize_t got = ::read(in.get(), buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throwErrno();
        }
        if (got == 0)
            break;
        writeAll(out.get(), QByteArrayView(buffer.data(), got));
    }
    const std::array<timespec, 2> times{info.st_atim, info.st_mtim};
    if (::futimens(out.get(), times.data()) != 0)
        throwErrno();
    if (::close(out.release()) != 0)
        throwErrno();
}

void remove(const QString &path)
{
    if (::unlink(native(path).constData()) != 0)
        throwErrno();
}

bool exists(const QString &path)
{
    struct stat info {};
    return ::lstat(native(path).constData(), &info) == 0;
}

bool sameContents(const QString &first, const QString &second)
{
    struct stat a {}, b {};
    FileDescriptor one = openRegularForReading(first, a);
    FileDescriptor two = openRegularForReading(second, b);
    if (a.st_size != b.st_size)
        return false;
    std::array<char, 65536> left{}, right{};
    while (true) {
        const ssize_t got = ::read(one.get(), left.data(), left.size());
        if (got < 0)
            throwErrno();
        if (got == 0)
            return true;
        ssize_t filled = 0;
        while (filled < got) {
            const ssize_t more = ::read(two.get(), right.data() + filled, static_cast<size_t>(got - filled));
            if (more < 0)
                throwErrno();
            if (more == 0)
                return false;
            filled += more;
        }
        if (!std::equal(left.begin(), left.begin() + got, right.begin()))
            return false;
    }
}

void move(const QString &source, const QString &destination)
{
    if (::rename(native(source).constData(), native(destination).constData()) == 0)
        return;
    if (errno != EXDEV)
        throwErrno();
    copyFile(source, destination);
    remove(source);
}

void moveOldFiles(const QString &oldFolder, const QString &folder, const QString &prefix)
{
    const QStringList names = QDir(oldFolder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString &name : names) {
        if (!name.startsWith(prefix) || !name.endsWith(u".log"_s))
            continue;
        const QString source = oldFolder + u'/' + name;
        QString target = folder + u'/' + name;
        if (exists(target)) {
            if (sameContents(source, target)) {
                remove(source);
                continue;
            }
            target = folder + u"/legacy-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + u'-'
                + dayOfName(name) + u".log"_s;
        }
        move(source, target);
    }
}

} // namespace tessel::DiagnosticLogFiles
