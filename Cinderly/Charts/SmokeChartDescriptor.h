#pragma once

// How assistive technologies read the smoke chart: a title, a summary, a time axis, a temperature
// axis and a few thinned series, built from the model the painter draws; and that description as
// one text for the chart's accessibility properties, since the desktop has no audio graphs.

#include "Cinderly/Analysis/SmokeChartModel.h"

#include "CinderlyModels/Presentation/PhaseTimeFormatter.h"

#include <QtCore/qlist.h>
#include <QtCore/qlocale.h>
#include <QtCore/qstring.h>
#include <QtCore/qtimezone.h>

#include <optional>

namespace cinderly {

struct ChartAxisDescription
{
    QString title;
    double low = 0;
    double high = 0;
    QList<double> gridlines;

    bool operator==(const ChartAxisDescription &) const = default;
};

struct ChartDataPoint
{
    double x = 0;
    std::optional<double> y;
    std::optional<QString> label;

    bool operator==(const ChartDataPoint &) const = default;
};

struct ChartSeriesDescription
{
    QString name;
    bool continuous = true;
    QList<ChartDataPoint> points;

    bool operator==(const ChartSeriesDescription &) const = default;
};

struct ChartDescription
{
    QString title;
    QString summary;
    // Seconds since 2001-01-01 00:00 UTC.
    ChartAxisDescription x;
    ChartAxisDescription y;
    QList<ChartSeriesDescription> series;

    bool operator==(const ChartDescription &) const = default;
};

struct SmokeChartDescriptor
{
    const SmokeChartModel &model;
    QString lead;
    QString grill;
    QString title;
    // Clock times are the smoke's, in the viewer's locale.
    QLocale locale = QLocale();

    ChartDescription makeChartDescriptor() const;
    // The whole description in words: axes, series from first to last point, the notes.
    QString text() const;

    // About 120 points of a long curve: every n-th from the first; the last only when it falls on
    // the step.
    static QList<ChartDataPoint> sampledPoints(const QList<QPointF> &points);
    // The clock time of an axis value in the smoke's zone.
    QString timeValueText(double chartSeconds) const;
    // "225 degrees", rounded half away from zero.
    static QString temperatureValueText(double value);

private:
    models::PhaseTimeFormatter formatter() const;
};

} // namespace cinderly
