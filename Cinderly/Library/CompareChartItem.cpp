#include "Cinderly/Library/CompareChartItem.h"

#include "Cinderly/Analysis/ChartColor.h"
#include "Cinderly/Analysis/ChartDrawing.h"
#include "Cinderly/DesignSystem/Palette.h"
#include "Cinderly/Library/CompareModel.h"

#include <QtGui/qfontmetrics.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpainterpath.h>

#include <algorithm>
#include <cmath>
#include <map>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

constexpr qreal leadingAxis = 40;
constexpr qreal topSpace = 16;
constexpr qreal bottomAxis = 20;
// A chart a few hundred points wide has room for a few dozen lines on each axis. A reading dated
// years after its cook started, or values close together far out, must not make millions.
constexpr qsizetype maximumAxisLines = 200;
// A mark every two hours over a 72-hour recording.
constexpr qsizetype maximumHourTicks = 37;

} // namespace

CompareChartItem::CompareChartItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void CompareChartItem::setModel(CompareModel *model)
{
    if (m_model == model)
        return;
    disconnect(m_changes);
    m_model = model;
    if (model)
        m_changes = connect(model, &CompareModel::changed, this, [this] { update(); });
    update();
    Q_EMIT modelChanged();
}

void CompareChartItem::setDark(bool dark)
{
    if (m_dark == dark)
        return;
    m_dark = dark;
    update();
    Q_EMIT modelChanged();
}

QList<double> CompareChartItem::axisTicks(double low, double high, int count)
{
    QList<double> ticks;
    if (!(high > low) || count < 1)
        return ticks;
    const double rough = (high - low) / count;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    double step = magnitude;
    for (const double factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        step = factor * magnitude;
        if (step >= rough)
            break;
    }
    // Counted, not stepped: near a huge value a step smaller than the spacing of doubles never moves
    // it, and a line that would land on the one before is the same line.
    const double first = std::ceil(low / step);
    for (qsizetype index = 0; index < maximumAxisLines; ++index) {
        const double value = (first + double(index)) * step;
        if (!(value <= high + step * 1e-9))
            break;
        if (!ticks.isEmpty() && !(value > ticks.last()))
            continue;
        ticks.append(value);
    }
    return ticks;
}

QList<double> CompareChartItem::hourTicks(double maxHours)
{
    // Every two hours; past what a 72-hour recording holds, a whole number of two hours apart, so
    // that a reading dated years after its cook started leaves a readable few.
    double step = 2;
    if (std::floor((maxHours + 1e-9) / step) + 1 > double(maximumHourTicks))
        step *= std::ceil(maxHours / (step * (maximumHourTicks - 1)));
    QList<double> ticks;
    for (qsizetype index = 0; index < maximumHourTicks; ++index) {
        const double hours = double(index) * step;
        if (!(hours <= maxHours + 1e-9))
            break;
        ticks.append(hours);
    }
    return ticks;
}

void CompareChartItem::paint(QPainter *painter)
{
    if (!m_model)
        return;
    const QList<Cook> cooks = m_model->cooks();
    const TemperatureUnit unit = m_model->unit() == u"C" ? TemperatureUnit::celsius : TemperatureUnit::fahrenheit;
    const QList<CompareChart::Line> points = CompareChart::lines(cooks, m_model->alignMode(), m_model->showGrill(), unit);
    const QList<CompareChart::Pin> pins = CompareChart::pins(cooks, m_model->alignMode(), m_model->showAutomatic());

    double maxHours = 1;
    double low = std::numeric_limits<double>::max();
    double high = std::numeric_limits<double>::lowest();
    for (const CompareChart::Line &point : points) {
        maxHours = std::max(maxHours, point.hours);
        low = std::min(low, point.value);
        high = std::max(high, point.value);
    }
    for (const CompareChart::Pin &pin : pins)
        maxHours = std::max(maxHours, pin.hours);
    if (points.isEmpty()) {
        low = 0;
        high = 250;
    }
    const QList<double> yTicks = axisTicks(low, high + 1, 5);
    const double yLow = yTicks.isEmpty() ? low : std::min(low, yTicks.first());
    const double yHigh = yTicks.isEmpty() ? high + 1 : std::max(high, yTicks.last());

    const QRectF plot(leadingAxis, topSpace, width() - leadingAxis - 4, height() - topSpace - bottomAxis);
    if (plot.width() <= 0 || plot.height() <= 0)
        return;
    const auto toX = [&](double hours) { return plot.left() + hours / maxHours * plot.width(); };
    const auto toY = [&](double value) { return plot.bottom() - (value - yLow) / (yHigh - yLow) * plot.height(); };

    const QColor grid = Palette::gridLine().resolved(m_dark);
    const QColor label = Palette::inkSecondary().resolved(m_dark);
    QFont font = painter->font();
    font.setPixelSize(11);
    font.setWeight(QFont::Medium);
    painter->setFont(font);
    const QFontMetricsF metrics(font);
    qreal previousRight = -std::numeric_limits<qreal>::infinity();
    for (const double hours : hourTicks(maxHours)) {
        painter->setPen(QPen(grid, 1));
        painter->drawLine(QPointF(toX(hours), plot.top()), QPointF(toX(hours), plot.bottom()));
        // Centred on its hour, moved in where that would cross the chart's edge; left out where it
        // would come within a few points of the one before, as the hours of a reading dated years
        // on would.
        const QString text = hours == 0 ? u"0"_s : u"%1 h"_s.arg(qint64(hours));
        const qreal textWidth = metrics.horizontalAdvance(text);
        const qreal left = keptWithin(toX(hours) - textWidth / 2, textWidth, 0, width());
        if (left < previousRight + 4)
            continue;
        previousRight = left + textWidth;
        painter->setPen(label);
        painter->drawText(QRectF(left, plot.bottom() + 2, textWidth, bottomAxis - 2), Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip,
                          text);
    }
    for (const double value : yTicks) {
        painter->setPen(QPen(grid, 1));
        painter->drawLine(QPointF(plot.left(), toY(value)), QPointF(plot.right(), toY(value)));
        painter->setPen(label);
        // A label wider than the margin starts at the edge and runs into the plot.
        const QString text = u"%1°"_s.arg(qint64(value));
        painter->drawText(QRectF(0, toY(value) - 8, std::max(leadingAxis - 6, metrics.horizontalAdvance(text)), 16),
                          Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, text);
    }

    // One polyline per cook, series and segment.
    std::map<std::tuple<std::int64_t, QString, std::int64_t>, QPolygonF> lines;
    for (const CompareChart::Line &point : points)
        lines[{point.cookIndex, point.series, point.segment}].append(QPointF(toX(point.hours), toY(point.value)));
    painter->save();
    painter->setClipRect(plot.adjusted(-2, -2, 2, 2));
    for (const auto &[key, polyline] : lines) {
        const auto &[cookIndex, series, segment] = key;
        const bool grill = series == u"grill";
        QColor color = grill ? Palette::inkSecondary().resolved(m_dark)
                             : paletteColor(seriesChartColor(cookIndex)).resolved(m_dark);
        if (grill)
            color.setAlphaF(0.4);
        QPen pen(color, grill ? 1.5 : 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        pen.setMiterLimit(10);
        painter->setPen(pen);
        painter->drawPolyline(polyline);
    }
    for (const CompareChart::Pin &pin : pins) {
        QColor color = paletteColor(seriesChartColor(pin.cookIndex)).resolved(m_dark);
        color.setAlphaF(pin.isAutomatic ? 0.3 : 0.5);
        QPen pen(color, 1);
        pen.setDashPattern(pin.isAutomatic ? QList<qreal>{2, 3} : QList<qreal>{4, 3});
        painter->setPen(pen);
        painter->drawLine(QPointF(toX(pin.hours), plot.top()), QPointF(toX(pin.hours), plot.bottom()));
    }
    painter->restore();
    for (const CompareChart::Pin &pin : pins) {
        const QColor color = paletteColor(seriesChartColor(pin.cookIndex)).resolved(m_dark);
        painter->setPen(Qt::NoPen);
        painter->setBrush(color);
        painter->drawEllipse(QPointF(toX(pin.hours), plot.top() - 6), 3, 3);
    }
}

} // namespace cinderly

#include "moc_CompareChartItem.cpp"
