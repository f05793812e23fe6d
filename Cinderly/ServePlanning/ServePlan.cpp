/*
 * Derives a repeat from an earlier smoke without changing it: durations, the last serve time, a
 * suggested serve time and a draft. Everything is recomputed from the source on each call, with no
 * cached results. What really happened takes precedence over what was planned, and the plan fills
 * in where the record is incomplete. Times pass through two zones, the earlier smoke's for reading
 * and the plan's for placing.
 */
#include "Cinderly/ServePlanning/ServePlan.h"

#include "Cinderly/Analysis/SmokeSchedule.h"
#include "Cinderly/Analysis/SmokeTimeText.h"
#include "Cinderly/ServePlanning/ZonedTime.h"

#include <QtCore/quuid.h>

#include <algorithm>

namespace cinderly {

namespace {

// 2001-01-01T00:00:00Z, where quarter-hour slots are counted from.
constexpr std::int64_t referenceMs = 978'307'200'000;
constexpr std::int64_t quarterHourMs = 900'000;

} // namespace

// The UUID's first ten characters include its first hyphen, so an id looks like "new_1A2B3C4D-5".
QString newFoodID()
{
    return QStringLiteral("new_") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().left(10);
}

Date nearestQuarterHour(Date instant)
{
    const std::int64_t since = millisecondsSince1970(instant) - referenceMs;
    const std::int64_t half = quarterHourMs / 2;
    // Integer division truncates toward zero, so instants before the reference are mirrored to
    // round alike. 450,000 ms after it gives slot 1 and 450,000 ms before it gives slot -1.
    const std::int64_t slots = since >= 0 ? (since + half) / quarterHourMs : -((-since + half) / quarterHourMs);
    return Date(std::chrono::milliseconds(referenceMs + slots * quarterHourMs));
}

QList<SmokePhase> ServePlan::phases() const
{
    if (!source.copyPlan.isEmpty())
        return source.copyPlan;
    return {SmokePhase::newPhase(PhaseKind::preheat), SmokePhase::newPhase(PhaseKind::smoke),
            SmokePhase::newPhase(PhaseKind::tenderize), SmokePhase::newPhase(PhaseKind::rest)};
}

double ServePlan::totalDuration() const
{
    double total = 0;
    for (const SmokePhase &phase : phases())
        total += phase.plannedDuration;
    return total;
}

double ServePlan::tookDuration(Date now) const
{
    const SmokeSchedule schedule = SmokeSchedule::forSmoke(source, now);
    // Both ends must be recorded. A smoke that is still running has no actual end and falls back
    // to the planned total.
    if (schedule.actualStart && schedule.actualEnd)
        return static_cast<double>((*schedule.actualEnd - *schedule.actualStart).count()) / 1000.0;
    return totalDuration();
}

Date ServePlan::lastServedAt(Date now) const
{
    const SmokeSchedule schedule = SmokeSchedule::forSmoke(source, now);
    if (schedule.actualEnd)
        return *schedule.actualEnd;
    // A plan anchored at its start holds the start in anchorAt, so the serve time has to come from
    // the schedule. Otherwise anchorAt is itself the serve time.
    if (source.anchor == ScheduleAnchor::start)
        return schedule.plannedEnd;
    return source.anchorAt;
}

Date ServePlan::suggestedServeAt(Date now) const
{
    const QTimeZone here = QTimeZone::systemTimeZone();
    const QDateTime today = QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(now), here);
    // A calendar day, not 24 hours, so the date moves by one even when the clocks change
    // overnight.
    const QDateTime next = today.addDays(1);
    const Date tomorrow = next.isValid() ? Date(std::chrono::milliseconds(next.toMSecsSinceEpoch())) : now;
    const WallTime served = wallTime(lastServedAt(now), smokeTimeZone(source.timeZoneID));
    const WallTime day = wallTime(tomorrow, zone);
    // A last serve at 18:07 suggests 18:00 tomorrow and one at 18:08 suggests 18:15, in a zone
    // whose offset is a whole number of quarter hours.
    return nearestQuarterHour(zonedInstant(day.date, served.time, zone));
}

QString ServePlan::durationSource() const
{
    // The cases go from most to least specific: no phases but recorded cooks, then a loaded smoke
    // with at least one phase started, then the plan alone.
    if (source.phases.isEmpty() && !source.devicesWithCooks().isEmpty())
        return QStringLiteral("From what ") + source.title + QStringLiteral(" recorded");
    const bool ran = std::any_of(source.phases.begin(), source.phases.end(),
                                 [](const SmokePhase &phase) { return phase.startedAt.has_value(); });
    if (source.isLoaded && ran)
        return QStringLiteral("The times ") + source.title + QStringLiteral(" took");
    return QStringLiteral("The durations ") + source.title + QStringLiteral(" planned");
}

std::optional<std::pair<QString, QString>> ServePlan::smokerRow() const
{
    QList<SmokeDevice> devices = source.devices;
    // Sorts a copy, since the source must keep its order. Devices with equal positions stay in
    // their listed order.
    std::stable_sort(devices.begin(), devices.end(),
                     [](const SmokeDevice &a, const SmokeDevice &b) { return a.position < b.position; });
    for (const SmokeDevice &device : devices) {
        if (device.kind == u"smoker")
            return std::pair{device.name, QStringLiteral("Records with the smoke")};
    }
    return std::nullopt;
}

SmokeDraft ServePlan::draft(Date serveAt) const
{
    SmokeDraft draft;
    draft.title = source.title;
    draft.when = SmokeDraft::When::planAhead;
    draft.anchor = ScheduleAnchor::end;
    draft.anchorAt = serveAt;
    draft.timeZoneID = QString::fromUtf8(zone.id());
    draft.reminders = SmokeReminders::all;
    // The lists are cleared before they are filled, so nothing a new draft may start with is mixed
    // in with the copied items.
    draft.foods.clear();
    for (FoodItem food : source.foods) {
        food.id = newFoodID();
        draft.foods.append(std::move(food));
    }
    draft.phases.clear();
    for (SmokePhase phase : phases()) {
        // The new phase is made only for its id; the name, duration and other fields stay those of
        // the copied phase.
        phase.id = SmokePhase::newPhase(phase.kind).id;
        draft.phases.append(std::move(phase));
    }
    draft.devices.clear();
    for (const SmokeDevice &device : source.devices) {
        // Only smokers with a known smokerID carry over; other kinds of device are left out.
        if (device.kind == u"smoker" && device.smokerID)
            draft.devices.append(DeviceDraft{QUuid::createUuid(), device.smokerID});
    }
    draft.sourceSmokeID = source.id;
    return draft;
}

} // namespace cinderly
