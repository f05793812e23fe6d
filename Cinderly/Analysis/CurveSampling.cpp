/*
 * Reduces a cook's readings to curves short enough to draw. chartCurves() averages the values of
 * each channel in buckets, building several curves in one walk over the readings, and the
 * single-curve functions go through it. sampledProbeCurve() instead picks every n-th value and
 * leaves it in °F, with hours on the x axis; the smoke thumbnails use it. Values that
 * sampledValue() rejects are skipped, so a curve's thinning depends on its own number of values
 * rather than on the number of readings.
 */
#include "Cinderly/Analysis/CurveSampling.h"

#include "Cinderly/Analysis/FleetRecords.h"
#include "Cinderly/Analysis/SmokeChartModel.h"
#include "Cinderly/Analysis/SmokeSchedule.h"
#include "Cinderly/Analysis/TemperatureText.h"
#include "Cinderly/Domain/Cook.h"
#include "Cinderly/Domain/PreviousSmoke.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace cinderly {

namespace {

// The channel's value in a reading, if it has one that a read-out shows.
std::optional<double> sampledValue(const Reading &reading, const ChartSeriesKey::Channel &channel)
{
    if (channel.isGrill())
        return countedTemperature(reading.grill);
    const std::int64_t probe = *channel.probeIndex();
    // Readings can hold fewer probes than the channel asks for; an index out of range counts as no
    // value.
    return countedTemperature(probe >= 0 && probe < reading.probes.size() ? reading.probes[probe] : std::nullopt);
}

} // namespace

// One curve being built: its bucket size, the bucket it fills, and the last value it took.
struct CurveBuilder
{
    ChartSeriesKey::Channel channel;
    std::int64_t budget = 0;
    std::int64_t bucket = 1;
    std::int64_t count = 0;
    Date bucketStart;
    // Times are summed as milliseconds after the bucket's first, exactly.
    std::int64_t offsetSum = 0;
    double valueSum = 0;
    std::int64_t inBucket = 0;
    // Points into the cook's readings, which must stay unchanged until finish() has run.
    const Reading *last = nullptr;
    QList<QPointF> points;

    void start(std::int64_t bucketSize)
    {
        bucket = bucketSize;
        count = 0;
        inBucket = 0;
        offsetSum = 0;
        valueSum = 0;
        last = nullptr;
        points.clear();
    }

    void add(const Reading &reading, double value, TemperatureUnit unit)
    {
        ++count;
        // The first reading of a bucket sets the base for its time offsets, which is why start()
        // need not reset bucketStart.
        if (inBucket == 0)
            bucketStart = reading.time;
        offsetSum += (reading.time - bucketStart).count();
        valueSum += value;
        ++inBucket;
        last = &reading;
        if (inBucket == bucket)
            emitBucket(unit);
    }

    void emitBucket(TemperatureUnit unit)
    {
        // Needs at least one value in the bucket. Readings at 0, 10 and 20 seconds with 200, 202
        // and 207 become one point at 10 seconds with 203, converted to the unit after averaging.
        const double meanOffset = double(offsetSum) / double(inBucket) / 1000.0;
        points.append(QPointF(chartSeconds(bucketStart) + meanOffset, displayValue(unit, valueSum / double(inBucket))));
        offsetSum = 0;
        valueSum = 0;
        inBucket = 0;
    }

    QList<QPointF> finish(TemperatureUnit unit)
    {
        // The values left at the end rarely fill a bucket; they still get their mean, over as many
        // as there are.
        if (inBucket > 0)
            emitBucket(unit);
        // The last value once more, so the curve ends exactly where the readings do.
        if (last)
            points.append(QPointF(chartSeconds(last->time), displayValue(unit, *sampledValue(*last, channel))));
        // Moves the points out, so the builder must be started again before it takes more values.
        return std::move(points);
    }
};

// The budget must not be zero; chartCurves() raises it to at least 1. Rounding down means a curve
// can exceed its budget but has fewer than twice as many buckets: 599 values with budget 300 stay
// single, 600 are paired.
std::int64_t bucketSize(std::int64_t values, std::int64_t budget)
{
    return std::max<std::int64_t>(1, values / budget);
}

QList<QList<QPointF>> chartCurves(const Cook &cook, const QList<CurveRequest> &requests,
                                  const std::optional<ChartWindow::Window> &window, TemperatureUnit unit,
                                  const std::function<void(const Reading &)> &eachReading)
{
    const ReadingList &readings = cook.readings;
    qsizetype first = 0;
    qsizetype end = readings.size();
    if (window) {
        // Readings are in time order, so the window is a run of them.
        first = readingsFirstIndex(readings, window->from);
        // A reading exactly at the window's end is included. Searching from first onwards keeps
        // end from falling before it.
        end = qsizetype(std::partition_point(readings.begin() + first, readings.end(),
                                             [&](const Reading &reading) { return reading.time <= window->to; })
                        - readings.begin());
    }

    // The bucket size follows from the number of values, known only after a pass. Most channels
    // have a value in every reading, so buckets are first filled as if each had; a curve whose
    // count then calls for another size is filled again in a second pass.
    std::vector<CurveBuilder> builders;
    builders.reserve(std::size_t(requests.size()));
    for (const CurveRequest &request : requests) {
        CurveBuilder builder{request.channel, std::max<std::int64_t>(request.budget, 1)};
        builder.start(bucketSize(end - first, builder.budget));
        // Two more than the full buckets: one for a partly filled bucket and one for the closing
        // point. 1000 values in buckets of 3 give 333 + 1 + 1 points.
        builder.points.reserve(qsizetype((end - first) / builder.bucket + 2));
        builders.push_back(std::move(builder));
    }
    for (qsizetype at = first; at < end; ++at) {
        const Reading &reading = readings[at];
        // Called once for each reading in the window, whether or not a curve has a value there.
        // The second pass does not call it again.
        if (eachReading)
            eachReading(reading);
        for (CurveBuilder &builder : builders) {
            if (const std::optional<double> &value = sampledValue(reading, builder.channel))
                builder.add(reading, *value, unit);
        }
    }
    std::vector<CurveBuilder *> refill;
    for (CurveBuilder &builder : builders) {
        // The size must be taken before start() clears the count. With 1000 readings, budget 200
        // and only 400 values, the first pass used buckets of 5 while 2 is right, so this curve is
        // refilled.
        const std::int64_t size = bucketSize(builder.count, builder.budget);
        if (size != builder.bucket && builder.count > 0) {
            builder.start(size);
            // The pointers stay valid because builders does not grow after this.
            refill.push_back(&builder);
        }
    }
    // Without curves to refill the loop ends before reading anything.
    for (qsizetype at = first; !refill.empty() && at < end; ++at) {
        const Reading &reading = readings[at];
        for (CurveBuilder *builder : refill) {
            if (const std::optional<double> &value = sampledValue(reading, builder->channel))
                builder->add(reading, *value, unit);
        }
    }

    QList<QList<QPointF>> curves;
    curves.reserve(requests.size());
    // The curves come out in the order of the requests, one for each, empty where the channel had
    // no value.
    for (CurveBuilder &builder : builders)
        curves.append(builder.finish(unit));
    return curves;
}

QList<QPointF> chartCurve(const Cook &cook, std::int64_t budget, const std::optional<ChartWindow::Window> &window,
                          TemperatureUnit unit, ChartSeriesKey::Channel channel)
{
    // One request gives exactly one curve, so front() is there even without readings.
    return chartCurves(cook, {CurveRequest{channel, budget}}, window, unit).front();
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
    // A single value makes no line. From here on at least two exist, so last is set when it is
    // read after the loop.
    if (pairs < 2)
        return {};

    const auto hoursSinceStart = [&](const Reading &reading) { return double((reading.time - start).count()) / 3'600'000.0; };
    // A count of zero or less is treated as 1. With 150 values and count 60 the step is 2, which
    // picks 75 values.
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
    // Adds the last value unless the step already landed on it. The exact comparison works because
    // both hours come from the same calculation on the same reading: of 150 values with step 2,
    // index 149 is not picked and is added here.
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
    // Only the first device with a cook is drawn. Without a cook the curve is empty, but the hours
    // are still worked out from the schedule.
    const Cook *cook = devices.isEmpty() ? nullptr : fleet.cook(devices.front());
    const SmokeSchedule schedule = SmokeSchedule::forSmoke(smoke, fleet.now, cook);
    const Date start = schedule.actualStart.value_or(schedule.plannedStart);
    Date end = schedule.projectedEnd;
    // A recorded end goes first, then the present moment for an active smoke; otherwise the
    // projected end stands.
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
        // An infinite duration would push the axis to its maximum, so only finite ones count.
        if (std::isfinite(smoke.duration))
            longest = std::max(longest, smoke.duration / 3600);
    }
    // Rounds up to a multiple of four hours within 16 to 72: a longest smoke of 17.5 hours gives
    // 20, one of 100 gives 72.
    return std::min(std::ceil(std::max(longest, fewestHours) / 4) * 4, mostHours);
}

} // namespace cinderly
