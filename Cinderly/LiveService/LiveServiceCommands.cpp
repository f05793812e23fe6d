// Grill commands: sent through the service and, without a connected live feed, followed here until
// the grill settles them.

#include "Cinderly/LiveService/LiveService.h"

#include "Cinderly/LiveService/RecordConversions.h"
#include "Cinderly/LiveService/ServiceFailures.h"

#include "CinderlyAPI/Core/IdempotencyKey.h"
#include "CinderlyModels/Foundation/Commands.h"
#include "CinderlyModels/Live/LiveSnapshot.h"
#include "CinderlyModels/Smokers/Smoker.h"

#include "Platform/Tasks/TaskErrors.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

// With a three-second sleep before each request, a command is followed for about 40 × 3 = 120
// seconds plus the time the requests take. After that the store keeps the last state it was given.
constexpr int followPasses = 40;

models::TemperatureUnit wireUnit(bool celsius)
{
    return celsius ? models::TemperatureUnit::celsius : models::TemperatureUnit::fahrenheit;
}

// Serves probe targets, whose temperature may be empty, unlike a setpoint's.
std::optional<double> inFahrenheit(std::optional<double> value, models::TemperatureUnit unit)
{
    return fahrenheit(value, unit);
}

} // namespace

// The meaning of value depends on the kind: a Fahrenheit temperature for a setpoint or probe
// target, 1.0 for light on, 1.0 for celsius, and unused for power off. The returned status shows
// the command as the service answered it, which may be before the grill has acted.
platform::Task<CommandStatus> LiveService::sendCommand(QString smokerID, CommandKind kind,
                                                       std::optional<std::int64_t> probeIndex, std::optional<double> value)
{
    const api::CinderlyClient client = requireClient();
    // This pointer leads into m_smokers, so it is used only before the first wait, during which
    // the list may change.
    const models::Smoker *smoker = findSmoker(m_smokers, smokerID);
    models::CommandRequest request;
    switch (kind) {
    case CommandKind::setpoint:
        // A setpoint nobody chose must never reach a real grill.
        if (!value)
            throw ServiceError::message(u"the grill doesn't accept that."_s);
        request.value = models::CommandRequest::SetSetpoint{*value, models::TemperatureUnit::fahrenheit};
        break;
    case CommandKind::probeTarget:
        if (!probeIndex)
            throw ServiceError::message(u"the grill doesn't accept that."_s);
        // Unlike a setpoint, an empty value is let through here and sent as a target without a
        // temperature.
        request.value = models::CommandRequest::SetProbeTarget{channelID(*probeIndex, smoker), value,
                                                               models::TemperatureUnit::fahrenheit};
        break;
    case CommandKind::light:
        // Only exactly 1.0 means on. An empty optional compares unequal, so a missing value sends
        // off.
        request.value = models::CommandRequest::SetLight{value == 1.0};
        break;
    case CommandKind::powerOff:
        request.value = models::CommandRequest::PowerOff{};
        break;
    case CommandKind::unit:
        // The same encoding as the light: 1.0 picks celsius, and anything else, including no
        // value, picks fahrenheit.
        request.value = models::CommandRequest::SetUnit{wireUnit(value == 1.0)};
        break;
    }
    std::optional<models::Command> command;
    try {
        // A new key each time: sending the same setpoint twice makes two commands.
        const api::IdempotencyKey key = api::IdempotencyKey::makeRandom();
        command = co_await client.createCommand(smokerID, request, key);
    } catch (...) {
        rethrowAsServiceError(std::current_exception());
    }
    // Checked after the service answered, so a feed that connected or dropped during the request
    // is taken into account.
    if (!hasConnectedFeed(smokerID)) {
        // Launched and not awaited, so the caller gets its status at once. The command is copied
        // into the task because the local one ends with this method.
        platform::launch(this, [this, sent = *command]() -> platform::Task<void> { co_await followCommand(sent); });
    }
    co_return makeCommandStatus(*command, std::nullopt);
}

// Holds the command by value and replaces it with each answer, so a change is measured against the
// last state seen and the store hears of each state once.
platform::Task<void> LiveService::followCommand(models::Command command)
{
    for (int pass = 0; pass < followPasses; ++pass) {
        // Tested before the sleep, so a command already settled on arrival, or settled in the pass
        // before, ends the loop without another wait.
        if (command.isSettled())
            co_return;
        co_await m_clock->sleep(3s);
        // The client may have been dropped during the sleep, and then there is nobody left to ask.
        // The copy below keeps this pass working if that happens during a later wait.
        if (!m_client)
            co_return;
        const api::CinderlyClient client = *m_client;
        std::optional<models::Command> latest;
        try {
            latest = co_await client.getCommand(command.smokerId, command.id);
        } catch (const platform::CancellationError &) {
            // Caught ahead of the catch-all, which would otherwise swallow the cancellation and
            // keep the loop running.
            throw;
        } catch (...) {
            // Asked again at the next pass.
            continue;
        }
        // Compared before the move on the next line overwrites the old state.
        const bool changed = latest->state != command.state;
        command = std::move(*latest);
        if (!changed)
            continue;
        if (m_store)
            m_store->apply(makeCommandStatus(command, std::nullopt));
        if (command.state != models::CommandState::confirmed)
            continue;
        // Shows the new setpoint or target without waiting for the next refresh.
        const models::Smoker *found = findSmoker(m_smokers, command.smokerId);
        if (!found)
            continue;
        // Copied because the wait below may change m_smokers and leave the found pointer dangling.
        const models::Smoker smoker = *found;
        try {
            const api::Conditional<models::LiveSnapshot> answer = co_await client.getLiveSnapshot(smoker.id, std::nullopt);
            if (const std::optional<models::LiveSnapshot> snapshot = answer.value()) {
                apply(*snapshot, smoker);
                if (snapshot->cook && m_store) {
                    // Looked up after the snapshot was applied, so the store receives the cook as
                    // it is held from then on. A cook that is not held is skipped.
                    if (const auto held = m_cooks.constFind(snapshot->cook->id); held != m_cooks.cend())
                        m_store->apply(*held);
                }
            }
        } catch (const platform::CancellationError &) {
            throw;
        } catch (...) {
            // The command is settled; the next refresh shows the grill.
        }
    }
}

// The reported reading matters only for a command that timed out; other states ignore it. Pass
// nullopt when there is none.
CommandStatus LiveService::makeCommandStatus(const models::Command &command,
                                             const std::optional<models::Reading> &reported) const
{
    CommandStatus status;
    status.id = command.id;
    status.smokerID = command.smokerId;
    status.createdAt = command.createdAt.date();
    // Each request type has different members, so the branch is chosen at compile time; a plain if
    // would not compile for the types that lack them.
    std::visit(
        [&](const auto &request) {
            using Request = std::decay_t<decltype(request)>;
            if constexpr (std::is_same_v<Request, models::CommandRequest::SetSetpoint>) {
                status.kind = CommandKind::setpoint;
                status.value = fahrenheit(request.temperature, request.unit);
            } else if constexpr (std::is_same_v<Request, models::CommandRequest::SetProbeTarget>) {
                status.kind = CommandKind::probeTarget;
                status.value = inFahrenheit(request.temperature, request.unit);
                // The channel as sending named it: the smoker's own ids map back to the same index.
                status.probeIndex = probeIndex(request.channel, findSmoker(m_smokers, command.smokerId));
            } else if constexpr (std::is_same_v<Request, models::CommandRequest::SetUnit>) {
                status.kind = CommandKind::unit;
                // Uses the 1.0 and 0.0 that sendCommand accepts, so a status can be compared with
                // what was asked.
                status.value = request.unit == models::TemperatureUnit::celsius ? 1.0 : 0.0;
            } else if constexpr (std::is_same_v<Request, models::CommandRequest::SetLight>) {
                status.kind = CommandKind::light;
                status.value = request.on ? 1.0 : 0.0;
            } else if constexpr (std::is_same_v<Request, models::CommandRequest::PowerOff>) {
                status.kind = CommandKind::powerOff;
            } else {
                // A request of no type named above is shown as a setpoint with no value.
                status.kind = CommandKind::setpoint;
            }
        },
        command.request.value);
    switch (command.state) {
    case models::CommandState::pending:
    // A state this code does not know counts as still pending, so it is not reported as a failure.
    case models::CommandState::unrecognized:
        status.phase = CommandPhase::pending();
        break;
    case models::CommandState::acknowledged:
        status.phase = CommandPhase::acknowledged();
        break;
    case models::CommandState::confirmed:
        // Falls back to the present time when the service gives no settling time, since this phase
        // needs a date.
        status.phase = CommandPhase::confirmed(command.settledAt ? command.settledAt->date() : now());
        break;
    case models::CommandState::rejected:
        // A superseded command was overtaken, not refused, so it gets its own phase without a
        // refusal text. Other rejections build their text from the code, if there is one, and the
        // detail.
        if (command.detailCode && command.detailCode->rawValue == u"superseded")
            status.phase = CommandPhase::replaced();
        else
            status.phase = CommandPhase::notSent(refusalText(
                command.detailCode ? std::optional<QString>(command.detailCode->rawValue) : std::nullopt, command.detail));
        break;
    case models::CommandState::timedOut: {
        // Stays empty without a reading, so the phase then says that the command was not confirmed
        // but names no setpoint.
        std::optional<double> shown;
        if (reported)
            shown = fahrenheit(reported->setpoint, reported->unit);
        status.phase = CommandPhase::notConfirmed(shown);
        break;
    }
    }
    return status;
}

} // namespace cinderly
