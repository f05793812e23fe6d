// Realtime messages applied to the live state of a smoker whose cook has run for 72 hours: the
// state holds the whole history in its chart outbox (an owner that never took it), and each
// message must still cost the same whatever that history's length.

#include "CinderlyLive/LiveEvent.h"
#include "CinderlyLive/LiveState.h"
#include "CinderlyLive/ResumeState.h"

#include "DevServices/Cinderly/LiveStream.h"

#include <QtCore/qstring.h>

#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

namespace live = cinderly::live;
namespace models = cinderly::models;

// Both the number of frames messageFrames makes and the item count each benchmark reports. The two
// uses must stay equal, or the items per second no longer describe the work done.
constexpr int messagesPerRun = 10'000;

// Depends on nothing but the time in milliseconds, so every run measures the same data.
models::Reading benchReading(std::int64_t at)
{
    models::Reading reading;
    reading.receivedAt = models::Timestamp{at};
    reading.unit = models::TemperatureUnit::fahrenheit;
    // Varies the grill from 225 to 231 without a random source: times 0, 15000 and 30000 give
    // remainders 0, 6 and 5, so 225, 231 and 230.
    reading.grill = 225 + double(at % 7);
    reading.setpoint = 225;
    for (int probe = 1; probe <= 4; ++probe)
        reading.probes.push_back({u"probe-%1"_s.arg(probe), true, 150.0 + probe, 203.0});
    return reading;
}

// A loaded state of cook-1 with `history` readings and a mark per hour already in it.
live::LiveState stateWithHistory(std::int64_t history)
{
    live::LiveState state(u"smoker-1"_s);
    models::LiveSnapshot snapshot;
    snapshot.smokerId = u"smoker-1"_s;
    snapshot.cook = models::Cook{};
    snapshot.cook->id = u"cook-1"_s;
    // Gives the state its cook before the history goes in. The id cook-1 is the one that the
    // readings and state messages of messageFrames carry.
    state.apply(live::LiveEvent::snapshot(snapshot, live::SnapshotOrigin::hello), models::Timestamp{0});
    // Appended directly, not through apply, so building the history runs no merge rules. With
    // 17,280 readings the last stands at 259,185,000 ms, 15 seconds short of 72 hours.
    for (std::int64_t i = 0; i < history; ++i)
        state.pendingChartReadings.append(benchReading(i * 15'000));
    // The 72 marks are there even when history is 0, so runs with different arguments differ in
    // their readings alone.
    for (int hour = 0; hour < 72; ++hour) {
        models::Mark mark;
        mark.id = u"mark-%1"_s.arg(hour);
        mark.at = models::Timestamp{hour * 3'600'000LL};
        state.recentMarks.push_back(mark);
    }
    return state;
}

// Mostly readings, with the other messages a cook sends now and then.
std::vector<QByteArray> messageFrames(std::int64_t from)
{
    devservices::LiveStream stream(u"smoker-1"_s);
    std::vector<QByteArray> frames;
    for (int i = 0; i < messagesPerRun; ++i) {
        // The first message comes 5 seconds after from, which the callers set to one 15-second
        // step past the last reading of the history.
        const std::int64_t at = from + (i + 1) * 5'000LL;
        // The three remainders never meet, since such an i ends in 5, 7 or 1. Of 10,000 messages
        // 500 are states, 200 commands, 100 marks and 9,200 readings.
        if (i % 20 == 5) {
            models::RealtimeState message;
            message.cookId = u"cook-1"_s;
            message.state = models::CookState::live;
            frames.push_back(stream.publishState(message));
        } else if (i % 50 == 7) {
            models::RealtimeCommand message;
            // Ids repeat on purpose of the modulo: i of 7, 57, 107 and 157 give cmd-7, cmd-27,
            // cmd-17 and cmd-7 again, so 200 messages concern only three commands.
            message.command.id = u"cmd-%1"_s.arg(i % 30);
            message.command.smokerId = u"smoker-1"_s;
            message.command.request.value = models::CommandRequest::PowerOff{};
            frames.push_back(stream.publishCommand(message));
        } else if (i % 100 == 11) {
            models::RealtimeMark message;
            message.action = models::RealtimeMark::Action::created;
            // Unlike the commands, each mark has an id of its own, and the prefix keeps it apart
            // from the hourly marks of stateWithHistory.
            message.mark.id = u"live-mark-%1"_s.arg(i);
            message.mark.at = models::Timestamp{at};
            frames.push_back(stream.publishMark(message));
        } else {
            models::RealtimeReading message;
            message.cookId = u"cook-1"_s;
            message.reading = benchReading(at);
            frames.push_back(stream.publishReading(message));
        }
    }
    return frames;
}

// Decodes ahead of the timed loop, so that applyEvents measures no parsing.
std::vector<live::LiveEvent> decodedEvents(const std::vector<QByteArray> &frames)
{
    std::vector<live::LiveEvent> events;
    for (const QByteArray &frame : frames) {
        const models::RealtimeMessage message = models::RealtimeMessage::decode(QString::fromUtf8(frame));
        std::visit(
            [&](const auto &payload) {
                using Payload = std::decay_t<decltype(payload)>;
                // Has to be if constexpr: the visitor is instantiated for every alternative of the
                // message, and the discarded branch spares the others from having to convert to a
                // LiveEvent. Those add no event.
                if constexpr (std::is_same_v<Payload, models::RealtimeReading> || std::is_same_v<Payload, models::RealtimeState>
                              || std::is_same_v<Payload, models::RealtimeCommand> || std::is_same_v<Payload, models::RealtimeMark>)
                    events.push_back(live::LiveEvent{payload});
            },
            message.value);
    }
    return events;
}

// LiveState.apply alone: the merge rules.
void applyEvents(benchmark::State &state)
{
    const std::int64_t history = state.range(0);
    const std::vector<live::LiveEvent> events = decodedEvents(messageFrames(history * 15'000));
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration needs a fresh state, as the messages change it. The optional lets the
        // state be destroyed at a chosen point, while the clock is stopped.
        std::optional<live::LiveState> live(stateWithHistory(history));
        state.ResumeTiming();
        for (const live::LiveEvent &event : events)
            live->apply(event, models::Timestamp{0});
        benchmark::DoNotOptimize(live->pendingChartReadings.size());
        // Freeing the history is the setup's, not the messages'.
        state.PauseTiming();
        live.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * messagesPerRun);
}

// A frame's whole road in the session and the owner: decode, duplicate test, apply.
void decodeAndApplyFrames(benchmark::State &state)
{
    const std::int64_t history = state.range(0);
    const std::vector<QByteArray> frames = messageFrames(history * 15'000);
    // The conversion from UTF-8 is done once here, outside the measured time.
    std::vector<QString> texts;
    for (const QByteArray &frame : frames)
        texts.push_back(QString::fromUtf8(frame));
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<live::LiveState> held(stateWithHistory(history));
        // The variable hides the namespace alias of the same name, yet live::ResumeState below
        // still compiles, because lookup before :: ignores variables.
        live::LiveState &live = *held;
        // Renewed with the state, since every iteration replays the same frames and must not meet
        // what the last one remembered.
        live::ResumeState resume;
        state.ResumeTiming();
        for (const QString &text : texts) {
            const models::RealtimeMessage message = models::RealtimeMessage::decode(text);
            if (resume.disposition(message) == live::ResumeState::Disposition::duplicate)
                continue;
            if (const auto *reading = std::get_if<models::RealtimeReading>(&message.value))
                live.apply(live::LiveEvent{*reading}, models::Timestamp{0});
            else if (const auto *cookState = std::get_if<models::RealtimeState>(&message.value))
                live.apply(live::LiveEvent{*cookState}, models::Timestamp{0});
            else if (const auto *command = std::get_if<models::RealtimeCommand>(&message.value))
                live.apply(live::LiveEvent{*command}, models::Timestamp{0});
            else if (const auto *mark = std::get_if<models::RealtimeMark>(&message.value))
                live.apply(live::LiveEvent{*mark}, models::Timestamp{0});
        }
        benchmark::DoNotOptimize(live.pendingChartReadings.size());
        state.PauseTiming();
        held.reset();
        state.ResumeTiming();
    }
    // Counts every frame, including one skipped as a duplicate.
    state.SetItemsProcessed(state.iterations() * messagesPerRun);
}

// No history, 72 hours at 15 s, 72 hours at 5 s.
BENCHMARK(applyEvents)->Arg(0)->Arg(17'280)->Arg(51'840)->Unit(benchmark::kMillisecond);
// The reported time is for a whole iteration: 20 ms would mean 2 µs a message. Times that stay
// level across the three arguments show a cost independent of the history.
BENCHMARK(decodeAndApplyFrames)->Arg(0)->Arg(17'280)->Arg(51'840)->Unit(benchmark::kMillisecond);

} // namespace
