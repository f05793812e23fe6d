/*
 * Passes each call of the store to one of two services. Commands to smokers, cooks, marks and
 * account settings go to m_live; smokes with their phases, devices, foods, notes, photos and
 * exports go to m_smokes. Each coroutine awaits a single inner task, so its result, or the
 * exception it throws, reaches the caller unchanged. Nothing is caught, retried or stored here,
 * which leaves the handling of failures to callers such as FleetStore::attempt.
 */
#include "Cinderly/FleetStore/LiveFleetService.h"

#include "Cinderly/LiveService/LiveService.h"
#include "Cinderly/SmokeService/SmokeService.h"

namespace cinderly {

void LiveFleetService::attach(FleetStoreInterface *store)
{
    // Both services need the store, as results such as the list of smokes do not come back through
    // the tasks.
    m_live.setStore(store);
    // The cast gives null for a store that does not also implement SmokeStoreInterface, and that
    // null is what the smoke service then receives.
    m_smokes.setStore(dynamic_cast<SmokeStoreInterface *>(store));
}

platform::Task<CommandStatus> LiveFleetService::sendCommand(QString smokerID, CommandKind kind,
                                                            std::optional<std::int64_t> probeIndex,
                                                            std::optional<double> value)
{
    // The id is moved out of this coroutine's own parameter, which is not read again; the small
    // values are simply copied.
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
    // A ServiceError from here passes through to FleetStore::undo, which swallows it for marks.
    co_await m_live.deleteMark(std::move(cookID), std::move(markID));
}

platform::Task<AccountSettings> LiveFleetService::updateAccountSettings(std::optional<TemperatureUnit> unit,
                                                                        std::optional<std::int64_t> defaultAutoStopHours)
{
    // An unset optional is handed on unset; no default is filled in here.
    co_return co_await m_live.updateAccountSettings(unit, defaultAutoStopHours);
}

platform::Task<void> LiveFleetService::listSmokes(bool all)
{
    // The task only tells when the listing has ended or failed; it returns no smokes.
    co_await m_smokes.listSmokes(all);
}

platform::Task<void> LiveFleetService::loadSmoke(QString smokeID)
{
    co_await m_smokes.loadSmoke(std::move(smokeID));
}

platform::Task<QList<PreviousSmoke>> LiveFleetService::previousSmokes(QString foodType, std::optional<QString> excludingCookID)
{
    // An unset cook id is passed on as such, leaving nothing excluded by this class.
    co_return co_await m_smokes.previousSmokes(std::move(foodType), std::move(excludingCookID));
}

platform::Task<QString> LiveFleetService::copySmoke(QString smokeID, ScheduleAnchor anchor, Date at, QString timeZoneID)
{
    co_return co_await m_smokes.copySmoke(std::move(smokeID), anchor, at, std::move(timeZoneID));
}

platform::Task<void> LiveFleetService::replacePhases(QString smokeID, QList<SmokePhase> phases)
{
    // The list is handed over whole, which lets FleetStore::undo put back the phases it had saved.
    co_await m_smokes.replacePhases(std::move(smokeID), std::move(phases));
}

platform::Task<void> LiveFleetService::updateSmoke(QString smokeID, SmokeChanges changes)
{
    // The changes travel as one value, so a finish time that FleetStore::undo resets arrives just
    // as it was set, beside the fields left untouched.
    co_await m_smokes.updateSmoke(std::move(smokeID), std::move(changes));
}

platform::Task<void> LiveFleetService::deleteNote(QString smokeID, QString noteID)
{
    co_await m_smokes.deleteNote(std::move(smokeID), std::move(noteID));
}

platform::Task<QString> LiveFleetService::createSmoke(SmokeDraft draft)
{
    co_return co_await m_smokes.createSmoke(std::move(draft));
}

platform::Task<void> LiveFleetService::startPhase(QString smokeID, QString phaseID, std::optional<Date> at)
{
    // A missing time is not replaced by the current one here; the smoke service receives it as
    // missing.
    co_await m_smokes.startPhase(std::move(smokeID), std::move(phaseID), at);
}

platform::Task<void> LiveFleetService::finishSmoke(QString smokeID, std::optional<Date> at)
{
    // As with startPhase, a missing time stays missing.
    co_await m_smokes.finishSmoke(std::move(smokeID), at);
}

platform::Task<void> LiveFleetService::deleteSmoke(QString smokeID)
{
    co_await m_smokes.deleteSmoke(std::move(smokeID));
}

platform::Task<void> LiveFleetService::saveFoods(QString smokeID, QList<FoodItem> foods)
{
    co_await m_smokes.saveFoods(std::move(smokeID), std::move(foods));
}

platform::Task<QString> LiveFleetService::exportSmoke(QString id)
{
    co_return co_await m_smokes.exportSmoke(std::move(id));
}

platform::Task<QString> LiveFleetService::exportSmokeZip(QString id)
{
    co_return co_await m_smokes.exportSmokeZip(std::move(id));
}

platform::Task<void> LiveFleetService::addSmokeDevice(QString smokeID, std::optional<QString> smokerID,
                                                      std::optional<QString> startPhaseID,
                                                      std::optional<QString> stopPhaseID)
{
    co_await m_smokes.addSmokeDevice(std::move(smokeID), std::move(smokerID), std::move(startPhaseID),
                                     std::move(stopPhaseID));
}

platform::Task<void> LiveFleetService::updateSmokeDevice(QString smokeID, SmokeDevice device)
{
    co_await m_smokes.updateSmokeDevice(std::move(smokeID), std::move(device));
}

platform::Task<void> LiveFleetService::stopSmokeDevice(QString smokeID, QString deviceID)
{
    co_await m_smokes.stopSmokeDevice(std::move(smokeID), std::move(deviceID));
}

platform::Task<void> LiveFleetService::removeSmokeDevice(QString smokeID, QString deviceID, bool deleteData)
{
    // The flag is passed on as given; no check or question comes between the caller and the
    // removal.
    co_await m_smokes.removeSmokeDevice(std::move(smokeID), std::move(deviceID), deleteData);
}

platform::Task<PendingNotesReport> LiveFleetService::flushNotes()
{
    // Refused notes come back inside the report and not as an exception, and FleetStore::report
    // turns them into text.
    co_return co_await m_smokes.flushNotes();
}

platform::Task<AddedNote> LiveFleetService::addNote(QString smokeID, NewNote note)
{
    co_return co_await m_smokes.addNote(std::move(smokeID), std::move(note));
}

platform::Task<void> LiveFleetService::deletePhoto(QString smokeID, QString photoID)
{
    co_await m_smokes.deletePhoto(std::move(smokeID), std::move(photoID));
}

platform::Task<void> LiveFleetService::updateNote(QString smokeID, QString noteID, QString text,
                                                  std::optional<MarkPreset> preset, Date time,
                                                  QList<PreparedImage> photosToAdd, QList<SmokePhoto> photosToRemove)
{
    // Text, time, added and removed photos go in one call, so this class never leaves a note
    // updated in part between two calls of its own.
    co_await m_smokes.updateNote(std::move(smokeID), std::move(noteID), std::move(text), preset, time,
                                 std::move(photosToAdd), std::move(photosToRemove));
}

platform::Task<Mark> LiveFleetService::addMark(QString cookID, NewMark mark)
{
    // Marks belong to a cook and not to a smoke, so this goes to the live service like deleteMark.
    co_return co_await m_live.addMark(std::move(cookID), std::move(mark));
}

} // namespace cinderly
