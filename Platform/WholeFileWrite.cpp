#include "Platform/WholeFileWrite.h"

#include <QtCore/qfile.h>
#include <QtCore/qsavefile.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr qint64 copyChunkBytes = 256 * 1024;

} // namespace

WholeFileWriter::WholeFileWriter(const QString &path, WholeFileOptions options)
    : m_path(path)
    , m_options(options)
{
}

WholeFileWriter::~WholeFileWriter()
{
    cancel();
}

FileWriteResult WholeFileWriter::start()
{
    if (m_options.refuseLinks) {
        // Qt's save file would write through a link to wherever it points.
        struct stat info {};
        if (::lstat(QFile::encodeName(m_path).constData(), &info) == 0) {
            if (!S_ISREG(info.st_mode))
                return fail(QFileDevice::OpenError, QStringLiteral("it is not a regular file"));
        } else if (errno != ENOENT) {
            return fail(errno == EACCES ? QFileDevice::PermissionsError : QFileDevice::OpenError,
                        QString::fromLocal8Bit(std::strerror(errno)));
        }
    }
    m_file = std::make_unique<QSaveFile>(m_path);
    // Unbuffered: each write reaches the file at once, so a full disk fails the write that meets it.
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failFromFile(QFileDevice::OpenError);
    if (m_options.ownerOnly && !m_file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return failFromFile(QFileDevice::PermissionsError);
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return {};
}

qint64 WholeFileWriter::writeData(const char *data, qint64 size)
{
    if (!m_file || !m_failure.ok())
        return -1;
    qint64 written = 0;
    // A short count is how the system first says the disk is full; the next write says why.
    while (written < size) {
        const qint64 count = m_file->write(data + written, size - written);
        if (count <= 0) {
            failFromFile(QFileDevice::WriteError);
            return -1;
        }
        written += count;
    }
    m_written += size;
    return size;
}

FileWriteResult WholeFileWriter::commit()
{
    if (!m_failure.ok() || !m_file) {
        const FileWriteResult failure = m_failure.ok() ? FileWriteResult{QFileDevice::WriteError, QStringLiteral("the file was not started")}
                                                       : m_failure;
        cancel();
        return failure;
    }
    if (!m_file->flush())
        failFromFile(QFileDevice::WriteError);
    // Some file systems report a lost write only here; commit() would sync too but ignores the answer.
    else if (::fsync(m_file->handle()) != 0 && errno != EINVAL && errno != EROFS)
        fail(QFileDevice::WriteError, QString::fromLocal8Bit(std::strerror(errno)));
    if (!m_failure.ok()) {
        const FileWriteResult failure = m_failure;
        cancel();
        return failure;
    }
    const bool renamed = m_file->commit();
    const FileWriteResult result = renamed ? FileWriteResult{}
                                           : FileWriteResult{m_file->error() == QFileDevice::NoError ? QFileDevice::RenameError
                                                                                                     : m_file->error(),
                                                             m_file->errorString()};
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

FileWriteResult WholeFileWriter::fail(QFileDevice::FileError error, const QString &reason)
{
    if (m_failure.ok())
        m_failure = FileWriteResult{error, reason};
    return m_failure;
}

FileWriteResult WholeFileWriter::failFromFile(QFileDevice::FileError fallback)
{
    const QFileDevice::FileError error = m_file && m_file->error() != QFileDevice::NoError ? m_file->error() : fallback;
    return fail(error, m_file ? m_file->errorString() : QString());
}

FileWriteResult writeWholeFile(const QString &path, const QByteArray &bytes, WholeFileOptions options)
{
    WholeFileWriter writer(path, options);
    if (FileWriteResult started = writer.start(); !started)
        return started;
    writer.write(bytes);
    return writer.commit();
}

FileWriteResult copyWholeFile(const QString &source, const QString &target, WholeFileOptions options)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return FileWriteResult{input.error(), input.errorString()};
    WholeFileWriter writer(target, options);
    if (FileWriteResult started = writer.start(); !started)
        return started;
    QByteArray chunk(copyChunkBytes, Qt::Uninitialized);
    for (;;) {
        const qint64 count = input.read(chunk.data(), chunk.size());
        if (count < 0) {
            writer.cancel();
            return FileWriteResult{QFileDevice::ReadError, input.errorString()};
        }
        if (count == 0 || writer.write(chunk.constData(), count) != count)
            break;
    }
    return writer.commit();
}

} // namespace platform
