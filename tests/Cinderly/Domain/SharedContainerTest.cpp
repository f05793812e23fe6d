#include "Cinderly/Domain/SharedContainer.h"
#include "Cinderly/Domain/SharedContainerFixture.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

mode_t modeOf(const QString &path)
{
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

TEST_F(SharedContainerTest, madePrivateWhereTheEnvironmentSays)
{
    EXPECT_EQ(sharedContainerURL(), container());
    EXPECT_TRUE(QFileInfo(container()).isDir());
    EXPECT_EQ(modeOf(container()), mode_t(0700));
    EXPECT_EQ(usableSharedContainer(), container());
    EXPECT_EQ(sharedGroupIdentifier(), u"group.com.halvo.Cinderly"_s);
}

TEST_F(SharedContainerTest, aFolderOpenToOthersIsClosed)
{
    ASSERT_TRUE(QDir().mkpath(container()));
    ASSERT_EQ(::chmod(QFile::encodeName(container()).constData(), 0755), 0);
    EXPECT_EQ(usableSharedContainer(), container());
    EXPECT_EQ(modeOf(container()), mode_t(0700));
}

TEST_F(SharedContainerTest, aLinkInTheFolderPlaceIsNotUsed)
{
    const QString elsewhere = folder.filePath(u"elsewhere"_s);
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_TRUE(QFile::link(elsewhere, container()));
    EXPECT_EQ(usableSharedContainer(), std::nullopt);
}

} // namespace

} // namespace cinderly
