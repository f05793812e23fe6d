#pragma once

// The state one draw of the smoke chart shares between its passes (painter, marks and labels).

#include "Cinderly/Analysis/ChartDrawing.h"
#include "Cinderly/Analysis/SmokeChartModel.h"
#include "Cinderly/Charts/ChartLabelPlan.h"
#include "Cinderly/Charts/ChartLook.h"
#include "Cinderly/Charts/ChartMetrics.h"

#include "CinderlyModels/Presentation/PhaseTimeFormatter.h"

#include <QtGui/qfont.h>

class QPainter;

namespace cinderly::chartpaint {

struct Frame
{
    QPainter &painter;
    const SmokeChartModel &model;
    const EmberChartMetrics &metrics;
    EmberChartGeometry geometry;
    const ChartLook &look;
    models::PhaseTimeFormatter formatter;
    double k;
    double fontSize;

    Frame(QPainter &painter, const SmokeChartModel &model, const EmberChartMetrics &metrics, QSizeF size,
          const ChartLook &look, const QLocale &locale);

    QFont font(QFont::Weight weight) const { return look.font(fontSize, weight); }
    QString clockText(Date instant) const;
    // A label's text at its rectangle's left and middle.
    void drawLabelText(const QRectF &rect, const QString &text, QFont::Weight weight, const QColor &color) const;
    void drawBacking(const QRectF &rect) const;
};

// The ember look of the lead probe's curve at the chart's scale `k`.
CurveAreaLook heroAreaLook(double k);

// Where the lead curve's area gradient starts, a little above the curve's highest point.
double heroGradientTop(const EmberChartGeometry &geometry);
// Where the target line starts, clear of the labels in `occupied`.
double targetLineStart(const EmberChartGeometry &geometry, double k, const QList<QRectF> &occupied);

// Passes of the painting order, each in its own file.
void drawTargetLine(const Frame &frame, const QList<QRectF> &occupied);
void drawGhostCurve(const Frame &frame);
void drawCurveLayer(const Frame &frame);
void drawProjections(const Frame &frame, const ChartLabelPlan &plan);
void drawPlacedLabels(const Frame &frame, const ChartLabelPlan &plan);
void drawPins(const Frame &frame);
void drawNowLine(const Frame &frame);
void drawKeyBand(const Frame &frame);

} // namespace cinderly::chartpaint
