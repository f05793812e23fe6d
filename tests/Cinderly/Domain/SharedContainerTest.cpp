/*
 * Tests how the folder shared between the programs is found, made private and, when something else
 * stands in its place, replaced. The fixture points the environment variable at a path in a
 * temporary folder; each test arranges what is there, calls usableSharedContainer() and inspects
 * the path, its mode and any entry set aside next to it.
 */
#include "Cinderly/Domain/SharedContainer.h"
#include "Cinderly/Domain/SharedContainerFixture.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>

#include <functional>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// lstat reports on the path itself, so a link is not mistaken for the folder it leads to. If the
// call fails, the zeroed struct gives mode 0, which matches none of the modes expected here. The
// mask 07777 keeps the set-ID and sticky bits, so a stray one fails the comparison.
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
    // An explicit chmod, since the mode mkpath leaves depends on the umask of the process.
    ASSERT_EQ(::chmod(QFile::encodeName(container()).constData(), 0755), 0);
    EXPECT_EQ(usableSharedContainer(), container());
    EXPECT_EQ(modeOf(container()), mode_t(0700));
}

// A link to a folder of the user's own that nobody else may write, as a moved home folder leaves
// it, is used through the link.
TEST_F(SharedContainerTest, aLinkToAFolderOfTheUsersOwnIsUsedThroughIt)
{
    const QString moved = folder.filePath(u"moved/group"_s);
    ASSERT_TRUE(QDir().mkpath(moved));
    ASSERT_EQ(::chmod(QFile::encodeName(moved).constData(), 0755), 0);
    folder.write(u"moved/group/pending-actions.json"_s, "[]");
    ASSERT_TRUE(QFile::link(moved, container()));
    EXPECT_EQ(usableSharedContainer(), container());
    EXPECT_TRUE(QFileInfo(container()).isSymLink());
    EXPECT_EQ(folder.read(u"group/pending-actions.json"_s), QByteArray("[]"));
    EXPECT_TRUE(folder.dir().entryList({u"group.unreadable-*"_s}, QDir::AllEntries | QDir::System).isEmpty());
}

// Anything else in its place would keep every snapshot and note out for good: it is kept beside
// it, never followed, and a fresh folder used.
TEST_F(SharedContainerTest, whatStandsInTheFolderPlaceIsSetAsideAndAFreshFolderUsed)
{
    const QString elsewhere = folder.filePath(u"elsewhere"_s);
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    // 0775 lets the group write, the one difference that matters from the 0755 folder of the test
    // above, whose link is accepted.
    ASSERT_EQ(::chmod(QFile::encodeName(elsewhere).constData(), 0775), 0);
    const std::pair<const char *, std::function<void()>> standIns[] = {
        {"a link to a folder its group may write", [&] { ASSERT_TRUE(QFile::link(elsewhere, container())); }},
        {"a file", [&] { folder.write(u"group"_s, "kept"); }},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(container()).constData(), 0600), 0); }},
    };
    for (const auto &[name, place] : standIns) {
        SCOPED_TRACE(name);
        // The round before leaves a fresh folder here and one entry set aside. Both must go first,
        // or place() would find its name taken and the count of one below would be off.
        QDir(container()).removeRecursively();
        QFile::remove(container());
        for (const QString &aside : folder.dir().entryList({u"group.unreadable-*"_s}, QDir::AllEntries | QDir::System))
            QFile::remove(folder.filePath(aside));
        place();

        EXPECT_EQ(usableSharedContainer(), container());
        // isDir() follows links and would hold for a link to a folder too, so isSymLink() has to
        // rule that out.
        EXPECT_TRUE(QFileInfo(container()).isDir() && !QFileInfo(container()).isSymLink());
        EXPECT_EQ(modeOf(container()), mode_t(0700));
        // QDir::System is needed for the pipe, which a listing otherwise leaves out.
        EXPECT_EQ(folder.dir().entryList({u"group.unreadable-*"_s}, QDir::AllEntries | QDir::System).size(), 1);
        EXPECT_TRUE(QDir(elsewhere).isEmpty()) << "the folder a link led to was used";
    }
}

} // namespace

} // namespace cinderly
