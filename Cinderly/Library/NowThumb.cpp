/*
 * Picks one of three pictures for a running smoke and fills in its time axis. A lead probe wins
 * and gives a curve; without one, phases give lanes; with neither, the food's symbol is left. The
 * axis starts out as the single moment `facts.now`, and stays so for the symbol and for an empty
 * lane.
 */
#include "Cinderly/Library/NowThumb.h"

#include "Cinderly/Analysis/CurveSampling.h"
#include "Cinderly/Library/LibraryText.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// Points of the small curve, whatever the length of the recording.
constexpr std::int64_t nowThumbSamples = 120;

} // namespace

NowThumb NowThumb::of(const NowFacts &facts)
{
    const Smoke &smoke = facts.smoke;
    NowThumb thumb;
    thumb.now = facts.now;
    thumb.start = facts.now;
    thumb.end = facts.now;
    thumb.dimmed = facts.lostContact();
    thumb.symbol = foodSymbolName(smoke.foodTypes.isEmpty() ? std::nullopt : std::optional(smoke.foodTypes.first()));
    if (facts.lead) {
        const Cook &cook = facts.lead->second;
        const Date start = cook.readings.empty() ? cook.startedAt : cook.readings.front().time;
        // After lost contact the axis runs on to now, so that the gap since the last reading
        // shows.
        const Date end = thumb.dimmed || cook.readings.empty() ? facts.now : cook.readings.back().time;
        // Margins come from a span of at least 30 minutes: ten minutes of readings still get 45
        // seconds before and 90 after.
        const auto span = std::max<std::chrono::milliseconds>(end - start, std::chrono::seconds(1800));
        thumb.kind = u"curve"_s;
        for (const QPointF &point : sampledProbeCurve(&cook, 0, start, nowThumbSamples))
            thumb.points.append({double(millisecondsSince1970(start)) + point.x() * 3'600'000.0, point.y()});
        thumb.start = start - std::chrono::milliseconds(qint64(double(span.count()) * 0.025));
        thumb.end = end + std::chrono::milliseconds(qint64(double(span.count()) * 0.05));
    } else if (!smoke.phases.isEmpty()) {
        thumb.kind = u"lanes"_s;
        thumb.lane = actualLane(facts.schedule);
        if (!thumb.lane.isEmpty()) {
            thumb.start = thumb.lane.first().start;
            thumb.end = thumb.lane.last().end;
        }
    } else {
        thumb.kind = u"symbol"_s;
    }
    return thumb;
}

} // namespace cinderly
