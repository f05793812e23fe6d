#include "Platform/AppPaths.h"

#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qfile.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using platform::AppPaths;

namespace {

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

    folder.write(u"file"_s, "x");
    EXPECT_FALSE(AppPaths::makePrivatePath(folder.filePath(u"file/below"_s)));
}
