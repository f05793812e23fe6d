/*
 * Turns one smoke, its schedule and the fleet's recordings into a finished chart model. Devices
 * are first paired with their cooks, and the first pair becomes the lead: it supplies the hero and
 * grill curves and the annotations, while further pairs add plain lines. The steps write into one
 * shared model and later ones read what earlier ones left there, so their order matters: window,
 * time axis and lanes, then curves, device spans and pins, and the temperature axis at the end.
 * Without a cook the curves stay empty, but the axis, lanes and spans still come from the
 * schedule.
 */
#include "Cinderly/Analysis/SmokeChartModel.h"

#include "Cinderly/Analysis/CurveSampling.h"
#include "Cinderly/Analysis/FleetRecords.h"
#include "Cinderly/Analysis/SmokeChartAnnotations.h"
#include "Cinderly/Analysis/SmokeSchedule.h"
#include "Cinderly/Analysis/SmokeText.h"
#include "Cinderly/Analysis/SmokeTimeText.h"
#include "Cinderly/Analysis/TemperatureText.h"
#include "Cinderly/Domain/Cook.h"
#include "Cinderly/Domain/Smoke.h"

#include <QtCore/qstringlist.h>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// Point budgets of the curves.
constexpr std::int64_t probeBudget = 320;
constexpr std::int64_t leadGrillBudget = 400;
constexpr std::int64_t otherGrillBudget = 300;
constexpr double probeLineWidth = 4;
constexpr double otherGrillLineWidth = 3;

// Borrows both pointers: the device sits in the list held by build, the cook comes from the fleet
// records. A pair must not outlive either.
struct DeviceCook
{
    const SmokeDevice *device;
    const Cook *cook;
};

// Falls back to the cook's start while nothing is recorded, so front() is not reached on an empty
// list. The first reading counts as the earliest, which holds only while readings are kept in time
// order.
Date firstRecorded(const Cook &cook)
{
    return cook.readings.isEmpty() ? cook.startedAt : cook.readings.front().time;
}

// A reading may carry fewer probes than the cook has labels, so the index is checked for each one.
// One counted value anywhere in the recording is enough; a cook without readings gives false.
bool hasProbeValue(const Cook &cook, std::int64_t probe)
{
    return std::any_of(cook.readings.begin(), cook.readings.end(),
                       [&](const Reading &reading) {
                           return probe < reading.probes.size() && countedTemperature(reading.probes[probe]);
                       });
}

// Prefers what happened to what is projected, and that to the plan. A null timing gives nothing,
// so a failed phase lookup can be passed straight into firstPresent.
std::optional<Date> timingStart(const PhaseTiming *timing)
{
    if (!timing)
        return std::nullopt;
    if (timing->actualStart)
        return timing->actualStart;
    if (timing->projectedStart)
        return timing->projectedStart;
    return timing->plannedStart;
}

// Same preference for the end. A timing that exists yields at least its planned end, and
// placeTimeAxis relies on that when it dereferences the result unchecked.
std::optional<Date> timingEnd(const PhaseTiming *timing)
{
    if (!timing)
        return std::nullopt;
    if (timing->actualEnd)
        return timing->actualEnd;
    if (timing->projectedEnd)
        return timing->projectedEnd;
    return timing->plannedEnd;
}

// Walks the candidates from left to right by recursion. The last one is dereferenced without a
// check, so a call must end with a value that is present; addSpans closes both of its calls with a
// time every schedule has.
template<class... Candidates>
Date firstPresent(const std::optional<Date> &candidate, const Candidates &...rest)
{
    if constexpr (sizeof...(rest) == 0)
        return *candidate;
    else
        return candidate ? *candidate : firstPresent(rest...);
}

void placeTimeAxis(SmokeChartModel &model, const SmokeSchedule &schedule, const QList<DeviceCook> &pairs, Date now)
{
    Date low = schedule.plannedStart;
    for (const DeviceCook &pair : pairs)
        low = std::min(low, firstRecorded(*pair.cook));
    if (schedule.actualStart)
        low = std::min(low, *schedule.actualStart);

    // Once the smoke has ended, its actual end replaces the projected one, even if that lies
    // later. The planned end and the phase ends below can still push the axis further.
    Date high = std::max(schedule.plannedEnd, schedule.actualEnd.value_or(schedule.projectedEnd));
    for (const PhaseTiming &timing : schedule.phases)
        high = std::max(high, *timingEnd(&timing));
    // A smoke running past its projected end would otherwise have the present moment outside the
    // axis.
    if (schedule.status == SmokeStatus::active)
        high = std::max(high, now);

    // A window sets the axis exactly, without margins; the range gathered above then has no
    // effect.
    if (model.window) {
        model.t0 = model.window->from;
        model.t1 = model.window->to;
        return;
    }
    // A floor of an hour keeps the margins of a short smoke readable.
    const double span = std::max(double((high - low).count()), 3'600'000.0);
    // Ten hours of data get 18 minutes of margin before and 24 after. Twenty minutes of data count
    // as one hour, which gives 108 and 144 seconds.
    model.t0 = low - std::chrono::milliseconds(std::llround(0.03 * span));
    model.t1 = high + std::chrono::milliseconds(std::llround(0.04 * span));
}

void addLeadDevice(SmokeChartModel &model, const DeviceCook &lead, const chartAnnotations::Inputs &inputs)
{
    const SmokeDevice &device = *lead.device;
    const Cook &cook = *lead.cook;
    model.lead = device.position;
    model.heroLive = isMonitoring(cook.state);

    // Probes that never reported get no line.
    QList<std::int64_t> probes;
    for (qsizetype probe = 1; probe < cook.probeLabels.size(); ++probe) {
        if (hasProbeValue(cook, probe))
            probes.append(probe);
    }
    // The results come back in request order: probe 0, grill, then the reporting probes. Curve i +
    // 2 therefore belongs to probes[i]; with probes 1 and 3 reporting, curves[3] is probe 3. A new
    // fixed request has to shift that offset below.
    QList<CurveRequest> requests{{ChartSeriesKey::Channel::probe(0), probeBudget}, {ChartSeriesKey::Channel::grill(), leadGrillBudget}};
    for (const std::int64_t probe : std::as_const(probes))
        requests.append({ChartSeriesKey::Channel::probe(probe), probeBudget});
    // The ramp end looks at every reading: without a window the curves' pass already does.
    chartAnnotations::RampScan ramp;
    // The scan keeps pointers to readings, so whatever it is fed must stay alive until rampEnd has
    // been asked.
    const auto scan = [&ramp](const Reading &reading) { ramp.add(reading); };
    QList<QList<QPointF>> curves = chartCurves(cook, requests, model.window, inputs.unit,
                                               model.window ? std::function<void(const Reading &)>() : scan);
    // The windowed curves got no callback, so the scan is fed here from the full recording. Fed
    // with the visible part alone, the ramp end would change as the user pages.
    if (model.window) {
        for (const Reading &reading : cook.readings)
            ramp.add(reading);
    }
    model.rampEnd = ramp.rampEnd();
    model.hero = std::move(curves[0]);
    model.grill = std::move(curves[1]);
    chartAnnotations::addTarget(model, cook, inputs.unit);

    QList<ChartLegend::Entry> entries{legendEntry(device, cook, 0, false)};
    for (qsizetype i = 0; i < probes.size(); ++i) {
        const std::int64_t probe = probes[i];
        model.lines.append(SmokeChartModel::Series{std::move(curves[i + 2]), seriesChartColor(probe), device.position, probeLineWidth,
                                                   ChartSeriesKey{device.position, ChartSeriesKey::Channel::probe(probe)}});
        entries.append(legendEntry(device, cook, probe, false));
    }
    // It takes two points to make a line, so a shorter grill curve gets no legend entry.
    if (model.grill.size() >= 2)
        entries.append(legendEntry(device, cook, 0, true));
    model.legend.append(ChartLegend::Group{device.position, device.name, entries, std::nullopt});

    // Comes after the curves, the target and the ramp end are stored, because this step works on
    // the model built so far.
    chartAnnotations::annotateLead(model, inputs, cook);
}

// Adds only probe 0 and the grill, with no target or annotations. Each key carries the device's
// position, so hiding probe 0 of one device leaves probe 0 of the others in place.
void addOtherDevice(SmokeChartModel &model, const DeviceCook &pair, TemperatureUnit unit)
{
    const SmokeDevice &device = *pair.device;
    const Cook &cook = *pair.cook;
    QList<QList<QPointF>> curves = chartCurves(
        cook, {{ChartSeriesKey::Channel::probe(0), probeBudget}, {ChartSeriesKey::Channel::grill(), otherGrillBudget}}, model.window, unit);
    model.lines.append(SmokeChartModel::Series{std::move(curves[0]), ChartColor::seriesRed, device.position, probeLineWidth,
                                               ChartSeriesKey{device.position, ChartSeriesKey::Channel::probe(0)}});
    QList<ChartLegend::Entry> entries{legendEntry(device, cook, 0, false)};
    // An empty grill curve adds neither line nor legend entry, whereas the probe 0 line above is
    // added even without points.
    if (!curves[1].isEmpty()) {
        model.lines.append(SmokeChartModel::Series{std::move(curves[1]), ChartColor::grill, device.position, otherGrillLineWidth,
                                                   ChartSeriesKey{device.position, ChartSeriesKey::Channel::grill()}});
        entries.append(legendEntry(device, cook, 0, true));
    }
    model.legend.append(ChartLegend::Group{device.position, device.name, entries, std::nullopt});
}

// Has to run after the lanes, the zone and the legend groups are in the model: startNote reads the
// first two, and an existing group keeps a device from getting a second one.
void addSpans(SmokeChartModel &model, const Smoke &smoke, const SmokeSchedule &schedule, const FleetRecords &fleet,
              const QLocale &locale)
{
    QList<SmokeDevice> devices = smoke.devices;
    std::stable_sort(devices.begin(), devices.end(), [](const SmokeDevice &a, const SmokeDevice &b) { return a.position < b.position; });
    const PhaseTiming *firstPhase = schedule.phases.isEmpty() ? nullptr : &schedule.phases.front();
    const PhaseTiming *lastPhase = schedule.phases.isEmpty() ? nullptr : &schedule.phases.back();
    for (const SmokeDevice &device : devices) {
        const PhaseTiming *startPhase = device.startPhaseID ? schedule.timingForPhase(*device.startPhaseID) : nullptr;
        const PhaseTiming *stopPhase = device.stopPhaseID ? schedule.timingForPhase(*device.stopPhaseID) : nullptr;
        const Cook *cook = fleet.cook(device);
        // Recorded times win over the schedule. A device not yet started and without a cook begins
        // with its start phase, else with the first phase; the planned start of the smoke is
        // reached only when there are no phases.
        const Date start = firstPresent(device.startedAt, cook ? std::optional<Date>(cook->startedAt) : std::nullopt,
                                        timingStart(startPhase), timingStart(firstPhase), std::optional<Date>(schedule.plannedStart));
        // A device stops when its stop phase starts.
        const Date end = firstPresent(device.stoppedAt, timingStart(stopPhase), schedule.actualEnd, timingEnd(lastPhase),
                                      std::optional<Date>(schedule.projectedEnd));
        // A span of zero or negative length is dropped, for example when the stop phase begins
        // before the device started.
        if (end > start)
            model.spans.append(SmokeChartModel::Span{start, end, device.name, device.position, device.state == DeviceState::scheduled});
    }
    // With no cook at all there are no groups yet, and the scheduled devices then get none either.
    if (model.legend.isEmpty())
        return;
    for (const SmokeChartModel::Span &span : std::as_const(model.spans)) {
        const bool grouped = std::any_of(model.legend.cbegin(), model.legend.cend(),
                                         [&](const ChartLegend::Group &group) { return group.device == span.position; });
        // A scheduled device without curves still appears in the legend, with no entries but a
        // note of when it joins.
        if (span.future && !grouped)
            model.legend.append(ChartLegend::Group{span.position, span.name, {}, SmokeChartModel::startNote(span.start, model, locale)});
    }
}

// Reads t0 and t1, so the axis must be placed first. Notes after the end of the axis are dropped
// whatever the status.
void addPins(SmokeChartModel &model, const Smoke &smoke, const SmokeSchedule &schedule)
{
    // A done smoke keeps the notes written before its axis starts.
    const bool keepsEarlier = schedule.status == SmokeStatus::done;
    for (const SmokeNote &note : smoke.smokeNotes) {
        if (note.time <= model.t1 && (keepsEarlier || note.time >= model.t0))
            model.pins.append(note.time);
    }
}

// Probe 0 and the grill are spoken only if the latest reading has them, and the schedule only if
// it has words. With none of these the summary is empty, without stray separators.
QString chartSummary(const DeviceCook *lead, const Smoke &smoke, const SmokeSchedule &schedule, TemperatureUnit unit,
                     const SmokeTimeText &text)
{
    QStringList parts;
    if (const Reading *latest = lead ? lead->cook->latestReading() : nullptr) {
        if (!latest->probes.isEmpty() && latest->probes.front())
            parts.append(lead->cook->probeLabel(0) + u' ' + spokenTemperature(latest->probes.front(), unit));
        if (latest->grill)
            parts.append(u"grill "_s + spokenTemperature(latest->grill, unit));
    }
    const QString spoken = spokenSchedule(smoke, schedule, text);
    if (!spoken.isEmpty())
        parts.append(spoken);
    return parts.join(u". "_s);
}

} // namespace

SmokeChartModel SmokeChartModel::build(const FleetRecords &fleet, TemperatureUnit unit, const Smoke &smoke,
                                       const SmokeSchedule &schedule, Date now, ChartRange range,
                                       std::optional<Date> pagedEnd, const QSet<ChartSeriesKey> &hidden,
                                       const QLocale &locale, const QTimeZone &viewerZone)
{
    // Must stay a named local and unchanged: the pairs below point into this list.
    const QList<SmokeDevice> devices = smoke.devicesWithCooks();
    QList<DeviceCook> pairs;
    for (const SmokeDevice &device : devices) {
        if (const Cook *cook = fleet.cook(device))
            pairs.append(DeviceCook{&device, cook});
    }

    SmokeChartModel model;
    model.unit = unit;
    model.zone = smokeTimeZone(smoke.timeZoneID);
    const std::optional<std::chrono::milliseconds> length = windowLength(range);
    // Only a running smoke with at least one cook gets a window; otherwise the chosen range is
    // ignored and the whole axis shows. The earliest recording among all devices, not just the
    // lead's, bounds the data.
    if (length && schedule.status == SmokeStatus::active && !pairs.isEmpty()) {
        Date dataStart = firstRecorded(*pairs.front().cook);
        for (const DeviceCook &pair : std::as_const(pairs))
            dataStart = std::min(dataStart, firstRecorded(*pair.cook));
        model.window = ChartWindow::window(dataStart, now, pagedEnd, *length);
    }
    placeTimeAxis(model, schedule, pairs, now);
    // Past a day the clock times repeat: against the recording's start, or a plan's axis.
    model.dayReference = recordingDayReference(smoke, fleet);
    // Without a recording the axis itself decides, which is why it had to be placed before.
    if (!model.dayReference && !model.window)
        model.dayReference = recordingDayReference(model.t0, model.t1);

    model.plan = planLane(schedule);
    model.actual = actualLane(schedule);
    if (model.window) {
        model.plan = clippedLane(model.plan, *model.window);
        model.actual = clippedLane(model.actual, *model.window);
    }
    if (schedule.status == SmokeStatus::planned) {
        for (const PhaseTiming &timing : schedule.phases)
            model.planTimes.append(timing.plannedStart);
    }
    // A smoke without phases shows no plan lane. Clearing it before addSpans also keeps startNote
    // from naming one of its bars.
    if (smoke.phases.isEmpty())
        model.plan.clear();

    const SmokeTimeText text = SmokeTimeText::forSmoke(smoke, viewerZone, locale);
    // Holds references, among them to the local text above, so it must not be kept beyond this
    // call.
    const chartAnnotations::Inputs inputs{smoke, schedule, now, unit, text};
    if (!pairs.isEmpty())
        addLeadDevice(model, pairs.front(), inputs);
    for (qsizetype i = 1; i < pairs.size(); ++i)
        addOtherDevice(model, pairs[i], unit);
    addSpans(model, smoke, schedule, fleet, locale);
    model.hidden = hidden;
    if (schedule.status == SmokeStatus::planned)
        chartAnnotations::addLastTime(model, inputs, fleet, locale, viewerZone);
    addPins(model, smoke, schedule);
    model.summary = chartSummary(pairs.isEmpty() ? nullptr : &pairs.front(), smoke, schedule, unit, text);
    // Stays behind every step that sets the target or a curve, including the one from the last
    // time; a later change would not move the axis.
    model.yDomain = computeYDomain(model);
    return model;
}

} // namespace cinderly
