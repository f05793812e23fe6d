/*
 * Feeds randomly damaged copies of well-formed frames into a live session and applies whatever
 * comes out to a `LiveState`, to show that bad input stops neither. Frames enter through the
 * fixture's fake connection, the session turns them into `events`, and the test applies the new
 * ones after each delivery. The intact frames go first, so the damaged ones meet a state that
 * already holds records.
 */
#include "SessionFixture.h"

#include "CinderlyLive/LiveState.h"

#include "DevServices/Cinderly/LiveStream.h"

#include "CinderlyModels/Foundation/CinderlyJSON.h"
#include "CinderlyModels/Presentation/CinderlyFormatter.h"
#include "CinderlyModels/Presentation/LifecycleStatus.h"

#include "TestSupport/JsonMutations.h"

#include <gtest/gtest.h>

#include <random>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

namespace live = cinderly::live;
namespace models = cinderly::models;
using devservices::LiveStream;

// A frame of every type the socket sends, with the records the live state reads from each.
std::vector<QByteArray> seedFrames(const QString &hello, const QString &state)
{
    models::Reading reading = livetest::reading(60'000, 225, {livetest::probe(u"p1"_s, 150, 203), livetest::probe(u"p2"_s, std::nullopt)});
    models::CookEvent stall;
    stall.seq = 3;
    stall.at = models::Timestamp{61'000};
    stall.type = models::CookEventType(u"stall-started"_s);
    stall.data = models::JSONValue::Object{{u"channel"_s, models::JSONValue(u"p1"_s)}, {u"temperature"_s, models::JSONValue(160.0)}};
    // The order matters: sequence numbers rise from 10 in the hello to 16 in the cook frame,
    // because the session drops a frame that repeats a number it has already passed.
    return {
        hello.toUtf8(),
        LiveStream::frame(models::RealtimeReading{u"smoker-1"_s, u"cook-1"_s, reading, std::vector<models::Estimate>{}, false}),
        state.toUtf8(),
        LiveStream::frame(models::RealtimeEvent{12, stall}),
        LiveStream::frame(models::RealtimeMark{13, models::RealtimeMark::Action::created, livetest::mark(u"m1"_s, 62'000)}),
        LiveStream::frame(models::RealtimeCommand{14, livetest::command(u"c1"_s)}),
        LiveStream::frame(models::RealtimeAlert{15, models::RealtimeAlert::Action::fired, livetest::alert(u"a1"_s)}),
        LiveStream::frame(models::RealtimeCook{16, models::RealtimeCook::Action::foodItems, livetest::cookRecord(u"cook-1"_s),
                                               std::vector{livetest::foodItem(u"f1"_s, u"p1"_s)}}),
        LiveStream::frame(models::RealtimeResync{models::RealtimeResync::Reason::cookChanged}),
        LiveStream::frame(models::RealtimeError{u"forbidden"_s, u"Not your smoker."_s}),
    };
}

using LiveFrameMutations = livetest::SessionTest;

// Damaged frames from the service: each is refused and counted, or read and applied, and the
// session keeps reading. A frame the codec or the live state mishandles shows as a crash here,
// and under the sanitizers as a report.
TEST_F(LiveFrameMutations, EveryDamagedFrameIsRefusedOrAppliedAndTheSessionReadsOn)
{
    const std::vector<QByteArray> seeds = seedFrames(helloFrame(false, 10), stateFrame(11));
    transport->setHandler([](const cinderly::api::HTTPRequest &) -> apitest::ScriptedTransport::Outcome {
        return apitest::ScriptedTransport::json(200, models::CinderlyJSON::encode(livetest::snapshot(u"cook-1"_s)));
    });
    start();
    live::LiveState state(u"smoker-1"_s);
    std::size_t applied = 0;
    // `applied` outlives the calls, so each event is applied once. Status and estimates are
    // computed afterwards because a bad value can be stored quietly and fail later, when it is
    // formatted or calculated with.
    const auto applyNew = [&] {
        for (; applied < events.size(); ++applied)
            state.apply(events[applied], models::Timestamp{70'000});
        (void)state.lifecycleStatus(models::Timestamp{70'000}, models::CinderlyFormatter(QLocale(u"en_US"_s), QTimeZone::utc()));
        for (const auto &[channel, estimate] : state.estimates)
            (void)state.probeEstimate(channel, models::Timestamp{70'000});
    };
    for (const QByteArray &frame : seeds)
        connector->last()->deliver(QString::fromUtf8(frame));
    settle();
    applyNew();
    // If an intact seed were refused, the refusals counted later would say nothing about the
    // damage.
    ASSERT_EQ(reportCount(u"socket_decode_failed"_s), 0) << "every seed frame reads";
    ASSERT_GE(otherEvents().size(), seeds.size() - 1);

    // The fixed seed repeats the same choices on every run, so a failing round can be reproduced.
    std::mt19937 random(20261218);
    for (int round = 0; round < 1500; ++round) {
        const QByteArray frame = testsupport::mutatedJson(seeds[random() % seeds.size()], random);
        SCOPED_TRACE(frame.toStdString());
        // The session may have closed its socket over an earlier frame. A minute of test time lets
        // it wait and connect again, and the new connection then needs its own intact hello.
        if (!connector->last()->isOpen()) {
            advance(1min);
            connector->last()->deliver(helloFrame(true, 10));
        }
        connector->last()->deliver(QString::fromUtf8(frame));
        settle();
        applyNew();
        ASSERT_FALSE(streamEnded);
    }
    // Guards against a mutator whose output still decodes every time, which would leave the
    // refusal path untested.
    EXPECT_GT(reportCount(u"socket_decode_failed"_s), 0);
}

} // namespace
