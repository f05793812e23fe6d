/*
 * Answers questions about chart data that is already built: the name and colour role of a line,
 * whether a gap band counts as long, and which lines, times and values the segments cover. Nothing
 * is cached, so a ChartData call walks the segments afresh and sees their present contents.
 * latest() relies on the segments of one kind standing in time order, which is how
 * ChartSeriesBuilder::build() emits them. Where there is nothing to report, the optional results
 * are empty.
 */
#include "CinderlyModels/Presentation/ChartData.h"

#include "CinderlyModels/Smokers/Channels.h"

#include <algorithm>
#include <cmath>

namespace cinderly::models {

// ChartSegment::id() starts with this text, so changing a string here changes the segment ids too.
QString ChartSeriesKind::description() const
{
    switch (kind) {
    case Case::grill:
        return QStringLiteral("grill");
    case Case::setpoint:
        return QStringLiteral("setpoint");
    case Case::probe:
        break;
    }
    return channel;
}

QString ChartSeriesKind::colorKey() const
{
    switch (kind) {
    case Case::grill:
        return QStringLiteral("series-grill");
    case Case::setpoint:
        return QStringLiteral("series-setpoint");
    case Case::probe:
        break;
    }
    const std::int64_t n = Channels::foodIndex(channel).value_or(1);
    // ((n - 1) mod 4) + 1 with the remainder taking the dividend's sign, so food-0 gives 0;
    // written so that n - 1 cannot overflow.
    const std::int64_t remainder = n >= 1 ? (n - 1) % 4 : (n % 4 - 1) % 4;
    // For example, food-6 leaves remainder 1 and becomes series-probe-2.
    return QStringLiteral("series-probe-") + QString::number(remainder + 1);
}

bool ChartGapBand::isLong(Timestamp now) const
{
    // The comparison is strict: a gap of exactly three minutes is not long.
    return to.value_or(now).duration(from) > std::chrono::minutes(3);
}

std::vector<ChartSeriesKind> ChartData::kinds() const
{
    std::vector<ChartSeriesKind> result;
    for (const ChartSegment &segment : segments) {
        if (std::find(result.begin(), result.end(), segment.kind) == result.end())
            result.push_back(segment.kind);
    }
    return result;
}

std::vector<ChartSegment> ChartData::segmentsOf(const ChartSeriesKind &kind) const
{
    std::vector<ChartSegment> result;
    std::copy_if(segments.begin(), segments.end(), std::back_inserter(result), [&](const ChartSegment &s) { return s.kind == kind; });
    return result;
}

std::optional<ChartPoint> ChartData::latest(const ChartSeriesKind &kind) const
{
    // Searching from the back finds the kind's last segment first. If that segment has no points,
    // the result is empty and no earlier segment is tried.
    const auto last = std::find_if(segments.rbegin(), segments.rend(), [&](const ChartSegment &s) { return s.kind == kind; });
    if (last == segments.rend() || last->points.empty())
        return std::nullopt;
    return last->points.back();
}

std::optional<ClosedRange<Timestamp>> ChartData::timeRange() const
{
    std::optional<ClosedRange<Timestamp>> range;
    for (const ChartSegment &segment : segments) {
        for (const ChartPoint &point : segment.points) {
            if (!range)
                range = ClosedRange<Timestamp>{point.time, point.time};
            range->lower = std::min(range->lower, point.time);
            range->upper = std::max(range->upper, point.time);
        }
    }
    return range;
}

std::optional<ClosedRange<double>> ChartData::valueRange(const std::vector<double> &including) const
{
    std::optional<double> low;
    std::optional<double> high;
    auto include = [&](double value) {
        low = low ? std::min(*low, value) : value;
        high = high ? std::max(*high, value) : value;
    };
    for (const ChartSegment &segment : segments) {
        for (const ChartPoint &point : segment.points)
            include(point.value);
    }
    // These count even when there are no points, so a target alone still yields an axis.
    for (double value : including)
        include(value);
    if (!low)
        return std::nullopt;
    // The margin is 10 degrees in either unit; only the step differs. In Fahrenheit, values from
    // 225 to 250 widen to 215 and 260, then round outward to 200 and 275.
    const double step = unit == TemperatureUnit::celsius ? 10 : 25;
    const double lower = std::floor((*low - 10) / step) * step;
    double upper = std::ceil((*high + 10) / step) * step;
    if (upper <= lower + step)
        upper = lower + step;
    return ClosedRange<double>{lower, upper};
}

} // namespace cinderly::models
