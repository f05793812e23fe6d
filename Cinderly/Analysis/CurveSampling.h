#pragma once

// A cook's readings as short point lists of bounded length, so that no chart draws a cook's
// readings one by one whatever its length: bucket means for the smoke chart's curves, every n-th
// reading for thumbnails, and the hour span of the chart of earlier smokes.

#include "Cinderly/Analysis/ChartLegend.h"
#include "Cinderly/Analysis/ChartWindow.h"
#include "Cinderly/Analysis/TemperatureUnit.h"
#include "Cinderly/Domain/Date.h"

#include <QtCore/qlist.h>
#include <QtCore/qpoint.h>

#include <cstdint>
#include <functional>
#include <optional>

namespace cinderly {

struct Cook;
struct Reading;
struct FleetRecords;
struct PreviousSmoke;
struct Smoke;

// The channel's values of the readings within the window (ends included; all readings without
// one), as one mean point per bucket of consecutive values, then the last value once more. x is
// seconds since 2001 (chartSeconds), y in the unit. Holds n + 1 points for n values below the
// budget, and at most twice the budget otherwise.
QList<QPointF> chartCurve(const Cook &cook, std::int64_t budget, const std::optional<ChartWindow::Window> &window,
                          TemperatureUnit unit, ChartSeriesKey::Channel channel);
// Several curves of one cook at once, each as chartCurve gives it, mostly from one pass over the
// readings. `eachReading` sees every reading of the window once, in order, during that pass.
struct CurveRequest
{
    ChartSeriesKey::Channel channel;
    std::int64_t budget = 0;
};
QList<QList<QPointF>> chartCurves(const Cook &cook, const QList<CurveRequest> &requests,
                                  const std::optional<ChartWindow::Window> &window, TemperatureUnit unit,
                                  const std::function<void(const Reading &)> &eachReading = {});

// Probe 0.
QList<QPointF> heroCurve(const Cook &cook, std::int64_t budget, const std::optional<ChartWindow::Window> &window,
                         TemperatureUnit unit);
QList<QPointF> probeCurve(const Cook &cook, std::int64_t probe, std::int64_t budget,
                          const std::optional<ChartWindow::Window> &window, TemperatureUnit unit);
QList<QPointF> grillCurve(const Cook &cook, std::int64_t budget, const std::optional<ChartWindow::Window> &window,
                          TemperatureUnit unit);

// Every k-th value of the probe (k = values ÷ count, at least 1) and the last one, as hours since
// `start` and the value as recorded. Empty without a cook or with fewer than two values.
QList<QPointF> sampledProbeCurve(const Cook *cook, std::int64_t probe, Date start, std::int64_t count);

struct SmokeThumbnail
{
    // Hours since the smoke's start and °F.
    QList<QPointF> curve;
    // How long the smoke runs, ran or is planned to run.
    double hours = 0;

    bool operator==(const SmokeThumbnail &other) const;
};

// The small curve of a smoke's card: its first recording device's probe 0 from the smoke's start,
// and the smoke's length, both as of the fleet's current time.
SmokeThumbnail smokeThumbnailCurve(const FleetRecords &fleet, const Smoke &smoke);

// Hours of the chart of earlier smokes: the longest, at least 16, rounded up to a multiple of 4,
// at most 72; 16 without smokes.
double previousSmokesChartHours(const QList<PreviousSmoke> &smokes);

} // namespace cinderly
