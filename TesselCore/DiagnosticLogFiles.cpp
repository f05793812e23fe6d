/*
 * Works on the folder of daily log files through a directory handle and names relative to it, so
 * replacing the folder's path does not redirect work already begun. openFolder() gives the handle
 * that list(), openDayFile(), copyFile() and remove() take. openDayFile() gives a descriptor for
 * writeAll() and syncAndClose(), and appendStoredLine() formats the lines to write. list() skips
 * what is not a regular file, and the functions that open files refuse it. Failed system calls are
 * thrown as DomainError, apart from the cases that count as nothing there.
 */
#include "TesselCore/DiagnosticLogFiles.h"

#include "Platform/AppPaths.h"
#include "TesselCore/DiagnosticLogStore.h"
#include "TesselCore/DomainError.h"
#include "TesselCore/LogTimestamp.h"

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

// Reads errno, so it must come straight after the failed call, before another call can change it.
[[noreturn]] void throwErrno()
{
    throw DomainError::fromErrno(errno);
}

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

using platform::FileDescriptor;

// The names in a folder, read through a handle of their own so the folder's handle keeps its place.
std::vector<QByteArray> namesIn(int folder)
{
    FileDescriptor own(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!own.isOpen())
        throwErrno();
    const std::unique_ptr<DIR, int (*)(DIR *)> directory(::fdopendir(own.get()), ::closedir);
    if (!directory)
        throwErrno();
    // The directory stream now owns the descriptor and closedir() closes it; without the release
    // it would be closed twice. When fdopendir() fails, the handle still closes it.
    own.release();
    std::vector<QByteArray> names;
    while (true) {
        // readdir() returns null both at the end and on an error, and errno alone tells them
        // apart, so it is cleared before each call.
        errno = 0;
        const dirent *item = ::readdir(directory.get());
        if (!item) {
            if (errno != 0)
                throwErrno();
            return names;
        }
        // The name is copied because a later readdir() may overwrite the item. "." and ".." are
        // included, and the callers' name filters drop them.
        names.emplace_back(item->d_name);
    }
}

// Opens a folder's file for reading without following a link and checks that it is a regular file.
FileDescriptor openRegularForReading(int folder, const QString &name, struct stat &info)
{
    // Without O_NONBLOCK, opening a FIFO would wait for a writer before the type check below could
    // refuse it.
    FileDescriptor fd(::openat(folder, native(name).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    if (!fd.isOpen())
        throwErrno();
    if (::fstat(fd.get(), &info) != 0)
        throwErrno();
    if (!S_ISREG(info.st_mode))
        throw DomainError(ErrorDomain::file(), fileWriteInvalidFileName);
    return fd;
}

bool existsIn(int folder, const QString &name)
{
    struct stat info {};
    // The entry itself is looked at, so a link whose target is gone still counts as existing.
    return ::fstatat(folder, native(name).constData(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

bool sameContents(int firstFolder, const QString &first, int secondFolder, const QString &second)
{
    struct stat a {}, b {};
    FileDescriptor one = openRegularForReading(firstFolder, first, a);
    FileDescriptor two = openRegularForReading(secondFolder, second, b);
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
        // A read may return less than asked. If the first file gave 65,536 bytes and the second
        // 4,096, the loop goes on at offset 4,096 until both buffers hold the same stretch.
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

void copyAs(int fromFolder, const QString &name, int toFolder, const QString &target)
{
    struct stat info {};
    FileDescriptor in = openRegularForReading(fromFolder, name, info);
    // O_EXCL makes the copy fail when the target exists, whereas the rename in moveAs() would
    // replace it.
    FileDescriptor out(::openat(toFolder, native(target).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!out.isOpen())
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
    // The source's times are set after the last write, because writing would move the modification
    // time again.
    const std::array<timespec, 2> times{info.st_atim, info.st_mtim};
    if (::futimens(out.get(), times.data()) != 0)
        throwErrno();
    // close() can report a late write error, so its result is checked. The release comes first so
    // that the handle does not close the descriptor a second time.
    if (::close(out.release()) != 0)
        throwErrno();
}

// Renames, or copies and removes across file systems.
void moveAs(int fromFolder, const QString &name, int toFolder, const QString &target)
{
    if (::renameat(fromFolder, native(name).constData(), toFolder, native(target).constData()) == 0)
        return;
    if (errno != EXDEV)
        throwErrno();
    // The source is removed after the copy has fully succeeded; a copy that throws leaves it in
    // place.
    copyAs(fromFolder, name, toFolder, target);
    remove(fromFolder, name);
}

// The message's first 65,536 Unicode scalar values; UTF-8 continuation bytes start no scalar.
QByteArrayView clampedMessage(QByteArrayView message)
{
    // A scalar takes at least one byte, so a message with no more bytes than the limit needs no
    // counting.
    if (message.size() <= DiagnosticLogStore::messageScalarLimit)
        return message;
    qsizetype scalars = 0;
    for (qsizetype i = 0; i < message.size(); ++i) {
        // The cut falls on the first byte of the first scalar over the limit, so no scalar is
        // split. With a limit of 2, "aéb" would end before "b", after 3 bytes.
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
    // "tessel-2026-03-09.log" and "tessel-2026-03-09-1705.log" match; "tessel.log" does not.
    static const QRegularExpression pattern(u"^[A-Za-z0-9._-]+-\\d{4}-\\d{2}-\\d{2}(?:-\\d{4})?\\.log$"_s);
    return pattern.match(name).hasMatch();
}

QString dayOfName(const QString &name)
{
    // The lookahead requires the ending without capturing it, so "tessel-2026-03-09-1705.log"
    // gives "2026-03-09".
    static const QRegularExpression pattern(u"\\d{4}-\\d{2}-\\d{2}(?=(?:-\\d{4})?\\.log$)"_s);
    const auto match = pattern.match(name);
    return match.hasMatch() ? match.captured(0) : QString();
}

FileDescriptor openFolder(const QString &folder, bool create)
{
    FileDescriptor fd = platform::AppPaths::openPrivateFolder(folder, create);
    // A missing folder is no error when it was not to be created: the caller gets a handle that is
    // not open, and list() answers a negative handle with no entries.
    if (fd.isOpen() || (!create && errno == ENOENT))
        return fd;
    if (errno == ELOOP || errno == ENOTDIR)
        throw DomainError(ErrorDomain::file(), fileWriteInvalidFileName);
    if (errno == EPERM)
        throw DomainError(ErrorDomain::file(), fileWriteNoPermission);
    throwErrno();
}

std::vector<Entry> list(int folder)
{
    std::vector<Entry> entries;
    if (folder < 0)
        return entries;
    for (const QByteArray &raw : namesIn(folder)) {
        const QString name = QFile::decodeName(raw);
        if (!isLogFileName(name))
            continue;
        struct stat info {};
        // The raw bytes are used here, as the decoded name need not encode back to the same ones.
        if (::fstatat(folder, raw.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT)
                continue; // removed while listing
            throwErrno();
        }
        if (!S_ISREG(info.st_mode))
            continue;
        entries.push_back({name, dayOfName(name), static_cast<qint64>(info.st_size)});
    }
    // Days are written year first, so comparing them as text puts the oldest first. Within a day
    // "-" sorts before ".", so "tessel-2026-03-09-1705.log" comes before "tessel-2026-03-09.log".
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
        return a.day != b.day ? a.day < b.day : a.name < b.name;
    });
    return entries;
}

int openDayFile(int folder, const QString &day)
{
    const QByteArray name = native(u"tessel-"_s + day + u".log"_s);
    // O_NONBLOCK keeps a FIFO planted at the path from stalling the writer; it is checked below.
    int fd = ::openat(folder, name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
        // These stand for something other than a file at the path: ELOOP for a link, EISDIR for a
        // folder, ENXIO for a FIFO that nobody reads.
        if (errno == ELOOP || errno == EISDIR || errno == ENXIO)
            throw DomainError(ErrorDomain::file(), fileWriteInvalidFileName);
        throw DomainError(ErrorDomain::file(), fileWriteUnknown);
    }
    // Closes the descriptor if a check below throws; on success the release hands it to the
    // caller, who must close it.
    FileDescriptor guard(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        throwErrno();
    if (!S_ISREG(info.st_mode))
        throw DomainError(ErrorDomain::file(), fileWriteInvalidFileName);
    // Non-blocking mode was wanted for the open alone. The other flags are read first and kept,
    // O_APPEND among them.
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
        // write() may take part of the bytes: if 4 of 10 are written, the next turn starts at the
        // fifth with 6 left.
        data += written;
        left -= written;
    }
}

void syncAndClose(int fd)
{
    const int synced = ::fsync(fd);
    // Saved at once because close() may change errno. The descriptor is closed even when the sync
    // failed, so the caller must not close it again.
    const int syncError = errno;
    ::close(fd);
    if (synced != 0)
        throw DomainError::fromErrno(syncError);
}

void copyFile(int fromFolder, const QString &name, int toFolder)
{
    copyAs(fromFolder, name, toFolder, name);
}

void remove(int folder, const QString &name)
{
    // Removes the name itself, so for a link the target stays; a folder makes the call fail.
    if (::unlinkat(folder, native(name).constData(), 0) != 0)
        throwErrno();
}

void moveOldFiles(const QString &oldFolder, int folder, const QString &prefix)
{
    // The old folder is read through a handle of its own; a link in its place has nothing to give.
    FileDescriptor old(::open(native(oldFolder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!old.isOpen()) {
        if (errno == ELOOP || errno == ENOTDIR || errno == ENOENT)
            return;
        throwErrno();
    }
    struct stat oldInfo {}, info {};
    if (::fstat(old.get(), &oldInfo) != 0 || ::fstat(folder, &info) != 0)
        throwErrno();
    // Both paths may lead to one folder. Without this test each file would be found equal to
    // itself and then removed.
    if (oldInfo.st_dev == info.st_dev && oldInfo.st_ino == info.st_ino)
        return;
    std::vector<QString> names;
    for (const QByteArray &raw : namesIn(old.get())) {
        const QString name = QFile::decodeName(raw);
        // A name that does not survive decoding could not be named again.
        if (name.startsWith(prefix) && name.endsWith(u".log"_s) && QFile::encodeName(name) == raw)
            names.push_back(name);
    }
    // The names are gathered and sorted before the first move, so the folder is not read while it
    // changes and the order is the same on each run.
    std::sort(names.begin(), names.end());
    for (const QString &name : names) {
        if (::fstatat(old.get(), native(name).constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            throwErrno();
        if (!S_ISREG(info.st_mode))
            continue;
        QString target = name;
        if (existsIn(folder, target)) {
            // A move across file systems that stopped between copy and removal leaves such a pair;
            // the next run just drops the old file.
            if (sameContents(old.get(), name, folder, target)) {
                remove(old.get(), name);
                continue;
            }
            // Different contents under one name are both kept: the old "tessel-2026-03-09.log"
            // becomes "legacy-<UUID>-2026-03-09.log", from which dayOfName() still reads the day.
            target = u"legacy-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + u'-' + dayOfName(name)
                + u".log"_s;
        }
        moveAs(old.get(), name, folder, target);
    }
}

} // namespace tessel::DiagnosticLogFiles
