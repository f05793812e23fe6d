/*
 * Converts between the live service's wire models and the application's own types. Reading goes
 * through two makeSmoke() overloads, one for a list row and one for the full detail, with isLoaded
 * telling the results apart; makePreviousSmoke() does the same for an earlier cook. Writing goes
 * through makePhaseInput() and makeSmokeFoodInput(), which bring values into the range or length
 * they send. Wire times are in milliseconds and the application's durations in seconds. The
 * functions keep no state, and an enum value without a counterpart becomes a fallback instead of
 * an error.
 */
#include "Cinderly/SmokeService/SmokeConversions.h"

#include "Cinderly/LiveService/CookConversions.h"

#include "CinderlyModels/Foundation/CookLists.h"
#include "CinderlyModels/Presentation/TextClipping.h"
#include "CinderlyModels/Smokes/Smoke.h"
#include "CinderlyModels/Smokes/SmokeEntry.h"
#include "CinderlyModels/Smokes/SmokeList.h"

#include "Platform/Json/RawValues.h"

#include <QtCore/quuid.h>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// The application's case with the wire case's raw string; the fallback for any other string,
// the wire's "unrecognized" included.
template<class To, class From>
To smokeEnumByRawValue(From value, To fallback)
{
    // Matches by raw string and not by position, so the two enums may list their cases in
    // different orders.
    return platform::json::fromRawValue<To>(platform::json::rawValueView(value)).value_or(fallback);
}

Date smokeDate(models::Timestamp time)
{
    return time.date();
}

std::optional<Date> smokeDate(const std::optional<models::Timestamp> &time)
{
    if (!time)
        return std::nullopt;
    return time->date();
}

std::optional<Size> coverSizeOf(const std::optional<models::SmokePhotoRef> &cover)
{
    if (!cover)
        return std::nullopt;
    // The size of the thumbnail, not of the full photo.
    return Size{double(cover->thumbWidth), double(cover->thumbHeight)};
}

QList<QString> smokeFoodTypes(const std::vector<QString> &types)
{
    return QList<QString>(types.begin(), types.end());
}

QList<SmokeDevice> smokeDevices(const std::vector<models::SmokeDevice> &devices)
{
    QList<SmokeDevice> converted;
    converted.reserve(qsizetype(devices.size()));
    for (const models::SmokeDevice &device : devices)
        converted.append(makeSmokeDevice(device));
    return converted;
}

FoodItem smokeFoodItem(const models::SmokeFood &food)
{
    FoodItem item;
    item.id = food.id;
    item.foodType = food.foodType;
    // An empty string on the wire means no custom type, so the optional stays unset.
    if (!food.customType.isEmpty())
        item.customType = food.customType;
    item.label = food.label;
    if (food.weight)
        item.weight = food.weight->value;
    // Without a weight the unit is still set, to pounds.
    item.weightUnit = food.weight && food.weight->unit == models::Weight::Unit::kg ? WeightUnit::kg : WeightUnit::lb;
    item.notes = food.notes;
    return item;
}

SmokePhase smokePhase(const models::SmokePhase &phase)
{
    SmokePhase converted;
    converted.id = phase.id;
    converted.kind = smokeEnumByRawValue(phase.kind, PhaseKind::custom);
    converted.name = phase.name;
    converted.plannedDuration = secondsFromMilliseconds(phase.plannedMs);
    converted.startedAt = smokeDate(phase.startedAt);
    return converted;
}

QString defaultPhaseName(PhaseKind kind)
{
    // No default label, so a compiler can warn when a new kind is not handled. Custom leaves the
    // switch for the shared return, which also serves a value outside the enum.
    switch (kind) {
    case PhaseKind::preheat: return u"Preheat"_s;
    case PhaseKind::smoke: return u"Smoke"_s;
    case PhaseKind::tenderize: return u"Tenderize"_s;
    case PhaseKind::rest: return u"Rest"_s;
    case PhaseKind::custom: break;
    }
    return u"Custom"_s;
}

std::optional<double> smokeSeconds(const std::optional<std::int64_t> &milliseconds)
{
    if (!milliseconds)
        return std::nullopt;
    return secondsFromMilliseconds(*milliseconds);
}

std::optional<double> factTemperature(const std::optional<double> &value, const std::optional<models::TemperatureUnit> &unit)
{
    if (!value)
        return std::nullopt;
    // Facts are kept in Fahrenheit: 95 °C becomes 95 * 9 / 5 + 32 = 203. An empty unit does not
    // equal celsius, so a value without a unit passes through unchanged.
    if (unit == models::TemperatureUnit::celsius)
        return *value * 9 / 5 + 32;
    return value;
}

} // namespace

double secondsFromMilliseconds(std::int64_t milliseconds)
{
    // Converted to double before dividing, so 1500 gives 1.5; an integer division would cut it to
    // 1.
    return double(milliseconds) / 1000;
}

SmokeDevice makeSmokeDevice(const models::SmokeDevice &device)
{
    SmokeDevice converted;
    converted.id = device.id;
    converted.position = device.position;
    // Kind and issue stay raw strings, so a value this application does not know is still carried
    // along. The state becomes an enum and falls back to unknown.
    converted.kind = device.kind.rawValue;
    converted.name = device.name;
    converted.kindLabel = device.kindLabel;
    converted.smokerID = device.smokerId;
    converted.cookID = device.cookId;
    converted.startPhaseID = device.startPhaseId;
    converted.stopPhaseID = device.stopPhaseId;
    converted.state = smokeEnumByRawValue(device.state, DeviceState::unknown);
    if (device.issue)
        converted.issue = device.issue->rawValue;
    converted.startedAt = smokeDate(device.startedAt);
    converted.stoppedAt = smokeDate(device.stoppedAt);
    return converted;
}

// Makes a partial smoke from a list row: foods, phases, notes and marks are not filled, and
// isLoaded stays false to say so.
Smoke makeSmoke(const models::SmokeListItem &row)
{
    Smoke smoke;
    smoke.id = row.id;
    smoke.title = row.title;
    smoke.rating = row.rating;
    smoke.headline = row.headline;
    smoke.foodTypes = smokeFoodTypes(row.foodTypes);
    smoke.photoCount = row.photoCount;
    smoke.serverStatus = smokeEnumByRawValue(row.status, SmokeStatus::planned);
    smoke.timeZoneID = row.timeZone;
    // The row conversion always anchors at the end and takes the row's end time as the anchor,
    // whichever anchor the detail would give.
    smoke.anchor = ScheduleAnchor::end;
    smoke.anchorAt = smokeDate(row.endAt);
    smoke.reminders = SmokeReminders::all;
    smoke.devices = smokeDevices(row.devices);
    if (row.cover)
        smoke.coverPhotoID = row.cover->photoId;
    smoke.coverSize = coverSizeOf(row.cover);
    smoke.noteCount = row.entryCount;
    // Set without asking the row; the detail conversion takes both permissions from the wire.
    smoke.canEdit = true;
    smoke.canDelete = true;
    // The row's start time stands in for both dates here, so neither tells when the smoke was
    // really created or changed. The detail conversion fills in the real ones.
    smoke.createdAt = smokeDate(row.startAt);
    smoke.updatedAt = smokeDate(row.startAt);
    smoke.isLoaded = false;

    SmokeSummary summary;
    summary.startAt = smokeDate(row.startAt);
    summary.endAt = smokeDate(row.endAt);
    summary.duration = secondsFromMilliseconds(row.durationMs);
    // The phase fields are filled only when the row names such a phase. The active phase carries
    // its projected end, the next one its start.
    if (row.activePhase) {
        summary.activePhaseName = row.activePhase->name;
        summary.activePhaseKind = smokeEnumByRawValue(row.activePhase->kind, PhaseKind::custom);
        summary.activePhaseEndsAt = smokeDate(row.activePhase->projectedEndAt);
    }
    if (row.nextPhase) {
        summary.nextPhaseName = row.nextPhase->name;
        summary.nextPhaseKind = smokeEnumByRawValue(row.nextPhase->kind, PhaseKind::custom);
        summary.nextPhaseStartsAt = smokeDate(row.nextPhase->startsAt);
    }
    summary.match = row.match;
    smoke.summary = summary;
    return smoke;
}

// Makes the complete smoke. The wire's smoke supplies the plain fields, while foods, phases,
// notes, marks and the schedule come from their own parts of the detail.
Smoke makeSmoke(const models::SmokeDetail &detail)
{
    const models::Smoke &wire = detail.smoke;
    Smoke smoke;
    smoke.id = wire.id;
    smoke.title = wire.title;
    smoke.notes = wire.notes;
    smoke.rating = wire.rating;
    smoke.headline = wire.headline;
    smoke.foodTypes = smokeFoodTypes(wire.foodTypes);
    smoke.photoCount = wire.photoCount;
    smoke.canEdit = wire.canEdit;
    smoke.canDelete = wire.canDelete;
    smoke.serverStatus = smokeEnumByRawValue(wire.status, SmokeStatus::planned);
    smoke.timeZoneID = wire.timeZone;
    // Anything other than start counts as end, an unrecognised anchor included.
    smoke.anchor = wire.anchor == models::ScheduleAnchor::start ? ScheduleAnchor::start : ScheduleAnchor::end;
    smoke.anchorAt = smokeDate(wire.anchorAt);
    smoke.reminders = smokeEnumByRawValue(wire.reminders, SmokeReminders::all);
    smoke.devices = smokeDevices(wire.devices);
    smoke.sourceSmokeID = wire.sourceSmokeId;
    if (wire.cover)
        smoke.coverPhotoID = wire.cover->photoId;
    smoke.coverSize = coverSizeOf(wire.cover);
    smoke.noteCount = wire.entryCount;
    smoke.createdAt = smokeDate(wire.createdAt);
    smoke.updatedAt = smokeDate(wire.updatedAt);
    smoke.isLoaded = true;

    for (const models::SmokeFood &food : detail.foods)
        smoke.foods.append(smokeFoodItem(food));
    for (const models::SmokePhase &phase : detail.phases)
        smoke.phases.append(smokePhase(phase));
    // The finish time is set only for a smoke whose status is done, and even then stays empty if
    // the schedule has no actual end.
    if (wire.status == models::SmokeStatus::done)
        smoke.finishedAt = smokeDate(detail.schedule.actualEndAt);
    for (const models::SmokeEntry &entry : detail.entries)
        smoke.smokeNotes.append(makeSmokeNote(entry));
    // Brings the notes into time order. Stable, so notes with the same time keep the order in
    // which the service sent them.
    std::stable_sort(smoke.smokeNotes.begin(), smoke.smokeNotes.end(),
                     [](const SmokeNote &a, const SmokeNote &b) { return a.time < b.time; });
    for (const models::Mark &mark : detail.cookMarks)
        smoke.deviceMarks.append(DeviceMark{mark.cookId, makeMark(mark)});
    if (detail.source)
        smoke.source = SmokeSource{detail.source->id, detail.source->title, smokeDate(detail.source->startAt)};
    // Each planned phase gets a new ID in this conversion, so converting the same detail twice
    // gives different IDs in the copy plan.
    for (const models::PhaseInput &input : detail.copyPlan)
        smoke.copyPlan.append(makeCopyPlanPhase(input));

    SmokeSummary summary;
    const models::SmokeSchedule &schedule = detail.schedule;
    // What really happened goes before the plan: the actual start, else the planned one, and the
    // actual end, else the projected one.
    summary.startAt = smokeDate(schedule.actualStartAt.value_or(schedule.plannedStartAt));
    summary.endAt = smokeDate(schedule.actualEndAt.value_or(schedule.projectedEndAt));
    // The planned length, which need not equal end minus start. A smoke planned for 8 hours that
    // ran for 9 has a duration of 28,800 seconds here.
    summary.duration = secondsFromMilliseconds(schedule.plannedMs);
    smoke.summary = summary;
    return smoke;
}

SmokeNote makeSmokeNote(const models::SmokeEntry &entry)
{
    SmokeNote note;
    note.id = entry.id;
    note.text = entry.text;
    note.time = smokeDate(entry.at);
    if (entry.preset)
        note.preset = markPreset(entry.preset->rawValue);
    for (const models::SmokePhoto &photo : entry.photos) {
        SmokePhoto converted;
        converted.id = photo.id;
        converted.noteID = photo.entryId;
        converted.width = photo.width;
        converted.height = photo.height;
        converted.thumbWidth = photo.thumbWidth;
        converted.thumbHeight = photo.thumbHeight;
        converted.createdAt = smokeDate(photo.createdAt);
        note.photos.append(converted);
    }
    note.author = entry.authorAccountId;
    // The entry came from the service, so it is not waiting to be sent.
    note.isPending = false;
    return note;
}

PreviousSmoke makePreviousSmoke(const models::PreviousCook &previous)
{
    const models::CookListItem &cook = previous.cook;
    // The facts given beside the cook win as a whole over those in its list row; the two are not
    // merged field by field. This is a reference into the argument, valid for the length of this
    // call.
    const std::optional<models::CookFacts> &facts = previous.facts ? previous.facts : cook.facts;

    PreviousSmoke smoke;
    smoke.cookID = cook.id;
    smoke.smokeID = cook.smokeId;
    smoke.title = cook.title;
    smoke.smokerName = cook.smokerName;
    smoke.startedAt = smokeDate(cook.startedAt);
    // The total from the facts is preferred, and the cook's own duration serves when the facts or
    // that one value are absent.
    smoke.duration = secondsFromMilliseconds(facts && facts->totalDurationMs ? *facts->totalDurationMs : cook.durationMs);
    smoke.rating = cook.rating;
    // Only the first food item is looked at. The pointer is null when there are no items or when
    // the first has no weight, even if a later one does.
    const models::Weight *weight = !previous.foodItems.empty() && previous.foodItems.front().weight
        ? &*previous.foodItems.front().weight
        : nullptr;
    if (weight)
        smoke.weight = weight->value;
    // A string here, where a food item holds a WeightUnit; pounds again when there is no weight.
    smoke.weightUnit = weight && weight->unit == models::Weight::Unit::kg ? u"kg"_s : u"lb"_s;
    if (facts) {
        smoke.timeToTarget = smokeSeconds(facts->timeToTargetMs);
        smoke.stall = smokeSeconds(facts->stallDurationMs);
        smoke.wrapTemperature = factTemperature(facts->wrapTemperature, facts->unit);
        smoke.finalTemperature = factTemperature(facts->finalTemperature, facts->unit);
    }
    smoke.notesExcerpt = previous.notesExcerpt;
    return smoke;
}

QString newPhaseID()
{
    // The first 12 characters of the UUID include its first hyphen, giving the shape
    // "new_1A2B3C4D-5E6". Upper case applies only to the UUID part, so the prefix still matches
    // isNewPhaseID().
    return u"new_"_s + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().left(12);
}

bool isNewPhaseID(QStringView id)
{
    // The comparison is case-sensitive. An ID with this prefix is treated as unknown to the
    // service, so makePhaseInput() leaves it out.
    return id.startsWith(u"new_");
}

SmokePhase makeCopyPlanPhase(const models::PhaseInput &input)
{
    SmokePhase phase;
    // A new ID keeps the copy from being sent back under an existing phase. The start time is not
    // carried over either.
    phase.id = newPhaseID();
    phase.kind = smokeEnumByRawValue(input.kind, PhaseKind::custom);
    // The default depends on the kind, which therefore has to be set first. It replaces only an
    // absent name; an empty one stays empty.
    phase.name = input.name.value_or(defaultPhaseName(phase.kind));
    phase.plannedDuration = secondsFromMilliseconds(input.plannedMs);
    return phase;
}

// Prepares a phase for sending, with its length held between 60 and 259,200 seconds (72 hours). 30
// seconds are sent as 60,000 ms, 90.5 as 90,500 and 300,000 as 259,200,000.
models::PhaseInput makePhaseInput(const SmokePhase &phase)
{
    static constexpr double floorSeconds = 60;
    static constexpr double capSeconds = 259'200;

    models::PhaseInput input;
    if (!isNewPhaseID(phase.id))
        input.id = phase.id;
    input.kind = smokeEnumByRawValue(phase.kind, models::PhaseKind::custom);
    input.name = phase.name;
    // A length that is no number is sent as the shortest phase rather than failing the whole list.
    const double seconds = std::isnan(phase.plannedDuration) ? floorSeconds : phase.plannedDuration;
    // Limited before the cast, because converting a double too large for the integer type is
    // undefined. Negative lengths and minus infinity take the first branch, and plus infinity
    // meets the cap.
    input.plannedMs = seconds <= floorSeconds ? std::int64_t(floorSeconds * 1000)
                                              : std::int64_t(std::trunc(std::min(seconds, capSeconds) * 1000));
    // A phase that has not started sends an explicit null, unlike the ID above, which is simply
    // left unset.
    if (phase.startedAt)
        input.startedAt = models::Nullable<models::Timestamp>(models::Timestamp{millisecondsSince1970(*phase.startedAt)});
    else
        input.startedAt = models::Nullable<models::Timestamp>(models::null);
    return input;
}

models::SmokeFoodInput makeSmokeFoodInput(const FoodItem &food)
{
    models::SmokeFoodInput input;
    // An empty food type is treated as custom. A custom type left over on a food with a named type
    // is not sent.
    const bool custom = food.foodType.isEmpty() || food.foodType == u"custom";
    input.foodType = food.foodType.isEmpty() ? u"custom"_s : food.foodType;
    // "Food" replaces only an absent custom type; one that is present but empty goes out as it is.
    if (custom)
        input.customType = food.customType.value_or(u"Food"_s);
    // Empty texts are left unset, and long ones are clipped to the limit passed here: 100 for the
    // label, 2000 for the notes.
    if (!food.label.isEmpty())
        input.label = models::clipText(food.label, 100);
    if (food.weight)
        input.weight = models::Weight{*food.weight, food.weightUnit == WeightUnit::kg ? models::Weight::Unit::kg
                                                                                       : models::Weight::Unit::lb};
    if (!food.notes.isEmpty())
        input.notes = models::clipText(food.notes, 2000);
    return input;
}

} // namespace cinderly
