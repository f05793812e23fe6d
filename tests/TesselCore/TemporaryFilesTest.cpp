/*
 * Checks how TemporaryFiles chooses its base folder and creates private folders below one.
 * resolve() receives the preferred folder, the environment and the system folder as arguments, so
 * the choice can be steered without touching the process environment. makeDirectory() checks the
 * name prefix before it creates anything.
 */
#include "TesselCore/DomainError.h"
#include "TesselCore/TemporaryFiles.h"

#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using tessel::TemporaryFiles;

using TemporaryFilesTest = testsupport::TemporaryFolderTest;

TEST_F(TemporaryFilesTest, usesTmpdirWhenWritableElseThePrivateFolder)
{
    const QString system = folder.filePath(u"private/tmp"_s);
    EXPECT_EQ(TemporaryFiles::resolve(std::nullopt, {{u"TMPDIR"_s, folder.path()}}, system).directory, folder.path());
    // The system folder does not exist yet, so the fallback has to create it, parent included. An
    // unusable TMPDIR gives no reason, unlike an unusable preferred folder.
    const auto fallback = TemporaryFiles::resolve(std::nullopt, {{u"TMPDIR"_s, folder.filePath(u"missing"_s)}}, system);
    EXPECT_EQ(fallback, (TemporaryFiles::Location{system, std::nullopt}));
    EXPECT_TRUE(QDir(system).exists());
}

TEST_F(TemporaryFilesTest, anUnusablePreferredFolderFallsBackWithAReason)
{
    // A plain file where a parent folder is needed makes creation fail with ENOTDIR, the 20 in the
    // expected text.
    const QString blocker = folder.write(u"blocker"_s, "a file");
    const QString system = folder.filePath(u"tmp"_s);
    const auto location = TemporaryFiles::resolve(blocker + u"/tmp"_s, {}, system);
    EXPECT_EQ(location.directory, system);
    EXPECT_EQ(location.fallbackReason, u"Preferred temporary folder "_s + blocker
                                           + u"/tmp is unavailable or not writable (POSIXErrorDomain 20). Using "_s + system + u'.');

    const QString preferred = folder.filePath(u"preferred"_s);
    const QString inside = preferred + u"/inner"_s;
    QDir().mkpath(inside);
    // A TMPDIR inside the preferred folder wins and loses its trailing slash; one outside it is
    // passed over.
    EXPECT_EQ(TemporaryFiles::resolve(preferred, {{u"TMPDIR"_s, inside + u'/'}}, system).directory, inside);
    EXPECT_EQ(TemporaryFiles::resolve(preferred, {{u"TMPDIR"_s, folder.path()}}, system).directory, preferred);
}

TEST_F(TemporaryFilesTest, makesPrivateUniqueFolders)
{
    const QString first = TemporaryFiles::makeDirectory(u"Support-download"_s, folder.path());
    const QString second = TemporaryFiles::makeDirectory(u"Support-download"_s, folder.path());
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.startsWith(folder.path() + u"/Support-download-"_s));
    // Nine is the length of "download-"; 36 characters are a UUID with hyphens and no braces.
    const QString uuid = first.mid(first.lastIndexOf(u"download-"_s) + 9);
    EXPECT_EQ(uuid, uuid.toUpper());
    EXPECT_EQ(uuid.size(), 36);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(first).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    EXPECT_FALSE(TemporaryFiles::makeDirectory(QString(100, u'p'), folder.path()).isEmpty());
    EXPECT_TRUE(TemporaryFiles::root().size() > 0);
}

TEST_F(TemporaryFilesTest, refusesBadPrefixesWithoutTouchingTheDisk)
{
    const QString base = folder.filePath(u"never-made"_s);
    for (const QString &prefix : {QString(), u"."_s, u".."_s, u"a/b"_s, u"a"_s + QChar(0) + u"b"_s, QString(101, u'p'),
                                  QString(51, u'\u00e9')}) {
        try {
            TemporaryFiles::makeDirectory(prefix, base);
            ADD_FAILURE() << "accepted " << prefix.toStdString();
        } catch (const tessel::DomainError &error) {
            EXPECT_EQ(error.code(), tessel::fileWriteInvalidFileName);
        }
    }
    EXPECT_FALSE(QDir(base).exists());
}
