#pragma once

// A smoke's phases as two lanes of bars: when each phase was planned, and when it really ran, runs
// or is now expected to run; and a lane cut to the visible window of a chart.

#include "Cinderly/Analysis/ChartWindow.h"
#include "Cinderly/Domain/Date.h"

#include <QtCore/qhashfunctions.h>
#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <optional>

namespace cinderly {

struct PhaseTiming;
struct SmokeSchedule;

// One bar of a phase lane.
struct LaneSegment
{
    enum class State { plan, done, now, next };

    QString name;
    Date start;
    Date end;
    State state = State::plan;
    // Further label texts for the lane views, best first; the builders here leave it empty.
    QList<QString> preferred;
    // The bar belongs to a preheat phase.
    bool quiet = false;

    // The actual-lane bar of a phase: none for a skipped phase, or when a time it needs is missing.
    static std::optional<LaneSegment> fromTiming(const PhaseTiming &timing);

    bool operator==(const LaneSegment &) const = default;
};

size_t qHash(const LaneSegment &segment, size_t seed = 0);

// One bar per phase, at its planned times, none dropped.
QList<LaneSegment> planLane(const SmokeSchedule &schedule);
// The bars of the phases that ran, run or are expected; empty while the smoke is planned.
QList<LaneSegment> actualLane(const SmokeSchedule &schedule);
// Each bar cut to the window's from and to; a bar left with no length (one that only touches the
// window) is dropped.
QList<LaneSegment> clippedLane(const QList<LaneSegment> &lane, const ChartWindow::Window &window);

} // namespace cinderly
