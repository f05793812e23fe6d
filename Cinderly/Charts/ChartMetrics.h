#pragma once

// Where everything on the smoke chart stands: the layout constants of the three page layouts, and
// the geometry that joins one chart model, one set of constants and a drawing size. The painter,
// the hover cursor and the hover handling all take their coordinates from the geometry, so the
// cursor lines up with the drawn curves.

#include "Cinderly/Domain/Date.h"

#include <QtCore/qlist.h>
#include <QtCore/qpoint.h>
#include <QtCore/qsize.h>

#include <optional>

namespace cinderly {

struct SmokeChartModel;

// The layout of a smoke's page, chosen by the page from its width.
enum class SmokeDetailLayout { phone, column, wide };

// Lengths in points.
struct EmberChartMetrics
{
    double fontSize = 11;
    double laneFont = 12;
    double planFont = 11.5;
    // Scales line widths and fixed offsets.
    double k = 1;
    // x of the plot's left edge.
    double left = 58;
    // From the plot's right edge to the drawing's.
    double rightInset = 36;
    // x of the row names "Plan" and "Actual".
    double gutterX = 16;
    // Phase names stand in a row above the lanes, and fewer annotations are placed.
    bool namesAbove = false;
    // None: the lanes derive one from their height.
    std::optional<double> laneRadius;
    double labelPad = 8;
    double planY = 16;
    double planHeight = 20;
    double actualY = 42;
    double actualHeight = 22;
    // The plot's top when the chart shows lanes.
    double plotTop = 90;
    // Room under the plot for the time labels.
    double bottom = 28;
    // The key band's height at the very bottom; 0: never one.
    double legend = 0;
    // The chart's height when its owner sets none.
    double height = 330;
    // The grill line carries its own "Grill" label.
    bool grillLabel = false;

    // The preset of a page layout; it does not follow the window's width or the text size.
    static EmberChartMetrics forLayout(SmokeDetailLayout layout);

    bool operator==(const EmberChartMetrics &) const = default;
};

// Maps times and temperatures of one model to points of a drawing; nothing is clamped. A model
// without a time span maps every time to the plot's left edge, and one with a flat temperature
// domain every temperature to its bottom, so such a chart draws instead of dividing by zero.
struct EmberChartGeometry
{
    const SmokeChartModel *model = nullptr;
    EmberChartMetrics metrics;
    QSizeF size;

    EmberChartGeometry(const SmokeChartModel &model, const EmberChartMetrics &metrics, QSizeF size)
        : model(&model), metrics(metrics), size(size)
    {
    }

    double plotLeft() const { return metrics.left; }
    double plotRight() const;
    // Under the lanes when the model has any, else close to the drawing's top.
    double top() const;
    bool showsLegendBand() const;
    double legendSpace() const;
    double plotBottom() const;

    double x(Date date) const;
    // From seconds since 2001-01-01 00:00 UTC, the x of model points.
    double xForSeconds(double chartSeconds) const;
    double y(double temperature) const;
    QPointF point(QPointF modelPoint) const;
    // Points whose time or temperature is not a finite number are left out.
    QList<QPointF> screenPoints(const QList<QPointF> &modelPoints) const;
    // The time at an x inside or outside the plot; the inverse of x(). The model's start for a
    // model without a time span.
    Date date(double x) const;
};

} // namespace cinderly
