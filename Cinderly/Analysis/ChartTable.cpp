#include "Cinderly/Analysis/ChartTable.h"

#include "Cinderly/Domain/Cook.h"

#include <algorithm>

namespace cinderly::ChartTable {

namespace {

// A year of quarter hours. One reading dated far from the others would otherwise make billions of
// rows, nearly all of them empty.
constexpr qsizetype maximumRows = 366 * 96;

// The sample nearest to t: the first at or after it, unless the one before is strictly nearer.
std::optional<double> nearestCell(const Series &samples, Date t, std::chrono::milliseconds step, const Thinning &thinning)
{
    if (samples.isEmpty())
        return std::nullopt;
    const auto after = std::partition_point(samples.cbegin(), samples.cend(), [&](const auto &sample) { return sample.first < t; });
    auto nearest = after;
    if (after == samples.cend() || (after != samples.cbegin() && t - std::prev(after)->first < after->first - t))
        nearest = std::prev(after);
    // Within half a step (cut to whole milliseconds, so an odd step keeps its own test).
    if (spansSilence(thinning.resolutionMs, thinning.end, std::min(nearest->first, t), std::max(nearest->first, t), step / 2))
        return std::nullopt;
    return nearest->second;
}

} // namespace

QList<Row> rows(const QList<Series> &series, std::chrono::milliseconds step, const QList<Thinning> &thinning)
{
    std::optional<Date> first;
    std::optional<Date> last;
    for (const Series &samples : series) {
        if (samples.isEmpty())
            continue;
        const auto [low, high] = std::minmax_element(samples.cbegin(), samples.cend(),
                                                     [](const auto &a, const auto &b) { return a.first < b.first; });
        first = first ? std::min(*first, low->first) : low->first;
        last = last ? std::max(*last, high->first) : high->first;
    }
    if (!first || step.count() <= 0)
        return {};

    // The first multiple of the step at or after the first sample, in Unix time.
    const std::int64_t stepMs = step.count();
    const std::int64_t firstMs = millisecondsSince1970(*first);
    std::int64_t t = firstMs / stepMs * stepMs;
    if (t < firstMs)
        t += stepMs;

    QList<Row> table;
    for (; t <= millisecondsSince1970(*last) && table.size() < maximumRows; t += stepMs) {
        Row row;
        row.time = Date(std::chrono::milliseconds(t));
        row.values.reserve(series.size());
        for (qsizetype column = 0; column < series.size(); ++column)
            row.values.append(nearestCell(series[column], row.time, step, thinning.value(column)));
        table.append(std::move(row));
    }
    return table;
}

} // namespace cinderly::ChartTable
