/*
 * Holds the operations on a chart model that need no recording pass: comparing, converting time to
 * curve x and back, deriving the temperature axis, taking out hidden lines and wording legend
 * parts. Building a model calls the axis, note and legend functions here. The view then derives a
 * reduced copy with visible and compares models, so equality has to be exact and the stored model
 * has to stay complete.
 */
#include "Cinderly/Analysis/SmokeChartModel.h"

#include "Cinderly/Analysis/ChartGrid.h"

#include "Cinderly/Domain/Cook.h"
#include "Cinderly/Domain/SmokeDevice.h"

#include "CinderlyModels/Presentation/PhaseTimeFormatter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// 2001-01-01T00:00:00Z, the reference date of curve points, in seconds since 1970.
constexpr std::int64_t referenceDateSeconds = 978'307'200;
// Skips NaN and infinite points; a single infinite one would otherwise push the top of the axis to
// infinity.
void raiseToCurve(double &highest, const QList<QPointF> &points)
{
    for (const QPointF &point : points) {
        if (std::isfinite(point.y()))
            highest = std::max(highest, point.y());
    }
}

} // namespace

// The sizes are compared first because std::equal is given only the start of b and would read past
// a shorter list.
bool samePoints(const QList<QPointF> &a, const QList<QPointF> &b)
{
    return a.size() == b.size()
        && std::equal(a.cbegin(), a.cend(), b.cbegin(), [](const QPointF &p, const QPointF &q) { return p.x() == q.x() && p.y() == q.y(); });
}

bool SmokeChartModel::Series::operator==(const Series &other) const
{
    return samePoints(points, other.points) && color == other.color && position == other.position && width == other.width
        && key == other.key;
}

// Subtracts in whole milliseconds and divides last, so no precision is lost before the division:
// 1500 ms after the reference date gives 1.5.
double chartSeconds(Date instant)
{
    return double(millisecondsSince1970(instant) - referenceDateSeconds * 1000) / 1000.0;
}

// Rounds to the nearest millisecond, since a product a hair below a whole number would lose one if
// truncated.
Date chartDate(double seconds)
{
    return Date(std::chrono::milliseconds(std::llround(seconds * 1000))) + std::chrono::seconds(referenceDateSeconds);
}

// In Fahrenheit a highest value of 275 plus 12 is 287, rounded up to 290, and grid lines are
// requested from 100 in steps of 50 up to 280. At 250 the result is 270, which is also the floor.
// With neither target nor curves the floor applies as well.
SmokeChartModel::YDomain SmokeChartModel::computeYDomain(const SmokeChartModel &model)
{
    double highest = model.target && std::isfinite(*model.target) ? *model.target : 0;
    raiseToCurve(highest, model.hero);
    raiseToCurve(highest, model.grill);
    raiseToCurve(highest, model.ghost);

    const bool celsius = model.unit == TemperatureUnit::celsius;
    const double headroom = celsius ? 7 : 12;
    const double round = celsius ? 5 : 10;
    const double floor = celsius ? 135 : 270;
    const double firstTick = celsius ? 40 : 100;
    const double tickStep = celsius ? 20 : 50;

    YDomain domain;
    domain.low = celsius ? 0 : 30;
    domain.high = std::max(std::ceil((highest + headroom) / round) * round, floor);
    domain.ticks = chartGridLines(firstTick, domain.high - round, tickStep);
    return domain;
}

// Works on a copy, so showing a line again needs no new build. Without a lead, only the further
// lines and projections are filtered.
SmokeChartModel SmokeChartModel::visible(const SmokeChartModel &model)
{
    SmokeChartModel shown = model;
    if (model.lead) {
        if (model.hidden.contains(ChartSeriesKey{*model.lead, ChartSeriesKey::Channel::probe(0)})) {
            // The final marker, target and current value belong to probe 0, so they go with its
            // curve.
            shown.hero.clear();
            shown.final.reset();
            shown.target.reset();
            shown.nowValue.reset();
        }
        if (model.hidden.contains(ChartSeriesKey{*model.lead, ChartSeriesKey::Channel::grill()}))
            shown.grill.clear();
    }
    shown.lines.removeIf([&](const Series &series) { return model.hidden.contains(series.key); });
    // Both lists are refilled in one loop, because a label finds its projection by index alone.
    // Removing the second of three projections must also remove the second label.
    shown.projections.clear();
    shown.projectionLabels.clear();
    for (qsizetype i = 0; i < model.projections.size(); ++i) {
        if (model.hidden.contains(model.projections[i].key))
            continue;
        shown.projections.append(model.projections[i]);
        if (i < model.projectionLabels.size())
            shown.projectionLabels.append(model.projectionLabels[i]);
    }
    return shown;
}

// The first bar in lane order that is near enough wins, not the closest. The limit is exclusive:
// 119 seconds away takes the bar's name, exactly 120 gives the clock time. The plan is searched
// only while the actual lane is empty.
QString SmokeChartModel::startNote(Date at, const SmokeChartModel &model, const QLocale &locale)
{
    constexpr std::chrono::milliseconds near{120'000};
    const QList<LaneSegment> &lane = model.actual.isEmpty() ? model.plan : model.actual;
    for (const LaneSegment &bar : lane) {
        const auto distance = bar.start > at ? bar.start - at : at - bar.start;
        if (distance < near)
            return u"from "_s + bar.name;
    }
    const models::PhaseTimeFormatter formatter(model.zone, QTimeZone::systemTimeZone(), locale);
    return u"from "_s + formatter.clockTime(millisecondsSince1970(at));
}

// Written out because the curves need samePoints instead of the fuzzy point comparison. A new
// field has to be added here by hand, or a change in it alone would not redraw the chart.
bool SmokeChartModel::operator==(const SmokeChartModel &other) const
{
    return t0 == other.t0 && t1 == other.t1 && plan == other.plan && actual == other.actual && planTimes == other.planTimes
        && samePoints(hero, other.hero) && heroLive == other.heroLive && samePoints(grill, other.grill) && lines == other.lines
        && projections == other.projections && projectionLabels == other.projectionLabels && samePoints(ghost, other.ghost)
        && ghostLabel == other.ghostLabel && target == other.target && spans == other.spans && stall == other.stall
        && pins == other.pins && now == other.now && nowValue == other.nowValue && wrapped == other.wrapped
        && final == other.final && rampEnd == other.rampEnd && unit == other.unit && zone == other.zone
        && dayReference == other.dayReference && summary == other.summary && window == other.window && lead == other.lead
        && legend == other.legend && hidden == other.hidden;
}

// With grill set, the probe number is ignored. A probe beyond the last reading, or a cook without
// readings, keeps its name and leaves the value unset.
ChartLegend::Entry legendEntry(const SmokeDevice &device, const Cook &cook, std::int64_t probe, bool grill)
{
    ChartLegend::Entry entry;
    entry.key = ChartSeriesKey{device.position, grill ? ChartSeriesKey::Channel::grill() : ChartSeriesKey::Channel::probe(probe)};
    entry.name = grill ? u"Grill"_s : cook.probeLabel(probe);
    if (const Reading *last = cook.latestReading()) {
        if (grill)
            entry.value = last->grill;
        else if (probe >= 0 && probe < last->probes.size())
            entry.value = last->probes[probe];
    }
    return entry;
}

} // namespace cinderly
