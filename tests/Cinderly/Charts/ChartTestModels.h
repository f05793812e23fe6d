#pragma once

// Chart models made by hand for the chart tests: a time axis, a temperature domain and only the
// parts a test sets.

#include "Cinderly/Analysis/SmokeChartModel.h"
#include "Cinderly/Analysis/AnalysisFixtures.h"

namespace cinderly::charttest {

using analysis_test::noon;

// From noon to 10 hours later, 30 to 270 °F with grid lines every 50 from 100.
inline SmokeChartModel axisModel(std::chrono::milliseconds span = std::chrono::hours(10))
{
    SmokeChartModel model;
    model.t0 = noon;
    model.t1 = noon + span;
    model.zone = QTimeZone::utc();
    model.yDomain = SmokeChartModel::YDomain{30, 270, {100, 150, 200, 250}};
    return model;
}

// A model point: hours after noon and a temperature.
inline QPointF at(double hours, double temperature)
{
    return QPointF(chartSeconds(noon) + hours * 3600, temperature);
}

inline LaneSegment bar(const QString &name, double fromHours, double toHours, LaneSegment::State state = LaneSegment::State::done)
{
    LaneSegment segment;
    segment.name = name;
    segment.start = noon + std::chrono::milliseconds(std::llround(fromHours * 3'600'000));
    segment.end = noon + std::chrono::milliseconds(std::llround(toHours * 3'600'000));
    segment.state = state;
    return segment;
}

inline Date hoursAfterNoon(double hours)
{
    return noon + std::chrono::milliseconds(std::llround(hours * 3'600'000));
}

} // namespace cinderly::charttest
