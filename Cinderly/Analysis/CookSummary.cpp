/*
 * Condenses one cook into figures and turns those into labelled text rows. fromCook() first fixes
 * a window from the on-smoker mark to the pull, with the cook's start and last activity as
 * fallbacks; the pit figures, peaks and times to target come from the readings in that window,
 * while coverage looks at the whole cook. Temperatures stay in °F and durations in seconds until
 * metrics() formats them, so one summary serves both units.
 */
#include "Cinderly/Analysis/CookSummary.h"

#include "Cinderly/Analysis/DurationText.h"
#include "Cinderly/Analysis/TemperatureText.h"
#include "Cinderly/Analysis/WeightText.h"
#include "Cinderly/Domain/Cook.h"

#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Presentation/Rounding.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// Two readings further apart than this span a gap; more where the service thinned the history.
constexpr std::chrono::seconds summarySilence{30};
// The farthest a reading lies from a moment and still tells its value there.
constexpr std::chrono::seconds summaryNearness{120};
// Less grill time than this gives no pit figures.
constexpr std::chrono::milliseconds leastPitTime{1'800'000};
// °F either way of the setpoint that counts as holding it.
constexpr double setpointBand = 15;

double summarySeconds(std::chrono::milliseconds span)
{
    return double(span.count()) / 1000.0;
}

// Takes the first match in list order, which is the earliest only if the marks are in time order.
// A mark exactly at notBefore counts.
std::optional<Date> firstMarkTime(const Cook &cook, QStringView kind, std::optional<Date> notBefore = std::nullopt)
{
    for (const Mark &mark : cook.marks) {
        if (mark.kind == kind && (!notBefore || mark.time >= *notBefore))
            return mark.time;
    }
    return std::nullopt;
}

// A value that a read-out shows as a dash is no sample.
std::optional<double> summaryProbeSample(const Reading &reading, std::int64_t probe)
{
    // A reading may hold fewer values than the cook has probe labels, so an index outside its list
    // gives no sample.
    return countedTemperature(probe >= 0 && probe < reading.probes.size() ? reading.probes[probe] : std::nullopt);
}

QString percentText(double share)
{
    return QString::number(models::saturatingRounded(share * 100));
}

} // namespace

// Adds the recorded gaps in full, then each silence between neighbouring readings that no gap
// accounts for. A silence counts with its whole length, not just the part over the limit: readings
// 100 seconds apart with no gap between them add 100 seconds.
double unrecordedTime(const Cook &cook)
{
    std::int64_t total = 0;
    std::vector<Date> gapStarts;
    gapStarts.reserve(std::size_t(cook.gaps.size()));
    for (const DateInterval &gap : cook.gaps) {
        total = models::saturatingAdd(total, (gap.end - gap.start).count());
        gapStarts.push_back(gap.start);
    }
    // The binary search below needs the starts in ascending order.
    std::sort(gapStarts.begin(), gapStarts.end());
    const Reading *previous = nullptr;
    for (const Reading &reading : cook.readings) {
        if (previous && cook.spansSilence(previous->time, reading.time, summarySilence)) {
            // A recorded gap that starts between the two already counts this silence.
            const auto gap = std::lower_bound(gapStarts.begin(), gapStarts.end(), previous->time);
            // The search found the first gap starting at or after the earlier reading. If there is
            // none, or it starts only at or after the later reading, this silence is not in the
            // total yet. With readings at 0 and 100 seconds, a gap starting at 10 means nothing
            // more is added.
            if (gap == gapStarts.end() || *gap >= reading.time)
                total = models::saturatingAdd(total, (reading.time - previous->time).count());
        }
        previous = &reading;
    }
    return double(total) / 1000.0;
}

std::optional<double> probeValue(const Cook &cook, std::optional<Date> at, std::int64_t probe)
{
    if (!at)
        return std::nullopt;
    const Reading *reading = cook.reading(*at);
    if (!reading)
        return std::nullopt;
    // The reading may lie on either side of the moment, so the two times are put in order, earlier
    // first, as in the other calls.
    if (cook.spansSilence(std::min(reading->time, *at), std::max(reading->time, *at), summaryNearness))
        return std::nullopt;
    return summaryProbeSample(*reading, probe);
}

CookSummary CookSummary::fromCook(const Cook &cook)
{
    CookSummary summary;
    summary.isFinal = !isMonitoring(cook.state);
    const Date lastActivity = cook.lastActivityTime();
    const Date start = firstMarkTime(cook, u"on-smoker").value_or(cook.startedAt);
    // A "pulled" mark before the start is ignored, so a pull cannot make the cook time negative.
    const std::optional<Date> pulled = firstMarkTime(cook, u"pulled", start);
    const Date end = pulled.value_or(lastActivity);
    summary.cookTime = summarySeconds(end - start);
    summary.monitored = summarySeconds(lastActivity - cook.startedAt);
    // With nothing monitored the share would divide by zero, so coverage keeps its default of 1.
    // Otherwise 900 unrecorded seconds of 3600 give 0.75. The clamp holds the result at 0 when
    // gaps and silences add up to more than the monitored time.
    if (summary.monitored > 0)
        summary.coverage = std::max(0.0, std::min(1 - unrecordedTime(cook) / summary.monitored, 1.0));

    // The window's readings are a run of the time-ordered readings.
    const ReadingList &readings = cook.readings;
    const qsizetype first = readingsFirstIndex(readings, start);
    qsizetype past = first;
    // A reading exactly at the end belongs to the window, so past is one beyond it.
    while (past < readings.size() && readings[past].time <= end)
        ++past;

    std::int64_t grillTime = 0;
    double pitSum = 0;
    double deviationSum = 0;
    std::int64_t withinTime = 0;
    // Works on pairs of neighbouring readings, so a window with fewer than two readings adds
    // nothing. An interval is left out when its first reading has no grill value or when it spans
    // a silence, as the pit's temperature in between is not known.
    for (qsizetype at = first + 1; at < past; ++at) {
        const Reading &before = readings[at - 1];
        const std::optional<double> grill = countedTemperature(before.grill);
        if (!grill)
            continue;
        if (cook.spansSilence(before.time, readings[at].time, summarySilence))
            continue;
        const auto step = readings[at].time - before.time;
        grillTime += step.count();
        // Each interval is weighed by the values at its start.
        pitSum += *grill * double(step.count());
        if (const std::optional<double> setpoint = countedTemperature(before.setpoint)) {
            const double distance = std::abs(*grill - *setpoint);
            deviationSum += distance * double(step.count());
            // A distance of exactly 15 °F counts as holding the setpoint.
            if (distance <= setpointBand)
                withinTime += step.count();
        }
    }
    // The threshold also keeps the divisions away from zero. Weighing by time means 225 for 10
    // seconds and then 235 for 30 gives 232.5, not 230.
    if (grillTime >= leastPitTime.count()) {
        summary.pitAverage = pitSum / double(grillTime);
        summary.pitDeviation = deviationSum / double(grillTime);
        summary.withinFifteen = double(withinTime) / double(grillTime);
    }

    summary.setpointChanges = std::count_if(cook.marks.cbegin(), cook.marks.cend(),
                                            [](const Mark &mark) { return mark.kind == u"setpoint-changed"; });
    // Rest may begin at either kind of mark, whichever comes first in the list. Without such a
    // mark or a "served" mark there is no rest figure.
    const auto restStart = std::find_if(cook.marks.cbegin(), cook.marks.cend(),
                                        [](const Mark &mark) { return mark.kind == u"pulled" || mark.kind == u"resting"; });
    const std::optional<Date> served = firstMarkTime(cook, u"served");
    if (restStart != cook.marks.cend() && served)
        summary.rest = summarySeconds(*served - restStart->time);
    const std::optional<Date> wrapped = firstMarkTime(cook, u"wrapped");

    for (qsizetype probe = 0; probe < cook.probeLabels.size(); ++probe) {
        const FoodItem *food = cook.foodItem(probe);
        ItemFacts facts;
        facts.target = food ? countedTemperature(food->target) : std::nullopt;
        std::optional<double> last;
        for (qsizetype at = first; at < past; ++at) {
            const std::optional<double> value = summaryProbeSample(readings[at], probe);
            if (!value)
                continue;
            facts.peak = facts.peak ? std::max(*facts.peak, *value) : *value;
            last = value;
            // Set once, at the first sample that reaches the target; a later dip and second
            // crossing do not move it.
            if (!facts.timeToTarget && facts.target && *value >= *facts.target)
                facts.timeToTarget = summarySeconds(readings[at].time - start);
        }
        // A probe without a single sample in the window gets no item, so an item's position in the
        // list can differ from its probe index.
        if (!last)
            continue;
        facts.name = cook.probeLabel(probe);
        if (food && food->weight)
            facts.weight = weightText(food->weightUnit == WeightUnit::kg ? u"kg"_s : u"lb"_s, *food->weight);
        facts.wrap = probeValue(cook, wrapped, probe);
        facts.final = probeValue(cook, pulled, probe);
        // Covers a cook not yet pulled as well as a pull with no usable reading near it.
        if (!facts.final)
            facts.final = last;
        const auto stall = std::find_if(cook.stalls.cbegin(), cook.stalls.cend(), [&](const Stall &s) { return s.probeIndex == probe; });
        if (stall != cook.stalls.cend()) {
            facts.stallStart = stall->startTemperature;
            // Only the probe's first listed stall is reported. One that has not ended is measured
            // up to the last activity.
            facts.stallLength = summarySeconds(stall->endedAt.value_or(lastActivity) - stall->startedAt);
        }
        summary.items.append(std::move(facts));
    }
    return summary;
}

QList<CookSummary::Metric> CookSummary::metrics(TemperatureUnit unit) const
{
    const auto temperature = [unit](std::optional<double> value) { return degreesWithUnitText(value, unit); };
    const QString dot = u" \u00b7 "_s;
    QList<Metric> rows;
    rows.append({isFinal ? u"Recorded time"_s : u"Recorded time"_s + dot + u"So far"_s, compactDurationText(cookTime), u"clock"_s});
    rows.append({u"With readings"_s, compactDurationText(monitored), u"dot.radiowaves.left.and.right"_s});
    for (const ItemFacts &item : items) {
        // A reached target shows the time it took, an unreached one the peak so far. Without a
        // target neither row appears.
        if (item.target && item.timeToTarget)
            rows.append({item.name + u" to "_s + temperature(item.target), compactDurationText(*item.timeToTarget), u"target"_s});
        else if (item.target && item.peak)
            rows.append({item.name + u" target"_s, u"Not reached"_s + dot + u"peak "_s + temperature(item.peak), u"target"_s});
        if (item.stallStart && item.stallLength)
            rows.append({item.name + u" stall"_s, u"At "_s + temperature(item.stallStart) + dot + compactDurationText(*item.stallLength),
                         u"pause.circle"_s});
        if (item.wrap)
            rows.append({item.name + u" at wrap"_s, temperature(item.wrap), u"shippingbox"_s});
        if (item.final)
            rows.append({item.name + u" final"_s, temperature(item.final), u"thermometer.medium"_s});
    }
    const bool celsius = unit == TemperatureUnit::celsius;
    if (pitAverage)
        rows.append({u"Pit average"_s, temperature(pitAverage), u"flame"_s});
    if (pitDeviation) {
        // A difference: no offset in Celsius.
        const double deviation = celsius ? *pitDeviation * 5 / 9 : *pitDeviation;
        // A deviation of 9 °F shows as 5 °C; converting it as a temperature would subtract 32
        // first.
        rows.append({u"From setpoint"_s, u"\u00b1"_s + QString::number(models::saturatingRounded(deviation)) + u'\u00b0'
                                             + platform::json::rawValue(unit),
                     u"dial.medium"_s});
    }
    // The share is measured with the 15 °F band in both units; 15 °F is about 8.3 °C, which the
    // label gives as 8.
    if (withinFifteen)
        rows.append({celsius ? u"Within 8\u00b0C"_s : u"Within 15\u00b0F"_s, percentText(*withinFifteen) + u'%', u"scope"_s});
    if (setpointChanges > 0)
        rows.append({u"Setpoint changes"_s, QString::number(setpointChanges), u"thermometer.medium"_s});
    if (rest)
        rows.append({u"Rested"_s, compactDurationText(*rest), u"bed.double"_s});
    rows.append({u"Coverage"_s, u"Readings for "_s + percentText(coverage) + u"% of the recording"_s, u"chart.xyaxis.line"_s});
    return rows;
}

size_t qHash(const CookSummary::ItemFacts &facts, size_t seed)
{
    // Adding 0.0 turns -0.0 into 0.0: the two compare equal, so they must hash alike. A missing
    // value hashes as -0.5; a real -0.5 would merely collide with it.
    const auto value = [](const std::optional<double> &v) { return v ? *v + 0.0 : -0.5; };
    return qHashMulti(seed, facts.name, facts.weight.value_or(QString()), value(facts.timeToTarget), value(facts.target),
                      value(facts.peak), value(facts.wrap), value(facts.final), value(facts.stallStart), value(facts.stallLength));
}

size_t qHash(const CookSummary::Metric &metric, size_t seed)
{
    return qHashMulti(seed, metric.label, metric.value, metric.symbol);
}

} // namespace cinderly
