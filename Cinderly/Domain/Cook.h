#pragma once

#include "Cinderly/Domain/CookState.h"
#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/FoodItem.h"
#include "Cinderly/Domain/Mark.h"
#include "Cinderly/Domain/Reading.h"
#include "Cinderly/Domain/SharedAppendList.h"
#include "Cinderly/Domain/Stall.h"
#include "Platform/Json/RawValues.h"

#include <boost/describe/class.hpp>

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>

namespace cinderly {

// Why a recording stopped.
enum class StopReason { person, autoStop, smartStopPower, smartStopSilence, smokerRemoved };

constexpr auto jsonRawValues(StopReason)
{
    using enum StopReason;
    return platform::json::rawValues<StopReason>({
        {person, "person"}, {autoStop, "autoStop"}, {smartStopPower, "smartStopPower"},
        {smartStopSilence, "smartStopSilence"}, {smokerRemoved, "smokerRemoved"}});
}

// Up to 72 hours of readings: copies of a cook share them, and a live reading appends in
// amortised constant time however many copies exist.
using ReadingList = SharedAppendList<Reading>;

// One recording of one smoker's temperatures, as the views, charts and intents read it.
// Temperatures °F; probes are addressed by their index among the model's food probe channels.
struct Cook
{
    QString id;
    QString smokerID;
    QString smokerName;
    // Empty when the smoker's profile is not known.
    QString modelName;
    QString title;
    QString notes;
    std::optional<std::int64_t> rating;
    CookState state = CookState::waiting;
    // Another app holds the grill's data stream, so readings may be missing.
    bool streamContested = false;
    Date startedAt;
    std::int64_t autoStopHours = 0;
    std::optional<Date> stoppedAt;
    std::optional<StopReason> stopReason;
    QList<FoodItem> foodItems;
    QList<Mark> marks;
    // In ascending order of time; the lookups rely on it.
    ReadingList readings;
    // Spans in which the service received no readings.
    QList<DateInterval> gaps;
    QList<Stall> stalls;
    // By probe index, copied when the cook is built; empty when the profile is not known.
    QList<QString> probeLabels;
    // The service thins a long history to one point per this many milliseconds; 0 when that is not
    // known, or no history was fetched. Held in memory only, with the readings it describes.
    std::int64_t historyResolutionMs = 0;
    // Where the fetched history ends: readings after it came live, one by one.
    std::optional<Date> historyEnd;

    // None without readings. Pointers stay valid while this cook, or a copy of it, lives.
    const Reading *latestReading() const;
    // The reading closest in time, the later of two equally close.
    const Reading *reading(Date nearest) const;
    // The first stall on the probe that has not ended.
    const Stall *stall(std::int64_t onProbe) const;
    const FoodItem *foodItem(std::int64_t onProbe) const;
    // The food's name on that probe, else the channel's label, else "Probe 1", "Probe 2", ...
    QString probeLabel(std::int64_t index) const;
    bool hasOnSmokerMark() const;
    // The food types of the food items in order, empty ones left out, repeats kept.
    QList<QString> foodTypeIDs() const;
    // Live, and the latest reading says the power is off.
    bool grillReportsPowerOff() const;
    // The stop, else the latest reading, else the start.
    Date lastActivityTime() const;
    // Whether the time from one reading to the next (or from a moment to its nearest reading) is
    // too long to count as recorded: longer than `limit` among live readings, and by the end of the
    // thinned history longer than the larger of `limit` and two and a half of its intervals, of
    // `stride` intervals when only every stride-th reading is looked at. A span that runs past the
    // history's end answers for each part by its own limit.
    bool spansSilence(Date from, Date to, std::chrono::milliseconds limit, std::int64_t stride = 1) const;

    bool operator==(const Cook &) const = default;
};

BOOST_DESCRIBE_STRUCT(Cook, (),
    (id, smokerID, smokerName, modelName, title, notes, rating, state, streamContested, startedAt, autoStopHours,
     stoppedAt, stopReason, foodItems, marks, readings, gaps, stalls, probeLabels, historyResolutionMs, historyEnd))
size_t qHash(const Cook &value, size_t seed = 0);

// Cook::spansSilence for readings whose history was thinned to `resolutionMs` and ends at `end`,
// for a caller that keeps the two apart from the cook.
bool spansSilence(std::int64_t resolutionMs, std::optional<Date> end, Date from, Date to, std::chrono::milliseconds limit,
                  std::int64_t stride = 1);

// The index of the first reading not earlier than the date in an ascending list: its length when
// every reading is earlier. Cuts a time window for the charts and the estimates.
template<class Readings>
qsizetype readingsFirstIndex(const Readings &readings, Date notBefore)
{
    const auto first = std::partition_point(readings.begin(), readings.end(),
                                            [&](const Reading &reading) { return reading.time < notBefore; });
    return qsizetype(first - readings.begin());
}

} // namespace cinderly
