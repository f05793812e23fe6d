/*
 * Runs a live session against a simulated service that cuts the connection a thousand times, and
 * checks that the client ends up with what the service published. The test publishes each frame
 * into a `LiveStream` and then offers it to `DroppingConnector`, which sends it or closes the
 * connection instead. A lost frame stays in the stream, and the next connect has to bring it back
 * from the cursor in the request's query. One seeded engine drives the frame choice, the drops and
 * the back-off jitter, so the order of draws is part of the scenario.
 */
#include "SessionFixture.h"

#include "CinderlyLive/LiveState.h"

#include "DevServices/Cinderly/LiveStream.h"

#include "CinderlyModels/Foundation/CinderlyJSON.h"

#include <QtCore/qurlquery.h>

#include <gtest/gtest.h>

#include <random>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

namespace live = cinderly::live;
namespace models = cinderly::models;

// Serves a stream the way the service's socket does (hello, resume, replay), and drops the
// connection at random frames.
class DroppingConnector final : public live::WebSocketConnector
{
public:
    DroppingConnector(devservices::LiveStream &stream, std::mt19937 &random) : m_stream(stream), m_random(random) {}

    // A cursor part missing from the query stays empty instead of becoming 0, so `opening()` can
    // tell a first connect from a resume. The connection becomes `m_current` before the opening
    // frames go out, because `deliver()` sends to `m_current`.
    platform::Task<std::shared_ptr<live::WebSocketConnection>> connect(QNetworkRequest request) override
    {
        ++attempts;
        const QUrlQuery query(request.url());
        std::optional<qint64> since;
        std::optional<models::Timestamp> readingsSince;
        if (query.hasQueryItem(u"since"_s))
            since = query.queryItemValue(u"since"_s).toLongLong();
        if (query.hasQueryItem(u"readingsSince"_s))
            readingsSince = models::Timestamp{query.queryItemValue(u"readingsSince"_s).toLongLong()};
        auto connection = std::make_shared<livetest::FakeConnection>();
        m_current = connection;
        // Opening frames run the same risk of a drop, so the connection may be returned already
        // closed, with part of the replay unsent. The next connect must then ask for it again.
        for (const QByteArray &frame : m_stream.opening(since, readingsSince, models::Timestamp{0})) {
            if (!deliver(frame))
                break;
        }
        co_return connection;
    }

    // Sends a frame to the open connection, or drops it instead; false when nothing is open.
    bool deliver(const QByteArray &frame)
    {
        if (!m_current || !m_current->isOpen())
            return false;
        if (std::uniform_real_distribution<double>(0, 1)(m_random) < dropChance) {
            // These closes lead to a reconnect. A code such as 4003 or 4004 would end the session
            // and stall the run.
            static constexpr std::optional<int> codes[] = {std::nullopt, 1006, 1001, 1000};
            m_current->closeFromServer(codes[m_random() % 4]);
            m_current.reset();
            ++drops;
            return false;
        }
        m_current->deliver(QString::fromUtf8(frame));
        return true;
    }

    double dropChance = 0.02;
    int drops = 0;
    int attempts = 0;

private:
    devservices::LiveStream &m_stream;
    std::mt19937 &m_random;
    std::shared_ptr<livetest::FakeConnection> m_current;
};

using LiveSessionSoak = livetest::SessionTest;

TEST_F(LiveSessionSoak, AThousandDropsLoseAndRepeatNothing)
{
    std::mt19937 random(20261216);
    devservices::LiveStream stream(u"smoker-1"_s);
    stream.publishCook({0, models::RealtimeCook::Action::started, livetest::cookRecord(u"cook-1"_s), std::nullopt});
    auto dropping = std::make_shared<DroppingConnector>(stream, random);
    connector.reset();
    transport->setHandler([&](const cinderly::api::HTTPRequest &) -> apitest::ScriptedTransport::Outcome {
        return apitest::ScriptedTransport::json(200, models::CinderlyJSON::encode(stream.snapshot()));
    });

    session = std::make_unique<live::LiveSession>(u"smoker-1"_s, apitest::scriptedClient(transport, auth, diagnostics),
                                                  live::LiveOptions{}, dropping, live::ResumeCursor{},
                                                  [&random] { return std::uniform_real_distribution<double>(-1, 1)(random); }, &clock);
    // Read here rather than through start(): the connector is not the fixture's.
    live::LiveState state(u"smoker-1"_s);
    testsupport::TaskOwner reader;
    platform::launch(&reader, [&]() -> platform::Task<void> {
        while (std::optional<live::LiveEvent> event = co_await session->events().next()) {
            if (const auto *connection = std::get_if<live::LiveConnectionState>(&event->value)) {
                if (const auto *waiting = std::get_if<live::LiveConnectionState::WaitingToReconnect>(&connection->value)) {
                    // The first back-off step is 1 s and a jitter of -1 shortens it to 700 ms, the
                    // least the session may wait.
                    EXPECT_GE(waiting->after, 700ms) << "the back-off never retries at once";
                }
            }
            state.apply(*event, models::Timestamp{0});
        }
    });
    session->start();
    settle();

    std::int64_t readingAt = 1'000'000;
    std::int64_t steps = 0;
    // The step limit stops the loop if the session no longer reconnects, since `drops` would then
    // stand still. At one drop in fifty frames, 1000 drops take roughly 50,000 frames.
    for (; dropping->drops < 1000 && steps < 400'000; ++steps) {
        QByteArray frame;
        // About four frames in five are readings, which resume by time, and the rest are states,
        // which resume by sequence number, so both halves of the cursor are used. Each reading
        // gets a later time than the one before.
        if (random() % 5 != 0) {
            readingAt += 1'000;
            frame = stream.publishReading(std::get<models::RealtimeReading>(livetest::readingMessage(readingAt).value));
        } else {
            frame = stream.publishState(std::get<models::RealtimeState>(livetest::stateMessage(0).value));
        }
        // The result is ignored on purpose: a frame published while nothing is open must arrive
        // through a later replay.
        dropping->deliver(frame);
        settle();
        advance(1s);
    }
    ASSERT_EQ(dropping->drops, 1000);
    // With drops off, a minute lets the last wait run out and the replay complete, yet stays below
    // the 75 s of silence that would close the socket again.
    dropping->dropChance = 0;
    advance(60s);

    ASSERT_EQ(state.connection, live::LiveConnectionState::connected());
    // The extra one is the first connect: 1000 drops give 1001 attempts.
    EXPECT_EQ(dropping->attempts, dropping->drops + 1) << "one connect per drop";
    EXPECT_EQ(session->resumeCursor().lastSeq, stream.seq());
    EXPECT_EQ(state.latest, stream.snapshot().latest);
    EXPECT_EQ(state.cook, stream.snapshot().cook);
    const std::vector<models::Reading> applied(state.pendingChartReadings.begin(), state.pendingChartReadings.end());
    ASSERT_EQ(applied.size(), stream.readings().size());
    // One lost and one repeated reading would leave the count right, so the contents are compared
    // as well.
    EXPECT_TRUE(applied == stream.readings()) << "every reading once, in order";
    // The session belongs to the fixture and outlives the locals its connector and jitter source
    // refer to, so it is stopped while they still exist.
    session->stop();
    settle();
}

} // namespace
