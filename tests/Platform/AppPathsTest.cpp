/*
 * Checks the folders of AppPaths on the real file system by reading back their modes and the errno
 * of a refusal. The folder tests lay out their cases below a temporary folder, and set starting
 * modes with chmod after mkdir so that the umask has no say in them.
 */
#include "Platform/AppPaths.h"

#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qfile.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using platform::AppPaths;

namespace {

// Uses lstat, so a link would report its own mode and not that of its target. The mask keeps the
// permission, set-id and sticky bits and drops the file type. A failed call is recorded and yields
// 0.
mode_t modeOf(const QString &path)
{
    struct stat info {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info.st_mode & 07777;
}

} // namespace

TEST(AppPaths, theTemporaryFolderIsPrivateAndUnderTheCacheFolder)
{
    const QString folder = AppPaths::temporaryFolder();
    ASSERT_FALSE(folder.isEmpty());
    // The added slash keeps a sibling whose name merely begins like the cache folder from
    // matching.
    EXPECT_TRUE(folder.startsWith(AppPaths::cachesFolder() + u'/'));
    EXPECT_EQ(modeOf(folder), 0700u);
}

TEST(AppPaths, applicationSupportIsTheXdgDataFolder)
{
    EXPECT_EQ(AppPaths::applicationSupportFolder(), qEnvironmentVariable("XDG_DATA_HOME"));
}

using AppPathsFolderTest = testsupport::TemporaryFolderTest;

TEST_F(AppPathsFolderTest, makePrivatePathGivesEveryNewLevelMode0700)
{
    const QString deep = folder.filePath(u"a/b/c"_s);
    ASSERT_TRUE(AppPaths::makePrivatePath(deep));
    EXPECT_EQ(modeOf(folder.filePath(u"a"_s)), 0700u);
    EXPECT_EQ(modeOf(deep), 0700u);

    // A regular file in the middle of the path cannot hold a folder, so the call has to report
    // failure.
    folder.write(u"file"_s, "x");
    EXPECT_FALSE(AppPaths::makePrivatePath(folder.filePath(u"file/below"_s)));
}

TEST_F(AppPathsFolderTest, aPrivateFolderIsOpenedOnlyWhenItIsARealFolderOfThisUser)
{
    QDir(folder.path()).mkdir(u"elsewhere"_s);
    ::chmod(QFile::encodeName(folder.filePath(u"elsewhere"_s)).constData(), 0755);
    QFile::link(folder.filePath(u"elsewhere"_s), folder.filePath(u"link"_s));
    folder.write(u"file"_s, "x");
    const struct {
        const char *name;
        QString path;
        bool create;
        int error;
    } refused[] = {
        {"link to a folder", folder.filePath(u"link"_s), true, ELOOP},
        {"file", folder.filePath(u"file"_s), true, ENOTDIR},
        {"missing, not created", folder.filePath(u"missing"_s), false, ENOENT},
    };
    for (const auto &row : refused) {
        SCOPED_TRACE(row.name);
        // Cleared before each call so that a value left by an earlier one cannot pass for this
        // refusal.
        errno = 0;
        EXPECT_FALSE(AppPaths::openPrivateFolder(row.path, row.create).isOpen());
        EXPECT_EQ(errno, row.error);
    }
    // Refusing the link leaves what it points to alone.
    EXPECT_EQ(modeOf(folder.filePath(u"elsewhere"_s)), 0755u);

    // A folder that already exists with 0755 is opened without the create flag and is tightened to
    // 0700 on the way.
    const QString open = folder.filePath(u"open"_s);
    QDir(folder.path()).mkdir(u"open"_s);
    ::chmod(QFile::encodeName(open).constData(), 0755);
    EXPECT_TRUE(AppPaths::openPrivateFolder(open, false).isOpen());
    EXPECT_EQ(modeOf(open), 0700u);

    const QString made = folder.filePath(u"new/below"_s);
    EXPECT_TRUE(AppPaths::openPrivateFolder(made, true).isOpen());
    EXPECT_EQ(modeOf(folder.filePath(u"new"_s)), 0700u);
    EXPECT_EQ(modeOf(made), 0700u);
}

TEST_F(AppPathsFolderTest, aFolderOfAnotherUserIsRefusedAndLeftAsItIs)
{
    const QString foreign = folder.filePath(u"foreign"_s);
    QDir(folder.path()).mkdir(u"foreign"_s);
    ::chmod(QFile::encodeName(foreign).constData(), 0755);
    // Giving a folder away needs privileges, so in an ordinary run the test ends here as skipped.
    if (::chown(QFile::encodeName(foreign).constData(), 65534, 65534) != 0)
        GTEST_SKIP() << "handing a folder to another user needs privileges";
    errno = 0;
    EXPECT_FALSE(AppPaths::openPrivateFolder(foreign, true).isOpen());
    EXPECT_EQ(errno, EPERM);
    // The mode is still 0755, so the refusal has to come before the tightening that a folder of
    // one's own gets.
    EXPECT_EQ(modeOf(foreign), 0755u);
}
