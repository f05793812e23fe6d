/*
 * Builds the records, live events and realtime messages that the live tests feed in, with fixed
 * values for what a test seldom cares about. The record builders come first, and the event and
 * message builders wrap their results, so a test can adjust a record before wrapping it. Records
 * share the smoker "smoker-1" where they name one, so that they belong together. Arguments taken
 * by value are moved into the result.
 */
#include "LiveFixtures.h"

using namespace Qt::StringLiterals;

namespace livetest {

namespace models = cinderly::models;
namespace live = cinderly::live;

// A cook in progress: live, with its stream held, the same pair of states that stateMessage
// reports.
models::Cook cookRecord(const QString &id, std::int64_t startedAt)
{
    models::Cook cook;
    cook.id = id;
    cook.smokerId = u"smoker-1"_s;
    cook.state = models::CookState::live;
    cook.streamState = models::StreamState::held;
    cook.startedAt = models::Timestamp{startedAt};
    return cook;
}

// The setpoint is 225 whatever the grill shows, so a reading without a grill temperature still has
// one.
models::Reading reading(std::int64_t at, std::optional<double> grill, std::vector<models::ProbeReading> probes)
{
    models::Reading result;
    result.receivedAt = models::Timestamp{at};
    result.unit = models::TemperatureUnit::fahrenheit;
    result.grill = grill;
    result.setpoint = 225.0;
    result.probes = std::move(probes);
    return result;
}

models::ProbeReading probe(const QString &channel, std::optional<double> temperature, std::optional<double> target)
{
    return {channel, true, temperature, target};
}

// Belongs to "cook-1", the default cook of stateMessage and readingMessage; a test that uses
// another cook id has to change cookId itself.
models::Mark mark(const QString &id, std::int64_t at)
{
    models::Mark result;
    result.id = id;
    result.cookId = u"cook-1"_s;
    result.at = models::Timestamp{at};
    result.kind = models::MarkKind(u"note"_s);
    return result;
}

models::Command command(const QString &id, models::CommandState state)
{
    models::Command result;
    result.id = id;
    result.smokerId = u"smoker-1"_s;
    // The request is a choice among kinds of command, and PowerOff is the one used here, with no
    // values to fill in.
    result.request.value = models::CommandRequest::PowerOff{};
    result.state = state;
    return result;
}

models::Alert alert(const QString &id, std::optional<std::int64_t> clearedAt)
{
    models::Alert result;
    result.id = id;
    // Without a time the alert counts as not cleared, since clearedAt keeps its default.
    if (clearedAt)
        result.clearedAt = models::Timestamp{*clearedAt};
    return result;
}

models::FoodItem foodItem(const QString &id, std::optional<QString> channel, std::optional<models::ProbeTarget> target)
{
    models::FoodItem item;
    item.id = id;
    item.probeChannel = std::move(channel);
    item.target = target;
    return item;
}

// The cook gets the default start of cookRecord, whatever the server time is. With no id the
// snapshot describes a smoker without a cook.
models::LiveSnapshot snapshot(std::optional<QString> cookID, std::int64_t seq, std::int64_t serverTime)
{
    models::LiveSnapshot result;
    result.smokerId = u"smoker-1"_s;
    result.seq = seq;
    result.serverTime = models::Timestamp{serverTime};
    if (cookID)
        result.cook = cookRecord(*cookID);
    return result;
}

// The parameter hides the function reading() in here, so the name below means the record passed
// in.
live::LiveEvent readingEvent(const QString &cookID, models::Reading reading, std::optional<std::vector<models::Estimate>> estimates)
{
    models::RealtimeReading message;
    message.smokerId = u"smoker-1"_s;
    message.cookId = cookID;
    message.reading = std::move(reading);
    message.estimates = std::move(estimates);
    return {message};
}

live::LiveEvent snapshotEvent(models::LiveSnapshot snapshot, live::SnapshotOrigin origin)
{
    // The origin travels beside the snapshot, so this event goes through a factory, while the
    // others are built straight from their message.
    return live::LiveEvent::snapshot(std::move(snapshot), origin);
}

live::LiveEvent cookEvent(const QString &type, models::JSONValue::Object data, std::int64_t at)
{
    models::CookEvent event;
    event.at = models::Timestamp{at};
    // Wraps the type's text as it stands, so a test can also pass a type that the app does not
    // know.
    event.type = models::CookEventType(type);
    event.data = std::move(data);
    return {event};
}

live::LiveEvent markEvent(models::RealtimeMark::Action action, models::Mark mark)
{
    return {models::RealtimeMark{1, action, std::move(mark)}};
}

live::LiveEvent commandEvent(models::Command command)
{
    return {models::RealtimeCommand{1, std::move(command)}};
}

live::LiveEvent alertEvent(models::RealtimeAlert::Action action, models::Alert alert)
{
    return {models::RealtimeAlert{1, action, std::move(alert)}};
}

live::LiveEvent cookMessage(models::RealtimeCook::Action action, models::Cook cook, std::optional<std::vector<models::FoodItem>> foodItems)
{
    return {models::RealtimeCook{1, action, std::move(cook), std::move(foodItems)}};
}

// Names no smoker; a test that needs one has to set it on the state first.
models::RealtimeMessage stateMessage(std::int64_t seq, const QString &cookID)
{
    models::RealtimeState state;
    state.seq = seq;
    state.cookId = cookID;
    state.state = models::CookState::live;
    state.streamState = models::StreamState::held;
    return {state};
}

models::RealtimeMessage readingMessage(std::int64_t at, const QString &cookID)
{
    models::RealtimeReading message;
    message.smokerId = u"smoker-1"_s;
    message.cookId = cookID;
    // Relies on the defaults of reading(): the grill at 225 and no probes, so the time is what
    // tells two messages apart.
    message.reading = reading(at);
    return {message};
}

// The snapshot goes in whether or not the connection resumed, so a test can combine the two
// freely.
models::RealtimeMessage helloMessage(bool resumed, models::LiveSnapshot snapshot)
{
    return {models::RealtimeHello{1, resumed, std::move(snapshot)}};
}

} // namespace livetest
