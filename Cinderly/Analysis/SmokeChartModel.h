#pragma once

// The complete, drawing-ready description of a smoke's detail chart: phase lanes, curves already
// sampled and in the display unit, markers, projections, pins, legend and axis. The chart view
// takes out hidden lines with visible() before drawing and compares successive models to skip
// redrawing when nothing changed. Built by SmokeChartModel::build.
//
// Curve points: x is seconds since 2001-01-01 00:00 UTC (chartSeconds), y a temperature in the
// model's unit.

#include "Cinderly/Analysis/ChartColor.h"
#include "Cinderly/Analysis/ChartFrame.h"
#include "Cinderly/Analysis/ChartLegend.h"
#include "Cinderly/Analysis/ChartWindow.h"
#include "Cinderly/Analysis/PhaseLanes.h"
#include "Cinderly/Analysis/TemperatureUnit.h"
#include "Cinderly/Domain/Date.h"

#include <QtCore/qlist.h>
#include <QtCore/qlocale.h>
#include <QtCore/qpoint.h>
#include <QtCore/qset.h>
#include <QtCore/qstring.h>
#include <QtCore/qtimezone.h>

#include <cstdint>
#include <optional>

namespace cinderly {

struct Cook;
struct FleetRecords;
struct Smoke;
struct SmokeDevice;
struct SmokeSchedule;

// Curves compare point by point with plain equality (QPointF's own is fuzzy).
bool samePoints(const QList<QPointF> &a, const QList<QPointF> &b);

// The x of a curve point for an instant, and back.
double chartSeconds(Date instant);
Date chartDate(double seconds);

struct SmokeChartModel
{
    // One further line of the chart.
    struct Series
    {
        QList<QPointF> points;
        ChartColor color = ChartColor::seriesRed;
        // The position of the device the line belongs to; 0 for projections.
        std::int64_t position = 0;
        double width = 0;
        ChartSeriesKey key;

        bool operator==(const Series &other) const;
    };

    // When one device of the smoke runs.
    struct Span
    {
        Date start;
        Date end;
        QString name;
        std::int64_t position = 0;
        // The device has not started yet.
        bool future = false;

        bool operator==(const Span &) const = default;
    };

    struct Stall
    {
        Date start;
        Date end;
        // Where the band stands, a little above the curve.
        double value = 0;
        QString label;

        bool operator==(const Stall &) const = default;
    };

    struct Marker
    {
        Date time;
        double value = 0;

        bool operator==(const Marker &) const = default;
    };

    struct YDomain
    {
        double low = 30;
        double high = 270;
        QList<double> ticks;

        bool operator==(const YDomain &) const = default;
    };

    // The time axis.
    Date t0;
    Date t1;
    QList<LaneSegment> plan;
    QList<LaneSegment> actual;
    // The planned start of every phase while the smoke has not started; else empty.
    QList<Date> planTimes;
    // Probe 0 of the lead device.
    QList<QPointF> hero;
    // The lead cook is being monitored.
    bool heroLive = false;
    // The lead device's grill.
    QList<QPointF> grill;
    // The lead device's other probes, then probe 0 and grill of each other device.
    QList<Series> lines;
    // Straight lines from a probe's last value to its target, each of two points.
    QList<Series> projections;
    // One per projection, same order.
    QList<QString> projectionLabels;
    // The lead curve of the smoke this one was copied from, moved onto this plan.
    QList<QPointF> ghost;
    std::optional<QString> ghostLabel;
    // The lead probe's target.
    std::optional<double> target;
    QList<Span> spans;
    std::optional<Stall> stall;
    // The times of the smoke's notes.
    QList<Date> pins;
    // Where the now line stands.
    std::optional<Date> now;
    // The lead probe's current value.
    std::optional<double> nowValue;
    std::optional<Marker> wrapped;
    std::optional<Marker> final;
    // When the grill first reached 90 % of its highest setpoint.
    std::optional<Date> rampEnd;
    TemperatureUnit unit = TemperatureUnit::fahrenheit;
    // The smoke's time zone.
    QTimeZone zone;
    // Past a day of recording, the instant against which the chart's times carry their weekday
    // (recordingDayReference); for a whole axis without a recording that passes a day, its start;
    // none for a shorter one.
    std::optional<Date> dayReference;
    // Spoken summary of the chart.
    QString summary;
    // The visible part of the time axis; none: the whole axis.
    std::optional<ChartWindow::Window> window;
    // The lead device's position.
    std::optional<std::int64_t> lead;
    // One group per device.
    QList<ChartLegend::Group> legend;
    // The lines the user has hidden; stored, not applied.
    QSet<ChartSeriesKey> hidden;
    // Follows from the rest, so equality leaves it out.
    YDomain yDomain;

    // The model of the smoke's chart. `schedule` is the smoke's at `now`; `pagedEnd` the end the
    // user paged to (none: follow the live end); `hidden` is stored as given. Texts follow the
    // viewer's locale and zone, the current ones unless pinned. Never fails: missing data leaves
    // the parts that need it empty.
    static SmokeChartModel build(const FleetRecords &fleet, TemperatureUnit unit, const Smoke &smoke,
                                 const SmokeSchedule &schedule, Date now, ChartRange range,
                                 std::optional<Date> pagedEnd, const QSet<ChartSeriesKey> &hidden,
                                 const QLocale &locale = QLocale(), const QTimeZone &viewerZone = QTimeZone::systemTimeZone());

    // The temperature axis: the target, hero, grill and ghost decide its top (never below 270 °F
    // or 135 °C); further lines and projections do not count.
    static YDomain computeYDomain(const SmokeChartModel &model);
    // The model with its hidden lines taken out; the axis stays as it was.
    static SmokeChartModel visible(const SmokeChartModel &model);

    // Where an instant lies: "from " and the name of the lane bar that starts within two minutes of
    // it, else "from " and its clock time in the model's zone.
    static QString startNote(Date at, const SmokeChartModel &model, const QLocale &locale = QLocale());

    bool operator==(const SmokeChartModel &other) const;
};

// The legend line of a device's probe, or of its grill when `grill` is set, valued from the cook's
// last reading as recorded.
ChartLegend::Entry legendEntry(const SmokeDevice &device, const Cook &cook, std::int64_t probe, bool grill);

} // namespace cinderly
