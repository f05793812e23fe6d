/*
 * Wraps a QTemporaryDir so that file errors become test failures. These are non-fatal: each method
 * still returns and the test goes on.
 */
#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>

namespace testsupport {

TemporaryFolder::TemporaryFolder()
{
    if (!m_dir.isValid())
        ADD_FAILURE() << "cannot create a temporary folder: " << m_dir.errorString().toStdString();
}

QString TemporaryFolder::path() const
{
    return m_dir.path();
}

QString TemporaryFolder::filePath(const QString &relativePath) const
{
    return m_dir.filePath(relativePath);
}

QDir TemporaryFolder::dir() const
{
    return QDir(m_dir.path());
}

QString TemporaryFolder::write(const QString &relativePath, const QByteArray &contents) const
{
    const QString target = filePath(relativePath);
    // The result is not checked, since a missing folder makes the open below fail.
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile file(target);
    // write() gives -1 on an error, which differs from any size.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contents) != contents.size())
        ADD_FAILURE() << "cannot write " << target.toStdString() << ": " << file.errorString().toStdString();
    return target;
}

QByteArray TemporaryFolder::read(const QString &relativePath) const
{
    QFile file(filePath(relativePath));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << file.fileName().toStdString();
        // Empty like the contents of an empty file; only the reported failure tells them apart.
        return {};
    }
    return file.readAll();
}

} // namespace testsupport
