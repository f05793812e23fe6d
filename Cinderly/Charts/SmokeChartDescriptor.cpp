/*
 * Turns a smoke chart's model into thinned data points and sentences for assistive technologies.
 * makeChartDescriptor gathers the axes, curves and notes, and text() calls it and reads the result
 * out. Note labels and axis times go through the same formatter and day reference, so they are
 * worded alike. Nothing is cached: the model is read again through the descriptor's reference on
 * each call, so it must outlive the descriptor.
 */
#include "Cinderly/Charts/SmokeChartDescriptor.h"

#include "Cinderly/Analysis/SmokeTimeText.h"

#include <QtCore/qstringlist.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// Sets the step, not a cap on the result: the division rounds down, so a curve of 239 points still
// has step 1 and keeps them all.
constexpr qsizetype describedPoints = 120;

ChartSeriesDescription curveSeries(const QString &name, const QList<QPointF> &points)
{
    return ChartSeriesDescription{name, true, SmokeChartDescriptor::sampledPoints(points)};
}

} // namespace

models::PhaseTimeFormatter SmokeChartDescriptor::formatter() const
{
    return models::PhaseTimeFormatter(model.zone, QTimeZone::systemTimeZone(), locale);
}

ChartDescription SmokeChartDescriptor::makeChartDescriptor() const
{
    ChartDescription description;
    description.title = title;
    description.summary = model.summary;
    const double start = chartSeconds(model.t0);
    // The time axis spans at least a minute.
    description.x = ChartAxisDescription{u"Time"_s, start, std::max(chartSeconds(model.t1), start + 60), {}};
    description.y = ChartAxisDescription{u"Temperature"_s, model.yDomain.low, model.yDomain.high, model.yDomain.ticks};
    // A curve needs two points to be listed, which also gives text() a distinct first and last
    // point to name.
    if (model.hero.size() >= 2)
        description.series.append(curveSeries(lead, model.hero));
    if (model.grill.size() >= 2)
        description.series.append(curveSeries(grill, model.grill));
    if (model.ghost.size() >= 2)
        description.series.append(curveSeries(model.ghostLabel.value_or(u"Last time"_s), model.ghost));
    if (!model.pins.isEmpty()) {
        ChartSeriesDescription notes{u"Notes"_s, false, {}};
        const SmokeTimeText clock(formatter());
        for (const Date pin : model.pins) {
            // A note has a time but no temperature, so it sits at the bottom of the axis and its
            // label carries the meaning.
            notes.points.append(ChartDataPoint{chartSeconds(pin), model.yDomain.low,
                                               u"Note at "_s + clock.recordingTime(pin, model.dayReference)});
        }
        description.series.append(notes);
    }
    return description;
}

QList<ChartDataPoint> SmokeChartDescriptor::sampledPoints(const QList<QPointF> &points)
{
    const qsizetype count = points.size();
    // 1000 points give step 8 and indexes 0 to 992, so 125 points. Below 120 the quotient would be
    // 0 and the loop would never advance, hence the 1.
    const qsizetype step = count < describedPoints ? 1 : count / describedPoints;
    QList<ChartDataPoint> sampled;
    for (qsizetype i = 0; i < count; i += step)
        sampled.append(ChartDataPoint{points[i].x(), points[i].y(), std::nullopt});
    return sampled;
}

QString SmokeChartDescriptor::timeValueText(double chartSeconds) const
{
    if (!std::isfinite(chartSeconds))
        return QString();
    return SmokeTimeText(formatter()).recordingTime(chartDate(chartSeconds), model.dayReference);
}

QString SmokeChartDescriptor::temperatureValueText(double value)
{
    // Casting NaN or a value beyond the 64-bit range is undefined, so both stop here. A missing y
    // comes from text() as NaN and reads as unknown.
    if (!std::isfinite(value) || std::abs(value) > 1e15)
        return u"unknown"_s;
    return QString::number(std::int64_t(std::round(value))) + u" degrees"_s;
}

QString SmokeChartDescriptor::text() const
{
    const ChartDescription description = makeChartDescriptor();
    QStringList sentences;
    if (!description.title.isEmpty())
        sentences.append(description.title);
    if (!description.summary.isEmpty())
        sentences.append(description.summary);
    // These are the axis ends, so a smoke of ten seconds is read as spanning a minute.
    sentences.append(u"Time from "_s + timeValueText(description.x.low) + u" to "_s + timeValueText(description.x.high));
    sentences.append(u"Temperature from "_s + temperatureValueText(description.y.low) + u" to "_s
                     + temperatureValueText(description.y.high));
    for (const ChartSeriesDescription &series : std::as_const(description.series)) {
        if (series.points.isEmpty())
            continue;
        if (!series.continuous) {
            QStringList labels;
            for (const ChartDataPoint &point : series.points)
                labels.append(point.label.value_or(timeValueText(point.x)));
            sentences.append(series.name + u": "_s + labels.join(u", "_s));
            continue;
        }
        const ChartDataPoint &first = series.points.front();
        const ChartDataPoint &last = series.points.back();
        sentences.append(series.name + u", from "_s + temperatureValueText(first.y.value_or(NAN)) + u" at "_s
                         + timeValueText(first.x) + u" to "_s + temperatureValueText(last.y.value_or(NAN)) + u" at "_s
                         + timeValueText(last.x));
    }
    return sentences.join(u". "_s) + u'.';
}

} // namespace cinderly
