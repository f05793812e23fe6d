/*
 * Runs a SnapshotPoller and a CommandTracker against a scripted transport and checks the requests
 * they send as well as the results they give. The poller is driven by hand, one request per poll,
 * at a fixed device time. The tracker runs on a test clock, so its queries wait until a test
 * advances that clock and lets the pending tasks run. Both fixtures keep the transport their
 * client uses, which lets a test inspect afterwards what was sent.
 */
#include "LiveFixtures.h"
#include "Support/ClientFixtures.h"
#include "Support/ScriptedTransport.h"

#include "CinderlyLive/CommandTracker.h"
#include "CinderlyLive/SnapshotPoller.h"

#include "CinderlyModels/Foundation/CinderlyJSON.h"

#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TestClock.h"

#include "TestSupport/RunTask.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

namespace live = cinderly::live;
namespace models = cinderly::models;
using apitest::ScriptedTransport;

class SnapshotPolling : public ::testing::Test
{
protected:
    // Declared before the poller, whose initializer uses it: members are built in declaration
    // order.
    std::shared_ptr<ScriptedTransport> transport = std::make_shared<ScriptedTransport>();
    live::SnapshotPoller poller{u"smoker-1"_s,
                                apitest::scriptedClient(transport, std::make_shared<apitest::ScriptedAuth>(std::vector<apitest::ScriptedAuth::Answer>{
                                                                       std::optional(cinderly::api::AuthCredential::bearer(u"t"_s))})),
                                [] { return models::Timestamp{40'000}; }};

    static cinderly::api::HTTPResponse snapshotAnswer(std::int64_t seq, std::optional<QByteArray> etag)
    {
        cinderly::api::HTTPHeaders headers;
        if (etag)
            headers.append({"ETag", *etag});
        return ScriptedTransport::json(200, models::CinderlyJSON::encode(livetest::snapshot(u"cook-1"_s, seq, 50'000)), headers);
    }
    std::optional<QByteArray> sentTag(std::size_t index) const { return transport->sent().at(index).header("If-None-Match"); }
};

TEST_F(SnapshotPolling, SendsTheTagOfTheHeldSnapshotOnly)
{
    // Five polls in turn. A 304 while nothing is held gives no snapshot; the next answer is stored
    // with its tag; the second 304 returns it again; the fourth answer has no tag, so the stored
    // one is cleared; the fifth brings a new tag.
    transport->script({ScriptedTransport::json(304, {}), snapshotAnswer(1, "\"a\""), ScriptedTransport::json(304, {}),
                       snapshotAnswer(2, std::nullopt), snapshotAnswer(3, "\"c\"")});
    EXPECT_FALSE(testsupport::runTask(poller.poll())) << "nothing held before the first snapshot";
    EXPECT_EQ(testsupport::runTask(poller.poll())->seq, 1);
    EXPECT_EQ(poller.clock().offsetMilliseconds, 10'000);
    EXPECT_EQ(testsupport::runTask(poller.poll())->seq, 1) << "not modified keeps what is held";
    EXPECT_EQ(testsupport::runTask(poller.poll())->seq, 2);
    EXPECT_FALSE(poller.etag()) << "an answer without a tag clears it";
    testsupport::runTask(poller.poll());
    // A tag is sent from the request after the answer that brought it. Counting from 0, answer 1
    // brought tag a, so requests 2 and 3 carry it; answer 3 had no tag, so request 4 carries none.
    EXPECT_FALSE(sentTag(0));
    EXPECT_FALSE(sentTag(1));
    EXPECT_EQ(sentTag(2), QByteArray("\"a\""));
    EXPECT_EQ(sentTag(3), QByteArray("\"a\""));
    EXPECT_FALSE(sentTag(4));
    EXPECT_EQ(poller.etag(), u"\"c\""_s);
}

TEST_F(SnapshotPolling, AFailedPollChangesNothing)
{
    transport->script({snapshotAnswer(1, "\"a\""), ScriptedTransport::json(410, R"({"error":{"code":"gone","message":"m"}})")});
    testsupport::runTask(poller.poll());
    // The 410 comes out as an exception. The held snapshot, its tag and the clock must all survive
    // it, so the poller still has its last good answer.
    EXPECT_THROW(testsupport::runTask(poller.poll()), cinderly::api::CinderlyError);
    EXPECT_EQ(poller.snapshot()->seq, 1);
    EXPECT_EQ(poller.etag(), u"\"a\""_s);
    EXPECT_EQ(poller.clock().offsetMilliseconds, 10'000);
}

TEST(CommandTrackerSchedule, FastThenSlowThenGivesUp)
{
    const live::CommandTracker::Schedule schedule;
    // A bound belongs to the slower side: 19.999 s still waits 2 s while 20 s waits 5 s. At 90 s
    // there is no interval, which ends the asking.
    EXPECT_EQ(schedule.interval(0s), live::Duration(2s));
    EXPECT_EQ(schedule.interval(19999ms), live::Duration(2s));
    EXPECT_EQ(schedule.interval(20s), live::Duration(5s));
    EXPECT_EQ(schedule.interval(89999ms), live::Duration(5s));
    EXPECT_EQ(schedule.interval(90s), std::nullopt);
}

class CommandTracking : public ::testing::Test
{
protected:
    std::unique_ptr<live::CommandTracker> track(models::Command command)
    {
        auto tracker = live::CommandTracker::track(std::move(command), {}, client, &clock);
        // Reads the queue as a caller would and records each state. An empty value ends the loop
        // and an exception sets failed; ended is set either way.
        platform::launch(&owner, [this, queue = &tracker->commands()]() -> platform::Task<void> {
            try {
                while (std::optional<models::Command> command = co_await queue->next())
                    yielded.push_back(command->state);
            } catch (...) {
                failed = true;
            }
            ended = true;
        });
        // Lets the reader take the starting command before the test goes on, as tests check it
        // without advancing the clock.
        platform::runPendingTasks();
        return tracker;
    }
    void advance(std::chrono::seconds by)
    {
        clock.advance(by);
        platform::runPendingTasks();
    }
    static cinderly::api::HTTPResponse commandAnswer(models::CommandState state)
    {
        return ScriptedTransport::json(200, models::CinderlyJSON::encode(livetest::command(u"cmd-1"_s, state)));
    }

    platform::TestClock clock;
    std::shared_ptr<ScriptedTransport> transport = std::make_shared<ScriptedTransport>();
    cinderly::api::CinderlyClient client = apitest::scriptedClient(
        transport, std::make_shared<apitest::ScriptedAuth>(
                       std::vector<apitest::ScriptedAuth::Answer>{std::optional(cinderly::api::AuthCredential::bearer(u"t"_s))}));
    std::vector<models::CommandState> yielded;
    bool ended = false;
    bool failed = false;
    // Declared last and so destroyed first, while the vector and flags its task writes to still
    // exist.
    testsupport::TaskOwner owner;
};

TEST_F(CommandTracking, YieldsOnlyChangesUntilTheCommandSettles)
{
    using S = models::CommandState;
    transport->script({commandAnswer(S::pending), commandAnswer(S::acknowledged), commandAnswer(S::acknowledged),
                       commandAnswer(S::confirmed)});
    auto tracker = track(livetest::command(u"cmd-1"_s, S::pending));
    EXPECT_EQ(yielded, std::vector<S>{S::pending});
    // Asks at 2, 4, 6 and 8 s. The first answer equals the starting state and the third repeats
    // the second, so four answers add only two values.
    for (int i = 0; i < 4; ++i)
        advance(2s);
    EXPECT_EQ(yielded, (std::vector<S>{S::pending, S::acknowledged, S::confirmed}));
    EXPECT_TRUE(ended);
    EXPECT_EQ(transport->sent().size(), 4u);
    EXPECT_EQ(transport->sent().front().url.path(), u"/api/v1/smokers/smoker-1/commands/cmd-1"_s);
}

TEST_F(CommandTracking, AsksOnTheScheduleAndGivesUpAfterNinetySeconds)
{
    transport->script({commandAnswer(models::CommandState::unrecognized)});
    auto tracker = track(livetest::command(u"cmd-1"_s, models::CommandState::unrecognized));
    advance(20s);
    // One query every 2 s makes 10 by 20 s. The remaining 70 s at 5 s apart add 14, the last at 90
    // s, for 24 in all.
    EXPECT_EQ(transport->sent().size(), 10u);
    advance(70s);
    EXPECT_EQ(transport->sent().size(), 24u);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(failed);
}

TEST_F(CommandTracking, ASettledCommandIsYieldedOnceWithoutAQuery)
{
    auto tracker = track(livetest::command(u"cmd-1"_s, models::CommandState::rejected));
    EXPECT_TRUE(ended);
    EXPECT_EQ(yielded.size(), 1u);
    EXPECT_TRUE(transport->sent().empty());
}

TEST_F(CommandTracking, AFailedQueryEndsTheStreamWithTheFailure)
{
    transport->answer(500, "{}");
    auto tracker = track(livetest::command(u"cmd-1"_s));
    advance(2s);
    EXPECT_TRUE(ended);
    // The failure reaches the reader as an exception, which tells this end from giving up, where
    // failed stays false.
    EXPECT_TRUE(failed);
}

TEST_F(CommandTracking, DroppingTheTrackerStopsTheQueries)
{
    auto tracker = track(livetest::command(u"cmd-1"_s));
    advance(2s);
    const std::size_t asked = transport->sent().size();
    tracker.reset();
    advance(30s);
    EXPECT_EQ(transport->sent().size(), asked);
    // The equal count shows that no query was sent; an empty list of sleepers shows that the wait
    // for the next one is gone too.
    EXPECT_EQ(clock.sleeperCount(), 0u);
}

} // namespace
