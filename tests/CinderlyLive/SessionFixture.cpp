/*
 * Runs a live session over scripted parts, with a clock that moves when a test calls advance().
 * start() launches a reader task that moves what the session's stream yields into `events`, and
 * settle() runs the pending tasks so that the list is up to date when a test looks at it. states()
 * and otherEvents() then divide that one list between them.
 */
#include "SessionFixture.h"

#include "DevServices/Cinderly/LiveStream.h"

#include "Platform/Tasks/TaskHandle.h"

using namespace Qt::StringLiterals;

namespace livetest {

namespace live = cinderly::live;
namespace models = cinderly::models;

SessionTest::SessionTest()
    : auth(std::make_shared<apitest::ScriptedAuth>(
          std::vector<apitest::ScriptedAuth::Answer>{std::optional(cinderly::api::AuthCredential::bearer(u"token-1"_s))}))
{
}

SessionTest::~SessionTest()
{
    // The reader task holds a reference to the session's stream, so its owner goes before the
    // session. The last settle() runs what is still pending while the clock and the other members
    // exist.
    m_owner.reset();
    session.reset();
    settle();
}

void SessionTest::start(live::LiveOptions options, double random, QString smokerID)
{
    // On a second start() the old session is stopped and its reader given time to finish before
    // the session is destroyed and the records are cleared.
    if (session) {
        session->stop();
        settle();
        session.reset();
    }
    events.clear();
    streamEnded = false;
    streamError = nullptr;
    session = std::make_unique<live::LiveSession>(std::move(smokerID), apitest::scriptedClient(transport, auth, diagnostics), std::move(options),
                                                  connector, live::ResumeCursor{}, [random] { return random; }, &clock);
    session->start();
    platform::launch(m_owner.get(), [this]() -> platform::Task<void> {
        live::LiveEventStream &stream = session->events();
        try {
            for (;;) {
                std::optional<live::LiveEvent> event = co_await stream.next();
                // No event means a normal end; an error goes to the catch below. Either way
                // streamEnded is set.
                if (!event)
                    break;
                events.push_back(std::move(*event));
            }
        } catch (...) {
            streamError = std::current_exception();
        }
        streamEnded = true;
    });
    settle();
}

void SessionTest::settle()
{
    // A task that runs can make others ready, hence several passes.
    for (int i = 0; i < 5; ++i)
        platform::runPendingTasks();
}

void SessionTest::advance(platform::Clock::Duration by)
{
    clock.advance(by);
    settle();
}

std::vector<live::LiveConnectionState> SessionTest::states() const
{
    std::vector<live::LiveConnectionState> result;
    for (const live::LiveEvent &event : events) {
        if (const auto *state = std::get_if<live::LiveConnectionState>(&event.value))
            result.push_back(*state);
    }
    return result;
}

std::vector<live::LiveEvent> SessionTest::otherEvents() const
{
    std::vector<live::LiveEvent> result;
    for (const live::LiveEvent &event : events) {
        if (!std::holds_alternative<live::LiveConnectionState>(event.value))
            result.push_back(event);
    }
    return result;
}

int SessionTest::reportCount(const QString &name) const
{
    return static_cast<int>(reportNames().count(name));
}

QString SessionTest::helloFrame(bool resumed, std::int64_t seq)
{
    models::RealtimeHello hello;
    hello.protocolVersion = 1;
    hello.resumed = resumed;
    hello.snapshot = snapshot(u"cook-1"_s, seq);
    return QString::fromUtf8(devservices::LiveStream::frame(hello));
}

QString SessionTest::stateFrame(std::int64_t seq)
{
    return QString::fromUtf8(devservices::LiveStream::frame(std::get<models::RealtimeState>(stateMessage(seq).value)));
}

} // namespace livetest
