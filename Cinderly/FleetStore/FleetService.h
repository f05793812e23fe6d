#pragma once

#include "Cinderly/Analysis/TemperatureUnit.h"
#include "Cinderly/Domain/AccountState.h"
#include "Cinderly/Domain/CommandStatus.h"
#include "Cinderly/Domain/Cook.h"
#include "Cinderly/Domain/FoodItem.h"
#include "Cinderly/Domain/Mark.h"
#include "Cinderly/Domain/NewNote.h"
#include "Cinderly/Domain/PreviousSmoke.h"
#include "Cinderly/Domain/SmokeChanges.h"
#include "Cinderly/Domain/SmokeDevice.h"
#include "Cinderly/Domain/SmokeDraft.h"
#include "Cinderly/Domain/SmokeNote.h"
#include "Cinderly/Domain/SmokePhase.h"
#include "Cinderly/LiveService/ServiceError.h"
#include "Cinderly/SmokeService/AddedNote.h"

#include "Platform/Tasks/Task.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>

namespace cinderly {

class FleetStoreInterface;
class LiveService;

// The operations of the live service and the smoke service that the fleet store calls. The store
// holds its service through this so that tests can answer, fail or hold a call at will; the
// application's form forwards to the live service. Failures are ServiceError.
class FleetService
{
public:
    virtual ~FleetService() = default;

    // Gives the service its (weak) way back to the store it publishes into.
    virtual void attach(FleetStoreInterface *store) = 0;
    // The live service behind the store, for the operations views call on it directly (linking,
    // smokers, alerts, exports); none for a store over a stand-in.
    virtual LiveService *liveService() const { return nullptr; }

    // Grill commands and cooks.
    virtual platform::Task<CommandStatus> sendCommand(QString smokerID, CommandKind kind,
                                                      std::optional<std::int64_t> probeIndex,
                                                      std::optional<double> value) = 0;
    virtual platform::Task<void> saveCook(Cook cook) = 0;
    virtual platform::Task<void> stopCook(QString id) = 0;
    virtual platform::Task<void> setAutoStopHours(QString cookID, std::int64_t hours) = 0;
    virtual platform::Task<void> deleteMark(QString cookID, QString markID) = 0;

    // The account's unit and default auto-stop hours after the change; absent means unchanged.
    virtual platform::Task<AccountSettings> updateAccountSettings(std::optional<TemperatureUnit> unit,
                                                                  std::optional<std::int64_t> defaultAutoStopHours) = 0;

    // Smokes. Listing merges into the store; `all` replaces what it holds.
    virtual platform::Task<void> listSmokes(bool all) = 0;
    virtual platform::Task<void> replacePhases(QString smokeID, QList<SmokePhase> phases) = 0;
    virtual platform::Task<void> updateSmoke(QString smokeID, SmokeChanges changes) = 0;
    virtual platform::Task<void> deleteNote(QString smokeID, QString noteID) = 0;
    // The new smoke's id.
    virtual platform::Task<QString> createSmoke(SmokeDraft draft) = 0;
    // An absent time means now.
    virtual platform::Task<void> startPhase(QString smokeID, QString phaseID, std::optional<Date> at) = 0;
    virtual platform::Task<void> finishSmoke(QString smokeID, std::optional<Date> at) = 0;
    virtual platform::Task<void> deleteSmoke(QString smokeID) = 0;
    virtual platform::Task<void> saveFoods(QString smokeID, QList<FoodItem> foods) = 0;
    // The exported file's path.
    virtual platform::Task<QString> exportSmoke(QString id) = 0;
    virtual platform::Task<QString> exportSmokeZip(QString id) = 0;

    // Devices on a smoke. A change sends the device's start and stop phases and stores the smoke
    // the service answers with.
    virtual platform::Task<void> addSmokeDevice(QString smokeID, std::optional<QString> smokerID,
                                                std::optional<QString> startPhaseID,
                                                std::optional<QString> stopPhaseID) = 0;
    virtual platform::Task<void> updateSmokeDevice(QString smokeID, SmokeDevice device) = 0;
    virtual platform::Task<void> stopSmokeDevice(QString smokeID, QString deviceID) = 0;
    virtual platform::Task<void> removeSmokeDevice(QString smokeID, QString deviceID, bool deleteData) = 0;
    virtual platform::Task<AddedNote> addNote(QString smokeID, NewNote note) = 0;
    // A photo still waiting on this device is taken out of the outbox, never sent a deletion.
    virtual platform::Task<void> deletePhoto(QString smokeID, QString photoID) = 0;
    // Edits a sent note; nothing done before a failure is undone.
    virtual platform::Task<void> updateNote(QString smokeID, QString noteID, QString text,
                                            std::optional<MarkPreset> preset, Date time,
                                            QList<PreparedImage> photosToAdd, QList<SmokePhoto> photosToRemove) = 0;
    // The mark as stored: pending while it waits in the mark outbox.
    virtual platform::Task<Mark> addMark(QString cookID, NewMark mark) = 0;
    // Sends the notes queued in the journal outbox; never throws.
    virtual platform::Task<PendingNotesReport> flushNotes() = 0;

    // What the editors ask the smoke service directly. A service without one is not connected.
    virtual platform::Task<void> loadSmoke(QString)
    {
        throw ServiceError::notConnected();
        co_return;
    }
    // At most three earlier smokes of the food type, newest first.
    virtual platform::Task<QList<PreviousSmoke>> previousSmokes(QString, std::optional<QString>)
    {
        throw ServiceError::notConnected();
        co_return {};
    }
    // The copy's id; an unanswered identical copy is sent again under the same idempotency key.
    virtual platform::Task<QString> copySmoke(QString, ScheduleAnchor, Date, QString)
    {
        throw ServiceError::notConnected();
        co_return {};
    }
};

} // namespace cinderly
