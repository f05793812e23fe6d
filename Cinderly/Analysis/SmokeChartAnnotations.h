#pragma once

// The steps of the smoke chart build that mark moments and predictions on the chart: target, ramp
// end, now line and projections, stall band, wrap and final markers, and the curve of the smoke
// this one was copied from. Each writes its fields into the model built so far.

#include "Cinderly/Analysis/TemperatureUnit.h"
#include "Cinderly/Domain/Date.h"

#include <QtCore/qlist.h>
#include <QtCore/qlocale.h>
#include <QtCore/qtimezone.h>

#include <limits>
#include <optional>

namespace cinderly {

struct Cook;
struct Reading;
struct FleetRecords;
struct Smoke;
struct SmokeChartModel;
struct SmokeSchedule;
struct SmokeTimeText;

namespace chartAnnotations {

// What every step reads besides the model.
struct Inputs
{
    const Smoke &smoke;
    const SmokeSchedule &schedule;
    Date now;
    TemperatureUnit unit;
    const SmokeTimeText &text;
};

// When the grill first reached 90 % of the highest setpoint, from one pass over all readings.
class RampScan
{
public:
    void add(const Reading &reading);
    std::optional<Date> rampEnd() const;

private:
    std::optional<double> m_highestSetpoint;
    // Each grill value higher than every one before it: the first reading to reach any level is one
    // of them.
    QList<const Reading *> m_records;
    double m_highestGrill = -std::numeric_limits<double>::infinity();
};

// The lead probe's target.
void addTarget(SmokeChartModel &model, const Cook &lead, TemperatureUnit unit);
// Now line with projections, stall band, and the wrap and final markers of a done smoke, in that
// order. The ramp end comes from a RampScan.
void annotateLead(SmokeChartModel &model, const Inputs &inputs, const Cook &lead);
// A planned copy's previous smoke: its curve moved onto this plan, its label, its target and stall.
void addLastTime(SmokeChartModel &model, const Inputs &inputs, const FleetRecords &fleet, const QLocale &locale,
                 const QTimeZone &viewerZone);

} // namespace chartAnnotations

} // namespace cinderly
