/*
 * Adds the marks that explain a smoke's chart to a model whose curve and time span are already
 * set. For the lead cook these are the current time and value, projected arrivals at target, the
 * stall band and the wrap and final points of a finished smoke. For a smoke made from an earlier
 * one, the earlier cook's curve, target and stall are shifted onto the new plan. Temperatures are
 * compared and estimated as recorded and converted to the display unit when they enter the model.
 * A separate scan finds when the grill came up to heat.
 */
#include "Cinderly/Analysis/SmokeChartAnnotations.h"

#include "Cinderly/Analysis/CurveSampling.h"
#include "Cinderly/Analysis/DoneFacts.h"
#include "Cinderly/Analysis/FleetRecords.h"
#include "Cinderly/Analysis/ProbeEstimate.h"
#include "Cinderly/Analysis/SmokeChartModel.h"
#include "Cinderly/Analysis/SmokeSchedule.h"
#include "Cinderly/Analysis/SmokeTimeText.h"
#include "Cinderly/Analysis/TemperatureText.h"
#include "Cinderly/Domain/Cook.h"

#include "CinderlyModels/Presentation/LocaleText.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace cinderly::chartAnnotations {

namespace {

// How far above the curve a stall band stands, in the display unit.
double stallLift(TemperatureUnit unit)
{
    // Both lifts look about the same, since a difference of 7 °C is 12.6 °F.
    return unit == TemperatureUnit::celsius ? 7 : 13;
}

// Takes the first in list order, ended or not. The pointer leads into the cook's own list and
// lasts only as long as that list is unchanged.
const Stall *firstLeadProbeStall(const Cook &cook)
{
    const auto stall = std::find_if(cook.stalls.cbegin(), cook.stalls.cend(), [](const Stall &s) { return s.probeIndex == 0; });
    return stall == cook.stalls.cend() ? nullptr : &*stall;
}

// The highest curve point from `from` to `to`, both included.
std::optional<double> highestBetween(const QList<QPointF> &curve, Date from, Date to)
{
    // Curve points carry chart seconds as x, so the dates are converted once to compare with them.
    const double low = chartSeconds(from);
    const double high = chartSeconds(to);
    std::optional<double> highest;
    for (const QPointF &point : curve) {
        if (point.x() >= low && point.x() <= high)
            highest = highest ? std::max(*highest, point.y()) : point.y();
    }
    return highest;
}

// The band's height: the curve's top over it, else the stall's own start temperature; none when
// neither is known.
std::optional<double> stallHeight(const QList<QPointF> &curve, Date from, Date to, const Stall &stall, TemperatureUnit unit)
{
    std::optional<double> height = highestBetween(curve, from, to);
    if (!height && stall.startTemperature)
        height = displayValue(unit, *stall.startTemperature);
    if (!height)
        return std::nullopt;
    return *height + stallLift(unit);
}

double stallSeconds(Date from, Date to)
{
    return double((to - from).count()) / 1000.0;
}

void addNowAndProjections(SmokeChartModel &model, const Inputs &inputs, const Cook &lead)
{
    // A window that is not live shows a past stretch, where a current time and projections have no
    // place.
    if (!isMonitoring(lead.state) || (model.window && !model.window->isLive))
        return;
    model.now = inputs.now;
    const Reading *latest = lead.latestReading();
    // Only what a read-out shows is marked, projected or put in the domain.
    const auto probeOf = [](const Reading *reading, qsizetype probe) {
        // Covers a missing reading and one with fewer probes than the cook has labels; both give
        // no value.
        return countedTemperature(reading && probe < reading->probes.size() ? reading->probes[probe] : std::nullopt);
    };
    if (const std::optional<double> current = probeOf(latest, 0))
        model.nowValue = displayValue(inputs.unit, *current);

    for (qsizetype probe = 0; probe < lead.probeLabels.size(); ++probe) {
        const FoodItem *food = lead.foodItem(probe);
        const std::optional<double> current = probeOf(latest, probe);
        if (!food || !countedTemperature(food->target) || !current)
            continue;
        // Without a reference time the estimate counts from the latest reading, which is also
        // where the projection starts. That reading exists here, since a current value was found
        // in it.
        const CookProbeEstimate estimate = probeEstimate(lead, probe);
        const auto *eta = std::get_if<CookProbeEstimate::Estimate>(&estimate.value);
        if (!eta)
            continue;
        const Date at = latest->time;
        // Uses the rounded seconds, so the chart agrees with the spoken estimate: 2520 s, or 42
        // minutes, is drawn as 40 minutes.
        const Date expected = at + std::chrono::milliseconds(std::llround(roundedEstimateSeconds(eta->secondsToTarget) * 1000));
        // An arrival beyond the window's end drops the whole projection and its label; the line is
        // not cut at the edge.
        if (model.window && expected > model.window->to)
            continue;
        SmokeChartModel::Series projection;
        projection.points = {QPointF(chartSeconds(at), displayValue(inputs.unit, *current)),
                             QPointF(chartSeconds(expected), displayValue(inputs.unit, *food->target))};
        projection.color = seriesChartColor(probe);
        projection.position = 0;
        projection.width = 4;
        // The model's lead must be set before this point, as it is read without a check.
        projection.key = ChartSeriesKey{*model.lead, ChartSeriesKey::Channel::probe(probe)};
        model.projections.append(std::move(projection));
        model.projectionLabels.append(lead.probeLabel(probe) + u" \u2248 "_s + inputs.text.clockTime(expected));
    }
}

void addStallBand(SmokeChartModel &model, const Inputs &inputs, const Cook &lead)
{
    const Stall *stall = firstLeadProbeStall(lead);
    if (!stall)
        return;
    // A stall still open runs to the current time while the cook is monitored, else to the cook's
    // last activity.
    const Date end = stall->endedAt ? *stall->endedAt : isMonitoring(lead.state) ? inputs.now : lead.lastActivityTime();
    const std::optional<DateInterval> shown = ChartWindow::overlap({stall->startedAt, end}, {model.t0, model.t1});
    if (!shown)
        return;
    // The height comes from the visible part only, so a peak outside the chart does not raise the
    // band.
    const std::optional<double> height = stallHeight(model.hero, shown->start, shown->end, *stall, inputs.unit);
    if (!height)
        return;
    // The label measures the whole stall, not the part on the chart.
    model.stall = SmokeChartModel::Stall{shown->start, shown->end, *height,
                                         u"Stall \u00b7 "_s + SmokeTimeText::durationText(stallSeconds(stall->startedAt, end))};
}

void addDoneMarkers(SmokeChartModel &model, const Inputs &inputs, const Cook &lead)
{
    if (inputs.schedule.status != SmokeStatus::done)
        return;
    const DoneFacts facts = DoneFacts::fromSmoke(inputs.smoke, inputs.schedule, &lead);
    // The time can be known without a temperature, when the reading near the wrap has no usable
    // first probe value, so both are checked.
    if (facts.wrapTime && facts.wrappedAt)
        model.wrapped = SmokeChartModel::Marker{*facts.wrapTime, displayValue(inputs.unit, *facts.wrappedAt)};
    // Goes back from the newest reading, as the last ones may lack a usable first probe value.
    for (qsizetype at = lead.readings.size(); at-- > 0;) {
        const Reading &reading = lead.readings[at];
        if (const std::optional<double> value = countedTemperature(reading.probes.isEmpty() ? std::nullopt : reading.probes.front())) {
            model.final = SmokeChartModel::Marker{reading.time, displayValue(inputs.unit, *value)};
            return;
        }
    }
}

} // namespace

// Keeps only readings that set a new highest grill temperature; a missing one counts as 0. The
// scan stores pointers, so the readings must outlive it and stay in place, and they must be added
// in time order for the ramp's end to be the earliest.
void RampScan::add(const Reading &reading)
{
    if (const std::optional<double> setpoint = countedTemperature(reading.setpoint))
        m_highestSetpoint = m_highestSetpoint ? std::max(*m_highestSetpoint, *setpoint) : *setpoint;
    const double grill = countedTemperature(reading.grill).value_or(0);
    if (grill > m_highestGrill) {
        m_highestGrill = grill;
        m_records.append(&reading);
    }
}

std::optional<Date> RampScan::rampEnd() const
{
    if (!m_highestSetpoint)
        return std::nullopt;
    // The threshold depends on the highest setpoint of all the readings, so it is known only after
    // the scan. With 250 °F it is 225 °F. Looking through the records is enough: the first reading
    // to reach the threshold is hotter than those before it, and so is a record itself.
    const double reached = 0.9 * *m_highestSetpoint;
    for (const Reading *record : m_records) {
        if (countedTemperature(record->grill).value_or(0) >= reached)
            return record->time;
    }
    return std::nullopt;
}

void addTarget(SmokeChartModel &model, const Cook &lead, TemperatureUnit unit)
{
    if (const FoodItem *food = lead.foodItem(0); food && countedTemperature(food->target))
        model.target = displayValue(unit, *food->target);
}

// Expects the lead, window, time span and hero curve in the model, since the steps below read
// them.
void annotateLead(SmokeChartModel &model, const Inputs &inputs, const Cook &lead)
{
    addNowAndProjections(model, inputs, lead);
    addStallBand(model, inputs, lead);
    addDoneMarkers(model, inputs, lead);
}

void addLastTime(SmokeChartModel &model, const Inputs &inputs, const FleetRecords &fleet, const QLocale &locale,
                 const QTimeZone &viewerZone)
{
    if (!inputs.smoke.sourceSmokeID)
        return;
    const Smoke *source = fleet.smoke(*inputs.smoke.sourceSmokeID);
    if (!source)
        return;
    const QList<SmokeDevice> devices = source->devicesWithCooks();
    // Only the first device with a cook stands for the earlier smoke.
    const Cook *cook = devices.isEmpty() ? nullptr : fleet.cook(devices.front());
    if (!cook)
        return;

    // The source's actual start does not depend on the time it is computed for.
    const SmokeSchedule sourceSchedule = SmokeSchedule::forSmoke(*source, inputs.now);
    const Date sourceStart = sourceSchedule.actualStart.value_or(cook->startedAt);
    const Date base = inputs.schedule.phases.isEmpty() ? inputs.schedule.plannedStart : inputs.schedule.phases.front().plannedStart;
    // One offset moves everything taken from the earlier cook. If it started on Monday at 08:00
    // and the plan starts on Saturday at 10:00, all of it moves by 5 days and 2 hours.
    const auto offset = base - sourceStart;
    const double offsetSeconds = double(offset.count()) / 1000.0;

    constexpr std::int64_t ghostBudget = 90;
    model.ghost = heroCurve(*cook, ghostBudget, std::nullopt, inputs.unit);
    for (QPointF &point : model.ghost)
        point.rx() += offsetSeconds;

    // Cleared first because the helper leaves the model alone when the cook has no usable target,
    // and an older value would remain.
    model.target.reset();
    addTarget(model, *cook, inputs.unit);

    const QString pattern = models::localeText::abbreviatedMonthDayPattern(locale);
    // Names the day the earlier smoke really started, in the viewer's zone, not the shifted time.
    model.ghostLabel = u"Last time \u00b7 "_s + source->title + u", "_s
        + models::localeText::format(millisecondsSince1970(sourceStart), viewerZone, locale, pattern);

    const Stall *stall = firstLeadProbeStall(*cook);
    if (!stall || !stall->endedAt)
        return;
    const Date start = stall->startedAt + offset;
    const Date end = *stall->endedAt + offset;
    // The ghost curve is already shifted, so the height must be looked up with the shifted times;
    // with the original ones the band would miss the curve.
    const std::optional<double> height = stallHeight(model.ghost, start, end, *stall, inputs.unit);
    if (!height)
        return;
    model.stall = SmokeChartModel::Stall{start, end, *height,
                                         u"Stall last time \u00b7 "_s
                                             + SmokeTimeText::durationText(stallSeconds(stall->startedAt, *stall->endedAt))};
}

} // namespace cinderly::chartAnnotations
