#pragma once

#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/FoodItem.h"
#include "Cinderly/Domain/SmokeEnums.h"
#include "Cinderly/Domain/SmokePhase.h"
#include "Platform/Json/RawValues.h"

#include <boost/describe/class.hpp>

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>
#include <QtCore/qtimezone.h>
#include <QtCore/quuid.h>

#include <cstdint>
#include <optional>

namespace cinderly {

// One smoker slot of a draft.
struct DeviceDraft
{
    // Fresh for each slot.
    QUuid id;
    // Absent while no smoker is chosen; such a slot is left out when the smoke is created.
    std::optional<QString> smokerID;

    bool operator==(const DeviceDraft &) const = default;
};

BOOST_DESCRIBE_STRUCT(DeviceDraft, (), (id, smokerID))
size_t qHash(const DeviceDraft &value, size_t seed = 0);

// A smoke about to be created, started, planned or entered after the fact. Lives in memory only.
struct SmokeDraft
{
    enum class When {
        // Starts at once.
        now,
        // Planned for later; the anchor fixes the plan.
        planAhead,
        // Entered after the fact: phases carry their starts and `finishedAt` the end.
        alreadyHappened,
    };

    // The defaults, in one step: now as the anchor time, the current time zone, and fresh phases
    // of preheat, smoke, tenderize and rest.
    SmokeDraft();

    QString title;
    QString notes;
    std::optional<std::int64_t> rating;
    When when = When::planAhead;
    ScheduleAnchor anchor = ScheduleAnchor::end;
    Date anchorAt;
    QString timeZoneID;
    SmokeReminders reminders = SmokeReminders::all;
    QList<FoodItem> foods;
    QList<SmokePhase> phases;
    std::optional<Date> finishedAt;
    QList<DeviceDraft> devices;
    std::optional<QString> sourceSmokeID;

    // 17:00 of the day after, the serve time a new draft proposes. Where the clocks skip 17:00 that
    // day, the first time after the skip; where they show it twice, the first. In the user's zone
    // unless another is given.
    static Date defaultAnchorAt(Date after, const QTimeZone &zone = QTimeZone::systemTimeZone());

    bool operator==(const SmokeDraft &) const = default;
};

constexpr auto jsonRawValues(SmokeDraft::When)
{
    using enum SmokeDraft::When;
    return platform::json::rawValues<SmokeDraft::When>({
        {now, "now"}, {planAhead, "planAhead"}, {alreadyHappened, "alreadyHappened"}});
}

BOOST_DESCRIBE_STRUCT(SmokeDraft, (),
    (title, notes, rating, when, anchor, anchorAt, timeZoneID, reminders, foods, phases, finishedAt, devices,
     sourceSmokeID))

} // namespace cinderly
