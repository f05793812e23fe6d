/*
 * Runs a MarkOutbox against the fixture's test service and a real queue file, to pin down when a
 * mark is stored, sent, kept or dropped. A mark enters through enqueue, which saves it and tries
 * to post it; what stays queued is posted later, in order, by flush. The tests compare three views
 * of the same mark: the outcome or report the outbox returns, the queue in memory and on disk, and
 * what the service received. The fixture's network switch and the one-time answers set with
 * failNext choose the path taken. An outbox loads its queue when it is made, so files must be in
 * place before makeOutbox is called.
 */
#include "OutboxFixture.h"
#include "Support/RowName.h"
#include "Support/UnreadableQueue.h"

#include "CinderlyAPI/Outbox/FileMarkOutboxStore.h"
#include "CinderlyAPI/Outbox/InMemoryMarkOutboxStore.h"
#include "CinderlyAPI/Outbox/MarkOutbox.h"

#include "DevServices/Cinderly/CooksArea.h"
#include "DevServices/Cinderly/SmokersArea.h"

#include "Platform/Tasks/TaskHandle.h"

#include "TesselCore/DomainError.h"

#include "TestSupport/FileSizeLimit.h"
#include "TestSupport/RunTask.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using cinderly::api::FileMarkOutboxStore;
using cinderly::api::MarkOutbox;
using cinderly::api::MarkOutboxStore;
using cinderly::api::PendingMark;
using cinderly::models::CreateMarkRequest;
using cinderly::models::MarkKind;
using cinderly::models::Timestamp;
using testsupport::runTask;

namespace {

// Kind and time are fixed, so marks made here for the same cook with the same text differ in their
// key and queue time, not in the request.
CreateMarkRequest wrappedMark(const QString &text = u"Wrapped in butcher paper"_s)
{
    return CreateMarkRequest::madeOnDevice(MarkKind(u"wrapped"_s), text, std::nullopt, Timestamp{1'700'000'000'000});
}

// Turns the outcome into a word, so that a failed check prints "queued" and not a number. The
// names stand in the order of the variant's alternatives: index 2 gives "queued". If an
// alternative is added or moved, this list has to change with it.
const char *markOutcomeName(const MarkOutbox::Outcome &outcome)
{
    static const char *const names[] = {"storageFailed", "sent", "queued", "cookDeleted", "rejected", "unsendable"};
    return names[outcome.index()];
}

// Works for every alternative because each has a `mark` member. The spelled-out return type keeps
// the lambda from returning a copy. The reference points into the outcome, so it must not outlive
// it; queueOffline copies the mark at once.
const PendingMark &outcomeMark(const MarkOutbox::Outcome &outcome)
{
    return std::visit([](const auto &each) -> const PendingMark & { return each.mark; }, outcome);
}

// A store whose saves fail while `failing` is set, as a full disk does.
class FailingMarkStore final : public MarkOutboxStore
{
public:
    std::vector<PendingMark> load() override { return m_marks; }
    void save(const std::vector<PendingMark> &marks) override
    {
        // Throws before m_marks is touched, so a failed save leaves the marks of the last good
        // one, and load still returns those.
        if (failing)
            throw tessel::DomainError(tessel::ErrorDomain::posix(), ENOSPC);
        m_marks = marks;
    }

    // Public so that a test which keeps its own shared pointer to the store can make the disk fail
    // and recover while the outbox is using it.
    bool failing = false;

private:
    std::vector<PendingMark> m_marks;
};

class MarkOutboxTest : public apitest::OutboxTest
{
protected:
    // Starts two cooks under one account. Their ids give the posts different paths, so a test can
    // make the service fail one cook's marks and accept the other's.
    MarkOutboxTest()
    {
        auto &smokers = service.area<devservices::SmokersArea>();
        auto &cooks = service.area<devservices::CooksArea>();
        cookID = cooks.startCook(accountID, smokers.addSmoker(accountID, u"Kettle"_s).id)->cook.id;
        otherCookID = cooks.startCook(accountID, smokers.addSmoker(accountID, u"Offset"_s).id)->cook.id;
    }

    QString queuePath() const { return container.filePath(u"MarkOutbox/queue.json"_s); }
    // Each call makes a new store over the same path. Loading through it shows what is in the
    // file, apart from what the outbox under test holds in memory.
    std::shared_ptr<FileMarkOutboxStore> fileStore() const { return std::make_shared<FileMarkOutboxStore>(queuePath()); }
    std::unique_ptr<MarkOutbox> makeOutbox(std::shared_ptr<MarkOutboxStore> store)
    {
        return std::make_unique<MarkOutbox>(outboxClient(), std::move(store));
    }
    std::unique_ptr<MarkOutbox> makeOutbox() { return makeOutbox(fileStore()); }

    // Counts requests, while marksOnService shows the marks that came of them. Tests check both,
    // since one mark on the service does not by itself prove that it was posted once.
    std::size_t markPosts(const QString &cook) const
    {
        return service.received("POST", u"api/v1/cooks/"_s + cook + u"/marks"_s).size();
    }
    // The cook must be one the account has, as the two from the constructor are. The list belongs
    // to the service, so tests call this again after further requests and do not hold on to it.
    const std::vector<cinderly::models::Mark> &marksOnService(const QString &cook)
    {
        return service.area<devservices::CooksArea>().find(accountID, cook)->marks;
    }
    // Queues marks while the network is down, as they would be on the road.
    std::vector<PendingMark> queueOffline(MarkOutbox &outbox, const QStringList &cooks)
    {
        goOffline();
        std::vector<PendingMark> queued;
        for (const QString &cook : cooks) {
            const MarkOutbox::Outcome outcome = runTask(outbox.enqueue(cook, wrappedMark()));
            // EXPECT and not ASSERT: gtest's fatal checks return without a value and do not
            // compile in a function that returns one. Carrying on also means the network is
            // switched back on below.
            EXPECT_STREQ(markOutcomeName(outcome), "queued");
            // The result keeps the order of `cooks`, so queued[1] is the mark of the second cook
            // even when the same cook is listed twice.
            queued.push_back(outcomeMark(outcome));
        }
        goOnline();
        return queued;
    }

    QString cookID;
    QString otherCookID;
};

TEST_F(MarkOutboxTest, aMarkMadeOnlineIsSentWithItsKeyAndLeavesAnEmptyQueueFile)
{
    auto outbox = makeOutbox();
    // Making an outbox with nothing queued writes nothing; the folder appears with the first save.
    EXPECT_FALSE(QFileInfo::exists(container.filePath(u"MarkOutbox"_s)));

    const MarkOutbox::Outcome outcome = runTask(outbox->enqueue(cookID, wrappedMark()));

    ASSERT_STREQ(markOutcomeName(outcome), "sent");
    const auto &sent = std::get<cinderly::api::markoutcome::Sent>(outcome);
    EXPECT_EQ(sent.created.text, u"Wrapped in butcher paper"_s);
    EXPECT_EQ(lastHeader("Idempotency-Key"), sent.mark.key.rawValue().toLatin1());
    ASSERT_EQ(marksOnService(cookID).size(), 1u);
    EXPECT_TRUE(outbox->pending().empty());
    // The mark was saved before it was sent, and its removal was saved too. An empty queue is a
    // file holding an empty list, not a file that is gone.
    EXPECT_EQ(container.read(u"MarkOutbox/queue.json"_s), QByteArray("[]"));
    // 0x0077 covers Qt's permission bits for group and others. The bits for the owner and the
    // current user lie outside the mask, so they may be set.
    EXPECT_EQ(QFileInfo(container.filePath(u"MarkOutbox"_s)).permissions() & 0x0077, 0) << "folder private";
    EXPECT_EQ(QFile::permissions(queuePath()) & 0x0077, 0) << "file private";
}

TEST_F(MarkOutboxTest, aMarkMadeOfflineSurvivesARestartAndIsSentLaterWithTheSameKey)
{
    PendingMark queued;
    {
        // This outbox is destroyed at the end of the block, so the next one can know of the mark
        // from the file alone.
        auto outbox = makeOutbox();
        queued = queueOffline(*outbox, {cookID}).front();
        EXPECT_EQ(fileStore()->load(), std::vector<PendingMark>{queued});
    }
    auto restarted = makeOutbox();
    ASSERT_EQ(restarted->pending(), std::vector<PendingMark>{queued});

    const MarkOutbox::FlushReport report = runTask(restarted->flush());

    EXPECT_FALSE(report.storageFailed);
    ASSERT_EQ(report.sent.size(), 1u);
    EXPECT_EQ(report.sent.front().first, queued);
    EXPECT_EQ(report.remaining, 0);
    EXPECT_EQ(lastHeader("Idempotency-Key"), queued.key.rawValue().toLatin1());
    EXPECT_EQ(marksOnService(cookID).size(), 1u);
    EXPECT_TRUE(fileStore()->load().empty());
}

// A mark queued again under the key it has (its quick note replayed after a restart, or while a
// flush sends it) is the mark that waits: sent once, as it was first queued, and stored once.
TEST_F(MarkOutboxTest, aMarkQueuedAgainUnderItsKeyIsTheOneWaitingAndReachesTheServiceOnce)
{
    // The caller picks the key here, so that the same one can be passed to two outboxes.
    const cinderly::api::IdempotencyKey key = cinderly::api::IdempotencyKey::makeRandom();
    {
        auto outbox = makeOutbox();
        goOffline();
        EXPECT_STREQ(markOutcomeName(runTask(outbox->enqueue(cookID, wrappedMark(), key))), "queued");
        goOnline();
    }
    auto restarted = makeOutbox();
    // The second text is ignored because the key is already in the queue. The network is back, so
    // the waiting mark is sent by this call, with the text it was first queued with.
    EXPECT_STREQ(markOutcomeName(runTask(restarted->enqueue(cookID, wrappedMark(u"Wrapped again"_s), key))), "sent");
    ASSERT_EQ(marksOnService(cookID).size(), 1u);
    EXPECT_EQ(marksOnService(cookID).front().text, u"Wrapped in butcher paper"_s);
    EXPECT_TRUE(restarted->pending().empty());

    const cinderly::api::IdempotencyKey sentNow = cinderly::api::IdempotencyKey::makeRandom();
    // With a delay and no status the service still accepts the mark, but holds its answer back.
    // That leaves time to queue the same key again while the first send is under way.
    service.failNext("POST", u"api/v1/cooks/{}/marks"_s, {.delay = std::chrono::milliseconds(200)});
    testsupport::TaskOwner owner;
    const auto sending = platform::launch(&owner, restarted->enqueue(otherCookID, wrappedMark(), sentNow));
    // Waiting runs the event loop, which the launched task needs to get on. Once the post has
    // arrived, the next enqueue is sure to meet a send already begun.
    ASSERT_TRUE(QTest::qWaitFor([&] { return markPosts(otherCookID) == 1; }));
    // This call neither posts again nor waits for the answer: it reports the mark as queued, and
    // pending() still holds one entry, not two.
    EXPECT_STREQ(markOutcomeName(runTask(restarted->enqueue(otherCookID, wrappedMark(), sentNow))), "queued");
    EXPECT_EQ(restarted->pending().size(), 1u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sending.isFinished(); }));
    EXPECT_STREQ(markOutcomeName(sending.result()), "sent");
    EXPECT_EQ(markPosts(otherCookID), 1u);
    EXPECT_EQ(marksOnService(otherCookID).size(), 1u);
    EXPECT_TRUE(restarted->pending().empty());
}

TEST_F(MarkOutboxTest, theQueueFileHasTheFormOtherBuildsRead)
{
    // The key is long enough to be accepted; a seven-character one is refused in the damaged
    // queues below. The slash in the text is there to show that it is written plainly, without a
    // backslash.
    PendingMark mark{*cinderly::api::IdempotencyKey::fromRawValue(u"key-mark-0001"_s), u"cook-1"_s,
                     CreateMarkRequest::madeOnDevice(MarkKind(u"note"_s), u"rub/spritz"_s, std::nullopt, Timestamp{5}),
                     Timestamp{1000}};
    fileStore()->save({mark});
    // Compared byte for byte: field names are in alphabetical order, there is no white space, and
    // the absent optional value gets no field. The one Timestamp{5} given to madeOnDevice appears
    // twice, as `at` and as `clientCreatedAt`. A change to any of this changes what is stored on
    // disk.
    EXPECT_EQ(container.read(u"MarkOutbox/queue.json"_s),
              QByteArray(R"([{"cookID":"cook-1","key":"key-mark-0001","queuedAt":1000,)"
                         R"("request":{"at":5,"clientCreatedAt":5,"kind":"note","text":"rub/spritz"}}])"));
    EXPECT_EQ(fileStore()->load(), std::vector<PendingMark>{mark});
}

TEST_F(MarkOutboxTest, aSaveDoesNotWriteThroughALinkInTheQueuesPlace)
{
    const QString target = container.write(u"elsewhere.json"_s, "[]");
    // No save has made the folder yet, and the link cannot be created without it.
    QDir().mkpath(container.filePath(u"MarkOutbox"_s));
    ASSERT_TRUE(QFile::link(target, queuePath()));

    EXPECT_THROW(fileStore()->save({}), tessel::DomainError);
    EXPECT_EQ(container.read(u"elsewhere.json"_s), QByteArray("[]"));
    // The save must not replace the link either: it throws and leaves both the link and its target
    // as they were.
    EXPECT_TRUE(QFileInfo(queuePath()).isSymLink());
}

// One row of the table below: a name for the test and the exact bytes of the file. It is a
// different type from apitest::UnreadableQueue, which therefore has to be written with its
// namespace.
struct UnreadableQueue
{
    const char *name;
    QByteArray contents;
};

class DamagedMarkQueueTest : public MarkOutboxTest, public ::testing::WithParamInterface<UnreadableQueue>
{
};

// A queue file that was read whole and does not decode can never read better: it is kept aside for
// support and marks are queued afresh beside it.
TEST_P(DamagedMarkQueueTest, isSetAsideAndAFreshQueueTakesMarks)
{
    container.write(u"MarkOutbox/queue.json"_s, GetParam().contents);
    auto outbox = makeOutbox();

    // Damage is not the same as being unreadable: the outbox stays usable and reports neither a
    // storage issue nor an event. The path of the file set aside is the one sign of it.
    EXPECT_FALSE(outbox->isUnreadable());
    EXPECT_FALSE(outbox->storageIssue());
    EXPECT_TRUE(outbox->pending().empty());
    EXPECT_TRUE(events.names().isEmpty());
    const std::optional<QString> aside = outbox->takeSetAsideQueue();
    ASSERT_TRUE(aside);
    EXPECT_EQ(QFileInfo(*aside).dir(), QFileInfo(queuePath()).dir());
    EXPECT_TRUE(QFileInfo(*aside).fileName().startsWith(u"queue.unreadable-"_s)) << aside->toStdString();
    EXPECT_EQ(container.read(u"MarkOutbox/"_s + QFileInfo(*aside).fileName()), GetParam().contents);
    // Taking the path also clears it, so a second call has nothing to return.
    EXPECT_FALSE(outbox->takeSetAsideQueue()) << "told once";

    goOffline();
    EXPECT_STREQ(markOutcomeName(runTask(outbox->enqueue(cookID, wrappedMark()))), "queued");
    goOnline();
    EXPECT_EQ(runTask(outbox->flush()).sent.size(), 1u);
    EXPECT_EQ(markPosts(cookID), 1u);
    // Checked again at the end because the fresh queue has been saved several times by now, and
    // none of those saves may touch the file set aside.
    EXPECT_EQ(container.read(u"MarkOutbox/"_s + QFileInfo(*aside).fileName()), GetParam().contents);
}

// Each row fails to decode for its own reason: broken JSON, a list cut off after one whole mark, a
// missing field, and a key that is too short. In the second row the first mark is complete, yet
// the whole file is set aside and that mark is not rescued.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedMarkQueueTest,
    ::testing::Values(
        UnreadableQueue{"notJSON", "[{\"key\":"},
        UnreadableQueue{"cutInsideItsLastMark",
                        R"([{"cookID":"c","key":"key-mark-0001","queuedAt":1,"request":{"kind":"note"}},{"cookID":"c","key":"key-ma)"},
        UnreadableQueue{"markWithoutQueuedAt",
                        R"([{"cookID":"c","key":"key-mark-0001","request":{"kind":"note"}}])"},
        UnreadableQueue{"keyOfSevenCharacters",
                        R"([{"cookID":"c","key":"key-mar","queuedAt":1,"request":{"kind":"note"}}])"}),
    [](const auto &info) { return apitest::rowName(info.param.name); });

// The queues set aside hold the text of the user's marks too: emptying the queue removes them,
// the one this load set aside and one an earlier run left.
TEST_F(MarkOutboxTest, discardingAllRemovesTheQueuesSetAside)
{
    container.write(u"MarkOutbox/queue.unreadable-1700000000000.json"_s, R"([{"cookID":"c","key":"key-ma)");
    container.write(u"MarkOutbox/queue.json"_s, "[{\"key\":");
    auto outbox = makeOutbox();
    // One is the file written above, the other was set aside while the outbox was being made. No
    // call on the outbox is needed for that.
    EXPECT_EQ(QDir(container.filePath(u"MarkOutbox"_s)).entryList({u"queue.unreadable-*"_s}).size(), 2);

    EXPECT_TRUE(outbox->discardAll());
    EXPECT_EQ(container.read(u"MarkOutbox/queue.json"_s), QByteArray("[]"));
    EXPECT_TRUE(QDir(container.filePath(u"MarkOutbox"_s)).entryList({u"queue.unreadable-*"_s}).isEmpty());
    // The remembered path is forgotten along with the file, so no caller is handed the path of a
    // deleted file.
    EXPECT_FALSE(outbox->takeSetAsideQueue()) << "the queue set aside is gone";
}

// One that could not be read may read next time: it stays, and nothing is written over it.
TEST_F(MarkOutboxTest, aQueueThatCannotBeReadIsLeftAloneForTheRun)
{
    const QByteArray queued = "[]";
    // The queue cannot be read until restore() is called, so the file checks have to come after
    // that call.
    apitest::UnreadableQueue unreadable(container.filePath(u"MarkOutbox"_s), queued);
    auto outbox = makeOutbox();

    EXPECT_TRUE(outbox->isUnreadable());
    ASSERT_TRUE(outbox->storageIssue());
    EXPECT_EQ(outbox->storageIssue()->operation, u"load"_s);
    EXPECT_EQ(events.names(), QStringList{u"mark_queue_load_failed"_s});
    EXPECT_FALSE(outbox->takeSetAsideQueue());
    // Without a readable queue the outbox refuses the mark instead of posting it unsaved; the last
    // check confirms that no request was made.
    EXPECT_STREQ(markOutcomeName(runTask(outbox->enqueue(cookID, wrappedMark()))), "storageFailed");
    EXPECT_TRUE(runTask(outbox->flush()).storageFailed);
    unreadable.restore();
    EXPECT_EQ(container.read(u"MarkOutbox/queue.json"_s), queued);
    // QDir::System also lists entries such as broken links and sockets, which QDir::Files alone
    // leaves out.
    EXPECT_EQ(QDir(container.filePath(u"MarkOutbox"_s)).entryList(QDir::Files | QDir::System), QStringList{u"queue.json"_s});
    EXPECT_EQ(markPosts(cookID), 0u);
}

// `status` and `code` are what the service answers; `outcome` is the expected word from
// markOutcomeName and has to be spelled exactly as it is there.
struct AnswerRow
{
    const char *name;
    int status;
    const char *code;
    const char *outcome;
};

class MarkAnswerTest : public MarkOutboxTest, public ::testing::WithParamInterface<AnswerRow>
{
};

TEST_P(MarkAnswerTest, decidesWhetherTheMarkStaysQueued)
{
    const AnswerRow &row = GetParam();
    auto outbox = makeOutbox();
    service.failNext("POST", u"api/v1/cooks/{}/marks"_s, {.status = row.status, .code = QString::fromLatin1(row.code)});

    const MarkOutbox::Outcome outcome = runTask(outbox->enqueue(cookID, wrappedMark()));

    EXPECT_STREQ(markOutcomeName(outcome), row.outcome);
    // "queued" is the one outcome that keeps the mark. For the others it must be gone from memory
    // and from the file, or the next outbox would send it again.
    const bool kept = std::string_view(row.outcome) == "queued";
    EXPECT_EQ(outbox->pending().size(), kept ? 1u : 0u);
    EXPECT_EQ(fileStore()->load().size(), kept ? 1u : 0u);
    // A refusal has to carry the service's own status and code. Rows with another outcome skip
    // this block.
    if (const auto *rejected = std::get_if<cinderly::api::markoutcome::Rejected>(&outcome)) {
        EXPECT_EQ(rejected->error.status, row.status);
        EXPECT_EQ(rejected->error.code.rawValue, QString::fromLatin1(row.code));
    }
}

// The status alone does not decide. A 409 with "conflict" rejects the mark, while a 409 with
// "idempotency_in_flight" keeps it. A 404 means the cook is deleted, but a 410 is a plain
// rejection. 415 and 429 keep the mark although they are 4xx answers, as the 5xx rows do.
INSTANTIATE_TEST_SUITE_P(
    Statuses, MarkAnswerTest,
    ::testing::Values(AnswerRow{"badRequest400", 400, "validation_failed", "rejected"},
                      AnswerRow{"paymentRequired402", 402, "plan_required", "rejected"},
                      AnswerRow{"forbidden403", 403, "forbidden", "rejected"},
                      AnswerRow{"cookGone404", 404, "not_found", "cookDeleted"},
                      AnswerRow{"conflict409", 409, "conflict", "rejected"},
                      AnswerRow{"inFlight409", 409, "idempotency_in_flight", "queued"},
                      AnswerRow{"gone410", 410, "gone", "rejected"},
                      AnswerRow{"tooLarge413", 413, "too_large", "rejected"},
                      AnswerRow{"unsupportedMedia415", 415, "unsupported", "queued"},
                      AnswerRow{"unprocessable422", 422, "validation_failed", "rejected"},
                      AnswerRow{"rateLimited429", 429, "rate_limited", "queued"},
                      AnswerRow{"internal500", 500, "internal", "queued"},
                      AnswerRow{"unavailable503", 503, "unavailable", "queued"}),
    [](const auto &info) { return apitest::rowName(info.param.name); });

// Whatever keeps a mark, the marks behind it keep their order and wait for the next flush.
TEST_F(MarkOutboxTest, aFlushStopsAtTheFirstMarkItKeeps)
{
    struct Row
    {
        const char *name;
        int status;
        QString code;
    };
    const Row rows[] = {
        {"an outage", 503, u"unavailable"_s},
        {"a send of the same key still in flight", 409, u"idempotency_in_flight"_s},
        {"a body the service cannot take", 415, u"unsupported"_s},
        {"a fault of the service", 500, u"internal"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The round before left two marks in the file. Without this the new outbox would load them
        // and the counts below would be wrong.
        QFile::remove(queuePath());
        auto outbox = makeOutbox();
        const std::vector<PendingMark> queued = queueOffline(*outbox, {cookID, otherCookID, cookID});
        // The path names the second mark's cook, so the first mark goes through and the flush
        // meets the failure at the second.
        service.failNext("POST", u"api/v1/cooks/"_s + otherCookID + u"/marks"_s, {.status = row.status, .code = row.code});
        // The service lives through all four rounds and each adds one post for this cook, so the
        // count starts at 0 in the first round and at 3 in the last.
        const std::size_t before = markPosts(cookID);

        const MarkOutbox::FlushReport report = runTask(outbox->flush());

        ASSERT_EQ(report.sent.size(), 1u);
        EXPECT_EQ(report.sent.front().first, queued[0]);
        EXPECT_EQ(report.remaining, 2);
        EXPECT_EQ(markPosts(cookID), before + 1) << "the third is not tried";
        EXPECT_EQ(outbox->pending(), (std::vector<PendingMark>{queued[1], queued[2]}));
    }
}

TEST_F(MarkOutboxTest, aMarkWhoseOwnFieldsCannotFormARequestLeavesTheQueueAndIsNamed)
{
    auto outbox = makeOutbox();
    const std::size_t requestsBefore = service.received().size();
    // Both ids would spoil the request path: an empty one leaves a gap in it, and ".." is a step
    // up to the parent. Such a mark can never be sent, so it is not kept for another try.
    for (const QString &cook : {QString(), u".."_s}) {
        SCOPED_TRACE(cook.toStdString());
        const MarkOutbox::Outcome outcome = runTask(outbox->enqueue(cook, wrappedMark()));
        ASSERT_STREQ(markOutcomeName(outcome), "unsendable");
        EXPECT_FALSE(std::get<cinderly::api::markoutcome::Unsendable>(outcome).reason.isEmpty());
        EXPECT_TRUE(outbox->pending().empty());
    }
    EXPECT_EQ(service.received().size(), requestsBefore);

    // A damaged queue file: the mark between two others is taken out as the queue is loaded.
    const std::vector<PendingMark> queued = queueOffline(*outbox, {cookID, otherCookID});
    PendingMark damaged = queued[0];
    // A key of its own makes this a third mark and not a repeat of queued[0].
    damaged.key = cinderly::api::IdempotencyKey::makeRandom();
    damaged.cookID = u".."_s;
    // Written past the outbox, which still holds the two good marks. The outbox made next is the
    // one that reads this file.
    fileStore()->save({queued[0], damaged, queued[1]});
    outbox = makeOutbox();
    EXPECT_EQ(outbox->pending(), queued);
    EXPECT_EQ(fileStore()->load(), queued) << "the file no longer holds it";

    const MarkOutbox::FlushReport report = runTask(outbox->flush());
    // The mark left the queue at loading, but there was no report to name it in then. The outbox
    // keeps it, with the reason, until the first flush hands it over.
    ASSERT_EQ(report.unsendable.size(), 1u);
    EXPECT_EQ(report.unsendable.front().first, damaged);
    EXPECT_TRUE(report.unsendable.front().second.contains(u"path"_s)) << report.unsendable.front().second.toStdString();
    EXPECT_EQ(report.sent.size(), 2u) << "it holds nothing back";
    EXPECT_EQ(report.remaining, 0);
    EXPECT_TRUE(runTask(outbox->flush()).unsendable.empty()) << "named once";
}

TEST_F(MarkOutboxTest, aClientThatCannotFormAnyRequestKeepsTheWholeQueue)
{
    auto outbox = makeOutbox();
    const std::vector<PendingMark> queued = queueOffline(*outbox, {cookID, otherCookID});
    // The same queue file with another client. Here the fault lies with the client and not with a
    // mark, so no mark is called unsendable and the flush sends and drops nothing.
    outbox = std::make_unique<MarkOutbox>(misconfiguredClient(), fileStore());

    const MarkOutbox::FlushReport report = runTask(outbox->flush());

    EXPECT_TRUE(report.sent.empty());
    EXPECT_TRUE(report.unsendable.empty());
    EXPECT_EQ(report.remaining, 2);
    EXPECT_EQ(outbox->pending(), queued);
}

TEST_F(MarkOutboxTest, aMarkOfAGoneCookIsDroppedAndTheNextOneSent)
{
    auto outbox = makeOutbox();
    // The service has no cook with this id, so the first mark is reported under cookDeleted.
    // Unlike a mark that is kept, a dropped one does not stop the flush.
    const std::vector<PendingMark> queued = queueOffline(*outbox, {u"cook-gone"_s, cookID});

    const MarkOutbox::FlushReport report = runTask(outbox->flush());

    EXPECT_EQ(report.cookDeleted, std::vector<PendingMark>{queued[0]});
    ASSERT_EQ(report.sent.size(), 1u);
    EXPECT_EQ(report.sent.front().first, queued[1]);
    EXPECT_EQ(report.remaining, 0);
}

TEST_F(MarkOutboxTest, aMarkThatCouldNotBeSavedIsNotQueuedSoARetryMakesOnlyOne)
{
    auto store = std::make_shared<FailingMarkStore>();
    auto outbox = makeOutbox(store);
    store->failing = true;

    const MarkOutbox::Outcome failed = runTask(outbox->enqueue(cookID, wrappedMark()));

    EXPECT_STREQ(markOutcomeName(failed), "storageFailed");
    EXPECT_TRUE(outbox->pending().empty());
    ASSERT_TRUE(outbox->storageIssue());
    EXPECT_EQ(*outbox->storageIssue(), (cinderly::api::OutboxStorageIssue(u"save"_s, u"POSIXErrorDomain"_s, ENOSPC)));
    // The event counts the queue that was to be saved, with the new mark in it, so it says 1
    // although pending() is empty again.
    EXPECT_EQ(events.named(u"mark_queue_save_failed"_s).fields.at(u"pending"_s), u"1"_s);
    // Saving comes before sending: a mark that could not be stored is not posted, so the user's
    // second try cannot make a duplicate.
    EXPECT_EQ(markPosts(cookID), 0u);

    // The user tries again once the disk has room; a flush in between has nothing to send.
    store->failing = false;
    EXPECT_EQ(runTask(outbox->flush()).sent.size(), 0u);
    EXPECT_STREQ(markOutcomeName(runTask(outbox->enqueue(cookID, wrappedMark()))), "sent");
    // A save that succeeds clears the issue left by the failed one.
    EXPECT_FALSE(outbox->storageIssue());
    EXPECT_EQ(marksOnService(cookID).size(), 1u);
}

TEST_F(MarkOutboxTest, aMarkTheDiskCannotHoldIsRefusedAndTheQueuedOnesStay)
{
    auto outbox = makeOutbox();
    const std::vector<PendingMark> queued = queueOffline(*outbox, {cookID});
    // Offline, a mark that got past the save would come back as "queued", so the outcome below can
    // be told from that of a save that worked.
    goOffline();
    {
        // The limit holds until the end of the block. The new outbox is made after it and must
        // find the first mark whole, which shows that a failed save leaves the earlier file as it
        // was.
        const testsupport::FileSizeLimit fullDisk(64);
        EXPECT_STREQ(markOutcomeName(runTask(outbox->enqueue(cookID, wrappedMark()))), "storageFailed");
    }
    goOnline();
    outbox = makeOutbox();
    EXPECT_FALSE(outbox->isUnreadable()) << "the queue file was emptied";
    EXPECT_EQ(outbox->pending(), queued);
}

TEST_F(MarkOutboxTest, aSecondFlushJoinsTheFirstAndAMarkDiscardedMeanwhileIsNotSent)
{
    auto outbox = makeOutbox();
    const std::vector<PendingMark> queued = queueOffline(*outbox, {cookID, cookID});
    // Holds back the answer to the first mark, so that the second flush and the discard both
    // happen while it is being sent.
    service.failNext("POST", u"api/v1/cooks/{}/marks"_s, {.delay = std::chrono::milliseconds(200)});

    testsupport::TaskOwner owner;
    const auto first = platform::launch(&owner, outbox->flush());
    const auto second = platform::launch(&owner, outbox->flush());
    ASSERT_TRUE(QTest::qWaitFor([&] { return markPosts(cookID) == 1; }));
    EXPECT_TRUE(outbox->discard(queued[1].key));
    // The discard reaches the file at once, without waiting for the flush. The mark being sent
    // stays there until its answer comes.
    EXPECT_EQ(fileStore()->load(), std::vector<PendingMark>{queued[0]});
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.isFinished() && second.isFinished(); }));

    const MarkOutbox::FlushReport report = runTask(outbox->flush());
    EXPECT_EQ(report.remaining, 0);
    // One post in all: the joined flush did not send the first mark again, and the running flush
    // passed over the discarded one.
    EXPECT_EQ(markPosts(cookID), 1u);
    EXPECT_EQ(marksOnService(cookID).size(), 1u);
    EXPECT_TRUE(outbox->pending().empty());
}

TEST_F(MarkOutboxTest, discardingAKeyThatIsNotQueuedStillWritesTheQueue)
{
    auto outbox = makeOutbox();
    // True means that the queue was saved, not that a mark was found. The file did not exist
    // before this call.
    EXPECT_TRUE(outbox->discard(cinderly::api::IdempotencyKey::makeRandom()));
    EXPECT_EQ(container.read(u"MarkOutbox/queue.json"_s), QByteArray("[]"));
}

TEST_F(MarkOutboxTest, anInMemoryStoreStartsWithTheMarksItIsGiven)
{
    // This mark never went through enqueue: the outbox gets it by loading the store, and flush
    // sends it like any other queued mark.
    auto outbox = makeOutbox(std::make_shared<cinderly::api::InMemoryMarkOutboxStore>(
        std::vector<PendingMark>{PendingMark{cinderly::api::IdempotencyKey::makeRandom(), cookID, wrappedMark(), Timestamp{1}}}));
    const MarkOutbox::FlushReport report = runTask(outbox->flush());
    EXPECT_EQ(report.sent.size(), 1u);
    EXPECT_EQ(marksOnService(cookID).size(), 1u);
}

} // namespace
