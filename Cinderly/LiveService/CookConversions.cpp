/*
 * Converts the service's cooks, list rows, readings and marks into the application's own records.
 * A cook comes either whole or as a list row, which is laid over what is already known of it. The
 * smoker's profile supplies probe labels and the number of food channels; without a smoker the
 * conversion still goes through, with less detail. The functions keep no state and return new
 * values.
 */
#include "Cinderly/LiveService/CookConversions.h"

#include "Cinderly/LiveService/RecordConversions.h"

#include "CinderlyModels/Foundation/CookLists.h"
#include "CinderlyModels/Foundation/Cooks.h"
#include "CinderlyModels/Live/Reading.h"
#include "CinderlyModels/Smokers/Smoker.h"
#include "CinderlyModels/Smokes/Mark.h"

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// Food channels alone, in profile order, so other kinds do not shift the positions: a profile of
// one non-food channel followed by foods A and B gives A at 0 and B at 1.
QList<QString> foodChannelLabels(const models::Smoker *smoker)
{
    QList<QString> labels;
    if (!smoker)
        return labels;
    for (const models::ChannelProfile &channel : smoker->profile.channels) {
        if (channel.kind == models::ChannelProfile::Kind::food)
            labels.append(channel.label);
    }
    return labels;
}

} // namespace

CookState cookState(models::CookState state)
{
    switch (state) {
    case models::CookState::waiting: return CookState::waiting;
    case models::CookState::live: return CookState::live;
    case models::CookState::stale: return CookState::stale;
    case models::CookState::offline: return CookState::offline;
    case models::CookState::stopped:
    // A state this code does not know is treated as stopped, so such a cook is not taken for a
    // running one.
    case models::CookState::unrecognized: break;
    }
    return CookState::stopped;
}

std::optional<StopReason> stopReason(const std::optional<models::CookStopReason> &reason)
{
    if (!reason)
        return std::nullopt;
    switch (*reason) {
    case models::CookStopReason::person: return StopReason::person;
    case models::CookStopReason::autoStop: return StopReason::autoStop;
    case models::CookStopReason::smartStop: return StopReason::smartStopSilence;
    case models::CookStopReason::smokerRemoved: return StopReason::smokerRemoved;
    // A deleted account has no counterpart among the application's reasons, so it ends like an
    // unknown one: no reason at all.
    case models::CookStopReason::accountDeleted:
    case models::CookStopReason::unrecognized: break;
    }
    return std::nullopt;
}

bool isContested(models::StreamState state)
{
    return state == models::StreamState::contested;
}

Cook makeCook(const models::Cook &cook, const models::Smoker *smoker)
{
    Cook converted;
    converted.id = cook.id;
    converted.smokerID = cook.smokerId;
    converted.smokerName = cook.smokerName;
    converted.modelName = smoker ? smoker->profile.displayName : QString();
    converted.title = cook.title;
    converted.notes = cook.notes;
    converted.rating = cook.rating;
    converted.state = cookState(cook.state);
    converted.streamContested = isContested(cook.streamState);
    converted.startedAt = cook.startedAt.date();
    converted.autoStopHours = cook.autoStopHours;
    if (cook.stoppedAt)
        converted.stoppedAt = cook.stoppedAt->date();
    converted.stopReason = stopReason(cook.stopReason);
    converted.probeLabels = foodChannelLabels(smoker);
    return converted;
}

// With a previous cook, only title, rating, state and stop time are taken from the row, so the
// full notes, start and labels already known are not replaced by the row's shorter data. Without
// one, the row and the smoker list supply what they can.
Cook makeCook(const models::CookListItem &row, const std::vector<models::Smoker> &smokers,
              const std::optional<Cook> &previous)
{
    Cook cook;
    if (previous) {
        cook = *previous;
    } else {
        cook.id = row.id;
        cook.smokerID = row.smokerId;
        cook.smokerName = row.smokerName;
        cook.notes = row.notesExcerpt;
        cook.startedAt = row.startedAt.date();
        cook.autoStopHours = 24;
        cook.probeLabels = foodChannelLabels(findSmoker(smokers, row.smokerId));
    }
    cook.title = row.title;
    cook.rating = row.rating;
    cook.state = cookState(row.state);
    // Assigned even when the row has no stop time, so that one left over from the previous cook is
    // cleared.
    cook.stoppedAt = row.stoppedAt ? std::optional<Date>(row.stoppedAt->date()) : std::nullopt;
    // Food types from the row only fill an empty list; items already known are kept. Their ids are
    // built from the row's id and the position, so row "abc" gives "abc-type-0", "abc-type-1", and
    // the same row gives the same ids again.
    if (cook.foodItems.isEmpty()) {
        for (std::size_t position = 0; position < row.foodTypes.size(); ++position) {
            FoodItem item;
            item.id = row.id + u"-type-"_s + QString::number(position);
            item.foodType = row.foodTypes[position];
            cook.foodItems.append(std::move(item));
        }
    }
    return cook;
}

Reading makeReading(const models::Reading &reading, const models::Smoker *smoker)
{
    qsizetype channelCount = 0;
    if (smoker) {
        for (const models::ChannelProfile &channel : smoker->profile.channels)
            channelCount += channel.kind == models::ChannelProfile::Kind::food ? 1 : 0;
    }
    // Takes the larger count, so that channels without a report still have an empty slot: four
    // food channels and two reported probes give four slots. Without a smoker the reported probes
    // alone set the number.
    const qsizetype slots = std::max(channelCount, qsizetype(reading.probes.size()));
    Reading converted;
    converted.probes.resize(slots);
    converted.probeConnected.resize(slots);
    for (const models::ProbeReading &probe : reading.probes) {
        const std::optional<std::int64_t> index = probeIndex(probe.channel, smoker);
        // A probe whose channel yields no index, or one past the slots, is left out; the rest of
        // the reading is still converted.
        if (!index || *index >= slots)
            continue;
        converted.probeConnected[*index] = probe.connected;
        // A probe reported as not connected gets no temperature, even if a number came with it.
        // The others are converted from the reading's unit to °F.
        converted.probes[*index] = probe.connected == false ? std::nullopt : fahrenheit(probe.temperature, reading.unit);
    }
    converted.time = reading.receivedAt.date();
    converted.grill = fahrenheit(reading.grill, reading.unit);
    converted.setpoint = fahrenheit(reading.setpoint, reading.unit);
    converted.power = reading.state.power;
    converted.fan = reading.state.fan;
    converted.auger = reading.state.auger;
    converted.igniter = reading.state.igniter;
    converted.light = reading.state.light;
    // Copied only when reported, so a reading that says nothing about errors is not turned into
    // one that lists none.
    if (reading.state.errors)
        converted.errors = QList<QString>(reading.state.errors->begin(), reading.state.errors->end());
    converted.partial = reading.partial;
    return converted;
}

Mark makeMark(const models::Mark &mark)
{
    Mark converted;
    converted.id = mark.id;
    converted.time = mark.at.date();
    converted.kind = mark.kind.rawValue;
    converted.text = mark.text;
    converted.foodItemID = mark.foodItemId;
    converted.isAutomatic = mark.isAutomatic();
    // Equal times mean the mark was not changed since it was created; only a later update counts
    // as an edit.
    converted.edited = mark.createdAt < mark.updatedAt;
    return converted;
}

} // namespace cinderly
