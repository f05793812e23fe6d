#pragma once

#include "Cinderly/FleetStore/FleetService.h"

namespace cinderly {

class LiveService;
class SmokeServiceHooks;

// The store's service in the application: the live service, and the smoke service once it is set.
class LiveFleetService final : public FleetService
{
public:
    explicit LiveFleetService(LiveService &live) : m_live(live) {}

    void setSmokeService(SmokeServiceHooks *smokes) { m_smokes = smokes; }

    void attach(FleetStoreInterface *store) override;
    platform::Task<CommandStatus> sendCommand(QString smokerID, CommandKind kind, std::optional<std::int64_t> probeIndex,
                                              std::optional<double> value) override;
    platform::Task<void> saveCook(Cook cook) override;
    platform::Task<void> stopCook(QString id) override;
    platform::Task<void> setAutoStopHours(QString cookID, std::int64_t hours) override;
    platform::Task<void> deleteMark(QString cookID, QString markID) override;
    platform::Task<AccountSettings> updateAccountSettings(std::optional<TemperatureUnit> unit,
                                                          std::optional<std::int64_t> defaultAutoStopHours) override;
    platform::Task<void> listSmokes(bool all) override;
    platform::Task<void> replacePhases(QString smokeID, QList<SmokePhase> phases) override;
    platform::Task<void> updateSmoke(QString smokeID, SmokeChanges changes) override;
    platform::Task<void> deleteNote(QString smokeID, QString noteID) override;
    platform::Task<PendingNotesReport> flushNotes() override;

private:
    LiveService &m_live;
    SmokeServiceHooks *m_smokes = nullptr;
};

} // namespace cinderly
