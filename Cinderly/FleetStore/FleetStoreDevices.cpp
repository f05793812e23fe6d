/*
 * Adds, changes, stops and removes a smoke's devices by passing each request to the service and
 * telling the user what came of it. Adding lets the service's exceptions reach the caller; the
 * other three go through attempt, where a set result means failure. Adding and changing may start
 * a recording, so both compare the active cooks before and after the call and remember the new
 * ones as started here.
 */
#include "Cinderly/FleetStore/FleetStore.h"

#include "Cinderly/FleetStore/FleetService.h"
#include "Cinderly/FleetStore/NewID.h"

namespace cinderly {

namespace {

QString deviceSymbol(const SmokeDevice &device)
{
    // Any kind other than "smoker", an empty one included, gets the sensor symbol.
    return device.kind == u"smoker" ? QStringLiteral("flame") : QStringLiteral("sensor");
}

} // namespace

platform::Task<void> FleetStore::addSmokeDevice(QString smokeID, std::optional<QString> smokerID,
                                                std::optional<QString> startPhaseID, std::optional<QString> stopPhaseID)
{
    // Taken before the call: a snapshot taken after it could already hold the new recording, and
    // nothing would count as new. When the call throws, nothing is remembered.
    const QSet<QString> before = activeCookIDs();
    co_await m_service.addSmokeDevice(std::move(smokeID), std::move(smokerID), std::move(startPhaseID),
                                      std::move(stopPhaseID));
    rememberStartedSince(before);
}

platform::Task<std::optional<QString>> FleetStore::updateSmokeDevice(QString smokeID, SmokeDevice device)
{
    std::function<platform::Task<void>()> update = [this, smokeID, device] {
        return m_service.updateSmokeDevice(smokeID, device);
    };
    // An exception from the update passes through trackStartedHere to attempt, so a failed change
    // remembers no recordings.
    std::function<platform::Task<void>()> tracked = [this, update] { return trackStartedHere(update); };
    const QString failure = QStringLiteral("The device wasn't changed.");
    const std::optional<QString> failed = co_await attempt(failure, tracked);
    if (failed)
        co_return failed;

    // The service has stored the smoke as it answered: whether the device records now is its word.
    const std::optional<Smoke> changed = smoke(smokeID);
    // A smoke or device that is no longer found gives null, which counts as not recording.
    const SmokeDevice *stored = changed ? changed->device(device.id) : nullptr;
    const bool recording = stored && stored->state == DeviceState::recording;
    const QString text = device.name + (recording ? QStringLiteral(" is recording.") : QStringLiteral(" still can't start."));
    show(Toast{newUUIDText(), text, deviceSymbol(device), std::nullopt});
    co_return std::nullopt;
}

platform::Task<std::optional<QString>> FleetStore::stopSmokeDevice(QString smokeID, SmokeDevice device)
{
    const QString deviceID = device.id;
    std::function<platform::Task<void>()> stop = [this, smokeID, deviceID] {
        return m_service.stopSmokeDevice(smokeID, deviceID);
    };
    const QString failure = device.name + QStringLiteral(" didn't stop.");
    const std::optional<QString> failed = co_await attempt(failure, stop);
    if (failed)
        co_return failed;
    // Told by the state the caller saw, before the stop.
    const QString text = device.name
        + (device.state == DeviceState::recording ? QStringLiteral(" stopped recording. Its data stays with this smoke.")
                                                  : QStringLiteral(" won't record for this smoke."));
    show(Toast{newUUIDText(), text, QStringLiteral("stop.circle"), std::nullopt});
    co_return std::nullopt;
}

platform::Task<bool> FleetStore::removeSmokeDevice(QString smokeID, SmokeDevice device, bool deleteData)
{
    const QString deviceID = device.id;
    std::function<platform::Task<void>()> remove = [this, smokeID, deviceID, deleteData] {
        return m_service.removeSmokeDevice(smokeID, deviceID, deleteData);
    };
    const QString failure = device.name + QStringLiteral(" wasn't removed.");
    const std::optional<QString> failed = co_await attempt(failure, remove);
    // The result is turned round: true means removed. The sentence itself is not returned, and
    // success shows no toast here.
    co_return !failed;
}

} // namespace cinderly
