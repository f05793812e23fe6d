#include "Platform/UserDefaults.h"

#include "Platform/Tasks/QtMessages.h"

#include "TestSupport/ChildProcess.h"
#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qjsonarray.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>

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

namespace {

// A draft's key, as the support model names one.
QString draftKey(int index)
{
    return UserDefaults::draftKeyPrefix() + u"cinderly.owner."_s + QString::number(index);
}

// A draft's text that the file holds at twice its length: every quote is escaped there.
QString quotedText(qsizetype characters, char16_t fill = u'"')
{
    return QString(characters, QChar(fill));
}

} // namespace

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
    EXPECT_TRUE(defaults.setString(u"flag"_s, u"true"_s));
    EXPECT_TRUE(defaults.setDouble(u"fraction"_s, 2.5));
    EXPECT_TRUE(defaults.setBool(u"number"_s, true));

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
    EXPECT_TRUE(defaults.setBool(u"flag"_s, true));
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
        {"a file past what any build wrote",
         [](const QString &at) {
             QFile file(at);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             ASSERT_TRUE(file.write("{}"));
             ASSERT_TRUE(file.resize(UserDefaults::largestEarlierFileBytes + 1));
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
        defaults.setString(u"Tessel.otherApps"_s, QString(qsizetype(UserDefaults::largestFileBytes), u'x'));
    EXPECT_EQ(refused.problem(), platform::FileWriteProblem::tooLarge);
    EXPECT_EQ(refused.largestBytes, UserDefaults::largestFileBytes);
    EXPECT_FALSE(refused.errorString.isEmpty());
    EXPECT_FALSE(defaults.contains(u"Tessel.otherApps"_s));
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

// Ten long drafts once filled the file, and from then on no setting was saved. The drafts share a
// bounded part of the file, counted as the file holds them (each quote escaped there), so the one
// that would pass it is refused, a shorter one still fits, and every setting saves beside them.
TEST_F(UserDefaultsTest, theDraftsTogetherTakeAtMostTheirShareOfTheFileAndSettingsStillSave)
{
    UserDefaults defaults(path());
    ASSERT_TRUE(defaults.setString(u"Cinderly.unit"_s, u"F"_s));
    const qint64 withoutDrafts = folder.read(u"prefs/UserDefaults.json"_s).size();

    // About 1.2 MB each as the file holds it: the bound lets six stay.
    const QString draft = quotedText(600'000);
    int kept = 0;
    platform::FileWriteResult refused;
    for (int index = 0; index < 12; ++index) {
        refused = defaults.setString(draftKey(index), draft);
        if (!refused)
            break;
        ++kept;
    }
    ASSERT_EQ(kept, 6);
    EXPECT_EQ(refused.problem(), platform::FileWriteProblem::tooLarge);
    EXPECT_EQ(refused.largestBytes, UserDefaults::largestDraftsBytes);
    EXPECT_FALSE(defaults.contains(draftKey(kept)));
    const qint64 draftsInFile = folder.read(u"prefs/UserDefaults.json"_s).size() - withoutDrafts;
    EXPECT_LE(draftsInFile, UserDefaults::largestDraftsBytes);
    EXPECT_GT(draftsInFile + qint64(draft.size()) * 2, UserDefaults::largestDraftsBytes) << "the seventh would have fitted";

    // An edit of a kept draft and a short new one still fit; a setting saves and reads back.
    EXPECT_TRUE(defaults.setString(draftKey(0), quotedText(500'000)));
    EXPECT_TRUE(defaults.setString(draftKey(kept), u"short"_s));
    EXPECT_TRUE(defaults.setString(u"Cinderly.unit"_s, u"C"_s));
    UserDefaults reopened(path());
    EXPECT_EQ(reopened.stringValue(u"Cinderly.unit"_s), u"C"_s);
    EXPECT_EQ(reopened.stringValue(draftKey(1)), draft);
    EXPECT_EQ(reopened.stringValue(draftKey(kept)), u"short"_s);
    // A removed draft gives its share back.
    EXPECT_TRUE(defaults.remove(draftKey(1)));
    EXPECT_TRUE(defaults.setString(draftKey(kept + 1), draft));
}

// Builds before the bound wrote such files: each is read once, every key but the drafts past the
// bound stays, those go whole to a file beside it that the log names, and the rest is saved within
// the limit, so later starts read it as any other.
TEST_F(UserDefaultsTest, aFileOfAnEarlierBuildPastTheLimitKeepsEveryKeyAndSetsTheDraftsPastTheirShareAside)
{
    struct Row
    {
        const char *name;
        int drafts;
        // The preferences are a link to a file in a dotfile manager's folder.
        bool throughLink;
    };
    const Row rows[] = {
        {"past the limit", 14, false},
        {"past the limit behind a link", 14, true},
        {"within the limit, its drafts past their share", 9, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QDir(folder.filePath(u"prefs"_s)).removeRecursively();
        QDir(folder.filePath(u"dotfiles"_s)).removeRecursively();
        QJsonObject written{{u"CinderlyKit.installationID"_s, u"A5F3C2D1-0000-4000-8000-000000000001"_s},
                            {u"Cinderly.unit"_s, u"C"_s},
                            {u"Cinderly.recentSearches"_s, QJsonArray{u"brisket"_s}}};
        QHash<QString, QString> drafts;
        for (int index = 0; index < row.drafts; ++index) {
            // Of different lengths, so that which ones stay is the store's choice, not the order.
            drafts.insert(draftKey(index), quotedText(600'000 + index * 10'000, index % 2 ? u'\\' : u'"'));
            written.insert(draftKey(index), drafts.value(draftKey(index)));
        }
        const QByteArray earlier = QJsonDocument(written).toJson(QJsonDocument::Indented);
        ASSERT_EQ(earlier.size() > UserDefaults::largestFileBytes, row.drafts == 14);
        ASSERT_TRUE(QDir().mkpath(folder.filePath(u"prefs"_s)));
        if (row.throughLink)
            ASSERT_TRUE(QFile::link(folder.write(u"dotfiles/cinderly.json"_s, earlier), path()));
        else
            folder.write(u"prefs/UserDefaults.json"_s, earlier);

        const taskstest::QtMessages log;
        {
            const UserDefaults defaults(path());
            EXPECT_EQ(defaults.stringValue(u"CinderlyKit.installationID"_s), u"A5F3C2D1-0000-4000-8000-000000000001"_s);
            EXPECT_EQ(defaults.stringValue(u"Cinderly.unit"_s), u"C"_s);
            EXPECT_EQ(defaults.stringListValue(u"Cinderly.recentSearches"_s), QStringList{u"brisket"_s});
        }
        const QStringList aside = QDir(folder.filePath(u"prefs"_s)).entryList({u"UserDefaults.drafts-*.json"_s}, QDir::Files);
        ASSERT_EQ(aside.size(), 1);
        const QString logged = log.lines().join(u'\n');
        EXPECT_TRUE(logged.contains(folder.filePath(u"prefs/"_s + aside.front()))) << logged.toStdString();
        const QJsonObject setAside = QJsonDocument::fromJson(folder.read(u"prefs/"_s + aside.front())).object();

        // Saved within the limit, through the link where there is one; read again without a second file aside.
        const QFileInfo saved(path());
        EXPECT_EQ(saved.isSymLink(), row.throughLink);
        EXPECT_LE(QFileInfo(saved.canonicalFilePath()).size(), UserDefaults::largestFileBytes);
        UserDefaults reopened(path());
        EXPECT_EQ(QDir(folder.filePath(u"prefs"_s)).entryList({u"UserDefaults.drafts-*.json"_s}, QDir::Files).size(), 1);
        EXPECT_EQ(reopened.stringValue(u"Cinderly.unit"_s), u"C"_s);

        // Each draft is in one place or the other, whole.
        qint64 staying = 0;
        for (auto draft = drafts.cbegin(); draft != drafts.cend(); ++draft) {
            SCOPED_TRACE(draft.key().toStdString());
            const std::optional<QString> kept = reopened.stringValue(draft.key());
            EXPECT_NE(kept.has_value(), setAside.contains(draft.key()));
            EXPECT_EQ(kept ? *kept : setAside.value(draft.key()).toString(), draft.value());
            staying += kept ? 1 : 0;
        }
        EXPECT_GE(staying, 3);
        EXPECT_FALSE(setAside.isEmpty());
        EXPECT_TRUE(reopened.setString(u"Cinderly.unit"_s, u"F"_s));
        EXPECT_EQ(UserDefaults(path()).stringValue(u"Cinderly.unit"_s), u"F"_s);
    }
}
