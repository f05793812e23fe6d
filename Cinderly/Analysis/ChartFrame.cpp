/*
 * Turns a cook's readings within a time range into the averaged points, line segments, gaps and
 * axis bounds of a chart frame. The second `fromCook` picks a bucket length and copies in the
 * cook's own gaps, then lets a `FrameBuilder` walk the readings once. The walk sums readings into
 * the current bucket and flushes it to points whenever the bucket changes or the line breaks. It
 * writes straight into the frame, while the builder gathers the value bounds from which the axis
 * is worked out afterwards, so the axis steps must follow the walk.
 */
#include "Cinderly/Analysis/ChartFrame.h"

#include "Cinderly/Analysis/ChartGrid.h"
#include "Cinderly/Analysis/TemperatureText.h"
#include "Cinderly/Domain/Cook.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// Longer silences than this between two readings break a line; more where the service thinned the
// history.
constexpr std::chrono::seconds frameBreakSilence{30};
// Gaps longer than this are drawn as gaps.
constexpr std::chrono::seconds frameLongGap{180};

// The probe slots that hold a value in some reading of the cook, ascending. Walks only until each
// slot has been seen, which is at once for a recording whose probes are all in.
QList<std::int64_t> frameProbeList(const Cook &cook)
{
    // A cook may have fewer labels than its readings have probes, so the latest reading can widen
    // the count. Slots beyond both are not looked at.
    qsizetype slots = cook.probeLabels.size();
    if (const Reading *last = cook.latestReading())
        slots = std::max(slots, last->probes.size());
    std::vector<bool> seen(std::size_t(slots), false);
    qsizetype unseen = slots;
    for (const Reading &reading : cook.readings) {
        if (unseen == 0)
            break;
        const qsizetype count = std::min(slots, reading.probes.size());
        for (qsizetype slot = 0; slot < count; ++slot) {
            if (!seen[std::size_t(slot)] && countedTemperature(reading.probes[slot])) {
                seen[std::size_t(slot)] = true;
                --unseen;
            }
        }
    }
    QList<std::int64_t> list;
    for (qsizetype slot = 0; slot < slots; ++slot) {
        if (seen[std::size_t(slot)])
            list.append(slot);
    }
    return list;
}

// The running state of one probe during a walk. `sum` and `count` start over with each bucket,
// while `missing` and `subSegment` last for the whole walk, so a dropout is noticed across bucket
// borders.
struct FrameProbeState
{
    std::int64_t index = 0;
    QString series;
    bool hidden = false;
    double sum = 0;
    std::int64_t count = 0;
    bool missing = false;
    std::int64_t subSegment = 0;
};

// Averages readings into buckets and appends the results to a frame it does not own. It keeps
// references to the cook and the frame, so both must outlive it. Segment numbers and bounds are
// not reset between walks, so one builder serves one walk.
class FrameBuilder
{
public:
    FrameBuilder(const Cook &cook, DateInterval range, TemperatureUnit unit, const QSet<QString> &hidden,
                 const QList<std::int64_t> &probeList, ChartFrame &frame)
        : m_cook(cook), m_range(range), m_unit(unit), m_frame(frame)
    {
        m_grillHidden = hidden.contains(u"grill"_s);
        m_setpointHidden = hidden.contains(u"setpoint"_s);
        for (const std::int64_t index : probeList) {
            FrameProbeState probe;
            probe.index = index;
            probe.series = u"probe-"_s + QString::number(index);
            probe.hidden = hidden.contains(probe.series);
            m_probes.push_back(std::move(probe));
        }
        for (const DateInterval &gap : cook.gaps)
            m_gapStarts.push_back(gap.start);
        // The binary search in `isBreak` needs the starts in ascending order.
        std::sort(m_gapStarts.begin(), m_gapStarts.end());
    }

    const std::vector<FrameProbeState> &probes() const { return m_probes; }
    bool grillHidden() const { return m_grillHidden; }

    void walk(double bucketSeconds)
    {
        const ReadingList &readings = m_cook.readings;
        const qsizetype end = readings.size();
        std::optional<Date> previous;
        for (qsizetype at = readingsFirstIndex(readings, m_range.start); at < end; ++at) {
            const Reading &reading = readings[at];
            // Leaving at the first reading past the range relies on the readings being in time
            // order. A reading exactly at the end still counts.
            if (reading.time > m_range.end)
                break;
            // The flush must come before the segment number rises, so the finished bucket keeps
            // its old segment. When a break falls inside a bucket, that bucket gives two sets of
            // points, one on each side, and no mean spans the break.
            if (previous && isBreak(*previous, reading.time)) {
                flush();
                ++m_segment;
            }
            previous = reading.time;
            const double offsetSeconds = double((reading.time - m_range.start).count()) / 1000.0;
            const std::int64_t bucket = std::int64_t(std::trunc(offsetSeconds / bucketSeconds));
            if (!m_open || bucket != m_bucket) {
                flush();
                m_bucket = bucket;
            }
            accumulate(reading);
            m_open = true;
        }
        // No later reading closes the last bucket, so it is flushed here.
        flush();
    }

    // The bounds start inverted, so the first included value sets both, and a minimum still above
    // the maximum tells `fromCook` that nothing was included.
    double minimum = std::numeric_limits<double>::infinity();
    double maximum = -std::numeric_limits<double>::infinity();

    double converted(double fahrenheit) const { return displayValue(m_unit, fahrenheit); }
    void include(double value)
    {
        if (!std::isfinite(value))
            return;
        minimum = std::min(minimum, value);
        maximum = std::max(maximum, value);
    }

private:
    bool isBreak(Date previous, Date time)
    {
        // A gap the service recorded breaks the line without a found silence of its own.
        const auto firstStart = std::lower_bound(m_gapStarts.begin(), m_gapStarts.end(), previous);
        // A gap start at or after the earlier reading and before the later one splits them. One
        // that falls exactly on the later reading takes effect between it and the next.
        if (firstStart != m_gapStarts.end() && *firstStart < time)
            return true;
        if (m_cook.spansSilence(previous, time, frameBreakSilence)) {
            m_frame.gaps.append(DateInterval{previous, time});
            return true;
        }
        return false;
    }

    void accumulate(const Reading &reading)
    {
        ++m_count;
        m_timeSum += double((reading.time - m_range.start).count());
        // A value that a read-out shows as a dash is no value here either.
        if (const std::optional<double> grill = countedTemperature(reading.grill)) {
            m_grillSum += *grill;
            ++m_grillCount;
        }
        // The last setpoint wins instead of a mean, which could show a temperature that was never
        // set. `flush` leaves it in place, so buckets without a setpoint repeat the latest one.
        if (const std::optional<double> setpoint = countedTemperature(reading.setpoint))
            m_setpoint = setpoint;
        for (FrameProbeState &probe : m_probes) {
            const std::optional<double> value =
                countedTemperature(probe.index < reading.probes.size() ? reading.probes[probe.index] : std::nullopt);
            if (!value) {
                probe.missing = true;
                continue;
            }
            // The number rises when the probe returns, not when it drops out. A probe with no
            // value in the first reading walked therefore starts its line at ".1".
            if (probe.missing) {
                ++probe.subSegment;
                probe.missing = false;
            }
            probe.sum += *value;
            ++probe.count;
        }
    }

    void flush()
    {
        if (m_count == 0)
            return;
        const Date time = m_range.start + std::chrono::milliseconds(std::llround(m_timeSum / double(m_count)));
        // Recorded before any series is looked at, so a bucket whose series are all hidden or
        // empty still has its stop.
        m_frame.stops.append(time);
        const QString segment = QString::number(m_segment);
        if (m_grillCount > 0 && !m_grillHidden)
            emitPoint(time, m_grillSum / double(m_grillCount), u"grill"_s, u"grill#"_s + segment);
        if (m_setpoint && !m_setpointHidden)
            emitPoint(time, *m_setpoint, u"setpoint"_s, u"setpoint#"_s + segment);
        for (FrameProbeState &probe : m_probes) {
            if (probe.count > 0 && !probe.hidden)
                emitPoint(time, probe.sum / double(probe.count), probe.series,
                          probe.series + u'#' + segment + u'.' + QString::number(probe.subSegment));
            probe.sum = 0;
            probe.count = 0;
        }
        m_count = 0;
        m_timeSum = 0;
        m_grillSum = 0;
        m_grillCount = 0;
    }

    void emitPoint(Date time, double fahrenheit, const QString &series, QString segment)
    {
        // A mean that is not a number, or that overflowed, has no place on a chart.
        const double value = converted(fahrenheit);
        if (!std::isfinite(value))
            return;
        include(value);
        // The id is the list size before the append, which is the point's own index.
        m_frame.points.append(ChartPoint{m_frame.points.size(), time, value, series, std::move(segment)});
    }

    const Cook &m_cook;
    const DateInterval m_range;
    const TemperatureUnit m_unit;
    ChartFrame &m_frame;
    bool m_grillHidden = false;
    bool m_setpointHidden = false;
    std::vector<FrameProbeState> m_probes;
    std::vector<Date> m_gapStarts;

    std::int64_t m_segment = 0;
    std::int64_t m_bucket = 0;
    bool m_open = false;
    std::int64_t m_count = 0;
    // Milliseconds after the range's start: exact while the sum stays below 2^53, as it does for
    // any recording, and never overflowing for readings dated far from the range.
    double m_timeSum = 0;
    double m_grillSum = 0;
    std::int64_t m_grillCount = 0;
    std::optional<double> m_setpoint;
};

} // namespace

ChartFrame ChartFrame::fromCook(const Cook &cook, DateInterval range, TemperatureUnit unit, std::int64_t budget,
                                const QSet<QString> &hidden)
{
    return fromCook(cook, range, unit, budget, hidden, frameProbeList(cook));
}

ChartFrame ChartFrame::fromCook(const Cook &cook, DateInterval range, TemperatureUnit unit, std::int64_t budget,
                                const QSet<QString> &hidden, const QList<std::int64_t> &probeList)
{
    ChartFrame frame;
    const double span = double((range.end - range.start).count()) / 1000.0;
    const double perPoint = std::max(60.0, span) / double(std::max<std::int64_t>(budget, 1));
    // Rounded up to whole multiples of 5 seconds: two hours at a budget of 300 give 7200 / 300 =
    // 24, hence 25-second buckets. Ranges under a minute count as one minute, and a budget below 1
    // counts as 1, which avoids a division by zero.
    frame.bucketSeconds = std::max(5.0, std::ceil(perPoint / 5.0) * 5.0);

    for (const DateInterval &gap : cook.gaps) {
        if (gap.end >= range.start && gap.start <= range.end)
            frame.gaps.append(gap);
    }

    FrameBuilder builder(cook, range, unit, hidden, probeList, frame);
    frame.points.reserve(qsizetype(builder.probes().size() + 2) * qsizetype(std::max<std::int64_t>(budget, 1)));
    builder.walk(frame.bucketSeconds);

    // Targets of visible probes widen the axis, so a target stays in view even before any reading
    // comes near it.
    for (const FrameProbeState &probe : builder.probes()) {
        if (probe.hidden)
            continue;
        if (const FoodItem *item = cook.foodItem(probe.index); item && countedTemperature(item->target))
            builder.include(builder.converted(*item->target));
    }

    const bool celsius = unit == TemperatureUnit::celsius;
    const double step = celsius ? 10 : 25;
    double minimum = builder.minimum;
    double maximum = builder.maximum;
    // With neither a point nor a target, the axis falls back to 100 to 275 °F in the chart's unit.
    if (minimum > maximum) {
        minimum = displayValue(unit, 100);
        maximum = displayValue(unit, 275);
    }
    // Leaves at least 10 degrees of room on both sides, then widens to whole steps. In Fahrenheit,
    // 100 to 275 becomes 25 * floor(90 / 25) = 75 up to 25 * ceil(285 / 25) = 300.
    double low = step * std::floor((minimum - 10) / step);
    double high = step * std::ceil((maximum + 10) / step);
    // The added room alone must not pull the axis below zero: a minimum of 5 °F would give -25 and
    // is held at 0, while a value that is itself negative keeps its negative bound.
    if (low < 0 && minimum >= 0)
        low = 0;
    // A flat line at 110 °F gives 100 to 125, a single step, so the top moves up to 150.
    if (high - low < 2 * step)
        high = low + 2 * step;
    // Far out, two steps are less than the spacing of doubles.
    if (!(high > low))
        high = std::nextafter(low, std::numeric_limits<double>::infinity());
    frame.yLower = low;
    frame.yUpper = high;
    // The cook chart's own grid: at most six steps over its range.
    frame.yStride = chartGridStride(low, high, step, 6);

    frame.series = {Series{u"grill"_s, u"Grill"_s}, Series{u"setpoint"_s, u"Set"_s}};
    for (const FrameProbeState &probe : builder.probes())
        frame.series.append(Series{probe.series, cook.probeLabel(probe.index)});

    for (const DateInterval &gap : frame.gaps) {
        if (gap.end - gap.start > frameLongGap)
            frame.longGaps.append(gap);
    }
    // The walk appended its silences after the cook's own gaps, so the two groups have to be
    // merged by start. Being stable, the sort keeps a recorded gap ahead of a found silence with
    // the same start.
    std::stable_sort(frame.gaps.begin(), frame.gaps.end(),
                     [](const DateInterval &a, const DateInterval &b) { return a.start < b.start; });
    frame.domain = range;
    if (const Reading *last = cook.latestReading())
        frame.lastReadingAt = last->time;
    return frame;
}

} // namespace cinderly
