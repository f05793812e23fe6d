/*
 * Collects what the compact views say about one smoke at one moment. NowFacts::make() pairs the
 * smoke's devices with their cooks, picks the lead pair, builds the schedule and looks for an
 * alarm. The other methods only read that snapshot, and measure against the stored `now` rather
 * than a clock. Most of them follow probe 1 of the lead cook and return nothing, or a general
 * phrase, when there is no lead.
 */
#include "Cinderly/Library/NowFacts.h"

#include "Cinderly/Analysis/TemperatureText.h"
#include "Cinderly/Domain/CookState.h"

#include "CinderlyModels/Presentation/PhaseTimeFormatter.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

using DevicePair = std::pair<SmokeDevice, Cook>;

// Keeps the order of `devices` and leaves out those whose cook the fleet lacks. Device and cook
// are copied, so the facts stay valid after the fleet changes.
QList<DevicePair> pairs(const FleetRecords &fleet, const QList<SmokeDevice> &devices)
{
    QList<DevicePair> result;
    for (const SmokeDevice &device : devices) {
        if (const Cook *cook = fleet.cook(device))
            result.append({device, *cook});
    }
    return result;
}

QString shortClock(const SmokeText &words, Date instant)
{
    return words.text.formatter.clockTime(millisecondsSince1970(instant));
}

} // namespace

NowFacts NowFacts::make(const FleetRecords &fleet, const AlertsOfSmoker &alerts, const Smoke &smoke, Date now)
{
    QList<SmokeDevice> recording = smoke.recordingDevices();
    // The lowest position leads; a stable sort keeps devices with equal positions in the smoke's
    // order.
    std::stable_sort(recording.begin(), recording.end(),
                     [](const SmokeDevice &a, const SmokeDevice &b) { return a.position < b.position; });
    const QList<DevicePair> recordingPairs = pairs(fleet, recording);
    const QList<DevicePair> cookPairs = pairs(fleet, smoke.devicesWithCooks());
    std::optional<DevicePair> lead;
    // A device that is recording comes before one that merely has a cook. With neither, `lead`
    // stays empty.
    if (!recordingPairs.isEmpty())
        lead = recordingPairs.first();
    else if (!cookPairs.isEmpty())
        lead = cookPairs.first();

    // The schedule follows the first device with a cook, even when the lead records elsewhere.
    const SmokeSchedule schedule
        = SmokeSchedule::forSmoke(smoke, now, cookPairs.isEmpty() ? nullptr : &cookPairs.first().second);
    NowFacts facts{smoke, schedule, SmokeText{smoke, schedule, now, SmokeTimeText::forSmoke(smoke)}, lead,
                   std::nullopt, now};

    // An empty std::function would throw when called, so callers without alerts may pass one and
    // get no alarm.
    if (alerts) {
        // Goes through the recording devices by position and stops at the first time-sensitive
        // alert. The alarm can therefore belong to another device than the lead: if position 1 has
        // none and position 2 does, the latter is used.
        for (const DevicePair &pair : recordingPairs) {
            const QList<ActiveAlert> smokerAlerts = alerts(pair.second.smokerID);
            const auto alarm = std::find_if(smokerAlerts.begin(), smokerAlerts.end(), [](const ActiveAlert &alert) {
                return alert.level == AlertLevel::timeSensitive;
            });
            if (alarm != smokerAlerts.end()) {
                facts.alarm = *alarm;
                break;
            }
        }
    }
    return facts;
}

// The alarm may come from any recording device, while the offline state is tested on the lead cook
// alone.
bool NowFacts::lostContact() const
{
    if (alarm && alarm->kind == u"connection-lost")
        return true;
    return leadCook() && leadCook()->state == CookState::offline;
}

// Has a value only while contact is lost, so callers can use it to decide whether to mention the
// time. Takes the last element, so `readings` must be in time order.
std::optional<Date> NowFacts::lastContactAt() const
{
    if (!lostContact() || !leadCook() || leadCook()->readings.empty())
        return std::nullopt;
    return leadCook()->readings.back().time;
}

// Looks only at the last reading. If that one has no probes there is no value, even when earlier
// readings had some.
std::optional<double> NowFacts::latestReading() const
{
    if (!leadCook() || leadCook()->readings.empty())
        return std::nullopt;
    const Reading &last = leadCook()->readings.back();
    if (last.probes.isEmpty())
        return std::nullopt;
    return last.probes.first();
}

std::optional<QString> NowFacts::probeName() const
{
    if (!leadCook())
        return std::nullopt;
    return leadCook()->probeLabel(0);
}

const Stall *NowFacts::ongoingStall() const
{
    // A stall on a cook that is no longer monitored must not be shown as current.
    if (!leadCook() || !isMonitoring(leadCook()->state))
        return nullptr;
    return leadCook()->stall(0);
}

// The first that applies wins: a stall, then no active phase, then an active phase with none after
// it, then the active phase with the start of the next, as in "Smoke · Wrap at" and a time.
QString NowFacts::headline() const
{
    if (const Stall *stall = ongoingStall()) {
        // A stall that starts after `now` counts as zero instead of giving a negative duration.
        const auto elapsed = std::max<std::int64_t>(0, (now - stall->startedAt).count());
        return u"Stalled · "_s + models::PhaseTimeFormatter::phaseDurationText(elapsed);
    }
    const PhaseTiming *active = schedule.activePhaseTiming();
    if (!active) {
        if (!schedule.actualStart)
            return u"In progress"_s;
        return u"Recording since "_s + shortClock(words, *schedule.actualStart);
    }
    const PhaseTiming *next = schedule.nextPhaseTiming();
    if (!next) {
        if (!active->projectedEnd)
            return active->phase.name;
        return active->phase.name + u" until "_s + words.text.dayAndTime(*active->projectedEnd, now);
    }
    // The planned start stands in where no projection exists.
    return active->phase.name + u" · "_s + next->phase.name + u" at "_s
           + words.text.dayAndTime(next->projectedStart.value_or(next->plannedStart), now);
}

// Lost contact comes first and gives the start time. A running smoke with phases but no cook gives
// its serving time instead.
QString NowFacts::subline() const
{
    if (lostContact() && schedule.actualStart)
        return u"Started "_s + shortClock(words, *schedule.actualStart);
    if (!lead && !smoke.phases.isEmpty() && schedule.status == SmokeStatus::active) {
        Date serve = schedule.projectedEnd;
        // The last phase's projected end takes precedence over that of the schedule as a whole.
        if (!schedule.phases.isEmpty() && schedule.phases.last().projectedEnd)
            serve = *schedule.phases.last().projectedEnd;
        return u"Serve about "_s + words.text.dayAndTime(serve, now);
    }
    return words.phaseLine(false).value_or(QString());
}

std::optional<ProbeLine> NowFacts::probeLine(TemperatureUnit unit) const
{
    if (!leadCook())
        return std::nullopt;
    ProbeLine line{leadCook()->probeLabel(0), QString()};
    if (const FoodItem *item = leadCook()->foodItem(0); item && item->target)
        // The arrow goes with its target when the line wraps.
        line.end += u" →\u00A0"_s + degreesText(item->target, unit);
    // At most one ending is added, and lost contact outranks a stall: a target of 203 gives " →
    // 203° · last" even while stalled.
    if (lostContact())
        line.end += u" · last"_s;
    else if (ongoingStall())
        line.end += u" · stalled"_s;
    return line;
}

// An alarm replaces the headline, so the two are never spoken together. The parts are joined by a
// full stop and a space, with none after the last.
QString NowFacts::spokenSummary(TemperatureUnit unit, const QLocale &locale, const QTimeZone &zone) const
{
    QStringList parts{smoke.title};
    if (!alarm)
        parts.append(headline());
    else
        parts.append(alarm->kind == u"connection-lost" ? u"Lost contact"_s : alarm->title);
    if (const std::optional<double> reading = latestReading(); reading && lead) {
        QString probe = lead->first.name + u", "_s + probeName().value_or(u"probe 1"_s) + u", "_s
                        + spokenTemperature(reading, unit);
        // The time is added only after lost contact, when the temperature may be old.
        if (const std::optional<Date> last = lastContactAt()) {
            const QDateTime at = QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(*last), zone);
            probe += u", last reading at "_s + locale.toString(at.time(), QLocale::ShortFormat);
        }
        parts.append(probe);
    }
    return parts.join(u". "_s);
}

} // namespace cinderly
