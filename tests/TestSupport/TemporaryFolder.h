#pragma once

#include <QtCore/qbytearray.h>
#include <QtCore/qdir.h>
#include <QtCore/qstring.h>
#include <QtCore/qtemporarydir.h>

#include <gtest/gtest.h>

namespace testsupport {

// A private folder (mode 0700) that exists for the life of the object and is removed with it.
class TemporaryFolder
{
public:
    TemporaryFolder();

    QString path() const;
    QString filePath(const QString &relativePath) const;
    QDir dir() const;

    // Writes a file below the folder, creating intermediate folders; fails the test on error.
    QString write(const QString &relativePath, const QByteArray &contents) const;
    QByteArray read(const QString &relativePath) const;

private:
    QTemporaryDir m_dir;
};

// A test fixture with a fresh temporary folder per test.
class TemporaryFolderTest : public ::testing::Test
{
protected:
    TemporaryFolder folder;
};

} // namespace testsupport
