#include "Cinderly/FleetStore/FleetStore.h"

#include "Cinderly/FleetStore/FailureText.h"
#include "Cinderly/FleetStore/FleetService.h"
#include "Cinderly/FleetStore/NewID.h"
#include "Cinderly/LiveService/ServiceFailures.h"

#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Clock.h"
#include "Platform/Tasks/TaskErrors.h"

#include <chrono>

namespace cinderly {

namespace {

constexpr auto setpointGathering = std::chrono::milliseconds(700);
constexpr auto finishedStatusLifetime = std::chrono::seconds(10);

QString commandKindWord(CommandKind kind)
{
    switch (kind) {
    case CommandKind::setpoint: return QStringLiteral("setpoint");
    case CommandKind::probeTarget: return QStringLiteral("probeTarget");
    case CommandKind::light: return QStringLiteral("light");
    case CommandKind::powerOff: return QStringLiteral("powerOff");
    case CommandKind::unit: return QStringLiteral("unit");
    }
    return {};
}

bool isDraftID(const QString &id)
{
    return id.startsWith(u"draft-");
}

// Drafts and sending records are made here, on this machine's clock.
bool isLocalStatusID(const QString &id)
{
    return isDraftID(id) || id.startsWith(u"sending-");
}

} // namespace

QString FleetStore::commandKey(const QString &smokerID, CommandKind kind, std::optional<std::int64_t> probeIndex)
{
    const QString probe = probeIndex ? QString::number(*probeIndex) : QStringLiteral("-");
    return smokerID + u'|' + commandKindWord(kind) + u'|' + probe;
}

std::optional<QString> FleetStore::notSentReason(const std::exception_ptr &failure)
{
    const QString unreachable = QStringLiteral("Cinderly can't reach the grill right now. Nothing was sent.");
    if (isCancellation(failure))
        return std::nullopt;
    try {
        std::rethrow_exception(failure);
    } catch (const ServiceError &error) {
        switch (error.kind()) {
        case ServiceError::Kind::message:
            return error.errorDescription();
        case ServiceError::Kind::rateLimited:
            // Shown after "Not sent: ", hence the lower case.
            return QStringLiteral("too many changes. Wait a minute and try again.");
        case ServiceError::Kind::adapterPaused:
            return QStringLiteral("Pit Boss grills are temporarily unavailable. Nothing was sent.");
        case ServiceError::Kind::serverError:
            // The service may have passed the command on before its fault.
            return std::nullopt;
        default:
            return unreachable;
        }
    } catch (...) {
    }
    return unreachable;
}

std::optional<double> FleetStore::setpoint(const QString &smokerID) const
{
    const auto found = m_commands.constFind(commandKey(smokerID, CommandKind::setpoint, std::nullopt));
    if (found != m_commands.cend() && found->phase.isInFlight())
        return found->value;
    const std::optional<Cook> cook = activeCook(smokerID);
    const Reading *latest = cook ? cook->latestReading() : nullptr;
    // The grill confirmed a new setpoint that no reading taken since shows yet: the older reading
    // is not the grill's word any more.
    if (found != m_commands.cend()) {
        if (const auto *confirmed = std::get_if<CommandPhase::Confirmed>(&found->phase.value)) {
            if (found->value && (!latest || latest->time < confirmed->at))
                return found->value;
        }
    }
    if (!latest)
        return std::nullopt;
    return latest->setpoint;
}

platform::Task<std::optional<CommandStatus>> FleetStore::stepSetpoint(QString smokerID, std::int64_t steps)
{
    const std::optional<double> shown = setpoint(smokerID);
    if (!shown)
        co_return std::nullopt;
    if (const std::optional<Smoker> found = smoker(smokerID))
        setSetpoint(found->profile.setpoint(*shown, steps), smokerID, true);

    const QString key = commandKey(smokerID, CommandKind::setpoint, std::nullopt);
    const platform::TaskHandle<std::exception_ptr> gathering = m_debounces.value(key);
    if (gathering.isValid()) {
        try {
            co_await gathering;
        } catch (const platform::CancellationError &) {
            // A newer step cut the gathering short: answer with what stands now, unless this
            // call itself was cancelled.
            platform::checkCancellation();
        }
    }
    const auto found = m_commands.constFind(key);
    if (found == m_commands.cend())
        co_return std::nullopt;
    co_return *found;
}

void FleetStore::setSetpoint(double value, const QString &smokerID, bool debounced)
{
    const QString key = commandKey(smokerID, CommandKind::setpoint, std::nullopt);
    CommandStatus draft{QStringLiteral("draft-") + newUUIDText(), smokerID, CommandKind::setpoint, std::nullopt,
                        value, CommandPhase::willSend(), currentDate()};
    m_commands.insert(key, std::move(draft));
    Q_EMIT commandChanged(key);
    Q_EMIT commandsChanged();

    m_debounces.value(key).cancel();
    m_debounces.insert(key, platform::launch(this, gatherSetpoint(smokerID, value, debounced)));
}

platform::Task<CommandStatus> FleetStore::sendSetpoint(QString smokerID, double value)
{
    setSetpoint(value, smokerID, false);
    const QString key = commandKey(smokerID, CommandKind::setpoint, std::nullopt);
    // The send runs as the store's own task, so that it ends with the store; this waits for it.
    const platform::TaskHandle<std::exception_ptr> send = m_debounces.value(key);
    if (const std::exception_ptr fault = co_await send)
        std::rethrow_exception(fault);
    co_return m_commands.value(key);
}

platform::Task<std::exception_ptr> FleetStore::gatherSetpoint(QString smokerID, double value, bool debounced)
{
    // Each step restarts the wait: only the last value of a quick run of steps is sent.
    if (debounced)
        co_await clock().sleep(setpointGathering);
    // A newer value may have taken this one's place before it ran at all.
    if (platform::isCancelled())
        co_return nullptr;
    co_return co_await send(smokerID, CommandKind::setpoint, std::nullopt, value);
}

platform::Task<void> FleetStore::sendCommand(QString smokerID, CommandKind kind, std::optional<std::int64_t> probeIndex,
                                             std::optional<double> value)
{
    co_await send(std::move(smokerID), kind, probeIndex, value);
}

platform::Task<std::exception_ptr> FleetStore::send(QString smokerID, CommandKind kind, std::optional<std::int64_t> probeIndex,
                                                    std::optional<double> value)
{
    const QString key = commandKey(smokerID, kind, probeIndex);
    const CommandStatus sending{QStringLiteral("sending-") + newUUIDText(), smokerID, kind, probeIndex, value,
                                CommandPhase::pending(), currentDate()};
    m_commands.insert(key, sending);
    Q_EMIT commandChanged(key);
    Q_EMIT commandsChanged();

    std::optional<CommandStatus> answered;
    std::exception_ptr failure;
    try {
        answered = co_await m_service.sendCommand(smokerID, kind, probeIndex, value);
    } catch (...) {
        failure = std::current_exception();
    }
    if (answered) {
        apply(*answered);
        co_return nullptr;
    }
    if (const std::optional<QString> reason = notSentReason(failure)) {
        CommandStatus notSent = sending;
        notSent.phase = CommandPhase::notSent(*reason);
        apply(notSent);
        co_return nullptr;
    }
    // Neither a cancelled send nor one the service failed on is known not to have reached the
    // grill: the key shows the grill's own report again, and a server's fault says so in a toast.
    if (const auto held = m_commands.constFind(key); held != m_commands.cend() && held->id == sending.id) {
        m_commands.remove(key);
        Q_EMIT commandsChanged();
    }
    // The task's own cancellation (a newer action under the key, the service gone) ends it so.
    try {
        std::rethrow_exception(failure);
    } catch (const platform::CancellationError &) {
        throw;
    } catch (...) {
    }
    if (isCancellation(failure))
        co_return nullptr;
    showFailure(failureDescription(failure));
    co_return failure;
}

void FleetStore::apply(const CommandStatus &command)
{
    const QString key = commandKey(command.smokerID, command.kind, command.probeIndex);
    const auto held = m_commands.constFind(key);
    if (held != m_commands.cend() && held->id != command.id) {
        // A draft is newer than anything the service knows: the user is still choosing, and its
        // own send follows.
        if (isDraftID(held->id))
            return;
        // The service's times and this machine's come from different clocks, so only two of the
        // service's statuses are ordered by their times. A sending record yields to the service;
        // a failed send yields to the newer send that took its place.
        const bool heldLocal = isLocalStatusID(held->id);
        const bool incomingLocal = isLocalStatusID(command.id);
        if (heldLocal && incomingLocal)
            return;
        if (!heldLocal && !incomingLocal && held->createdAt > command.createdAt)
            return;
    }
    m_commands.insert(key, command);
    Q_EMIT commandChanged(key);
    Q_EMIT commandsChanged();
    scheduleCommandClear(key, command);
    changed();
}

void FleetStore::scheduleCommandClear(const QString &key, const CommandStatus &status)
{
    m_clearTasks.take(key).cancel();
    const bool finished = status.phase.is<CommandPhase::Confirmed>() || status.phase.is<CommandPhase::NotSent>()
        || status.phase.is<CommandPhase::Replaced>();
    if (finished)
        m_clearTasks.insert(key, platform::launch(this, clearCommandLater(key, status.id)));
}

platform::Task<void> FleetStore::clearCommandLater(QString key, QString statusID)
{
    co_await clock().sleep(finishedStatusLifetime);
    // Whatever replaced the status meanwhile stays.
    const auto held = m_commands.constFind(key);
    if (held == m_commands.cend() || held->id != statusID)
        co_return;
    m_commands.remove(key);
    Q_EMIT commandChanged(key);
    Q_EMIT commandsChanged();
}

platform::Task<std::optional<QString>> FleetStore::setProbeTarget(QString cookID, std::int64_t probeIndex, std::optional<double> target)
{
    const std::optional<Cook> found = cook(cookID);
    if (!found)
        co_return std::nullopt;
    Cook changedCook = *found;

    // What to put back if the save fails: the bound item's old target, or the item made here.
    std::optional<QString> boundItemID;
    std::optional<double> previousTarget;
    std::optional<QString> addedItemID;
    const auto bound = std::find_if(changedCook.foodItems.begin(), changedCook.foodItems.end(),
                                    [&](const FoodItem &item) { return item.probeIndex == probeIndex; });
    if (bound != changedCook.foodItems.end()) {
        boundItemID = bound->id;
        previousTarget = bound->target;
        bound->target = target;
    } else if (target) {
        FoodItem item;
        item.id = QStringLiteral("item_") + newUUIDText().left(8);
        item.probeIndex = probeIndex;
        item.target = target;
        addedItemID = item.id;
        changedCook.foodItems.append(std::move(item));
    }
    apply(changedCook);

    bool controllerHoldsTarget = false;
    if (const std::optional<Smoker> owner = smoker(changedCook.smokerID)) {
        for (const ProbeChannel &channel : owner->profile.probes) {
            if (channel.index == probeIndex) {
                controllerHoldsTarget = channel.controllerHoldsTarget;
                break;
            }
        }
    }

    std::exception_ptr failure;
    try {
        co_await m_service.saveCook(changedCook);
    } catch (const platform::CancellationError &) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        if (controllerHoldsTarget)
            co_await sendCommand(changedCook.smokerID, CommandKind::probeTarget, probeIndex, target);
        co_return std::nullopt;
    }

    // The service kept the old target: every view must show that one again. Only the item touched
    // here goes back, so readings and changes that arrived during the save stay.
    if (std::optional<Cook> current = cook(cookID)) {
        bool restored = false;
        for (qsizetype index = 0; index < current->foodItems.size(); ++index) {
            FoodItem &item = current->foodItems[index];
            if (addedItemID && item.id == *addedItemID) {
                current->foodItems.removeAt(index);
                restored = true;
                break;
            }
            if (boundItemID && item.id == *boundItemID && item.target == target) {
                item.target = previousTarget;
                restored = true;
                break;
            }
        }
        if (restored)
            apply(*current);
    }
    const QString text = QStringLiteral("The probe target didn't change. ") + failureDescription(failure);
    showFailure(text);
    co_return text;
}

platform::Task<void> FleetStore::setGrillUnit(QString smokerID, TemperatureUnit unit)
{
    const double value = unit == TemperatureUnit::celsius ? 1 : 0;
    co_await sendCommand(smokerID, CommandKind::unit, std::nullopt, value);
}

platform::Task<void> FleetStore::stopRecording(QString cookID)
{
    co_await stopRecordingReportingFailure(std::move(cookID));
}

platform::Task<std::optional<QString>> FleetStore::stopRecordingReportingFailure(QString cookID)
{
    std::exception_ptr failure;
    try {
        co_await m_service.stopCook(cookID);
    } catch (const platform::CancellationError &) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return std::nullopt;
    showFailure(QStringLiteral("The smoker is still recording. Cinderly couldn't reach the server. Try again."));
    co_return failureDescription(failure);
}

platform::Task<bool> FleetStore::setAutoStopHours(QString cookID, std::int64_t hours)
{
    std::exception_ptr failure;
    try {
        co_await m_service.setAutoStopHours(cookID, hours);
    } catch (const platform::CancellationError &) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return true;
    showFailure(failureDescription(failure));
    co_return false;
}

} // namespace cinderly
