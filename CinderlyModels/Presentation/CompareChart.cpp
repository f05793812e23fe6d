/*
 * Builds the chart lines that lay several cooks over each other. For each cook, lines picks the
 * first channel that isn't the pit and, on request, the grill, and hands a small value reader to
 * compareSegments. That function walks the cook's points once, in order, and starts a new segment
 * wherever the line must not be drawn through. The lines of one cook share its index as their
 * color, and id tells them apart.
 */
#include "CinderlyModels/Presentation/CompareChart.h"

#include "CinderlyModels/Presentation/Rounding.h"
#include "CinderlyModels/Presentation/SeriesBreaks.h"
#include "CinderlyModels/Smokers/Channels.h"

#include <algorithm>

namespace cinderly::models {

// The channel name is part of a probe line's id, so the id changes when the cook's first probe
// channel does.
QString CompareLine::id() const
{
    if (kind.kind == Kind::Case::grill)
        return cookId + QStringLiteral("-grill");
    return cookId + QStringLiteral("-probe(\"") + kind.channel + QStringLiteral("\")");
}

// Must agree with the defaulted equality. Adding 0.0 gives negative and positive zero, which
// compare equal, the same input. Mixing in each segment's size separates one run of two points
// from two runs of one.
size_t qHash(const CompareLine &line, size_t seed)
{
    seed = qHashMulti(seed, line.cookId, line.title, line.colorIndex, int(line.kind.kind), line.kind.channel, line.alignedAtStart);
    for (const std::vector<CompareLine::Point> &segment : line.segments) {
        seed = qHashMulti(seed, segment.size());
        for (const CompareLine::Point &point : segment)
            seed = qHashMulti(seed, qint64(point.offset.count()), point.value + 0.0);
    }
    return seed;
}

namespace CompareChart {

namespace {

// A run ends for three reasons: too long a time between neighboring points, a recorded gap between
// them, or a point without a value. With no time break, values at 0 and 5'000, none at 10'000 and
// one at 15'000 give two segments, of two points and one.
template<class ValueOf>
std::vector<std::vector<CompareLine::Point>> compareSegments(const CompareResponse::CookSeries &cook, ValueOf valueOf)
{
    // The resolution is raised to at least 5'000 ms before the threshold is worked out, so very
    // fine data isn't judged by a tiny interval.
    const std::int64_t threshold = breakThreshold(std::max<std::int64_t>(5'000, cook.resolutionMs));
    std::vector<GapCrossing::Span> spans;
    for (const CompareResponse::CookSeries::GapOffset &gap : cook.gaps)
        spans.push_back({gap.fromOffsetMs, gap.toOffsetMs});
    GapCrossing crossing(std::move(spans));

    std::vector<std::vector<CompareLine::Point>> segments;
    std::vector<CompareLine::Point> run;
    auto close = [&] {
        // Several breaks in a row would otherwise add empty segments.
        if (!run.empty())
            segments.push_back(std::move(run));
        // A moved-from vector has no guaranteed content, so it is cleared before the next run uses
        // it.
        run.clear();
    };
    std::optional<std::int64_t> previous;
    for (const SeriesPoint &point : cook.points) {
        if (previous && (saturatingSubtract(point.t, *previous) > threshold || crossing.crosses(*previous, point.t)))
            close();
        if (const std::optional<double> value = valueOf(point))
            run.push_back({std::chrono::milliseconds(point.t), *value});
        else
            close();
        // Set for points without a value as well, so the time distance is always measured between
        // neighboring points, not from the last one drawn.
        previous = point.t;
    }
    // The last run has no break after it and would be lost without this call.
    close();
    return segments;
}

} // namespace

std::vector<CompareLine> lines(CompareResponse::Alignment align, const std::vector<CompareResponse::CookSeries> &cooks, bool includeGrill)
{
    std::vector<CompareLine> result;
    for (std::size_t k = 0; k < cooks.size(); ++k) {
        const CompareResponse::CookSeries &cook = cooks[k];
        const bool alignedAtStart = align == CompareResponse::Alignment::onSmoker
                                    && cook.anchorSource != CompareResponse::CookSeries::AnchorSource::onSmokerMark;
        // The first channel that isn't the pit must be the one whose values come first in each
        // point's probes, because the reader below takes the front entry.
        const auto firstProbe = std::find_if(cook.channels.begin(), cook.channels.end(), [](const QString &c) { return c != Channels::pit; });
        if (firstProbe != cook.channels.end()) {
            auto probeValue = [](const SeriesPoint &p) { return p.probes.empty() ? std::nullopt : p.probes.front(); };
            // The color is the cook's position in the input, not in the result, so a cook without
            // a probe doesn't shift the colors of the others.
            result.push_back({cook.cookId, cook.title, int(k), CompareLine::Kind::probe(*firstProbe), compareSegments(cook, probeValue), alignedAtStart});
        }
        if (includeGrill) {
            auto grillValue = [](const SeriesPoint &p) { return p.grill; };
            result.push_back({cook.cookId, cook.title, int(k), CompareLine::Kind::grill(), compareSegments(cook, grillValue), alignedAtStart});
        }
    }
    return result;
}

} // namespace CompareChart

} // namespace cinderly::models
