#pragma once

#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>

#include <gtest/gtest.h>

namespace loglines {

// The folders a diagnostics test works in, below its temporary folder: a private log folder (0700,
// as the log store requires) and a temporary folder that TMPDIR names while this object lives, so
// a test can see what an archive build leaves behind.
class DiagnosticFolders
{
public:
    explicit DiagnosticFolders(const testsupport::TemporaryFolder &folder) : m_folder(folder)
    {
        qputenv("TMPDIR", QFile::encodeName(temporary()));
        QDir().mkpath(temporary());
        QDir().mkpath(logFolder());
        QFile::setPermissions(logFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    ~DiagnosticFolders() { qunsetenv("TMPDIR"); }
    DiagnosticFolders(const DiagnosticFolders &) = delete;
    DiagnosticFolders &operator=(const DiagnosticFolders &) = delete;

    QString logFolder() const { return m_folder.filePath(QStringLiteral("Logs")); }
    QString temporary() const { return m_folder.filePath(QStringLiteral("tmp")); }
    QStringList temporaryEntries() const
    {
        return QDir(temporary()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }
    // Adds the lines to the store's file of the day ("2026-03-14").
    void writeLog(const QString &day, const QByteArray &lines) const
    {
        QFile file(logFolder() + QStringLiteral("/tessel-") + day + QStringLiteral(".log"));
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(lines);
    }

private:
    const testsupport::TemporaryFolder &m_folder;
};

} // namespace loglines
