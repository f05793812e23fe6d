#include "Cinderly/Analysis/CurveSampling.h"

#include "Cinderly/Analysis/FleetRecords.h"
#include "Cinderly/Analysis/SmokeChartModel.h"
#include "Cinderly/Analysis/SmokeSchedule.h"
#include "Cinderly/Domain/Cook.h"
#include "Cinderly/Domain/PreviousSmoke.h"

#include <algorithm>
#include <cmath>

namespace cinderly {

namespace {

// The channel's value in a reading, if it has one.
const std::optional<double> &sampledValue(const Reading &reading, const ChartSeriesKey::Channel &channel)
{
    static const std::optional<double> none;
    if (channel.isGrill())
        return reading.grill;
    const std::int64_t probe = *channel.probeIndex();
    return probe >= 0 && probe < reading.probes.size() ? reading.probes[probe] : none;
}

} // namespace

QList<QPointF> chartCurve(const Cook &cook, std::int64_t budget, const std::optional<ChartWindow::Window> &window,
                          TemperatureUnit unit, ChartSeriesKey::Channel channel)
{
    const ReadingList &readings = cook.readings;
    qsizetype first = 0;
    qsizetype end = readings.size();
    if (window) {
        // Readings are in time order, so the window is a run of them.
        first = readingsFirstIndex(readings, window->from);
        end = qsizetype(std::partition_point(readings.begin() + first, readings.end(),
                                             [&](const Reading &reading) { return reading.time <= window->to; })
                        - readings.begin());
    }

    std::int64_t count = 0;
    for (qsizetype at = first; at < end; ++at) {
        if (sampledValue(readings[at], channel))
            ++count;
    }
    QList<QPointF> curve;
    if (count == 0)
        return curve;

    const std::int64_t bucket = std::max<std::int64_t>(1, count / std::max<std::int64_t>(budget, 1));
    curve.reserve(qsizetype(count / bucket + 2));
    // Times are summed as milliseconds after the bucket's first, exactly.
    Date bucketStart;
    std::int64_t offsetSum = 0;
    double valueSum = 0;
    std::int64_t inBucket = 0;
    const Reading *last = nullptr;
    const auto emitBucket = [&] {
        const double meanOffset = double(offsetSum) / double(inBucket) / 1000.0;
        curve.append(QPointF(chartSeconds(bucketStart) + meanOffset, displayValue(unit, valueSum / double(inBucket))));
        offsetSum = 0;
        valueSum = 0;
        inBucket = 0;
    };
    for (qsizetype at = first; at < end; ++at) {
        const Reading &reading = readings[at];
        const std::optional<double> &value = sampledValue(reading, channel);
        if (!value)
            continue;
        if (inBucket == 0)
            bucketStart = reading.time;
        offsetSum += (reading.time - bucketStart).count();
        valueSum += *value;
        ++inBucket;
        last = &reading;
        if (inBucket == bucket)
            emitBucket();
    }
    if (inBucket > 0)
        emitBucket();
    curve.append(QPointF(chartSeconds(last->time), displayValue(unit, *sampledValue(*last, channel))));
    return curve;
}

QList<QPointF> heroCurve(const Cook &cook, std::int64_t budget, const std::optional<ChartWindow::Window> &window,
                         TemperatureUnit unit)
{
    return chartCurve(cook, budget, window, unit, ChartSeriesKey::Channel::probe(0));
}

QList<QPointF> probeCurve(const Cook &cook, std::int64_t probe, std::int64_t budget,
                          const std::optional<ChartWindow::Window> &window, TemperatureUnit unit)
{
    return chartCurve(cook, budget, window, unit, ChartSeriesKey::Channel::probe(probe));
}

QList<QPointF> grillCurve(const Cook &cook, std::int64_t budget, const std::optional<ChartWindow::Window> &window,
                          TemperatureUnit unit)
{
    return chartCurve(cook, budget, window, unit, ChartSeriesKey::Channel::grill());
}

QList<QPointF> sampledProbeCurve(const Cook *cook, std::int64_t probe, Date start, std::int64_t count)
{
    if (!cook)
        return {};
    const ChartSeriesKey::Channel channel = ChartSeriesKey::Channel::probe(probe);
    std::int64_t pairs = 0;
    for (const Reading &reading : cook->readings) {
        if (sampledValue(reading, channel))
            ++pairs;
    }
    if (pairs < 2)
        return {};

    const auto hoursSinceStart = [&](const Reading &reading) { return double((reading.time - start).count()) / 3'600'000.0; };
    const std::int64_t step = std::max<std::int64_t>(1, pairs / std::max<std::int64_t>(count, 1));
    QList<QPointF> curve;
    curve.reserve(qsizetype(pairs / step + 1));
    std::int64_t index = 0;
    const Reading *last = nullptr;
    for (const Reading &reading : cook->readings) {
        const std::optional<double> &value = sampledValue(reading, channel);
        if (!value)
            continue;
        if (index % step == 0)
            curve.append(QPointF(hoursSinceStart(reading), *value));
        ++index;
        last = &reading;
    }
    const double lastHours = hoursSinceStart(*last);
    if (curve.isEmpty() || curve.back().x() != lastHours)
        curve.append(QPointF(lastHours, *sampledValue(*last, channel)));
    return curve;
}

bool SmokeThumbnail::operator==(const SmokeThumbnail &other) const
{
    return samePoints(curve, other.curve) && hours == other.hours;
}

SmokeThumbnail smokeThumbnailCurve(const FleetRecords &fleet, const Smoke &smoke)
{
    const QList<SmokeDevice> devices = smoke.devicesWithCooks();
    const Cook *cook = devices.isEmpty() ? nullptr : fleet.cook(devices.front());
    const SmokeSchedule schedule = SmokeSchedule::forSmoke(smoke, fleet.now, cook);
    const Date start = schedule.actualStart.value_or(schedule.plannedStart);
    Date end = schedule.projectedEnd;
    if (schedule.actualEnd)
        end = *schedule.actualEnd;
    else if (schedule.status == SmokeStatus::active)
        end = fleet.now;

    constexpr std::int64_t thumbnailPoints = 60;
    SmokeThumbnail thumbnail;
    thumbnail.hours = double((end - start).count()) / 3'600'000.0;
    thumbnail.curve = sampledProbeCurve(cook, 0, start, thumbnailPoints);
    return thumbnail;
}

double previousSmokesChartHours(const QList<PreviousSmoke> &smokes)
{
    constexpr double fewestHours = 16;
    constexpr double mostHours = 72;
    if (smokes.isEmpty())
        return fewestHours;
    double longest = 0;
    for (const PreviousSmoke &smoke : smokes) {
        if (std::isfinite(smoke.duration))
            longest = std::max(longest, smoke.duration / 3600);
    }
    return std::min(std::ceil(std::max(longest, fewestHours) / 4) * 4, mostHours);
}

} // namespace cinderly
