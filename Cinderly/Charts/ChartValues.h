#pragma once

// The analysis values the small charts take, as QML passes them along: a card's model hands a
// lane or a plan to `EmberLaneThumb { lane: … }` or `EmberPlanBar { plan: … }`. QML never makes
// one itself.

#include "Cinderly/Analysis/PhaseLanes.h"
#include "Cinderly/Analysis/SmokeSchedule.h"
#include "Cinderly/Charts/ChartMetrics.h"

#include <QtCore/qobjectdefs.h>
#include <QtQml/qqmlregistration.h>

namespace cinderly {

// A phase lane.
struct ChartLane
{
    Q_GADGET
    QML_VALUE_TYPE(chartLane)
    Q_PROPERTY(int count READ count)

public:
    QList<LaneSegment> segments;

    int count() const { return int(segments.size()); }
    bool operator==(const ChartLane &) const = default;
};

// A smoke's computed schedule, of which the plan bar draws the planned phases.
struct ChartPlan
{
    Q_GADGET
    QML_VALUE_TYPE(chartPlan)
    Q_PROPERTY(int phaseCount READ phaseCount)

public:
    SmokeSchedule schedule;

    int phaseCount() const { return int(schedule.phases.size()); }
    bool operator==(const ChartPlan &) const = default;
};

namespace ChartLayoutType {
Q_NAMESPACE
QML_NAMED_ELEMENT(ChartLayout)
// The smoke page's layout, which picks the main chart's metrics. (Its column layout is
// SingleColumn here: a plain Column would read as the positioner in QML.)
enum class ChartLayout { Phone, SingleColumn, Wide };
Q_ENUM_NS(ChartLayout)
} // namespace ChartLayoutType
using ChartLayout = ChartLayoutType::ChartLayout;

constexpr SmokeDetailLayout detailLayout(ChartLayout layout)
{
    switch (layout) {
    case ChartLayout::Phone:
        return SmokeDetailLayout::phone;
    case ChartLayout::SingleColumn:
        break;
    case ChartLayout::Wide:
        return SmokeDetailLayout::wide;
    }
    return SmokeDetailLayout::column;
}

} // namespace cinderly
