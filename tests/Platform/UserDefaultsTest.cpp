#include "Platform/UserDefaults.h"

#include "TestSupport/ChildProcess.h"
#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;
using platform::UserDefaults;

class UserDefaultsTest : public testsupport::TemporaryFolderTest
{
protected:
    QString path() const { return folder.filePath(u"prefs/UserDefaults.json"_s); }
};

TEST_F(UserDefaultsTest, valuesSurviveANewStoreOverTheSameFile)
{
    {
        UserDefaults defaults(path());
        EXPECT_TRUE(defaults.setBool(u"flag"_s, true));
        EXPECT_TRUE(defaults.setDouble(u"time"_s, 1.5));
        EXPECT_TRUE(defaults.setInteger(u"count"_s, 9007199254740993LL >> 2));
        EXPECT_TRUE(defaults.setString(u"name"_s, u"grill \u00e9"_s));
        EXPECT_TRUE(defaults.setString(u"gone"_s, u"x"_s));
        EXPECT_TRUE(defaults.setStringList(u"ids"_s, {u"a"_s, u"b"_s}));
        EXPECT_TRUE(defaults.remove(u"gone"_s));
    }
    UserDefaults reopened(path());
    EXPECT_EQ(reopened.boolValue(u"flag"_s), true);
    EXPECT_EQ(reopened.doubleValue(u"time"_s), 1.5);
    EXPECT_EQ(reopened.integerValue(u"count"_s), 9007199254740993LL >> 2);
    EXPECT_EQ(reopened.stringValue(u"name"_s), u"grill \u00e9"_s);
    EXPECT_EQ(reopened.stringListValue(u"ids"_s), (QStringList{u"a"_s, u"b"_s}));
    EXPECT_FALSE(reopened.contains(u"gone"_s));
}

TEST_F(UserDefaultsTest, aValueOfAnotherTypeReadsAsAbsent)
{
    UserDefaults defaults;
    defaults.setString(u"flag"_s, u"true"_s);
    defaults.setDouble(u"fraction"_s, 2.5);
    defaults.setBool(u"number"_s, true);

    EXPECT_TRUE(defaults.contains(u"flag"_s));
    EXPECT_EQ(defaults.boolValue(u"flag"_s), std::nullopt);
    EXPECT_EQ(defaults.integerValue(u"fraction"_s), std::nullopt);
    EXPECT_EQ(defaults.doubleValue(u"number"_s), std::nullopt);
    EXPECT_EQ(defaults.stringValue(u"missing"_s), std::nullopt);
    EXPECT_EQ(defaults.stringListValue(u"flag"_s), std::nullopt);
}

TEST_F(UserDefaultsTest, theFileIsForItsOwnerOnly)
{
    UserDefaults defaults(path());
    defaults.setBool(u"flag"_s, true);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(UserDefaultsTest, aFileThatDoesNotReadIsSetAsideBeforeTheStoreStartsEmpty)
{
    const std::pair<const char *, QByteArray> damaged[] = {
        {"cut off at its end, holding a support draft",
         R"({"installationID":"a5f3c2d1","Tessel.support.draft.p.o.new":"{\"body\":\"The grill st)"},
        {"a list, not an object", R"(["installationID","a5f3c2d1"])"},
    };
    for (const auto &[name, bytes] : damaged) {
        SCOPED_TRACE(name);
        QDir(folder.filePath(u"prefs"_s)).removeRecursively();
        folder.write(u"prefs/UserDefaults.json"_s, bytes);

        UserDefaults defaults(path());
        EXPECT_TRUE(defaults.keys().isEmpty());
        EXPECT_TRUE(defaults.setString(u"installationID"_s, u"fresh"_s));

        const QStringList aside = QDir(folder.filePath(u"prefs"_s)).entryList({u"UserDefaults.unreadable-*.json"_s}, QDir::Files);
        ASSERT_EQ(aside.size(), 1) << "what the damaged file held is gone";
        EXPECT_EQ(folder.read(u"prefs/"_s + aside.front()), bytes);
        EXPECT_EQ(UserDefaults(path()).stringValue(u"installationID"_s), u"fresh"_s);
    }
}

TEST_F(UserDefaultsTest, aFileThatCouldNotBeReadIsLeftAloneAndNothingSavesOverIt)
{
    const QString kept = folder.write(u"kept.json"_s, R"({"installationID":"a5f3c2d1"})");
    // A writer that waits for the store to open the pipe: an open that blocks would end the wait
    // with an empty read instead of hanging the test.
    std::thread pipeWriter;
    struct Row
    {
        const char *name;
        std::function<void(const QString &)> place;
    };
    const Row rows[] = {
        // Reading this process's memory at offset 0 fails with EIO, as a passing disk error does.
        {"a link to a file whose read fails", [](const QString &at) { ASSERT_TRUE(QFile::link(u"/proc/self/mem"_s, at)); }},
        {"a link to a folder", [&](const QString &at) { ASSERT_TRUE(QFile::link(folder.path(), at)); }},
        {"a link to nothing", [&](const QString &at) { ASSERT_TRUE(QFile::link(folder.filePath(u"gone.json"_s), at)); }},
        {"a folder", [](const QString &at) { ASSERT_TRUE(QDir().mkpath(at)); }},
        {"a file past the limit",
         [](const QString &at) {
             QFile file(at);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             ASSERT_TRUE(file.write("{}"));
             ASSERT_TRUE(file.resize(UserDefaults::largestFileBytes + 1));
         }},
        {"a pipe",
         [&](const QString &at) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(at).constData(), 0600), 0);
             pipeWriter = std::thread([name = QFile::encodeName(at)] {
                 const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
                 if (fd >= 0)
                     ::close(fd);
             });
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QDir(folder.filePath(u"prefs"_s)).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder.filePath(u"prefs"_s)));
        row.place(path());
        struct stat before {};
        ASSERT_EQ(::lstat(QFile::encodeName(path()).constData(), &before), 0);

        UserDefaults defaults(path());
        if (pipeWriter.joinable()) {
            // The writer's open returns once the pipe has a reader.
            const int reader = ::open(QFile::encodeName(path()).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            pipeWriter.join();
            if (reader >= 0)
                ::close(reader);
        }
        EXPECT_TRUE(defaults.keys().isEmpty());
        EXPECT_FALSE(defaults.setString(u"installationID"_s, u"fresh"_s)) << "saved over a file it never read";
        EXPECT_EQ(defaults.stringValue(u"installationID"_s), u"fresh"_s);

        struct stat after {};
        ASSERT_EQ(::lstat(QFile::encodeName(path()).constData(), &after), 0) << "the file was moved away";
        EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_TRUE(QDir(folder.filePath(u"prefs"_s)).entryList({u"UserDefaults.unreadable-*"_s}).isEmpty());
    }
    EXPECT_EQ(folder.read(u"kept.json"_s), QByteArray(R"({"installationID":"a5f3c2d1"})"));
}

// A dotfile manager keeps the file as a link to one in a folder of its own.
TEST_F(UserDefaultsTest, aLinkToAFileOfTheUsersOwnIsReadAndSavedThroughAndStays)
{
    const QString target = folder.write(u"dotfiles/cinderly.json"_s, R"({"installationID":"a5f3c2d1"})");
    ASSERT_TRUE(QDir().mkpath(folder.filePath(u"prefs"_s)));
    ASSERT_TRUE(QFile::link(target, path()));
    {
        UserDefaults defaults(path());
        EXPECT_EQ(defaults.stringValue(u"installationID"_s), u"a5f3c2d1"_s);
        EXPECT_TRUE(defaults.setBool(u"flag"_s, true));
    }
    EXPECT_EQ(QFileInfo(path()).symLinkTarget(), target) << "the link was replaced";
    EXPECT_EQ(QDir(folder.filePath(u"dotfiles"_s)).entryList(QDir::Files | QDir::Hidden), QStringList{u"cinderly.json"_s});
    EXPECT_EQ(QDir(folder.filePath(u"prefs"_s)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{u"UserDefaults.json"_s});
    UserDefaults reopened(path());
    EXPECT_EQ(reopened.stringValue(u"installationID"_s), u"a5f3c2d1"_s);
    EXPECT_EQ(reopened.boolValue(u"flag"_s), true);
}

// The link stays, so a copy of what did not parse is kept, and the next save replaces the target.
TEST_F(UserDefaultsTest, aDamagedFileBehindALinkIsKeptAsACopyAndTheLinkStays)
{
    const QByteArray damaged = R"({"installationID":"a5f3c2d1","Tessel.support.draft.p.o.new":"{"body":"The gr)";
    const QString target = folder.write(u"dotfiles/cinderly.json"_s, damaged);
    ASSERT_TRUE(QDir().mkpath(folder.filePath(u"prefs"_s)));
    ASSERT_TRUE(QFile::link(target, path()));

    UserDefaults defaults(path());
    EXPECT_TRUE(defaults.keys().isEmpty());
    const QStringList aside = QDir(folder.filePath(u"prefs"_s)).entryList({u"UserDefaults.unreadable-*.json"_s}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(folder.read(u"prefs/"_s + aside.front()), damaged);
    EXPECT_TRUE(defaults.setString(u"installationID"_s, u"fresh"_s));
    EXPECT_EQ(QFileInfo(path()).symLinkTarget(), target);
    EXPECT_EQ(UserDefaults(path()).stringValue(u"installationID"_s), u"fresh"_s);
}

// A load reads at most largestFileBytes, so no save writes more: the change that would is refused,
// the file stays as it was, and it holds back no later change.
TEST_F(UserDefaultsTest, aChangeThatWouldPassWhatALoadReadsIsRefusedAndHoldsBackNoOther)
{
    UserDefaults defaults(path());
    ASSERT_TRUE(defaults.setString(u"installationID"_s, u"a5f3c2d1"_s));
    const QByteArray before = folder.read(u"prefs/UserDefaults.json"_s);

    const platform::FileWriteResult refused =
        defaults.setString(u"Tessel.support.draft.p.o.new"_s, QString(qsizetype(UserDefaults::largestFileBytes), u'x'));
    EXPECT_EQ(refused.problem(), platform::FileWriteProblem::tooLarge);
    EXPECT_FALSE(refused.errorString.isEmpty());
    EXPECT_FALSE(defaults.contains(u"Tessel.support.draft.p.o.new"_s));
    EXPECT_EQ(folder.read(u"prefs/UserDefaults.json"_s), before);

    EXPECT_TRUE(defaults.setBool(u"flag"_s, true));
    UserDefaults reopened(path());
    EXPECT_EQ(reopened.stringValue(u"installationID"_s), u"a5f3c2d1"_s);
    EXPECT_EQ(reopened.boolValue(u"flag"_s), true);
}

// Anything else in the folder's place would fail every save for good.
TEST_F(UserDefaultsTest, aFileInThePlaceOfTheFolderIsSetAsideAndTheSaveGoesOn)
{
    folder.write(u"blocker"_s, "a file where the folder should be");
    UserDefaults defaults(folder.filePath(u"blocker/UserDefaults.json"_s));
    EXPECT_TRUE(defaults.setBool(u"flag"_s, true));
    EXPECT_EQ(UserDefaults(folder.filePath(u"blocker/UserDefaults.json"_s)).boolValue(u"flag"_s), true);
    const QStringList aside = folder.dir().entryList({u"blocker.unreadable-*"_s}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(folder.read(aside.front()), QByteArray("a file where the folder should be"));
}

TEST_F(UserDefaultsTest, aSaveTheDiskCannotHoldKeepsTheSavedValues)
{
    {
        UserDefaults defaults(path());
        ASSERT_TRUE(defaults.setString(u"installationID"_s, u"a5f3c2d1"_s));
    }
    // In a child whose files may not grow past 16 bytes, as on a full disk.
    const int code = testsupport::exitCodeInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{16, 16};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 3;
        UserDefaults defaults(path());
        return defaults.setBool(u"flag"_s, true) ? 0 : 1;
    });
    EXPECT_EQ(code, 1) << "0 is a save reported as done";
    UserDefaults reopened(path());
    EXPECT_EQ(reopened.stringValue(u"installationID"_s), u"a5f3c2d1"_s);
}
