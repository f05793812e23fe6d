#pragma once

// What the smoke chart shows while the pointer hovers over it: the time under the pointer, and for
// each recorded device its reading nearest that time with a dot on every visible line and a row of
// the readout card. Also the names the accessibility description gives the lead and grill lines.

#include "Cinderly/Analysis/ChartColor.h"
#include "Cinderly/Analysis/ChartLegend.h"
#include "Cinderly/Analysis/TemperatureUnit.h"
#include "Cinderly/Domain/Cook.h"
#include "Cinderly/Domain/SmokeDevice.h"

#include <QtCore/qlist.h>
#include <QtCore/qpoint.h>
#include <QtCore/qset.h>
#include <QtCore/qstring.h>

#include <optional>

namespace cinderly {

struct EmberChartGeometry;
struct FleetRecords;
struct Smoke;

// The first and the last reading of all the smoke's recorded devices.
struct RecordedSpan
{
    Date earliest;
    Date latest;

    bool operator==(const RecordedSpan &) const = default;
};

// None when no device of the smoke has a cook with readings.
std::optional<RecordedSpan> recordedSpan(const Smoke &smoke, const FleetRecords &fleet);

// The time under a pointer location: none over the left gutter or the right inset, more than 30
// points above the plot or 20 below it, or more than a minute before the first recorded reading or
// after the last one.
std::optional<Date> cursorTime(QPointF location, const EmberChartGeometry &geometry, const std::optional<RecordedSpan> &span);

// "Pro Series, Brisket" (the first recorded device and its probe 0), else "Lead probe".
QString leadSeriesName(const Smoke &smoke, const FleetRecords &fleet);
// "Pro Series, grill", else "Grill".
QString grillSeriesName(const Smoke &smoke);

struct ReadoutRow
{
    QString name;
    // "225°", in the user's unit; "—" for a value that is not a number.
    QString value;
    ChartColor color = ChartColor::seriesRed;

    bool operator==(const ReadoutRow &) const = default;
};

struct CursorDevice
{
    SmokeDevice device;
    Cook cook;
    Reading reading;
    QList<ReadoutRow> rows;
};

// Each recorded device, by position, whose reading nearest the time lies less than 10 minutes
// from it and has a visible row.
QList<CursorDevice> cursorDevices(const Smoke &smoke, const FleetRecords &fleet, const QSet<ChartSeriesKey> &hidden,
                                  Date time, TemperatureUnit unit);

struct CursorDot
{
    // y only; the dots stand on the cursor's line.
    double y = 0;
    ChartColor color = ChartColor::seriesRed;

    bool operator==(const CursorDot &) const = default;
};

// The dots of the devices in drawing order: probe 0, the grill, then the further probes; hidden
// lines and missing values get none.
QList<CursorDot> cursorDots(const QList<CursorDevice> &devices, const EmberChartGeometry &geometry,
                            const QSet<ChartSeriesKey> &hidden, TemperatureUnit unit);

} // namespace cinderly
