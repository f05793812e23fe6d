/*
 * Exercises reading, writing, removing and setting aside private files and folders against real
 * links, pipes, sockets and foreign owners in a temporary folder. The plain read and write refuse
 * a path that is a link, while the pair that goes through own links follows one to a file of the
 * user's own. What cannot be used is kept beside its old place under a name that carries the
 * number passed in, with a counter added when that name is taken. Cases that need another owner
 * are skipped where ownership cannot be changed.
 */
#include "Platform/PrivateFiles.h"
#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>

#include <cstring>
#include <functional>
#include <string_view>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using platform::FileWriteProblem;
using platform::PrivateFileRead;
using platform::StoreFileLimit;

namespace {

class PrivateFilesTest : public testsupport::TemporaryFolderTest
{
protected:
    // QDir::System is needed for pipes, sockets and links to nothing, which entryList otherwise
    // leaves out, and QDir::Hidden for dot files, so that a leftover of any such kind is seen.
    // Sorting by name lets callers compare with a fixed list.
    QStringList entries(const QString &relative = QString()) const
    {
        return QDir(folder.filePath(relative))
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
};

// Uses lstat, so a link is reported as a link and not as what it leads to. A path that cannot be
// examined gives 0, which matches no file type, so the type checks fail rather than pass by
// accident.
mode_t typeAndModeOf(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode : 0;
}

// Hands the file to another user; false where this runner may not.
bool giveAway(const QString &path)
{
    // The new owner must differ from the runner: 65534 as a rule, and 65533 when the runner is
    // 65534 itself.
    const uid_t other = ::geteuid() == 65534 ? 65533 : 65534;
    return ::lchown(QFile::encodeName(path).constData(), other, other) == 0;
}

TEST_F(PrivateFilesTest, readsOnlyWholeRegularFilesWithinTheLimit)
{
    const QString regular = folder.write(u"regular"_s, "contents");
    const QString link = folder.filePath(u"link"_s);
    ASSERT_TRUE(QFile::link(regular, link));
    const QString pipe = folder.filePath(u"pipe"_s);
    // Nobody opens this pipe for writing, so a blocking open for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(folder.filePath(u"folder"_s)));

    struct Row
    {
        const char *name;
        QString path;
        qint64 limit;
        PrivateFileRead::Status status;
        QByteArray bytes;
    };
    // The content is 8 bytes long, so the limits 8 and 7 lie on either side of the bound. A file
    // over the limit gives no bytes at all, not its first 7, so a caller cannot mistake a cut file
    // for a whole one.
    const Row rows[] = {
        {"a regular file", regular, 100, PrivateFileRead::Status::read, "contents"},
        {"exactly the limit", regular, 8, PrivateFileRead::Status::read, "contents"},
        {"one byte over the limit", regular, 7, PrivateFileRead::Status::failed, {}},
        {"missing", folder.filePath(u"missing"_s), 100, PrivateFileRead::Status::missing, {}},
        {"a link to a regular file", link, 100, PrivateFileRead::Status::failed, {}},
        {"a pipe, without waiting on it", pipe, 100, PrivateFileRead::Status::failed, {}},
        {"a folder", folder.filePath(u"folder"_s), 100, PrivateFileRead::Status::failed, {}},
        {"an empty file", folder.write(u"empty"_s, QByteArray()), 100, PrivateFileRead::Status::read, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const PrivateFileRead read = platform::readPrivateFile(row.path, row.limit);
        EXPECT_EQ(read.status, row.status);
        EXPECT_EQ(read.bytes, row.bytes);
        // A missing file is an ordinary answer and carries no error text; among these rows only a
        // failed read does.
        EXPECT_EQ(read.error.isEmpty(), row.status != PrivateFileRead::Status::failed);
    }
}

TEST_F(PrivateFilesTest, writesWholeForTheOwnerOnlyAndNeverThroughALink)
{
    const QString path = folder.filePath(u"file"_s);
    ASSERT_TRUE(platform::writePrivateFile(path, "first"));
    ASSERT_TRUE(platform::writePrivateFile(path, "second"));
    EXPECT_EQ(folder.read(u"file"_s), QByteArray("second"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    const QString target = folder.write(u"target"_s, "kept");
    const QString link = folder.filePath(u"link"_s);
    ASSERT_TRUE(QFile::link(target, link));
    QString error;
    EXPECT_FALSE(platform::writePrivateFile(link, "replaced", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(folder.read(u"target"_s), QByteArray("kept"));

    EXPECT_TRUE(platform::removePrivateFile(link));
    EXPECT_TRUE(QFile::exists(target)) << "the link goes, not what it points to";
    // Removing what is not there counts as success, so a caller need not look first.
    EXPECT_TRUE(platform::removePrivateFile(folder.filePath(u"missing"_s)));
}

// What a store reads back is what it writes: the bound holds on both sides of the file.
TEST_F(PrivateFilesTest, aStoresFileOfItsLimitIsWrittenAndReadAndOneByteMoreNeither)
{
    const StoreFileLimit limit{64};
    const QString path = folder.filePath(u"store.json"_s);
    ASSERT_TRUE(limit.write(path, QByteArray(64, 'a')));
    EXPECT_EQ(limit.read(path).bytes, QByteArray(64, 'a'));

    // The refused write must leave the 64 bytes already stored: a state that has grown too large
    // costs the new save, not the last good one.
    const platform::FileWriteResult refused = limit.write(path, QByteArray(65, 'b'));
    EXPECT_EQ(refused.problem(), FileWriteProblem::tooLarge);
    EXPECT_EQ(folder.read(u"store.json"_s), QByteArray(64, 'a'));
    // Put there without the store's own write, 65 bytes are still held to the limit on reading and
    // give a failure, not the first 64.
    folder.write(u"store.json"_s, QByteArray(65, 'c'));
    EXPECT_EQ(limit.read(path).status, PrivateFileRead::Status::failed);
}

// A dotfile manager keeps the user's config files as links into a folder of its own.
TEST_F(PrivateFilesTest, aLinkToAFileOfTheUsersOwnIsReadAndSavedThroughAndStays)
{
    const StoreFileLimit limit{1024};
    const QString target = folder.write(u"dotfiles/cinderly/prefs.json"_s, "first");
    ::chmod(QFile::encodeName(target).constData(), 0644);
    ASSERT_TRUE(QDir().mkpath(folder.filePath(u"config"_s)));
    // A middle link for the second row: config/twice leads to config/chain, which leads to
    // prefs.json, so resolving a single hop is not enough.
    ASSERT_TRUE(QFile::link(target, folder.filePath(u"config/chain"_s)));
    const struct
    {
        const char *name;
        QString path;
    } links[] = {
        {"a link to the file", folder.filePath(u"config/direct"_s)},
        {"a link to a link to the file", folder.filePath(u"config/twice"_s)},
    };
    ASSERT_TRUE(QFile::link(target, links[0].path));
    ASSERT_TRUE(QFile::link(folder.filePath(u"config/chain"_s), links[1].path));
    for (const auto &link : links) {
        SCOPED_TRACE(link.name);
        // Both rows share one target, and the row before left "second" in it.
        folder.write(u"dotfiles/cinderly/prefs.json"_s, "first");
        const PrivateFileRead read = limit.readThroughOwnLink(link.path);
        EXPECT_EQ(read.status, PrivateFileRead::Status::read) << read.error.toStdString();
        EXPECT_EQ(read.bytes, QByteArray("first"));

        ASSERT_TRUE(limit.writeThroughOwnLink(link.path, "second"));
        // Renaming a new file onto the link's own path would put a regular file in its place, so
        // the new content has to land at the resolved target.
        EXPECT_TRUE(S_ISLNK(typeAndModeOf(link.path))) << "the link was replaced";
        EXPECT_EQ(folder.read(u"dotfiles/cinderly/prefs.json"_s), QByteArray("second"));
        EXPECT_EQ(entries(u"dotfiles/cinderly"_s), QStringList{u"prefs.json"_s}) << "a temporary file stayed";
        // The target was set to 0644 before the loop, so 0600 shows that saving narrows the mode
        // instead of keeping the old one.
        EXPECT_EQ(typeAndModeOf(target) & 0777, 0600u);
        EXPECT_EQ(limit.writeThroughOwnLink(link.path, QByteArray(1025, 'x')).problem(), FileWriteProblem::tooLarge);
        EXPECT_EQ(folder.read(u"dotfiles/cinderly/prefs.json"_s), QByteArray("second"));
    }
    // No link: read and saved as a store's own file.
    const QString plain = folder.filePath(u"config/plain.json"_s);
    // Without a link, a file that is not there reads as missing. A link to nothing reads as failed
    // instead, as the next test checks, so a caller can tell a first start from a broken link.
    EXPECT_EQ(limit.readThroughOwnLink(plain).status, PrivateFileRead::Status::missing);
    ASSERT_TRUE(limit.writeThroughOwnLink(plain, "made"));
    EXPECT_EQ(limit.readThroughOwnLink(plain).bytes, QByteArray("made"));
}

TEST_F(PrivateFilesTest, aLinkToAnythingButAFileOfTheUsersOwnIsNeitherReadNorSavedThrough)
{
    const StoreFileLimit limit{1024};
    ASSERT_TRUE(QDir().mkpath(folder.filePath(u"config"_s)));
    const QString pipe = folder.filePath(u"pipe"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString foreign = folder.write(u"foreign.json"_s, "another user's");
    const bool foreignGiven = giveAway(foreign);
    // The row that links to itself names the very path at which the loop makes the link, so
    // following it never reaches a file.
    const struct
    {
        const char *name;
        QString target;
    } rows[] = {
        {"a link to a folder", folder.filePath(u"config"_s)},
        {"a link to a pipe", pipe},
        {"a link to nothing", folder.filePath(u"missing.json"_s)},
        {"a link to itself", folder.filePath(u"config/link.json"_s)},
        {"a link to another user's file", foreign},
    };
    const QString link = folder.filePath(u"config/link.json"_s);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // If the owner could not be changed, foreign.json still belongs to the runner and may be
        // followed, so the row would fail for no fault of the code it tests.
        if (row.target == foreign && !foreignGiven)
            continue;
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(row.target, link));
        const PrivateFileRead read = limit.readThroughOwnLink(link);
        EXPECT_EQ(read.status, PrivateFileRead::Status::failed);
        EXPECT_FALSE(read.error.isEmpty());
        const platform::FileWriteResult written = limit.writeThroughOwnLink(link, "replaced");
        EXPECT_FALSE(written.ok());
        EXPECT_FALSE(written.errorString.isEmpty());
        EXPECT_TRUE(S_ISLNK(typeAndModeOf(link)));
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), row.target);
        // Opening a dangling link for writing with permission to create would make this file, so
        // its absence shows that the refusal came first.
        EXPECT_FALSE(QFile::exists(folder.filePath(u"missing.json"_s)));
    }
    EXPECT_EQ(folder.read(u"foreign.json"_s), QByteArray("another user's"));
    EXPECT_TRUE(S_ISFIFO(typeAndModeOf(pipe)));
}

TEST_F(PrivateFilesTest, aCopyOfWhatDoesNotReadIsKeptBesideAndReplacesNothing)
{
    const QString path = folder.filePath(u"UserDefaults.json"_s);
    // The mark goes before the suffix and the counter after the number: UserDefaults.json with 5
    // gives UserDefaults.unreadable-5.json, and the second copy, finding that name taken, gets
    // UserDefaults.unreadable-5-1.json.
    EXPECT_EQ(platform::keepUnreadableCopy(path, "{\"cut", 5), folder.filePath(u"UserDefaults.unreadable-5.json"_s));
    EXPECT_EQ(platform::keepUnreadableCopy(path, "second", 5), folder.filePath(u"UserDefaults.unreadable-5-1.json"_s));
    EXPECT_EQ(folder.read(u"UserDefaults.unreadable-5.json"_s), QByteArray("{\"cut"));
    EXPECT_EQ(folder.read(u"UserDefaults.unreadable-5-1.json"_s), QByteArray("second"));
    EXPECT_EQ(typeAndModeOf(folder.filePath(u"UserDefaults.unreadable-5.json"_s)) & 0777, 0600u);
    // The copy is made from the bytes passed in. The file itself was never there in this test and
    // must not appear as a side effect.
    EXPECT_FALSE(QFile::exists(path));
}

// Something a restore, another program or a careless hand left in the place of a store's folder:
// kept beside it, and a fresh folder made, so that nothing turns every later use away for good. A
// link to a folder of the user's own that nobody else may write, as dotfile managers and moved home
// folders leave them, is followed as it is.
TEST_F(PrivateFilesTest, anythingButAFolderOrALinkToAnOwnFolderInThePlaceOfAStoresOneIsSetAsideAndAFreshOneMade)
{
    const QString elsewhere = folder.filePath(u"elsewhere"_s);
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ::chmod(QFile::encodeName(elsewhere).constData(), 0755);
    const QString groupWritable = folder.filePath(u"shared-with-group"_s);
    ASSERT_TRUE(QDir().mkpath(groupWritable));
    ::chmod(QFile::encodeName(groupWritable).constData(), 0775);
    // The sticky bit, as on /tmp, keeps others from removing entries that are not theirs but still
    // lets them add their own, so a link to such a folder is not followed either.
    const QString everyonesToWrite = folder.filePath(u"everyones"_s);
    ASSERT_TRUE(QDir().mkpath(everyonesToWrite));
    ::chmod(QFile::encodeName(everyonesToWrite).constData(), 01777);
    const QString foreign = folder.filePath(u"foreign"_s);
    ASSERT_TRUE(QDir().mkpath(foreign));
    const bool foreignGiven = giveAway(foreign);
    struct Row
    {
        const char *name;
        // Puts the obstacle at the path it is given. It returns void because the ASSERT macros
        // need that; a failed one leaves only this function, and the checks after the call still
        // run.
        std::function<void(const QString &)> place;
        // What the kept one must still be.
        mode_t type;
        // Used as it is, through the link.
        bool followed = false;
    };
    // The first row turns the absolute path into a relative one because folder.write takes names
    // relative to the temporary folder.
    const Row rows[] = {
        {"a file", [&](const QString &at) { folder.write(QDir(folder.path()).relativeFilePath(at), "kept"); }, S_IFREG},
        {"a pipe", [](const QString &at) { ASSERT_EQ(::mkfifo(QFile::encodeName(at).constData(), 0600), 0); }, S_IFIFO},
        {"a socket",
         [](const QString &at) {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
             sockaddr_un name{};
             name.sun_family = AF_UNIX;
             const QByteArray native = QFile::encodeName(at);
             // sun_path is a short array of fixed size. The strict comparison leaves room for the
             // closing zero, which the empty initialiser of name has already put there.
             ASSERT_LT(std::size_t(native.size()), sizeof name.sun_path);
             std::memcpy(name.sun_path, native.constData(), std::size_t(native.size()));
             // Binding creates the socket file, and closing the descriptor does not remove it, so
             // a socket with nobody behind it stays at the path.
             ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&name), sizeof name), 0);
             ::close(fd);
         },
         S_IFSOCK},
        {"a link to a folder of the user's own", [&](const QString &at) { ASSERT_TRUE(QFile::link(elsewhere, at)); }, S_IFLNK, true},
        {"a link to a link to a folder of the user's own",
         [&](const QString &at) {
             ASSERT_TRUE(QFile::link(elsewhere, folder.filePath(u"hop"_s)));
             ASSERT_TRUE(QFile::link(folder.filePath(u"hop"_s), at));
         },
         S_IFLNK, true},
        {"a link to a folder its group may write", [&](const QString &at) { ASSERT_TRUE(QFile::link(groupWritable, at)); }, S_IFLNK},
        {"a link to a folder anyone may write", [&](const QString &at) { ASSERT_TRUE(QFile::link(everyonesToWrite, at)); }, S_IFLNK},
        {"a link to another user's folder", [&](const QString &at) { ASSERT_TRUE(QFile::link(foreign, at)); }, S_IFLNK},
        {"a link to a file", [&](const QString &at) { ASSERT_TRUE(QFile::link(folder.write(u"a-file"_s, "x"), at)); }, S_IFLNK},
        {"a link to nothing", [&](const QString &at) { ASSERT_TRUE(QFile::link(folder.filePath(u"nowhere"_s), at)); }, S_IFLNK},
        {"a link to itself", [&](const QString &at) { ASSERT_TRUE(QFile::link(at, at)); }, S_IFLNK},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        if (std::string_view(row.name) == "a link to another user's folder" && !foreignGiven)
            continue;
        const QString parent = folder.filePath(u"share"_s);
        // Each row needs an empty parent. The row before may have left something under the
        // set-aside name expected below, and that would push this row's name on to the one with
        // -1.
        QDir(parent).removeRecursively();
        // This link lies outside the parent folder, so clearing the parent does not take it away.
        QFile::remove(folder.filePath(u"hop"_s));
        ASSERT_TRUE(QDir().mkpath(parent));
        const QString place = parent + u"/group.com.halvo.Cinderly"_s;
        row.place(place);

        const platform::PrivateFolder prepared = platform::preparePrivateFolder(place, 1700000000000);
        ASSERT_TRUE(prepared.handle.isOpen()) << std::strerror(prepared.error);
        if (row.followed) {
            EXPECT_FALSE(prepared.setAside);
            EXPECT_TRUE(S_ISLNK(typeAndModeOf(place)));
            // fstat asks the open descriptor, so it describes the folder that the handle really
            // holds, whatever the path names by now.
            struct stat opened {};
            ASSERT_EQ(::fstat(prepared.handle.get(), &opened), 0);
            struct stat target {};
            ASSERT_EQ(::stat(QFile::encodeName(elsewhere).constData(), &target), 0);
            EXPECT_EQ(opened.st_ino, target.st_ino) << "the handle is not the folder the link leads to";
            continue;
        }
        // The folder's name contains dots, yet the mark goes at its very end: for a folder, the
        // part after the last dot is not treated as a suffix, as it is for UserDefaults.json.
        EXPECT_EQ(prepared.setAside, parent + u"/group.com.halvo.Cinderly.unreadable-1700000000000"_s);
        EXPECT_EQ(typeAndModeOf(place) & S_IFMT, mode_t(S_IFDIR));
        EXPECT_EQ(typeAndModeOf(place) & 0777, 0700u);
        ASSERT_TRUE(prepared.setAside);
        // A link is moved as a link, so the type found under the new name is that of the obstacle
        // itself, not of anything it led to.
        EXPECT_EQ(typeAndModeOf(*prepared.setAside) & S_IFMT, row.type);
        if (row.type == S_IFREG) {
            EXPECT_EQ(folder.read(u"share/group.com.halvo.Cinderly.unreadable-1700000000000"_s), QByteArray("kept"));
        }
    }
    EXPECT_EQ(typeAndModeOf(groupWritable) & 0777, 0775u) << "what a link led to was changed";
    EXPECT_EQ(typeAndModeOf(elsewhere) & 0777, 0755u) << "what a link led to was changed";

    // A second one in the same millisecond keeps the first; a real folder stays as it is.
    const QString place = folder.filePath(u"share/group.com.halvo.Cinderly"_s);
    // The last row left its link set aside under this same number, so the next call has to go on
    // to -1. The fresh folder that row made is removed first, so that a plain file can take its
    // place.
    QDir(place).removeRecursively();
    folder.write(u"share/group.com.halvo.Cinderly"_s, "second");
    EXPECT_EQ(platform::preparePrivateFolder(place, 1700000000000).setAside,
              folder.filePath(u"share/group.com.halvo.Cinderly.unreadable-1700000000000-1"_s));
    folder.write(u"share/group.com.halvo.Cinderly/queue.json"_s, "[]");
    const platform::PrivateFolder kept = platform::preparePrivateFolder(place, 1700000000001);
    EXPECT_TRUE(kept.handle.isOpen());
    EXPECT_FALSE(kept.setAside);
    // The file marks the folder: had a fresh one been made, queue.json would no longer be under
    // this path.
    EXPECT_EQ(folder.read(u"share/group.com.halvo.Cinderly/queue.json"_s), QByteArray("[]"));
}

TEST_F(PrivateFilesTest, aFolderOfAnotherUserInThePlaceOfAPrivateOneIsLeftAsItIs)
{
    const QString place = folder.filePath(u"foreign"_s);
    ASSERT_TRUE(QDir().mkpath(place));
    if (!giveAway(place))
        GTEST_SKIP() << "handing a folder to another user needs privileges";
    // A real folder of another user makes the call fail with EPERM and is not moved, whereas a
    // mere link to such a folder is set aside in the test above. Callers must check the handle
    // before they use the folder.
    const platform::PrivateFolder prepared = platform::preparePrivateFolder(place, 5);
    EXPECT_FALSE(prepared.handle.isOpen());
    EXPECT_EQ(prepared.error, EPERM);
    EXPECT_FALSE(prepared.setAside);
    // The single entry shows that neither a fresh folder nor a renamed one was left behind.
    EXPECT_EQ(entries(), QStringList{u"foreign"_s});
}

TEST_F(PrivateFilesTest, aFileSetAsideKeepsItsBytesUnderANameThatSaysSoAndReplacesNothing)
{
    const QString queue = folder.write(u"pending-actions.json"_s, "[{\"id\":");
    // Unlike keepUnreadableCopy, this moves the file itself, so the old name is free afterwards
    // for a new one.
    EXPECT_EQ(platform::setAsideUnreadableFile(queue, 1700000000000),
              folder.filePath(u"pending-actions.unreadable-1700000000000.json"_s));
    EXPECT_EQ(folder.read(u"pending-actions.unreadable-1700000000000.json"_s), QByteArray("[{\"id\":"));
    EXPECT_FALSE(QFile::exists(queue));

    // A second damaged file in the same millisecond keeps the first one.
    folder.write(u"pending-actions.json"_s, "second");
    EXPECT_EQ(platform::setAsideUnreadableFile(queue, 1700000000000),
              folder.filePath(u"pending-actions.unreadable-1700000000000-1.json"_s));
    EXPECT_EQ(folder.read(u"pending-actions.unreadable-1700000000000.json"_s), QByteArray("[{\"id\":"));
    EXPECT_EQ(folder.read(u"pending-actions.unreadable-1700000000000-1.json"_s), QByteArray("second"));

    // With no suffix to keep last, the mark simply ends the name.
    const QString plain = folder.write(u"settings"_s, "x");
    EXPECT_EQ(platform::setAsideUnreadableFile(plain, 5), folder.filePath(u"settings.unreadable-5"_s));

    QString error;
    // With nothing to move, the result is empty and the reason goes to the error text, so a caller
    // cannot take a name for granted.
    EXPECT_EQ(platform::setAsideUnreadableFile(folder.filePath(u"missing.json"_s), 5, &error), std::nullopt);
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(PrivateFilesTest, removingTheFilesSetAsideLeavesTheFileAndOtherNames)
{
    const QString queue = folder.filePath(u"queue.json"_s);
    // Both rounds use the same number, so the second file gets the form with -1, and the removal
    // below has to recognise both forms.
    for (const QByteArray &damaged : {QByteArray("first"), QByteArray("second")}) {
        folder.write(u"queue.json"_s, damaged);
        ASSERT_TRUE(platform::setAsideUnreadableFile(queue, 1700000000000));
    }
    const QString plain = folder.write(u"settings"_s, "x");
    ASSERT_TRUE(platform::setAsideUnreadableFile(plain, 5));
    folder.write(u"queue.json"_s, "[]");
    // Two near misses that must survive: the first has another base name, the second the right
    // base name but another suffix than queue.json.
    folder.write(u"other.unreadable-5.json"_s, "kept");
    folder.write(u"queue.unreadable-5.txt"_s, "kept");

    EXPECT_TRUE(platform::removeSetAsideFiles(queue));
    EXPECT_TRUE(platform::removeSetAsideFiles(plain));
    // The plain settings file is absent because setting it aside moved it, and its marked copy was
    // then removed. The current queue.json stays, since it carries no mark.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{u"other.unreadable-5.json"_s, u"queue.json"_s, u"queue.unreadable-5.txt"_s}));
}

} // namespace
