/*
 * Follows a mark from addMark through the outbox to the service, and covers the ways it can end:
 * sent, refused, deleted, discarded or never kept. A 503 on the marks route leaves a mark queued
 * under a "pending-" id, and flushMarks later sends it and reports what the service turned down.
 * The tests compare four views of the same queue: the live service's cooks, the fleet store's
 * unsent count, the outbox and the mark store. The later tests build a second live service with a
 * failing store, or with no client at all.
 */
#include "LiveServiceFixture.h"
#include "Support/UnreadableQueue.h"

#include "CinderlyAPI/Outbox/FileMarkOutboxStore.h"
#include "CinderlyAPI/Outbox/InMemoryMarkOutboxStore.h"
#include "CinderlyAPI/Outbox/MarkOutbox.h"
#include "CinderlyAPI/Outbox/OutboxQueueFull.h"
#include "DevServices/Cinderly/CooksArea.h"
#include "DevServices/Cinderly/SmokersArea.h"
#include "TesselCore/DomainError.h"

#include <cerrno>

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qtemporarydir.h>

using namespace Qt::StringLiterals;
using livetest::LiveServiceTest;
using cinderly::ServiceError;

namespace {

class QueuedMarksTest : public LiveServiceTest
{
protected:
    QueuedMarksTest()
    {
        const QString smokerID = addSmoker(u"Back yard"_s, true).id;
        cookID = *cinderlyService.area<devservices::SmokersArea>().find(accountID, smokerID)->smoker.activeCookId;
        // The refresh comes after the cook was started on the service, so that service->cooks()
        // holds cookID before a mark is added to it.
        run(service->refresh(true));
    }

    // The time is on the same scale as wallNow: 1'749'999'000'000 lies 1000 seconds before it.
    cinderly::NewMark newMark(const QString &kind, const QString &text, std::int64_t milliseconds)
    {
        return cinderly::NewMark{kind, text, cinderly::Date(std::chrono::milliseconds(milliseconds)), std::nullopt};
    }

    // Only the next `times` POSTs of marks fail, and other routes keep answering. Each failed POST
    // uses up one, so after goOffline() a single add is queued and the following flush gets
    // through.
    void goOffline(int times = 1)
    {
        cinderlyService.failNext("POST", u"api/v1/cooks/{}/marks"_s, {.status = 503, .code = u"unavailable"_s, .times = times});
    }

    // An unknown cook gives an empty list, because value() then returns a default Cook.
    QStringList markIDs() const
    {
        QStringList ids;
        for (const cinderly::Mark &mark : service->cooks().value(cookID).marks)
            ids.append(mark.id);
        return ids;
    }

    QString cookID;
};

TEST_F(QueuedMarksTest, AMarkWrittenOfflineShowsPendingThenTheFlushPutsTheServicesMarkInItsPlace)
{
    // The two dates are 500 seconds apart, and the later one is added first, so the order of
    // adding and the order by date differ.
    const std::int64_t earlier = 1'749'999'000'000;
    const std::int64_t later = 1'749'999'500'000;
    run(service->addMark(cookID, newMark(u"spritzed"_s, u"Apple juice"_s, later)));

    goOffline();
    // The fault was set up after the first add, so that one reached the service and only this one
    // is queued.
    const cinderly::Mark pending = run(service->addMark(cookID, newMark(u"wrapped"_s, QString(), earlier)));
    EXPECT_TRUE(pending.id.startsWith(u"pending-"_s));
    EXPECT_TRUE(pending.isPending);
    EXPECT_EQ(pending.text, QString());
    EXPECT_EQ(store.unsentMarkCount(), 1);
    // Shown at once, in time order before the mark written earlier but dated later.
    ASSERT_EQ(markIDs().size(), 2);
    EXPECT_EQ(markIDs().front(), pending.id);
    EXPECT_EQ(store.cookByID.value(cookID).marks.front().id, pending.id);

    // A load of the cook meanwhile keeps showing the queued mark.
    run(service->loadCook(cookID));
    // The service refused this mark and so cannot have returned it; it is still shown because the
    // load puts the queued marks back into the cook.
    EXPECT_TRUE(markIDs().contains(pending.id));

    const cinderly::PendingNotesReport report = run(service->flushMarks());
    // An empty report means that no mark was refused and none was lost with a deleted cook.
    EXPECT_EQ(report, cinderly::PendingNotesReport{});
    EXPECT_EQ(store.unsentMarkCount(), 0);
    const QList<cinderly::Mark> marks = service->cooks().value(cookID).marks;
    ASSERT_EQ(marks.size(), 2);
    EXPECT_FALSE(marks.front().isPending);
    EXPECT_FALSE(marks.front().id.startsWith(u"pending-"_s));
    // The service's mark keeps the date it was written with, so it takes the same place, before
    // the spritz dated 500 seconds later.
    EXPECT_EQ(marks.front().kind, u"wrapped"_s);
    // The service got no text for the empty one.
    const auto posts = cinderlyService.received("POST", u"api/v1/cooks/{}/marks"_s);
    EXPECT_FALSE(posts.back().body.contains("\"text\"")) << posts.back().body.toStdString();
}

TEST_F(QueuedMarksTest, AFlushReportsRefusedMarksByTextPresetOrNoteAndCookDeletedOnesByCount)
{
    // One fault for each of the three adds, so all of them wait in the queue.
    goOffline(3);
    run(service->addMark(cookID, newMark(u"wrapped"_s, QString(), 1'749'999'000'000)));
    // A kind the service will not accept is still queued; it is the flush that finds out.
    run(service->addMark(cookID, newMark(u"not-a-preset"_s, QString(), 1'749'999'100'000)));
    run(service->addMark(cookID, newMark(u"wrapped"_s, u"Butcher paper"_s, 1'749'999'200'000)));
    EXPECT_EQ(store.unsentMarkCount(), 3);

    // The faults are used in the order they are set up, and the flush sends the marks in the order
    // they were queued. The first two marks therefore get 422 and the third gets 404.
    cinderlyService.failNext("POST", u"api/v1/cooks/{}/marks"_s,
                             {.status = 422, .code = u"invalid_mark"_s, .times = 2});
    cinderlyService.failNext("POST", u"api/v1/cooks/{}/marks"_s, {.status = 404, .code = u"not_found"_s});
    const cinderly::PendingNotesReport report = run(service->flushMarks());

    EXPECT_EQ(report.smokeDeleted, 1);
    ASSERT_EQ(report.refused.size(), 2);
    // Neither refused mark has a text. The first falls back to the title of its preset, "Wrapped",
    // and the second, whose kind is no preset, to "Note".
    EXPECT_EQ(report.refused.at(0).text, u"Wrapped"_s);
    EXPECT_EQ(report.refused.at(1).text, u"Note"_s);
    EXPECT_FALSE(report.refused.at(0).reason.isEmpty());
    // Every pending mark left its cook and the queue.
    EXPECT_EQ(store.unsentMarkCount(), 0);
    for (const QString &id : markIDs())
        EXPECT_FALSE(id.startsWith(u"pending-"_s)) << id.toStdString();
}

TEST_F(QueuedMarksTest, DeletingAQueuedMarkTakesItOutOfTheQueueWithoutARequest)
{
    goOffline();
    const cinderly::Mark pending = run(service->addMark(cookID, newMark(u"sauced"_s, QString(), 1'749'999'000'000)));
    // Counts the requests on all routes, so any request made by the delete would show.
    const std::size_t requests = cinderlyService.received().size();

    run(service->deleteMark(cookID, pending.id));
    EXPECT_EQ(cinderlyService.received().size(), requests);
    // The outbox and its store are checked apart: a mark left only in the store would come back
    // when the queue is next loaded.
    EXPECT_TRUE(service->markOutbox()->pending().empty());
    EXPECT_TRUE(markStore->marks().empty());
    EXPECT_EQ(store.unsentMarkCount(), 0);
    EXPECT_FALSE(markIDs().contains(pending.id));
    EXPECT_EQ(run(service->flushMarks()), cinderly::PendingNotesReport{});
}

TEST_F(QueuedMarksTest, AddingAMarkFailsWithTheOutcomesSentence)
{
    cinderlyService.failNext("POST", u"api/v1/cooks/{}/marks"_s, {.status = 404, .code = u"not_found"_s});
    // A 404 is an answer about this mark, unlike the 503 that queues it, so the add throws and
    // does not wait for a flush.
    EXPECT_EQ(failureText([&] { run(service->addMark(cookID, newMark(u"note"_s, u"x"_s, 1'749'999'000'000))); }),
              ServiceError::notFound().errorDescription());

    cinderlyService.failNext("POST", u"api/v1/cooks/{}/marks"_s,
                             {.status = 422, .code = u"invalid_mark"_s});
    const QString refused = failureText([&] { run(service->addMark(cookID, newMark(u"note"_s, u"x"_s, 1'749'999'000'000))); });
    EXPECT_NE(refused, u"(no failure)"_s);
    // Neither refusal left a mark behind; a later flush would only be refused again.
    EXPECT_TRUE(service->markOutbox()->pending().empty());
}

TEST_F(QueuedMarksTest, SigningOutEmptiesBothQueues)
{
    goOffline(2);
    run(service->addMark(cookID, newMark(u"sauced"_s, QString(), 1'749'999'000'000)));
    run(service->addMark(cookID, newMark(u"wrapped"_s, QString(), 1'749'999'100'000)));
    EXPECT_EQ(store.unsentMarkCount(), 2);
    EXPECT_TRUE(run(service->stateReport()).contains(u"\"pendingMarks\": 2"_s));

    // Clears the queue directly, with no request for the two marks, and brings the store's unsent
    // count to zero as well.
    service->discardOutboxes();
    EXPECT_TRUE(markStore->marks().empty());
    EXPECT_EQ(store.unsentMarkCount(), 0);
    EXPECT_EQ(run(service->flushMarks()), cinderly::PendingNotesReport{});
}

TEST_F(LiveServiceTest, AQueueThatCannotBeReadRefusesTheMarkAndTheReportNamesIt)
{
    // The queue can be neither read nor written over.
    QTemporaryDir folder;
    apitest::UnreadableQueue unreadable(folder.filePath(u"MarkOutbox"_s), "[]");
    cinderly::LiveService::Environment brokenEnvironment = environment();
    brokenEnvironment.markStore = std::make_shared<cinderly::api::FileMarkOutboxStore>(folder.filePath(u"MarkOutbox/queue.json"_s));
    // A service of its own, because the fixture's was already built with the working in-memory
    // store.
    cinderly::LiveService broken(account, makeClient(), brokenEnvironment);
    EXPECT_EQ(failureText([&] {
                  run(broken.addMark(u"c-1"_s, cinderly::NewMark{u"note"_s, u"x"_s, wallNow, std::nullopt}));
              }),
              u"This note could not be saved on this device. Try again."_s);

    // The report names the step that failed, "load", where a working queue says "none".
    const QString report = run(broken.stateReport());
    EXPECT_TRUE(report.contains(u"\"markStorageIssue\": \"load\""_s)) << report.toStdString();
}

// A mark queue whose saves fail with `failure` while it is set, as a full or read-only disk does.
class FailingMarkStore final : public cinderly::api::MarkOutboxStore
{
public:
    std::vector<cinderly::api::PendingMark> load() override { return inner.load(); }
    void save(const std::vector<cinderly::api::PendingMark> &marks) override
    {
        // Throws before touching the inner store, so a failed save leaves the marks saved earlier
        // as they were.
        if (failure)
            throw *failure;
        inner.save(marks);
    }

    cinderly::api::InMemoryMarkOutboxStore inner;
    std::optional<tessel::DomainError> failure;
};

// The mark is refused, saying why, and the same Add goes through once the disk takes it.
TEST_F(QueuedMarksTest, AMarkThisDeviceCannotKeepSaysWhyAndTheSameAddWorksOnceItCan)
{
    // The test and the service share this store, so setting `failure` here changes the outcome of
    // the service's next save.
    const auto failing = std::make_shared<FailingMarkStore>();
    cinderly::LiveService::Environment failingEnvironment = environment();
    failingEnvironment.markStore = failing;
    cinderly::LiveService marking(account, makeClient(), failingEnvironment);
    // This second service has its own cooks and must load the fleet itself before it can take a
    // mark for cookID.
    run(marking.refresh(true));
    // A full disk, a read-only one and a full queue get their own sentences; a file error with no
    // known cause gets the general one.
    const std::pair<tessel::DomainError, QString> rows[] = {
        {tessel::DomainError::fromErrno(ENOSPC), u"The disk is full. Nothing was saved. Free up some space and try again."_s},
        {tessel::DomainError::fromErrno(EROFS), u"Cinderly can't write to its folder on this device. Nothing was saved."_s},
        {tessel::DomainError(tessel::ErrorDomain::file(), tessel::fileWriteUnknown),
         u"This note could not be saved on this device. Try again."_s},
        {cinderly::api::queueFullError(),
         u"The queue of notes waiting to be sent is full. The queued notes go out when Cinderly is back online."_s},
    };
    for (const auto &[error, sentence] : rows) {
        SCOPED_TRACE(sentence.toStdString());
        failing->failure = error;
        EXPECT_EQ(failureText([&] { run(marking.addMark(cookID, newMark(u"wrapped"_s, QString(), 1'749'999'000'000))); }),
                  sentence);
        // A mark that could not be saved must not stay in memory either, or a later flush would
        // send one the user was told is not kept.
        EXPECT_TRUE(marking.markOutbox()->pending().empty());
    }
    failing->failure.reset();
    EXPECT_EQ(failureText([&] { run(marking.addMark(cookID, newMark(u"wrapped"_s, QString(), 1'749'999'000'000))); }),
              u"(no failure)"_s);
    // Five adds, one POST: the four refused ones never reached the service, which shows that a
    // mark is saved before it is sent.
    EXPECT_EQ(requestCount("POST", u"api/v1/cooks/"_s + cookID + u"/marks"_s), 1u);
}

TEST_F(LiveServiceTest, WithoutAClientThereIsNoOutboxAndNoUnsentMark)
{
    cinderly::LiveService signedOut(nullptr, std::nullopt, {.clock = &clock, .defaults = defaults, .watchTimeZone = false});
    // Callers have to expect null here: without a client there is no outbox to ask.
    EXPECT_EQ(signedOut.markOutbox(), nullptr);
    EXPECT_EQ(signedOut.journalOutbox(), nullptr);
    EXPECT_EQ(failureText([&] {
                  run(signedOut.addMark(u"c-1"_s, cinderly::NewMark{u"note"_s, u"x"_s, wallNow, std::nullopt}));
              }),
              ServiceError::notConnected().errorDescription());
    // Adding a mark throws without a client, but flushing does not; it reports that nothing
    // happened.
    EXPECT_EQ(run(signedOut.flushMarks()), cinderly::PendingNotesReport{});
}

} // namespace
