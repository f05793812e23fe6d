#include "Cinderly/FleetStore/LiveFleetService.h"

#include "Cinderly/LiveService/LiveService.h"
#include "Cinderly/LiveService/SmokeServiceHooks.h"

namespace cinderly {

void LiveFleetService::attach(FleetStoreInterface *store)
{
    m_live.setStore(store);
}

platform::Task<CommandStatus> LiveFleetService::sendCommand(QString smokerID, CommandKind kind,
                                                            std::optional<std::int64_t> probeIndex,
                                                            std::optional<double> value)
{
    co_return co_await m_live.sendCommand(std::move(smokerID), kind, probeIndex, value);
}

platform::Task<void> LiveFleetService::saveCook(Cook cook)
{
    co_await m_live.saveCook(std::move(cook));
}

platform::Task<void> LiveFleetService::stopCook(QString id)
{
    co_await m_live.stopCook(std::move(id));
}

platform::Task<void> LiveFleetService::setAutoStopHours(QString cookID, std::int64_t hours)
{
    co_await m_live.setAutoStopHours(std::move(cookID), hours);
}

platform::Task<void> LiveFleetService::deleteMark(QString cookID, QString markID)
{
    co_await m_live.deleteMark(std::move(cookID), std::move(markID));
}

platform::Task<AccountSettings> LiveFleetService::updateAccountSettings(std::optional<TemperatureUnit> unit,
                                                                        std::optional<std::int64_t> defaultAutoStopHours)
{
    co_return co_await m_live.updateAccountSettings(unit, defaultAutoStopHours);
}

platform::Task<void> LiveFleetService::listSmokes(bool all)
{
    if (!m_smokes)
        throw ServiceError::notConnected();
    co_await m_smokes->loadSmokes(all);
}

// The smoke changes belong to the smoke service, which this build does not have yet.
platform::Task<void> LiveFleetService::replacePhases(QString, QList<SmokePhase>)
{
    throw ServiceError::notConnected();
    co_return;
}

platform::Task<void> LiveFleetService::updateSmoke(QString, SmokeChanges)
{
    throw ServiceError::notConnected();
    co_return;
}

platform::Task<void> LiveFleetService::deleteNote(QString, QString)
{
    throw ServiceError::notConnected();
    co_return;
}

platform::Task<PendingNotesReport> LiveFleetService::flushNotes()
{
    if (!m_smokes)
        co_return PendingNotesReport{};
    co_return co_await m_smokes->flushNotes();
}

} // namespace cinderly
