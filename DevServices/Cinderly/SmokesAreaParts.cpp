/*
 * Keeps the devices and foods of a smoke and runs the devices' recordings from its phases. A
 * handler that adds a device or moves its phases then calls refreshDevices, which compares the
 * device's start and stop phases with the times in the smoke and moves it from scheduled to
 * recording, or from recording to stopped. For a device tied to a smoker, startRecording and
 * stopRecording also start and stop a cook in CooksArea. makeFood and makeDevice only build
 * records; storing them is up to the caller.
 */
#include "DevServices/Cinderly/SmokesArea.h"
#include "DevServices/Cinderly/CooksArea.h"
#include "DevServices/Cinderly/SmokersArea.h"

#include <algorithm>
#include <cstdint>
#include <limits>

using namespace Qt::StringLiterals;
using cinderly::models::SmokeDevice;
using cinderly::models::Timestamp;

namespace devservices {

// Gives the place of the phase in the smoke's own list, or nothing when the id belongs to no phase
// of it. Callers use the index to reach the phase, or just to test that it exists.
std::optional<std::size_t> SmokesArea::phaseIndex(const StoredSmoke &stored, const QString &phaseID)
{
    for (std::size_t index = 0; index < stored.phases.size(); ++index) {
        if (stored.phases[index].id == phaseID)
            return index;
    }
    return std::nullopt;
}

// Brings the devices in line with the phase starts and the finish time, so it has to run after a
// change to either. The clock plays no part: what counts is whether a time is set. A second call
// without a change does nothing, because stopped and failed devices match neither branch and a
// recording one is not started again.
void SmokesArea::refreshDevices(StoredSmoke &stored)
{
    using State = cinderly::models::DeviceState;
    // Turns a phase id into the time that phase started. A phase that has not started, or is not
    // in the list, gives nothing.
    const auto startOf = [&stored](const std::optional<QString> &phaseID) -> std::optional<Timestamp> {
        if (phaseID) {
            const std::optional<std::size_t> index = phaseIndex(stored, *phaseID);
            return index ? stored.phases[*index].startedAt : std::nullopt;
        }
        // Without a start phase a device starts with the smoke.
        std::optional<Timestamp> first;
        // Phases can be started in any order, so the smallest time is sought, not the first
        // phase's. With starts at 3000, none and 2000 ms the result is 2000.
        for (const auto &phase : stored.phases) {
            if (phase.startedAt && (!first || *phase.startedAt < *first))
                first = phase.startedAt;
        }
        return first;
    };
    for (SmokeDevice &device : stored.smoke.devices) {
        // The earlier of the stop phase's start and the smoke's finish, as plain milliseconds: GCC's
        // optimiser takes an optional's value here for one that may be unset.
        constexpr std::int64_t never = std::numeric_limits<std::int64_t>::max();
        // The largest value stands for no stop, so std::min below needs no special case. A stop
        // phase begun at 5000 and a finish at 4000 give 4000.
        std::int64_t stopAt = never;
        // The test for an id is needed here: without one, startOf would give the start of the
        // smoke, and a device with no stop phase would stop as soon as the smoke had begun.
        if (const std::optional<Timestamp> stopPhase = device.stopPhaseId ? startOf(device.stopPhaseId) : std::nullopt)
            stopAt = stopPhase->milliseconds;
        if (stored.finishedAt)
            stopAt = std::min(stopAt, stored.finishedAt->milliseconds);
        // A scheduled device starts only while no stop time is known. If its stop phase has
        // already begun or the smoke is finished, it stays scheduled, and no cook is started after
        // the fact.
        if (device.state == State::scheduled) {
            if (const std::optional<Timestamp> start = startOf(device.startPhaseId); start && stopAt == never)
                startRecording(stored, device, *start);
        } else if (device.state == State::recording && stopAt != never) {
            // The device stops at the time found above, not at the time of this call: a finish
            // dated an hour back gives a stop an hour back.
            stopRecording(stored.accountID, device, Timestamp{stopAt});
        }
    }
}

// Takes a device to recording, or to failed when CooksArea gives back no cook. The state is not
// tested here, so the caller has to make sure that the device is still scheduled. A device without
// a smoker records without a cook.
void SmokesArea::startRecording(const StoredSmoke &stored, SmokeDevice &device, Timestamp at)
{
    // Set before the cook is asked for, so a device that fails also keeps the time at which it was
    // due to start.
    device.startedAt = at;
    if (device.smokerId) {
        CooksArea::StoredCook *cook = m_service->area<CooksArea>().startCook(stored.accountID, *device.smokerId, stored.smoke.title);
        if (!cook) {
            device.state = cinderly::models::DeviceState::failed;
            device.issue = cinderly::models::DeviceIssue::smokerBusy;
            return;
        }
        // Keeps the id, not the pointer; stopRecording uses it to end the same cook.
        device.cookId = cook->cook.id;
    }
    device.state = cinderly::models::DeviceState::recording;
}

// Marks the device stopped at the given time and ends its cook if it has one. Callers check for
// the recording state first, since a second call would overwrite stoppedAt. The cook is stopped by
// id, without being told the time.
void SmokesArea::stopRecording(const QString &accountID, SmokeDevice &device, Timestamp at)
{
    device.state = cinderly::models::DeviceState::stopped;
    device.stoppedAt = at;
    if (device.cookId)
        m_service->area<CooksArea>().stopCook(accountID, *device.cookId);
}

// Builds the record without storing it. The caller passes the current length of the food list as
// position, so the first food gets 0, and has already refused an empty food type. Absent texts
// become empty strings, while an absent weight stays absent.
cinderly::models::SmokeFood SmokesArea::makeFood(const QString &smokeID, const cinderly::models::SmokeFoodInput &input,
                                                 qint64 position)
{
    cinderly::models::SmokeFood food;
    food.id = nextID(u"smokefood"_s);
    food.smokeId = smokeID;
    food.foodType = input.foodType;
    food.customType = input.customType.value_or(QString());
    food.label = input.label.value_or(QString());
    food.weight = input.weight;
    food.notes = input.notes.value_or(QString());
    food.position = position;
    food.createdAt = food.updatedAt = Timestamp::now();
    return food;
}

// Builds a scheduled device without storing it. Nothing comes back only when a smoker was named
// that SmokersArea doesn't find for this account. The phase ids are taken as they are, so the
// caller checks them first, then sets the position, stores the device and calls refreshDevices.
std::optional<SmokeDevice> SmokesArea::makeDevice(const QString &accountID, const cinderly::models::DeviceKind &kind,
                                                  const std::optional<QString> &smokerID, std::optional<QString> startPhaseID,
                                                  std::optional<QString> stopPhaseID)
{
    SmokeDevice device;
    device.id = nextID(u"device"_s);
    device.kind = kind;
    // Kinds other than smoker show their raw value as label. It also serves as the name until a
    // smoker's own name replaces it below.
    device.kindLabel = kind == cinderly::models::DeviceKind::smoker ? u"Smoker"_s : kind.rawValue;
    device.name = device.kindLabel;
    if (smokerID) {
        const SmokersArea::StoredSmoker *smoker = m_service->area<SmokersArea>().find(accountID, *smokerID);
        if (!smoker)
            return std::nullopt;
        device.smokerId = smokerID;
        device.name = smoker->smoker.name;
    }
    device.startPhaseId = std::move(startPhaseID);
    device.stopPhaseId = std::move(stopPhaseID);
    device.state = cinderly::models::DeviceState::scheduled;
    return device;
}

void SmokesArea::registerPartRoutes(CinderlyDevService &service)
{
    using Access = CinderlyDevService::Access;
    // This lookup and foodOf give iterators for changing or erasing in place, with end() for an
    // unknown id. They hold only until the list is next added to or erased from.
    const auto deviceOf = [](StoredSmoke &stored, const QString &deviceID) {
        auto &devices = stored.smoke.devices;
        return std::find_if(devices.begin(), devices.end(), [&](const SmokeDevice &device) { return device.id == deviceID; });
    };
    const auto foodOf = [](StoredSmoke &stored, const QString &foodID) {
        return std::find_if(stored.foods.begin(), stored.foods.end(), [&](const auto &food) { return food.id == foodID; });
    };
    // A phase id of the smoke, or none; false when it names no phase of it.
    const auto knownPhase = [](const StoredSmoke &stored, const std::optional<QString> &phaseID) {
        // No id at all passes, because a device may do without a start or a stop phase.
        return !phaseID || phaseIndex(stored, *phaseID).has_value();
    };

    route(service, "POST", u"api/v1/smokes/{}/devices"_s, Access::signedIn,
                  onSmoke([this, knownPhase](const CinderlyCall &call, StoredSmoke &stored) {
                      const auto body = call.request.bodyAs<cinderly::models::AddSmokeDeviceRequest>();
                      if (!body || body->kind.rawValue.isEmpty())
                          return call.refuse(422, u"validation_failed"_s, u"A device needs a kind."_s);
                      // An unknown phase has to be caught here: refreshDevices would take it for
                      // one that has not begun and leave the device waiting.
                      if (!knownPhase(stored, body->startPhaseId) || !knownPhase(stored, body->stopPhaseId))
                          return call.refuse(422, u"validation_failed"_s, u"A device's phase is not one of the smoke's phases."_s);
                      std::optional<SmokeDevice> device =
                          makeDevice(call.accountID, body->kind, body->smokerId, body->startPhaseId, body->stopPhaseId);
                      if (!device)
                          return call.refuse(422, u"smoker_unavailable"_s, u"That smoker is not one of this account's."_s);
                      // The length before the push is the position, so the third device gets 2.
                      device->position = qint64(stored.smoke.devices.size());
                      stored.smoke.devices.push_back(std::move(*device));
                      // Needs the device in the list already. If its start phase is under way, the
                      // device begins recording within this request, dated with the start of the
                      // phase and not with the present.
                      refreshDevices(stored);
                      return call.record(detail(stored), 201);
                  }));
    route(service, "PATCH", u"api/v1/smokes/{}/devices/{}"_s, Access::signedIn,
                  onSmoke([this, deviceOf, knownPhase](const CinderlyCall &call, StoredSmoke &stored) {
                      const auto device = deviceOf(stored, call.request.captures.at(1));
                      if (device == stored.smoke.devices.end())
                          return call.refuse(404, u"not_found"_s, u"No such device."_s);
                      const auto update = call.request.bodyAs<cinderly::models::UpdateSmokeDeviceRequest>();
                      if (!update)
                          return call.refuse(400, u"bad_request"_s, u"The body is not a device update."_s);
                      // A field that was not sent keeps the current phase; one that was sent
                      // replaces it, or clears it when it holds no value.
                      const auto patched = [](std::optional<QString> current, const auto &patch) {
                          return patch ? patch->optionalValue() : current;
                      };
                      // Both phases are worked out and checked before either is assigned, so a
                      // refusal leaves the device as it was.
                      const std::optional<QString> start = patched(device->startPhaseId, update->startPhaseId);
                      const std::optional<QString> stop = patched(device->stopPhaseId, update->stopPhaseId);
                      if (!knownPhase(stored, start) || !knownPhase(stored, stop))
                          return call.refuse(422, u"validation_failed"_s, u"A device's phase is not one of the smoke's phases."_s);
                      device->startPhaseId = start;
                      device->stopPhaseId = stop;
                      // A recording device stops here if its new stop phase has already begun. A
                      // new start phase has no effect on a device that has left the scheduled
                      // state.
                      refreshDevices(stored);
                      return call.record(detail(stored));
                  }));
    route(service, "POST", u"api/v1/smokes/{}/devices/{}/stop"_s, Access::signedIn,
                  onSmoke([this, deviceOf](const CinderlyCall &call, StoredSmoke &stored) {
                      const auto device = deviceOf(stored, call.request.captures.at(1));
                      if (device == stored.smoke.devices.end())
                          return call.refuse(404, u"not_found"_s, u"No such device."_s);
                      // Stopping works in every state. A recording device also ends its cook; a
                      // scheduled or failed one is just marked, after which refreshDevices can't
                      // start it any more; a stopped one keeps its first stoppedAt, so a repeated
                      // request changes nothing.
                      if (device->state == cinderly::models::DeviceState::recording) {
                          stopRecording(stored.accountID, *device, Timestamp::now());
                      } else if (device->state != cinderly::models::DeviceState::stopped) {
                          device->state = cinderly::models::DeviceState::stopped;
                          device->stoppedAt = Timestamp::now();
                      }
                      return call.record(detail(stored));
                  }));
    route(service, "DELETE", u"api/v1/smokes/{}/devices/{}"_s, Access::signedIn,
                  onSmoke([this, deviceOf](const CinderlyCall &call, StoredSmoke &stored) {
                      const auto device = deviceOf(stored, call.request.captures.at(1));
                      if (device == stored.smoke.devices.end())
                          return call.refuse(404, u"not_found"_s, u"No such device."_s);
                      // Its cook stops and stays with the smoker whatever "deleteData" asks: the
                      // double deletes no recordings.
                      if (device->state == cinderly::models::DeviceState::recording)
                          stopRecording(stored.accountID, *device, Timestamp::now());
                      // Comes last, because stopRecording still needs the device and its cookId.
                      stored.smoke.devices.erase(device);
                      return call.noContent();
                  }));
    route(service, "POST", u"api/v1/smokes/{}/foods"_s, Access::signedIn, onSmoke([this](const CinderlyCall &call, StoredSmoke &stored) {
        const auto body = call.request.bodyAs<cinderly::models::SmokeFoodInput>();
        // The food type is tested apart from the texts, and makeFood relies on it being there.
        if (!body || body->foodType.isEmpty())
            return call.refuse(422, u"validation_failed"_s, u"A food needs a food type."_s);
        if (const auto refused = FieldChecks(call)
                                     .text(u"label"_s, body->label, textLimits::foodLabel)
                                     .text(u"notes"_s, body->notes, textLimits::foodNotes)
                                     .refusal())
            return *refused;
        stored.foods.push_back(makeFood(stored.smoke.id, *body, qint64(stored.foods.size())));
        return call.record(stored.foods.back(), 201);
    }));
    route(service, "PATCH", u"api/v1/smokes/{}/foods/{}"_s, Access::signedIn,
                  onSmoke([foodOf](const CinderlyCall &call, StoredSmoke &stored) {
                      const auto food = foodOf(stored, call.request.captures.at(1));
                      if (food == stored.foods.end())
                          return call.refuse(404, u"not_found"_s, u"No such food."_s);
                      const auto update = call.request.bodyAs<cinderly::models::SmokeFoodUpdate>();
                      if (!update)
                          return call.refuse(400, u"bad_request"_s, u"The body is not a food update."_s);
                      if (const auto refused = FieldChecks(call)
                                                   .text(u"label"_s, update->label, textLimits::foodLabel)
                                                   .text(u"notes"_s, update->notes, textLimits::foodNotes)
                                                   .refusal())
                          return *refused;
                      // Fields that were not sent stay as they are, so a request with only a label
                      // changes the label and updatedAt.
                      if (update->foodType)
                          food->foodType = *update->foodType;
                      if (update->customType)
                          food->customType = *update->customType;
                      if (update->label)
                          food->label = *update->label;
                      // The weight can be cleared as well as set, since its patch yields an
                      // optional. A text is cleared by sending an empty one.
                      if (update->weight)
                          food->weight = update->weight->optionalValue();
                      if (update->notes)
                          food->notes = *update->notes;
                      if (update->position)
                          food->position = *update->position;
                      // The food has its own time of change; the smoke's updatedAt is left alone
                      // here.
                      food->updatedAt = Timestamp::now();
                      return call.record(*food);
                  }));
    route(service, "DELETE", u"api/v1/smokes/{}/foods/{}"_s, Access::signedIn,
                  onSmoke([foodOf](const CinderlyCall &call, StoredSmoke &stored) {
                      const auto food = foodOf(stored, call.request.captures.at(1));
                      if (food == stored.foods.end())
                          return call.refuse(404, u"not_found"_s, u"No such food."_s);
                      // Foods play no part in refreshDevices, so no device has to be looked at
                      // afterwards.
                      stored.foods.erase(food);
                      return call.noContent();
                  }));
}

} // namespace devservices
