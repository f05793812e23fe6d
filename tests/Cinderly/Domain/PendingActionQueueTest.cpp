/*
 * Runs the queue of pending actions on real files and compares both the actions read back and the
 * exact bytes on disk. The tests bring the file into some state, by appending or by writing raw
 * JSON, run an operation and check what stayed. An entry that cannot be read is skipped on reading
 * but kept on rewriting, whereas a file that is no queue is moved aside. A refused or failed
 * append leaves the queue as it was. The last two tests start the appender as separate processes,
 * so that program has to be built and its path given in PENDING_ACTION_APPENDER.
 */
#include "Cinderly/Domain/PendingActionQueue.h"
#include "Cinderly/Domain/SharedContainer.h"
#include "Cinderly/Domain/SharedContainerFixture.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qprocess.h>

#include <QtCore/qset.h>
#include <QtCore/qtemporaryfile.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

// The time is the same for each action made here, so two calls with the same arguments compare
// equal and can serve as the expected value after a round trip through the file.
PendingAction markAction(const char *id, std::optional<QString> foodItem = std::nullopt)
{
    return PendingAction{QUuid::fromString(QLatin1StringView(id)), Date(1'700'000'000'000ms),
                         PendingAction::Mark{u"smk_1"_s, MarkPreset::addedPellets, std::move(foodItem)}};
}

// Upper case without braces, which is how the queue writes ids, so these also match the file's
// text.
const char *const firstID = "6F9619FF-8B86-D011-B42D-00C04FC964FF";
const char *const secondID = "0D3B4C5E-1F2A-4B6C-8D9E-0A1B2C3D4E5F";

// The container is the folder "group" inside the fixture's folder, so queueFile() and the relative
// path used for reading and writing name the same file. A change to one of the paths needs the
// other changed too.
class PendingActionQueueTest : public SharedContainerTest
{
protected:
    QString queueFile() const { return containerFile(u"pending-actions.json"_s); }
    void writeQueue(const QByteArray &json)
    {
        // Some tests write the queue before any append has had a chance to make the container, or
        // just after removing it.
        QDir().mkpath(container());
        folder.write(u"group/pending-actions.json"_s, json);
    }
    QByteArray queueText() const { return folder.read(u"group/pending-actions.json"_s); }
};

TEST_F(PendingActionQueueTest, appendingToNoFileMakesAQueueOfOne)
{
    ASSERT_TRUE(appendPendingAction(markAction(firstID, u"food_1"_s)));
    // The comparison is by bytes: keys in alphabetical order, no spaces, the time as a whole
    // number of milliseconds. Other tests build their expected files on this form.
    EXPECT_EQ(queueText(),
              QByteArray(R"([{"createdAt":1700000000000,"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF",)"
                         R"("kind":{"mark":{"foodItemID":"food_1","preset":"added-pellets","smokerID":"smk_1"}}}])"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(queueFile()).constData(), &info), 0);
    // The mask leaves only the permission bits. The queue must be readable and writable by its
    // owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(readPendingActions(), QList<PendingAction>{markAction(firstID, u"food_1"_s)});
}

TEST_F(PendingActionQueueTest, duplicatesStayAndGoTogether)
{
    ASSERT_TRUE(appendPendingAction(markAction(firstID)));
    ASSERT_TRUE(appendPendingAction(markAction(secondID)));
    // The id is repeated on purpose: appending does not look for an earlier action with the same
    // id.
    ASSERT_TRUE(appendPendingAction(markAction(firstID)));
    EXPECT_EQ(readPendingActions().size(), 3);

    const QByteArray before = queueText();
    // A new random id matches nothing, which still counts as success.
    ASSERT_TRUE(removePendingAction(QUuid::createUuid()));
    EXPECT_EQ(queueText(), before) << "removing an id not queued rewrites the same queue";

    // Takes out both entries with this id, so three become one. Stopping at the first match would
    // leave the duplicate behind.
    ASSERT_TRUE(removePendingAction(QUuid::fromString(QLatin1StringView(firstID))));
    EXPECT_EQ(readPendingActions(), QList<PendingAction>{markAction(secondID)});
    ASSERT_TRUE(removePendingAction(QUuid::fromString(QLatin1StringView(secondID))));
    EXPECT_FALSE(QFile::exists(queueFile())) << "the last removal deletes the file";
    // With the file gone there is nothing to remove, and that is a success too.
    EXPECT_TRUE(removePendingAction(QUuid::fromString(QLatin1StringView(secondID))));
}

TEST_F(PendingActionQueueTest, entriesAreReadOneByOne)
{
    struct Row
    {
        const char *name;
        const char *entry;
        // The action it reads as; nothing when this build cannot read it and keeps it as it stands.
        std::optional<PendingAction> action;
    };
    // The expected time ends in 124 ms because the row's 1700000000123.6 is rounded to the nearest
    // millisecond; cutting off the fraction would give 123.
    const PendingAction step{QUuid::fromString(QLatin1StringView(secondID)), Date(1'700'000'000'124ms),
                             PendingAction::SetpointStep{u"smk_2"_s, -3}};
    // An entry reads only with a text id without braces, a time within reach of a date, and
    // exactly one known case that is filled in. A case of null counts as absent, so
    // "setpointStep":null beside a mark reads as the mark, while two filled cases are refused.
    // Unknown keys beside the case do not matter, nor does the order of keys, and 1.7e12 is the
    // same time as 1700000000000.
    const Row rows[] = {
        {"a mark without a food item", R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","createdAt":1700000000000,"kind":{"mark":{"smokerID":"smk_1","preset":"added-pellets"}}})",
         markAction(firstID)},
        {"a food item of null, a lower-case id, an unknown key beside the case",
         R"({"id":"6f9619ff-8b86-d011-b42d-00c04fc964ff","createdAt":1700000000000,"kind":{"mark":{"smokerID":"smk_1","preset":"added-pellets","foodItemID":null},"since":2}})",
         markAction(firstID)},
        {"a setpoint step, steps below zero, a fraction of a millisecond",
         R"({"id":"0D3B4C5E-1F2A-4B6C-8D9E-0A1B2C3D4E5F","createdAt":1700000000123.6,"kind":{"setpointStep":{"smokerID":"smk_2","steps":-3}}})", step},
        {"both case keys", R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","createdAt":1,"kind":{"mark":{"smokerID":"a","preset":"note"},"setpointStep":{"smokerID":"a","steps":1}}})", std::nullopt},
        {"no case key", R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","createdAt":1,"kind":{}})", std::nullopt},
        {"a kind of a newer build", R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","createdAt":1,"kind":{"light":{"smokerID":"a","on":true}}})", std::nullopt},
        {"a preset of a newer build", R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","createdAt":1,"kind":{"mark":{"smokerID":"a","preset":"mopped"}}})", std::nullopt},
        {"steps with a fraction", R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","createdAt":1,"kind":{"setpointStep":{"smokerID":"a","steps":1.5}}})", std::nullopt},
        {"an id with braces", R"({"id":"{6F9619FF-8B86-D011-B42D-00C04FC964FF}","createdAt":1,"kind":{"mark":{"smokerID":"a","preset":"note"}}})", std::nullopt},
        {"not an object", R"("mark")", std::nullopt},
        {"a case of null beside the other, keys in another order",
         R"({"kind":{"setpointStep":null,"mark":{"preset":"added-pellets","smokerID":"smk_1"}},"createdAt":1.7e12,"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF"})",
         markAction(firstID)},
        {"no time", R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","kind":{"mark":{"smokerID":"a","preset":"note"}}})", std::nullopt},
        {"a time of null", R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","createdAt":null,"kind":{"mark":{"smokerID":"a","preset":"note"}}})", std::nullopt},
        {"a time beyond a date", R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","createdAt":1e19,"kind":{"mark":{"smokerID":"a","preset":"note"}}})", std::nullopt},
        // Any 64-bit count once passed, and the replay's arithmetic on it overflowed.
        {"a time near the least 64-bit count", R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","createdAt":-9223372036854775808,"kind":{"mark":{"smokerID":"a","preset":"note"}}})", std::nullopt},
        {"a time past the reach of a date", R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","createdAt":8640000000000001,"kind":{"mark":{"smokerID":"a","preset":"note"}}})", std::nullopt},
        {"a mark without its smoker", R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","createdAt":1,"kind":{"mark":{"preset":"note"}}})", std::nullopt},
        {"an id that is no text", R"({"id":7,"createdAt":1,"kind":{"mark":{"smokerID":"a","preset":"note"}}})", std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Replaces the whole file with an array of one entry, so no row sees what another left.
        writeQueue(QByteArray("[") + row.entry + "]");
        const QList<PendingAction> read = readPendingActions();
        // An unreadable entry yields an empty list. Reading reports no error for it, so this alone
        // does not tell it from an empty queue.
        EXPECT_EQ(read, row.action ? QList<PendingAction>{*row.action} : QList<PendingAction>{});
    }
}

TEST_F(PendingActionQueueTest, anEntryThisBuildCannotReadIsKeptAsItStands)
{
    // The second entry is well formed, but its kind "light" is not one this code knows.
    writeQueue(R"([{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","createdAt":1700000000000,"kind":{"mark":{"smokerID":"smk_1","preset":"added-pellets"}}},)"
               R"({"createdAt":5,"id":"0D3B4C5E-1F2A-4B6C-8D9E-0A1B2C3D4E5F","kind":{"light":{"on":true,"smokerID":"a"}}}])");
    const PendingAction third{QUuid::fromString(u"11111111-2222-3333-4444-555555555555"_s), Date(7ms),
                              PendingAction::SetpointStep{u"b"_s, 2}};
    ASSERT_TRUE(appendPendingAction(third));
    // The unreadable entry keeps its place between the others, so the order of the queue survives.
    // The first entry was written with its id ahead of its time and comes back with sorted keys.
    EXPECT_EQ(queueText(),
              QByteArray(R"([{"createdAt":1700000000000,"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","kind":{"mark":{"preset":"added-pellets","smokerID":"smk_1"}}},)"
                         R"({"createdAt":5,"id":"0D3B4C5E-1F2A-4B6C-8D9E-0A1B2C3D4E5F","kind":{"light":{"on":true,"smokerID":"a"}}},)"
                         R"({"createdAt":7,"id":"11111111-2222-3333-4444-555555555555","kind":{"setpointStep":{"smokerID":"b","steps":2}}}])"));
    EXPECT_EQ(readPendingActions(), (QList<PendingAction>{markAction(firstID), third}));

    // Its id still names it for removal.
    ASSERT_TRUE(removePendingAction(QUuid::fromString(QLatin1StringView(secondID))));
    EXPECT_FALSE(queueText().contains("light"));
}

TEST_F(PendingActionQueueTest, anEntryTheParserRefusesFailsOnlyItselfAndStaysByteForByte)
{
    // Already in the form the queue writes, so it can be expected unchanged after the rewrite
    // below.
    const QByteArray readable =
        R"({"createdAt":1700000000000,"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","kind":{"mark":{"preset":"added-pellets","smokerID":"smk_1"}}})";
    const QByteArray unreadable[] = {
        R"({"createdAt":1e400,"id":"0D3B4C5E-1F2A-4B6C-8D9E-0A1B2C3D4E5F","kind":{"mark":{"preset":"note","smokerID":"a"}}})",
        R"({"createdAt":1,"id":"0D3B4C5E-1F2A-4B6C-8D9E-0A1B2C3D4E5F","kind":{"mark":{"preset":"note","smokerID":"\ud800"}}})",
        R"({"createdAt":1,"id":"0D3B4C5E-1F2A-4B6C-8D9E-0A1B2C3D4E5F","kind":{"light":{"level":9007199254740993,"smokerID":"a"}}})",
        R"({ "createdAt" : 1, "id":"0D3B4C5E-1F2A-4B6C-8D9E-0A1B2C3D4E5F","kind":{"setpointStep":{"smokerID":"a","steps":1e-400}}})",
    };
    // Puts line breaks and indentation between the entries, to tell the layout around an entry
    // from the bytes within it.
    QByteArray file = "[" + readable;
    for (const QByteArray &entry : unreadable)
        file += ",\n  " + entry;
    writeQueue(file + "]");
    EXPECT_EQ(readPendingActions(), QList<PendingAction>{markAction(firstID)});

    const PendingAction appended{QUuid::fromString(u"11111111-2222-3333-4444-555555555555"_s), Date(7ms),
                                 PendingAction::SetpointStep{u"b"_s, 2}};
    ASSERT_TRUE(appendPendingAction(appended));
    // Between entries only a comma remains, while the inside of each unreadable one, spaces
    // included, is the same as before.
    QByteArray expected = "[" + readable;
    for (const QByteArray &entry : unreadable)
        expected += "," + entry;
    expected += R"(,{"createdAt":7,"id":"11111111-2222-3333-4444-555555555555","kind":{"setpointStep":{"smokerID":"b","steps":2}}}])";
    EXPECT_EQ(queueText(), expected);
    EXPECT_TRUE(QDir(container()).entryList({u"pending-actions.unreadable-*.json"_s}, QDir::Files).isEmpty())
        << "a queue with entries this build cannot read is no file to move aside";
}

TEST_F(PendingActionQueueTest, aFileThatIsNoQueueIsMovedAsideNotOverwritten)
{
    // Plain text, an object where an array belongs, and an array cut off inside its first entry.
    // None of them can be split into entries, so unlike a single bad entry there is nothing to
    // carry over into a new queue.
    for (const QByteArray &foreign : {QByteArray("not json at all"), QByteArray(R"({"queue":[]})"), QByteArray("[{\"id\":")}) {
        SCOPED_TRACE(foreign.toStdString());
        // Starts each round with an empty container, or files set aside in earlier rounds would
        // spoil the count of one.
        QDir(container()).removeRecursively();
        writeQueue(foreign);
        ASSERT_TRUE(appendPendingAction(markAction(firstID)));
        EXPECT_EQ(readPendingActions(), QList<PendingAction>{markAction(firstID)});
        const QStringList aside = QDir(container()).entryList({u"pending-actions.unreadable-*.json"_s}, QDir::Files);
        // Has to stop the test on a wrong count, since front() on an empty list is undefined.
        ASSERT_EQ(aside.size(), 1);
        EXPECT_EQ(folder.read(u"group/"_s + aside.front()), foreign);
    }
    // The file set aside in the last round is still there, so this also shows that the deletion
    // takes such files along with the queue.
    ASSERT_TRUE(deletePendingActions());
    // The lock file stays: a program waiting on it must find the same file.
    EXPECT_EQ(QDir(container()).entryList({u"pending-actions*"_s}, QDir::Files), QStringList{u"pending-actions.json.lock"_s});
}

// A full queue turns away only the newest note: what it holds stays, and once the application has
// sent some, notes are queued again.
TEST_F(PendingActionQueueTest, anAppendThatWouldPassTheLimitIsRefusedAndChangesNothing)
{
    // Fills the queue so far that one more mark no longer fits under the limit.
    const QByteArray full = queuedNotes(largestPendingActionsBytes);
    writeQueue(full);
    // A full queue has an outcome of its own, distinct from a failed write, so a caller can tell
    // the two apart.
    EXPECT_EQ(appendPendingAction(markAction(firstID)).outcome, PendingActionAppend::Outcome::full);
    EXPECT_EQ(queueText(), full);

    // This note is a little longer than each of those.
    ASSERT_TRUE(removePendingAction(QUuid::fromString(u"00000000-0000-4000-8000-000000000000"_s)));
    ASSERT_TRUE(removePendingAction(QUuid::fromString(u"00000000-0000-4000-8000-000000000001"_s)));
    ASSERT_TRUE(appendPendingAction(markAction(firstID)));
    const QList<PendingAction> queued = readPendingActions();
    ASSERT_FALSE(queued.isEmpty()) << "a queue at the limit still reads";
    // The new action belongs at the end, behind the notes that were already waiting.
    EXPECT_EQ(queued.back(), markAction(firstID));
    EXPECT_LE(queueText().size(), largestPendingActionsBytes);
}

TEST_F(PendingActionQueueTest, aFailedWriteIsReportedAndKeepsTheQueue)
{
    // Permission bits do not stop root, so the write below would succeed and the test would fail
    // for no good reason.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    ASSERT_TRUE(appendPendingAction(markAction(firstID)));
    // Takes away the right to create or rename files in the folder, while the queue file itself
    // stays readable.
    ASSERT_EQ(::chmod(QFile::encodeName(container()).constData(), 0500), 0);
    // An EXPECT and not an ASSERT, so that the folder gets its write permission back on the next
    // line even if this fails. Otherwise the folder could not be emptied afterwards.
    EXPECT_EQ(appendPendingAction(markAction(secondID)).outcome, PendingActionAppend::Outcome::failed);
    ::chmod(QFile::encodeName(container()).constData(), 0700);
    EXPECT_EQ(readPendingActions(), QList<PendingAction>{markAction(firstID)});
}

// A writer killed between writing its new copy of the queue and renaming it into place leaves the
// copy, named as the save file names its temporary files: the next operation on the queue, the
// deletion at sign-out too, removes it, and nothing else beside the queue.
TEST_F(PendingActionQueueTest, theCopyAKilledWriterLeftGoesWithTheNextOperation)
{
    // An ASSERT inside a lambda returns from that lambda only, so after a failed operation the
    // loop still goes on to its checks and the remaining rows.
    const std::vector<std::pair<const char *, std::function<void()>>> operations{
        {"a read", [] { readPendingActions(); }},
        {"an append", [] { ASSERT_TRUE(appendPendingAction(markAction(secondID))); }},
        {"a removal", [] { ASSERT_TRUE(removePendingAction(QUuid::fromString(QLatin1StringView(secondID)))); }},
        {"the deletion", [] { ASSERT_TRUE(deletePendingActions()); }},
    };
    for (const auto &[name, operation] : operations) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(appendPendingAction(markAction(firstID)));
        // The template has no XXXXXX, so Qt adds a dot and six characters of its own choice to the
        // queue's name. Auto-removal is off so that nothing but the operation under test deletes
        // the file.
        QTemporaryFile left(queueFile());
        left.setAutoRemove(false);
        ASSERT_TRUE(left.open());
        left.write(queueText());
        // Named only when asked, as the save file's is only when it commits.
        const QString leftPath = left.fileName();
        left.close();
        // Near misses for the clean-up: a suffix that is not six characters long, a six-character
        // suffix on another file's name, and the lock. A pattern that is too wide would delete one
        // of them.
        const QStringList staying{folder.write(u"group/pending-actions.json.old"_s, "[]"),
                                  folder.write(u"group/snapshot.json.Ab12Cd"_s, "{}"), queueFile() + u".lock"_s};

        operation();
        EXPECT_FALSE(QFile::exists(leftPath)) << leftPath.toStdString();
        for (const QString &path : staying)
            EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    }
}

// A writer killed at any moment, before it wrote anything into the lock file or while it held the
// lock, leaves nothing that holds up the next append.
TEST_F(PendingActionQueueTest, aKilledWriterDoesNotHoldTheQueue)
{
    QDir().mkpath(container());
    folder.write(u"group/pending-actions.json.lock"_s, QByteArray());
    ASSERT_TRUE(appendPendingAction(markAction(firstID)));

    QProcess holder;
    // The program prints "locked" only once it holds the lock. Waiting for that word makes sure
    // the kill hits a holder and not a process that is still starting.
    holder.start(QStringLiteral(PENDING_ACTION_APPENDER), {u"hold"_s});
    ASSERT_TRUE(holder.waitForReadyRead(30'000)) << holder.readAllStandardError().toStdString();
    ASSERT_EQ(holder.readAllStandardOutput().trimmed(), QByteArray("locked"));
    // On Unix this sends SIGKILL, so no destructor runs in the holder and the lock is not released
    // by its own code.
    holder.kill();
    // The append must come after the process is really gone, or it would compete with a holder
    // that is still alive.
    ASSERT_TRUE(holder.waitForFinished(30'000));

    ASSERT_TRUE(appendPendingAction(markAction(secondID)));
    EXPECT_EQ(readPendingActions(), (QList<PendingAction>{markAction(firstID), markAction(secondID)}));
    EXPECT_TRUE(QFile::exists(queueFile() + u".lock"_s)) << "the lock file keeps its name for the other programs";
}

// Also when both find a lock that is no regular file at once: only one of them may set it aside, or
// the other would move away the fresh lock the first holds.
TEST_F(PendingActionQueueTest, twoProcessesAppendingAtOnceLoseNothing)
{
    for (const bool damagedLock : {false, true}) {
        SCOPED_TRACE(damagedLock ? "a folder as the lock" : "an ordinary lock");
        QDir(container()).removeRecursively();
        sharedContainerURL();
        if (damagedLock) {
            // A folder under the lock's name cannot be opened as a lock file, so both processes
            // have to deal with it as they start.
            ASSERT_TRUE(QDir().mkpath(queueFile() + u".lock"_s));
        }
        constexpr int perProcess = 40;
        QProcess first;
        QProcess second;
        // Both are started before either is waited for, so that their appends can overlap. The
        // second argument becomes the smoker id of each mark and shows below which process wrote
        // it.
        first.start(QStringLiteral(PENDING_ACTION_APPENDER), {QString::number(perProcess), u"first"_s});
        second.start(QStringLiteral(PENDING_ACTION_APPENDER), {QString::number(perProcess), u"second"_s});
        ASSERT_TRUE(first.waitForFinished(60'000));
        ASSERT_TRUE(second.waitForFinished(60'000));
        // The appender exits with 1 as soon as one append fails, so 0 means that all 40 were
        // reported as stored.
        EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
        EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();

        const QList<PendingAction> actions = readPendingActions();
        EXPECT_EQ(actions.size(), 2 * perProcess);
        QSet<QUuid> ids;
        int fromFirst = 0;
        for (const PendingAction &action : actions) {
            ids.insert(action.id);
            // The appender queues nothing but marks. std::get would throw on any other kind.
            fromFirst += std::get<PendingAction::Mark>(action.kind).smokerID == u"first" ? 1 : 0;
        }
        // 80 entries with 80 different ids, 40 of them from the first process, leave 40 for the
        // second: nothing was lost and nothing written twice.
        EXPECT_EQ(ids.size(), 2 * perProcess);
        EXPECT_EQ(fromFirst, perProcess);
        // Exactly one item set aside means that only one process moved the folder; a second would
        // be the fresh lock of the other. The filter takes all entries because the item is a
        // folder, which QDir::Files would not list.
        EXPECT_EQ(QDir(container()).entryList({u"pending-actions.json.unreadable-*.lock"_s}, QDir::AllEntries | QDir::NoDotAndDotDot).size(),
                  damagedLock ? 1 : 0);
    }
}

} // namespace

} // namespace cinderly
