/*
 * Saves a file by writing a temporary one beside it and renaming that over the target once flush
 * and sync have succeeded. The work runs through WholeFileWriter in a fixed order: start, any
 * number of writes, then commit or cancel. The two whole-file helpers drive that same sequence,
 * one from a byte array and one from another file. The first failure met before the rename is held
 * in m_failure, which blocks later writes and makes commit discard the new file. System error
 * numbers travel with each failure so that problem() can sort it into something a user can be
 * told.
 */
#include "Platform/WholeFileWrite.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qsavefile.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Bounds the memory a copy takes: one buffer of this size serves the whole file, whatever its
// length.
constexpr qint64 copyChunkBytes = 256 * 1024;

QString systemText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

} // namespace

FileWriteProblem FileWriteResult::problem() const
{
    // Tested first because pastLimit() sets WriteError and no system error, which would otherwise
    // end up as `other`.
    if (largestBytes)
        return FileWriteProblem::tooLarge;
    switch (systemError) {
    // A file larger than the file system or this user's limit allows has no room either.
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return FileWriteProblem::noSpace;
    case EACCES:
    case EPERM:
    case EROFS:
        return FileWriteProblem::notPermitted;
    default:
        break;
    }
    // Without a telling system error, Qt's own error still separates a permission failure from the
    // rest.
    return error == QFileDevice::PermissionsError ? FileWriteProblem::notPermitted : FileWriteProblem::other;
}

FileWriteResult FileWriteResult::pastLimit(qint64 largestBytes)
{
    return {QFileDevice::WriteError, QStringLiteral("it would be larger than the %1 bytes its store reads back").arg(largestBytes),
            0, largestBytes};
}

FileWriteResult FileWriteResult::fromSystemError(int code)
{
    // Code 0 gets its own sentence, since the system's text for 0 describes success.
    return {code == EACCES || code == EPERM ? QFileDevice::PermissionsError : QFileDevice::WriteError,
            code == 0 ? QStringLiteral("the file was not written") : systemText(code), code};
}

// The base is initialised before m_result, so errorString is read before the result is moved from.
FileWriteError::FileWriteError(FileWriteResult result)
    : std::runtime_error("file not written: " + result.errorString.toStdString())
    , m_result(std::move(result))
{
}

WholeFileWriter::WholeFileWriter(const QString &path, WholeFileOptions options)
    : m_path(path)
    , m_options(options)
{
}

WholeFileWriter::~WholeFileWriter()
{
    // After a commit m_file is empty and the device closed, so this does nothing then.
    cancel();
}

FileWriteResult WholeFileWriter::start()
{
    if (m_options.refuseLinks) {
        // Qt's save file would write through a link to wherever it points.
        struct stat info {};
        // lstat looks at the link itself, so even a link whose target is gone is refused. ENOENT
        // is the one accepted failure: the target simply does not exist yet.
        if (::lstat(QFile::encodeName(m_path).constData(), &info) == 0) {
            if (!S_ISREG(info.st_mode))
                return fail(QFileDevice::OpenError, QStringLiteral("it is not a regular file"), 0);
        } else if (const int code = errno; code != ENOENT) {
            return fail(code == EACCES ? QFileDevice::PermissionsError : QFileDevice::OpenError, systemText(code), code);
        }
    }
    m_file = std::make_unique<QSaveFile>(m_path);
    // errno is read right after each call below; cleared first, so that none says a stale reason.
    errno = 0;
    // Unbuffered: each write reaches the file at once, so a full disk fails the write that meets it.
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failFromFile(QFileDevice::OpenError, errno);
    // Set before the first byte is written, so the content is never in the file under wider
    // permissions.
    if (m_options.ownerOnly && !m_file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return failFromFile(QFileDevice::PermissionsError, errno);
    // Opened last: until the save file is ready, QIODevice itself turns writes away.
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return {};
}

qint64 WholeFileWriter::writeData(const char *data, qint64 size)
{
    if (!m_file || !m_failure.ok())
        return -1;
    // Compares with the room left rather than adding to m_written, which cannot overflow. With a
    // limit of 100 and 90 written, 10 more bytes pass and 11 are refused.
    if (m_options.largestBytes && size > *m_options.largestBytes - m_written) {
        m_failure = FileWriteResult::pastLimit(*m_options.largestBytes);
        return -1;
    }
    qint64 written = 0;
    // A short count is how the system first says the disk is full; the next write says why.
    while (written < size) {
        errno = 0;
        const qint64 count = m_file->write(data + written, size - written);
        // Zero counts as a failure too, or the loop would never end. If 1000 of 4096 bytes are
        // taken, the next turn offers the remaining 3096 from offset 1000.
        if (count <= 0) {
            failFromFile(QFileDevice::WriteError, errno);
            return -1;
        }
        written += count;
    }
    m_written += size;
    return size;
}

FileWriteResult WholeFileWriter::commit()
{
    // Also reached by a second commit or one after cancel(), as both leave m_file empty.
    if (!m_failure.ok() || !m_file) {
        const FileWriteResult failure = m_failure.ok()
            ? FileWriteResult{QFileDevice::WriteError, QStringLiteral("the file was not started"), 0}
            : m_failure;
        cancel();
        return failure;
    }
    errno = 0;
    // Flush and sync come before the rename, so the target's name never moves to content the
    // system failed to store. EINVAL and EROFS are let through because fsync gives them for files
    // that do not support syncing.
    if (!m_file->flush())
        failFromFile(QFileDevice::WriteError, errno);
    // Some file systems report a lost write only here; commit() would sync too but ignores the answer.
    else if (::fsync(m_file->handle()) != 0 && errno != EINVAL && errno != EROFS)
        fail(QFileDevice::WriteError, systemText(errno), errno);
    if (!m_failure.ok()) {
        const FileWriteResult failure = m_failure;
        cancel();
        return failure;
    }
    errno = 0;
    const bool renamed = m_file->commit();
    const int code = errno;
    // Built before m_file is reset, since the error and its text are read from it.
    const FileWriteResult result = renamed ? FileWriteResult{}
                                           : FileWriteResult{m_file->error() == QFileDevice::NoError ? QFileDevice::RenameError
                                                                                                     : m_file->error(),
                                                             m_file->errorString(), code};
    m_file.reset();
    QIODevice::close();
    return result;
}

void WholeFileWriter::cancel()
{
    if (m_file) {
        m_file->cancelWriting();
        // Closing without a commit removes the temporary file.
        m_file.reset();
    }
    if (isOpen())
        QIODevice::close();
}

const FileWriteResult &WholeFileWriter::fail(QFileDevice::FileError error, const QString &reason, int systemError)
{
    // Later failures often only follow from the first, so they do not replace its reason.
    if (m_failure.ok())
        m_failure = FileWriteResult{error, reason, systemError};
    return m_failure;
}

const FileWriteResult &WholeFileWriter::failFromFile(QFileDevice::FileError fallback, int systemError)
{
    const QFileDevice::FileError error = m_file && m_file->error() != QFileDevice::NoError ? m_file->error() : fallback;
    return fail(error, m_file ? m_file->errorString() : QString(), systemError);
}

FileWriteResult writeWholeFile(const QString &path, const QByteArray &bytes, WholeFileOptions options)
{
    // Refused before a temporary file is made: nothing of it reaches the disk.
    if (options.largestBytes && bytes.size() > *options.largestBytes)
        return FileWriteResult::pastLimit(*options.largestBytes);
    WholeFileWriter writer(path, options);
    if (FileWriteResult started = writer.start(); !started)
        return started;
    // The result can be ignored: a failed write stays in m_failure, and commit() returns it.
    writer.write(bytes);
    return writer.commit();
}

bool removeAbandonedWrites(const QString &path, QString *error)
{
    const QFileInfo target(path);
    const QDir folder = target.absoluteDir();
    // The save file's temporary name: the target's name and six characters its template makes.
    constexpr qsizetype randomPart = 6;
    const QString prefix = target.fileName() + u'.';
    bool removedAll = true;
    const QStringList names = folder.entryList({prefix + QString(randomPart, u'?')},
                                               QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        const QStringView made = QStringView(name).mid(prefix.size());
        // The pattern accepts any six characters; this narrows them. For "a.json", "a.json.x7Kq2Z"
        // goes on and "a.json.ab-c12" is skipped.
        if (!std::all_of(made.begin(), made.end(), [](QChar c) { return c.isDigit() || (c.unicode() < 128 && c.isLetter()); }))
            continue;
        const QByteArray leftPath = QFile::encodeName(folder.filePath(name));
        struct stat info {};
        if (::lstat(leftPath.constData(), &info) != 0 || S_ISDIR(info.st_mode))
            continue;
        // ENOENT means the file is already gone, which is what was wanted. After any other failure
        // the loop continues, so `error` ends with the last reason.
        if (::unlink(leftPath.constData()) != 0 && errno != ENOENT) {
            removedAll = false;
            if (error)
                *error = systemText(errno);
        }
    }
    return removedAll;
}

FileWriteResult copyWholeFile(const QString &source, const QString &target, WholeFileOptions options)
{
    QFile input(source);
    // Opened before the writer starts, so an unreadable source creates no temporary file.
    if (!input.open(QIODevice::ReadOnly))
        return FileWriteResult{input.error(), input.errorString(), 0};
    WholeFileWriter writer(target, options);
    if (FileWriteResult started = writer.start(); !started)
        return started;
    QByteArray chunk(copyChunkBytes, Qt::Uninitialized);
    for (;;) {
        const qint64 count = input.read(chunk.data(), chunk.size());
        if (count < 0) {
            // Cancelled, not committed: the writer saw no failure of its own and would rename a
            // short copy into place.
            writer.cancel();
            return FileWriteResult{QFileDevice::ReadError, input.errorString(), 0};
        }
        // Both the end of the source and a failed write leave the loop; commit() tells them apart
        // by the remembered failure.
        if (count == 0 || writer.write(chunk.constData(), count) != count)
            break;
    }
    return writer.commit();
}

} // namespace platform
