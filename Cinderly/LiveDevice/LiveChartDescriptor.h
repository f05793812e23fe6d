#pragma once

// The live chart's data for assistive technologies: a time axis, a temperature axis and a series
// each for the grill, the setpoint and every probe, built anew at each request.

#include "Cinderly/Analysis/TemperatureUnit.h"
#include "Cinderly/Domain/Cook.h"
#include "Cinderly/Domain/Date.h"

#include <QtCore/qlist.h>
#include <QtCore/qpoint.h>
#include <QtCore/qstring.h>

#include <optional>

namespace cinderly {

struct ChartAxisDescriptor
{
    QString title;
    double lowerBound = 0;
    double upperBound = 0;

    bool operator==(const ChartAxisDescriptor &) const = default;
};

struct ChartSeriesDescriptor
{
    QString name;
    // x: seconds since 2001-01-01 00:00:00 UTC; y: the display unit.
    QList<QPointF> points;
    bool continuous = true;

    bool operator==(const ChartSeriesDescriptor &) const = default;
};

struct ChartDescriptor
{
    QString title;
    ChartAxisDescriptor xAxis;
    ChartAxisDescriptor yAxis;
    QList<ChartSeriesDescriptor> series;

    // A time on the x axis as a clock time; a temperature as "107 degrees".
    static QString describeTime(double secondsSince2001);
    static QString describeTemperature(double value);
};

ChartDescriptor liveChartDescriptor(const Cook &cook, TemperatureUnit unit, std::optional<double> window, Date now);

} // namespace cinderly
