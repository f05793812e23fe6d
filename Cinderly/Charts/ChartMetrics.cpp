/*
 * Supplies the layout presets and maps a model's times and temperatures to drawing points. The
 * horizontal scale runs from plotLeft() to plotRight(), the vertical one from plotBottom() up to
 * top(), and both ends depend on the metrics and on what the model contains. The geometry keeps a
 * pointer to the model, so the model must outlive it.
 */
#include "Cinderly/Charts/ChartMetrics.h"

#include "Cinderly/Analysis/SmokeChartModel.h"

#include <cmath>

namespace cinderly {

EmberChartMetrics EmberChartMetrics::forLayout(SmokeDetailLayout layout)
{
    switch (layout) {
    case SmokeDetailLayout::phone:
        return EmberChartMetrics{.fontSize = 11, .laneFont = 12, .planFont = 11, .k = 0.85, .left = 44, .rightInset = 30,
                                 .gutterX = 12, .namesAbove = true, .laneRadius = 4, .labelPad = 7, .planY = 32,
                                 .planHeight = 11, .actualY = 48, .actualHeight = 17, .plotTop = 92, .bottom = 36,
                                 .legend = 22, .height = 262, .grillLabel = false};
    case SmokeDetailLayout::column:
        // This layout is the struct's default member values, returned after the switch; changing a
        // default in the header changes it.
        break;
    case SmokeDetailLayout::wide:
        return EmberChartMetrics{.fontSize = 13, .laneFont = 14, .planFont = 13, .k = 1.15, .left = 64, .rightInset = 36,
                                 .gutterX = 18, .namesAbove = false, .laneRadius = std::nullopt, .labelPad = 10, .planY = 18,
                                 .planHeight = 24, .actualY = 50, .actualHeight = 28, .plotTop = 118, .bottom = 34,
                                 .legend = 0, .height = 404, .grillLabel = true};
    }
    return EmberChartMetrics{};
}

double EmberChartGeometry::plotRight() const
{
    return size.width() - metrics.rightInset;
}

double EmberChartGeometry::top() const
{
    if (!model->plan.isEmpty() || !model->actual.isEmpty())
        return metrics.plotTop;
    // Without lanes the plot moves up: 28 points at a k of 1, 32.2 at 1.15.
    return 28 * metrics.k;
}

bool EmberChartGeometry::showsLegendBand() const
{
    // The band explains two or more spans that no legend list covers, or a ghost curve long enough
    // to draw.
    return metrics.legend > 0 && ((model->spans.size() >= 2 && model->legend.isEmpty()) || model->ghost.size() >= 2);
}

double EmberChartGeometry::legendSpace() const
{
    return showsLegendBand() ? metrics.legend : 0;
}

double EmberChartGeometry::plotBottom() const
{
    // With the phone preset at its height of 262, the plot ends at 204 with the band and at 226
    // without.
    return size.height() - metrics.bottom - legendSpace();
}

double EmberChartGeometry::x(Date date) const
{
    const double span = double((model->t1 - model->t0).count());
    const double offset = double((date - model->t0).count());
    const double fraction = span > 0 ? offset / span : 0;
    // With a left edge of 58 and a right edge of 564, a time halfway through the span lands at
    // 311.
    return plotLeft() + (plotRight() - plotLeft()) * fraction;
}

double EmberChartGeometry::xForSeconds(double chartSeconds) const
{
    const double span = double((model->t1 - model->t0).count()) / 1000;
    // The parameter hides the function of the same name, hence the qualified call.
    const double fraction = span > 0 ? (chartSeconds - cinderly::chartSeconds(model->t0)) / span : 0;
    return plotLeft() + (plotRight() - plotLeft()) * fraction;
}

double EmberChartGeometry::y(double temperature) const
{
    const double low = model->yDomain.low;
    const double range = model->yDomain.high - low;
    const double fraction = range > 0 ? (temperature - low) / range : 0;
    // Screen y grows downwards, so the low end of the domain sits at plotBottom() and the high end
    // at top().
    return plotBottom() - (plotBottom() - top()) * fraction;
}

QPointF EmberChartGeometry::point(QPointF modelPoint) const
{
    return QPointF(xForSeconds(modelPoint.x()), y(modelPoint.y()));
}

QList<QPointF> EmberChartGeometry::screenPoints(const QList<QPointF> &modelPoints) const
{
    QList<QPointF> mapped;
    mapped.reserve(modelPoints.size());
    for (const QPointF &modelPoint : modelPoints) {
        const QPointF screen = point(modelPoint);
        // The result can be shorter than the input, so its indexes need not match those of the
        // model points.
        if (std::isfinite(screen.x()) && std::isfinite(screen.y()))
            mapped.append(screen);
    }
    return mapped;
}

Date EmberChartGeometry::date(double x) const
{
    const double width = plotRight() - plotLeft();
    const double span = double((model->t1 - model->t0).count());
    // The negated comparisons also catch NaN, and the test of x keeps a non-finite number away
    // from llround().
    if (!(width > 0) || !(span > 0) || !std::isfinite(x))
        return model->t0;
    return model->t0 + std::chrono::milliseconds(std::llround(span * (x - plotLeft()) / width));
}

} // namespace cinderly
