/*
 * Carries out the actions a script asks for by calling the fleet store, and answers with an
 * ActionResult that settles when the store's task has ended. Loose script values are first read
 * into typed ones inside `reading`, so the store is called only after the arguments have been
 * read. `onStore` then starts the task, and a settle function turns its answer into success or
 * failure. Where the store answers only that something failed, the sentence comes from the toast
 * it shows. The actions that return nothing do nothing without a store.
 */
#include "Cinderly/Fleet/FleetActions.h"
#include "Cinderly/Fleet/FleetActionsStart.h"

#include "Cinderly/Fleet/RecordValues.h"
#include "Cinderly/Fleet/ScriptRecords.h"
#include "Cinderly/FleetStore/FleetService.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/SmokeService/SmokeService.h"

#include "CinderlyMedia/PhotoFile.h"

#include "Platform/Tasks/WorkerJob.h"

#include <cmath>

#include <QtCore/qpointer.h>
#include <QtCore/qurl.h>

namespace cinderly {

namespace {

// It takes no argument, so nothing the store's task answers reaches the result. Use it only where
// the caller needs to know no more than that the task has ended.
const auto settleDone = [] { return ActionResult::Settlement::success(); };
// The store answers these actions with an optional sentence: none when the action worked,
// otherwise why it failed.
const auto settleFailureText = [](const std::optional<QString> &failure) { return ActionResult::Settlement::from(failure); };

// The name goes along to the reader so that an input error can say which argument was wrong. The
// other small readers below do the same.
std::optional<Date> optionalDate(const QVariant &value, const QString &name)
{
    std::optional<Date> date;
    script::fromScript(value, date, name);
    return date;
}

// The value is read into a plain E and not an optional, so there is no empty result to stand for a
// missing argument. The initial value is only a place to read into.
template<class E>
E requiredEnum(const QString &raw, const QString &name)
{
    E value{};
    script::fromScript(QVariant(raw), value, name);
    return value;
}

template<class E>
std::optional<E> optionalEnum(const QVariant &value, const QString &name)
{
    std::optional<E> read;
    script::fromScript(value, read, name);
    return read;
}

template<class T>
std::optional<T> optionalNumber(const QVariant &value, const QString &name)
{
    std::optional<T> read;
    script::fromScript(value, read, name);
    return read;
}

std::optional<QString> optionalText(const QVariant &value, const QString &name)
{
    std::optional<QString> read;
    script::fromScript(value, read, name);
    return read;
}

// A doubly optional change: left out, null (clears) or a value.
template<class T>
void readChange(const QVariantMap &changes, const QString &name, std::optional<std::optional<T>> &change)
{
    const auto found = changes.constFind(name);
    // A key that isn't there leaves `change` empty, which means the field is not touched.
    if (found == changes.cend())
        return;
    std::optional<T> value;
    script::fromScript(*found, value, name);
    // Assigning the inner optional fills the outer one even when the inner is empty. So {} leaves
    // the rating alone, {rating: null} gives a change that holds no rating, and {rating: 4} gives
    // a change that holds 4.
    change = value;
}

// For fields that can be changed but not cleared: a key that is present is read into a plain T, so
// null has no meaning of its own here.
template<class T>
void readPlainChange(const QVariantMap &changes, const QString &name, std::optional<T> &change)
{
    const auto found = changes.constFind(name);
    if (found == changes.cend())
        return;
    T value{};
    script::fromScript(*found, value, name);
    change = std::move(value);
}

// Only the rating, the finishing time and the cover photo can be cleared. Keys other than the ones
// named here are not looked at, so a new field of SmokeChanges has to be added here before a
// script can set it.
SmokeChanges smokeChanges(const QVariantMap &changes)
{
    SmokeChanges read;
    readPlainChange(changes, QStringLiteral("title"), read.title);
    readPlainChange(changes, QStringLiteral("notes"), read.notes);
    readChange(changes, QStringLiteral("rating"), read.rating);
    readPlainChange(changes, QStringLiteral("anchor"), read.anchor);
    readPlainChange(changes, QStringLiteral("anchorAt"), read.anchorAt);
    readPlainChange(changes, QStringLiteral("timeZoneID"), read.timeZoneID);
    readPlainChange(changes, QStringLiteral("reminders"), read.reminders);
    readChange(changes, QStringLiteral("finishedAt"), read.finishedAt);
    readChange(changes, QStringLiteral("coverPhotoID"), read.coverPhotoID);
    return read;
}

QList<SmokePhase> phaseList(const QVariantList &phases)
{
    QList<SmokePhase> read;
    for (qsizetype index = 0; index < phases.size(); ++index) {
        // Counts from zero, so a bad kind in the third phase is reported at "phases[2].kind".
        const QString path = QStringLiteral("phases[%1]").arg(index);
        const QVariantMap object = phases[index].toMap();
        if (phases[index].typeId() != QMetaType::QVariantMap)
            throw script::InputError(path);
        // A new phase takes the kind's defaults and a local id, then what the object gives.
        PhaseKind kind = PhaseKind::custom;
        if (object.contains(QStringLiteral("kind")))
            script::fromScript(object.value(QStringLiteral("kind")), kind, path + QStringLiteral(".kind"));
        // The kind has to be read before the rest because it decides the defaults. The second read
        // then goes over the whole object and replaces the defaults it names.
        SmokePhase phase = SmokePhase::newPhase(kind);
        script::fromScript(phases[index], phase, path);
        read.append(std::move(phase));
    }
    return read;
}

QList<FoodItem> foodList(const QVariantList &foods)
{
    QList<FoodItem> read;
    script::fromScript(QVariant(foods), read, QStringLiteral("foods"));
    return read;
}

SmokeDraft smokeDraft(const QVariantMap &object)
{
    SmokeDraft draft;
    // A copy, because the lists read by hand are taken out of it. What remains goes through the
    // general reader at the end, which must not read the phases and devices a second time.
    QVariantMap rest = object;
    // Phases and devices have their own defaults per element.
    if (const auto phases = rest.take(QStringLiteral("phases")); phases.isValid()) {
        // A key left out gives an invalid value and skips this block, so the draft keeps its own
        // phases. A valid value that is not a list is refused.
        if (phases.typeId() != QMetaType::QVariantList)
            throw script::InputError(QStringLiteral("phases"));
        draft.phases = phaseList(phases.toList());
    }
    if (const auto devices = rest.take(QStringLiteral("devices")); devices.isValid()) {
        if (devices.typeId() != QMetaType::QVariantList)
            throw script::InputError(QStringLiteral("devices"));
        // A given list replaces the devices a new draft starts with, so an empty list means no
        // devices, while leaving the key out keeps the draft's own.
        draft.devices.clear();
        const QVariantList list = devices.toList();
        for (qsizetype index = 0; index < list.size(); ++index) {
            DeviceDraft device;
            // The id is set before the object is read, so a device that brings none still has one
            // of its own.
            device.id = QUuid::createUuid();
            script::fromScript(list[index], device, QStringLiteral("devices[%1]").arg(index));
            draft.devices.append(device);
        }
    }
    script::fromScript(QVariant(rest), draft, QString());
    return draft;
}

QString localFile(const QString &pathOrURL)
{
    const QUrl url(pathOrURL);
    return url.isLocalFile() ? url.toLocalFile() : pathOrURL;
}

// The bytes of a picked photo, read off the main thread.
platform::Task<QByteArray> readPhotoFile(QString path)
{
    // A named job: GCC destroys some temporaries of a co_await expression twice.
    auto read = [path] { return media::PhotoFile::read(path); };
    // The coroutine waits here while a worker reads the file. The job holds its own copy of the
    // path.
    media::PhotoFile::Read file = co_await platform::runOnWorker(std::move(read));
    if (file.refusal)
        throw ServiceError::message(QStringLiteral("Cinderly can't read that photo. Choose another."));
    co_return file.bytes;
}

// The list is taken by value because a coroutine keeps its parameters across each wait, while a
// reference to the caller's list could be gone when it resumes. The same holds for the two tasks
// below.
platform::Task<QList<PreparedImage>> preparePhotos(QStringList files)
{
    QList<PreparedImage> prepared;
    for (const QString &file : files) {
        // One photo after another, so the results keep the order of the files. A photo that can't
        // be read throws and ends the whole task, so no note goes out with only some of its
        // photos.
        QByteArray bytes = co_await readPhotoFile(localFile(file));
        prepared.append(co_await SmokeService::preparePhoto(std::move(bytes)));
    }
    co_return prepared;
}

platform::Task<FleetStore::NoteOutcome> addNoteWithPhotos(FleetStore *store, QString smokeID, NewNote note,
                                                          QStringList files)
{
    // The note reaches the store only when all its photos are ready. The store is first used after
    // that wait, so the pointer has to stay good until the task ends.
    note.photos = co_await preparePhotos(std::move(files));
    co_return co_await store->addNote(std::move(smokeID), std::move(note));
}

platform::Task<std::optional<QString>> updateNoteWithPhotos(FleetStore *store, QString smokeID, QString noteID,
                                                            QString text, std::optional<MarkPreset> preset, Date time,
                                                            QStringList files, QStringList removing)
{
    QList<PreparedImage> adding = co_await preparePhotos(std::move(files));
    QList<SmokePhoto> photosToRemove;
    // Looked up after the wait for the new photos, so the photos to remove come from the note as
    // the store holds it now. Ids that the note no longer has are passed over, and if the smoke is
    // gone the list stays empty.
    if (const std::optional<Smoke> smoke = store->smoke(smokeID)) {
        for (const SmokeNote &note : smoke->smokeNotes) {
            if (note.id != noteID)
                continue;
            for (const SmokePhoto &photo : note.photos) {
                if (removing.contains(photo.id))
                    photosToRemove.append(photo);
            }
        }
    }
    co_return co_await store->updateNote(std::move(smokeID), std::move(noteID), std::move(text), preset, time,
                                         std::move(adding), std::move(photosToRemove));
}

// The failure an action of the store ended with when it answers only that it failed: its toast,
// shown as the action returned.
ActionResult::Settlement toastedFailure(const QPointer<FleetStore> &store)
{
    // The toast is read when the action settles. With no store or no toast left the action still
    // fails, but without a sentence.
    const std::optional<FleetStore::Toast> toast = store ? store->toast() : std::nullopt;
    return ActionResult::Settlement::failed(toast ? toast->text : QString());
}

// A file the store made, or the toast of its failure.
auto settleFile(QPointer<FleetStore> store)
{
    // The returned function runs later, when the store may be gone, so it keeps a QPointer, which
    // turns null in that case, and not a plain pointer.
    return [store](const std::optional<QString> &file) {
        return file ? ActionResult::Settlement::success(*file) : toastedFailure(store);
    };
}

// Only a refusal is a failure. A note that waits to be sent counts as success, and the value,
// "sent" or "queued", tells the two apart. `newID` is for callers that must find the new record
// again.
ActionResult::Settlement noteSettlement(const FleetStore::NoteOutcome &outcome, QString newID = {})
{
    if (const auto *refused = std::get_if<FleetStore::NoteOutcome::Refused>(&outcome.value))
        return ActionResult::Settlement::failed(refused->message);
    const bool sent = std::holds_alternative<FleetStore::NoteOutcome::Sent>(outcome.value);
    return ActionResult::Settlement::success(sent ? QStringLiteral("sent") : QStringLiteral("queued"), std::move(newID));
}

} // namespace

FleetActions::FleetActions(QObject *parent)
    : QObject(parent)
{
}

FleetActions::~FleetActions() = default;

void FleetActions::setStore(FleetStore *store)
{
    if (m_store == store)
        return;
    m_store = store;
    Q_EMIT storeChanged();
}

LiveService *FleetActions::live() const
{
    return m_store ? m_store->service().liveService() : nullptr;
}

// For refusals known before the store is asked: the result is settled from the start, so the
// caller handles it like that of an action that ran.
ActionResult *FleetActions::refused(const QString &sentence)
{
    return ActionResult::settledWith(this, ActionResult::Settlement::failed(sentence));
}

ActionResult *FleetActions::undoToast()
{
    const std::optional<FleetStore::Toast> toast = m_store ? m_store->toast() : std::nullopt;
    if (!toast || !toast->undo)
        return refused(QStringLiteral("There's nothing to undo."));
    // Copied out of the local toast, so the task undoes the action that was offered at the time of
    // the call even if another toast has taken its place since.
    const UndoAction undo = *toast->undo;
    return onStore([undo](FleetStore &store) { return store.undo(undo); }, settleFailureText);
}

ActionResult *FleetActions::stepSetpoint(const QString &smokerID, int steps)
{
    return onStore([=](FleetStore &store) { return store.stepSetpoint(smokerID, steps); },
                   [](const std::optional<CommandStatus> &status) {
                       // Settles as success in both cases; the value is undefined when the store
                       // gives no command status.
                       return ActionResult::Settlement::success(
                           status ? QVariant::fromValue(CommandStatusValue(*status)) : QVariant());
                   });
}

void FleetActions::setSetpoint(const QString &smokerID, double setpoint, bool debounced)
{
    // NaN and infinite numbers are dropped here without an answer, since this method has no result
    // to report them with.
    if (m_store && std::isfinite(setpoint))
        m_store->setSetpoint(setpoint, smokerID, debounced);
}

ActionResult *FleetActions::sendCommand(const QString &smokerID, const QString &kind, const QVariant &probeIndex,
                                        const QVariant &value)
{
    return reading([&] {
        const auto commandKind = requiredEnum<CommandKind>(kind, QStringLiteral("kind"));
        const auto probe = optionalNumber<std::int64_t>(probeIndex, QStringLiteral("probeIndex"));
        const auto number = optionalNumber<double>(value, QStringLiteral("value"));
        // Made from the same smoker, kind and probe that are sent, so that the settle function can
        // find this very command in the store afterwards. A change to one of the three must go
        // into both calls.
        const QString key = FleetStore::commandKey(smokerID, commandKind, probe);
        QPointer<FleetStore> store = m_store;
        return onStore([=](FleetStore &served) { return served.sendCommand(smokerID, commandKind, probe, number); },
                       [store, key] {
                           // The status the store holds for the command now, as the line under the smoker shows it.
                           if (!store)
                               return ActionResult::Settlement::success();
                           const FleetStore::CommandMap &commands = store->commands();
                           const auto found = commands.constFind(key);
                           // The store may no longer hold the command when the action settles.
                           // That counts as success without a status.
                           if (found == commands.cend())
                               return ActionResult::Settlement::success();
                           // Only a command that was not sent fails, with the reason the store
                           // noted. In every other phase the action succeeds and the value shows
                           // how far the command has come.
                           if (const auto *notSent = std::get_if<CommandPhase::NotSent>(&found->phase.value))
                               return ActionResult::Settlement::failed(notSent->reason);
                           return ActionResult::Settlement::success(QVariant::fromValue(CommandStatusValue(*found)));
                       });
    });
}

ActionResult *FleetActions::setProbeTarget(const QString &cookID, int probeIndex, const QVariant &target)
{
    return reading([&] {
        // A target left out reaches the store as an empty optional and not as zero degrees.
        const auto degrees = optionalNumber<double>(target, QStringLiteral("target"));
        return onStore([=](FleetStore &store) { return store.setProbeTarget(cookID, probeIndex, degrees); },
                       settleFailureText);
    });
}

ActionResult *FleetActions::setGrillUnit(const QString &smokerID, const QString &unit)
{
    return reading([&] {
        const auto grillUnit = requiredEnum<TemperatureUnit>(unit, QStringLiteral("unit"));
        return onStore([=](FleetStore &store) { return store.setGrillUnit(smokerID, grillUnit); }, settleDone);
    });
}

ActionResult *FleetActions::stopRecording(const QString &cookID)
{
    QPointer<FleetStore> store = m_store;
    return onStore([=](FleetStore &served) { return served.stopRecordingReportingFailure(cookID); },
                   [store](const std::optional<QString> &failure) {
                       if (!failure)
                           return ActionResult::Settlement::success();
                       // The user reads the toast it showed.
                       const std::optional<FleetStore::Toast> toast = store ? store->toast() : std::nullopt;
                       // The toast's sentence comes first so that the result and the screen say
                       // the same. The store's own failure text serves when there is no toast or
                       // the store is gone.
                       return ActionResult::Settlement::failed(toast ? toast->text : *failure);
                   });
}

ActionResult *FleetActions::setAutoStopHours(const QString &cookID, int hours)
{
    QPointer<FleetStore> store = m_store;
    return onStore([=](FleetStore &served) { return served.setAutoStopHours(cookID, hours); },
                   [store](bool saved) { return saved ? ActionResult::Settlement::success() : toastedFailure(store); });
}

ActionResult *FleetActions::updateAccountSettings(const QVariant &unit, const QVariant &defaultAutoStopHours)
{
    return reading([&] {
        // The two settings are read apart, and one that is left out goes to the store as empty,
        // not as a default value.
        const auto accountUnit = optionalEnum<TemperatureUnit>(unit, QStringLiteral("unit"));
        const auto hours = optionalNumber<std::int64_t>(defaultAutoStopHours, QStringLiteral("defaultAutoStopHours"));
        return onStore([=](FleetStore &store) { return store.updateAccountSettings(accountUnit, hours); },
                       settleFailureText);
    });
}

void FleetActions::removeAlert(const QString &alertID)
{
    if (m_store)
        m_store->dismissAlert(alertID);
}

ActionResult *FleetActions::reloadSmokes()
{
    return onStore([](FleetStore &store) { return store.reloadSmokes(); }, settleFailureText);
}

ActionResult *FleetActions::createSmoke(const QVariantMap &draft)
{
    return reading([&] {
        SmokeDraft read = smokeDraft(draft);
        // The draft is fully read before this point, and the lambda holds its own copy. The new
        // smoke's id is passed as the result's second argument, with the value left empty.
        return onStore([read](FleetStore &store) { return store.createSmoke(read); },
                       [](const QString &id) { return ActionResult::Settlement::success({}, id); });
    });
}

ActionResult *FleetActions::startPhase(const QString &smokeID, const QString &phaseID, const QVariant &at)
{
    return reading([&] {
        // A time left out stays empty and is passed on that way. Notes and marks differ: they fill
        // in the current time here.
        const std::optional<Date> time = optionalDate(at, QStringLiteral("at"));
        return onStore([=](FleetStore &store) { return store.startPhase(smokeID, phaseID, time); }, settleFailureText);
    });
}

ActionResult *FleetActions::finishSmoke(const QString &smokeID, const QVariant &at)
{
    return reading([&] {
        const std::optional<Date> time = optionalDate(at, QStringLiteral("at"));
        return onStore([=](FleetStore &store) { return store.finishSmoke(smokeID, time); }, settleFailureText);
    });
}

ActionResult *FleetActions::deleteSmoke(const QString &smokeID)
{
    return onStore([=](FleetStore &store) { return store.deleteSmoke(smokeID); }, settleFailureText);
}

ActionResult *FleetActions::replacePhases(const QString &smokeID, const QVariantList &phases)
{
    return reading([&] {
        // The whole list is read first, so one bad phase stops the replacement before the store
        // has changed anything.
        const QList<SmokePhase> read = phaseList(phases);
        return onStore([=](FleetStore &store) { return store.replacePhases(smokeID, read); }, settleFailureText);
    });
}

ActionResult *FleetActions::saveFood(const QString &smokeID, const QVariantList &foods)
{
    return reading([&] {
        const QList<FoodItem> read = foodList(foods);
        return onStore([=](FleetStore &store) { return store.saveFood(smokeID, read); }, settleFailureText);
    });
}

ActionResult *FleetActions::updateSmoke(const QString &smokeID, const QVariantMap &changes)
{
    return reading([&] {
        const SmokeChanges read = smokeChanges(changes);
        return onStore([=](FleetStore &store) { return store.updateSmoke(smokeID, read); }, settleDone);
    });
}

ActionResult *FleetActions::setCoverPhoto(const QString &smokeID, const QString &photoID)
{
    return onStore([=](FleetStore &store) { return store.setCoverPhoto(smokeID, photoID); }, settleFailureText);
}

ActionResult *FleetActions::exportSmoke(const QString &smokeID)
{
    // The answer is an optional file: with one the action succeeds and gives it as the value,
    // without one it fails with the toast's sentence.
    return onStore([=](FleetStore &served) { return served.exportSmoke(smokeID); }, settleFile(m_store));
}

ActionResult *FleetActions::exportSmokeZip(const QString &smokeID)
{
    return onStore([=](FleetStore &served) { return served.exportSmokeZip(smokeID); }, settleFile(m_store));
}

ActionResult *FleetActions::addSmokeDevice(const QString &smokeID, const QVariant &smokerID,
                                           const QVariant &startPhaseID, const QVariant &stopPhaseID)
{
    return reading([&] {
        const auto smoker = optionalText(smokerID, QStringLiteral("smokerID"));
        const auto start = optionalText(startPhaseID, QStringLiteral("startPhaseID"));
        const auto stop = optionalText(stopPhaseID, QStringLiteral("stopPhaseID"));
        return onStore([=](FleetStore &store) { return store.addSmokeDevice(smokeID, smoker, start, stop); }, settleDone);
    });
}

ActionResult *FleetActions::updateSmokeDevice(const QString &smokeID, const QString &deviceID,
                                              const QVariant &startPhaseID, const QVariant &stopPhaseID)
{
    return reading([&] {
        const auto start = optionalText(startPhaseID, QStringLiteral("startPhaseID"));
        const auto stop = optionalText(stopPhaseID, QStringLiteral("stopPhaseID"));
        const std::optional<Smoke> smoke = m_store ? m_store->smoke(smokeID) : std::nullopt;
        const SmokeDevice *device = smoke ? smoke->device(deviceID) : nullptr;
        // Also the way out when there is no store or the smoke itself is gone, as `device` is null
        // in each case.
        if (!device)
            return refused(QStringLiteral("The device wasn't changed. It's no longer on this smoke."));
        // Starts from the device as the store holds it, so everything but the two phase ids is
        // kept. Both ids are written: one that is left out is emptied and does not keep its old
        // value, so a caller that changes one must pass the other too.
        SmokeDevice changed = *device;
        changed.startPhaseID = start;
        changed.stopPhaseID = stop;
        return onStore([=](FleetStore &store) { return store.updateSmokeDevice(smokeID, changed); }, settleFailureText);
    });
}

ActionResult *FleetActions::stopSmokeDevice(const QString &smokeID, const QString &deviceID)
{
    const std::optional<Smoke> smoke = m_store ? m_store->smoke(smokeID) : std::nullopt;
    const SmokeDevice *device = smoke ? smoke->device(deviceID) : nullptr;
    if (!device)
        return refused(QStringLiteral("The device didn't stop. It's no longer on this smoke."));
    // `device` points into the local `smoke`, which ends with this method, so the task gets a
    // copy.
    const SmokeDevice stopping = *device;
    return onStore([=](FleetStore &store) { return store.stopSmokeDevice(smokeID, stopping); }, settleFailureText);
}

ActionResult *FleetActions::removeSmokeDevice(const QString &smokeID, const QString &deviceID, bool deleteData)
{
    const std::optional<Smoke> smoke = m_store ? m_store->smoke(smokeID) : std::nullopt;
    const SmokeDevice *device = smoke ? smoke->device(deviceID) : nullptr;
    if (!device)
        return refused(QStringLiteral("The device wasn't removed. It's no longer on this smoke."));
    const SmokeDevice removing = *device;
    QPointer<FleetStore> store = m_store;
    // The store answers true or false only, so a failure takes its sentence from the toast.
    return onStore([=](FleetStore &served) { return served.removeSmokeDevice(smokeID, removing, deleteData); },
                   [store](bool removed) { return removed ? ActionResult::Settlement::success() : toastedFailure(store); });
}

ActionResult *FleetActions::addNote(const QString &smokeID, const QString &text, const QVariant &preset,
                                    const QVariant &time, const QStringList &photoFiles)
{
    return reading([&] {
        NewNote note;
        note.text = text;
        note.preset = optionalEnum<MarkPreset>(preset, QStringLiteral("preset"));
        // The current time is taken at the call and not once the photos are ready, so a slow photo
        // doesn't move the note to a later time.
        note.time = optionalDate(time, QStringLiteral("time")).value_or(currentDate());
        return onStore([=](FleetStore &store) { return addNoteWithPhotos(&store, smokeID, note, photoFiles); },
                       [](const FleetStore::NoteOutcome &outcome) { return noteSettlement(outcome); });
    });
}

ActionResult *FleetActions::addMark(const QString &cookID, const QString &preset, const QString &text,
                                    const QVariant &time, const QVariant &foodItemID)
{
    return reading([&] {
        // A mark must have a preset, while a note may go without one.
        const auto markPreset = requiredEnum<MarkPreset>(preset, QStringLiteral("preset"));
        const Date at = optionalDate(time, QStringLiteral("time")).value_or(currentDate());
        const auto foodItem = optionalText(foodItemID, QStringLiteral("foodItemID"));
        return onStore([=](FleetStore &store) { return store.addMark(cookID, markPreset, text, at, foodItem); },
                       [](const FleetStore::AddedMark &added) {
                           // The mark's id goes with the outcome when the store made a mark. For a
                           // refused one `noteSettlement` fails with the message and leaves the id
                           // out.
                           return noteSettlement(added.outcome, added.mark ? added.mark->id : QString());
                       });
    });
}

void FleetActions::deleteNote(const QString &smokeID, const QString &noteID)
{
    const std::optional<Smoke> smoke = m_store ? m_store->smoke(smokeID) : std::nullopt;
    if (!smoke)
        return;
    // The store takes the whole note and not its id, so the note is looked up first. An id that
    // isn't found changes nothing.
    for (const SmokeNote &note : smoke->smokeNotes) {
        if (note.id == noteID) {
            m_store->deleteNote(smokeID, note);
            return;
        }
    }
}

void FleetActions::deletePhoto(const QString &smokeID, const QString &photoID)
{
    const std::optional<Smoke> smoke = m_store ? m_store->smoke(smokeID) : std::nullopt;
    if (!smoke)
        return;
    // The caller gives no note id, so the notes are searched in turn. The search ends at the first
    // photo with this id.
    for (const SmokeNote &note : smoke->smokeNotes) {
        for (const SmokePhoto &photo : note.photos) {
            if (photo.id == photoID) {
                m_store->deletePhoto(smokeID, photo);
                return;
            }
        }
    }
}

ActionResult *FleetActions::updateNote(const QString &smokeID, const QString &noteID, const QString &text,
                                       const QVariant &preset, const QVariant &time, const QStringList &photoFilesToAdd,
                                       const QStringList &photoIDsToRemove)
{
    return reading([&] {
        const auto notePreset = optionalEnum<MarkPreset>(preset, QStringLiteral("preset"));
        // A time left out becomes the current time, not the time the note had, so a caller that
        // wants to keep the old time has to pass it.
        const Date at = optionalDate(time, QStringLiteral("time")).value_or(currentDate());
        return onStore(
            [=](FleetStore &store) {
                return updateNoteWithPhotos(&store, smokeID, noteID, text, notePreset, at, photoFilesToAdd,
                                            photoIDsToRemove);
            },
            settleFailureText);
    });
}

} // namespace cinderly

#include "moc_FleetActions.cpp"
