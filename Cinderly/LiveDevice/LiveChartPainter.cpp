#include "Cinderly/LiveDevice/LiveChartPainter.h"

#include "Cinderly/Analysis/ChartDrawing.h"
#include "Cinderly/Analysis/ChartGrid.h"
#include "Cinderly/Analysis/CurveStroke.h"
#include "Cinderly/Analysis/TemperatureText.h"
#include "Cinderly/DesignSystem/Palette.h"
#include "Cinderly/Fleet/RecordValues.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/LiveDevice/LiveChartDescriptor.h"
#include "Cinderly/LiveDevice/LiveChartFrame.h"
#include "Cinderly/LiveDevice/LiveTexts.h"

#include <QtCore/qhash.h>
#include <QtGui/qfontmetrics.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpainterpath.h>
#include <QtGui/qstatictext.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

QFont chartFont(const QString &family, qreal size, QFont::Weight weight)
{
    QFont font(family);
    font.setPixelSize(std::max(1, qRound(size)));
    font.setWeight(weight);
    return font;
}

QPen strokePen(const QColor &color, qreal width, Qt::PenCapStyle cap, Qt::PenJoinStyle join)
{
    StrokeStyle style;
    style.lineWidth = width;
    style.lineCap = cap;
    style.lineJoin = join;
    style.miterLimit = 10;
    return style.pen(color);
}

QColor withOpacity(QColor color, qreal opacity)
{
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

// A horizontal dashed rule with flat ends, dash by dash as rectangles: the same pixels as a dashed
// pen, without the dasher and the stroker. One rectangle at a time: a translucent fill of many
// spans at once is handed out to Qt's thread pool batch by batch, which costs more than it saves.
void fillDashedRule(QPainter &painter, qreal fromX, qreal toX, qreal y, qreal width, qreal on, qreal off,
                    const QColor &color)
{
    const qreal every = on + off;
    if (!(toX > fromX) || !(every > 0))
        return;
    // Counted, not stepped: far out, adding a dash no longer moves a double.
    const qint64 dashes = qint64(std::ceil((toX - fromX) / every));
    for (qint64 index = 0; index < dashes; ++index) {
        const qreal x = fromX + qreal(index) * every;
        painter.fillRect(QRectF(x, y - width / 2, std::min(on, toX - x), width), color);
    }
}

// Paints each of `layers` on a layer of the rectangle's device pixels, all at once in the pool
// (paintInPool: the area, its band and glow made hundreds of hand-overs to it otherwise, and the
// series do not wait on one another), then lays them on in order.
void paintLayersInPool(QPainter &painter, const QRectF &rect, const std::vector<std::function<void(QPainter &)>> &layers)
{
    const QTransform device = painter.deviceTransform();
    const QRect pixels = device.mapRect(rect).toAlignedRect();
    if (pixels.isEmpty() || layers.empty())
        return;
    std::vector<QImage> images;
    std::vector<std::function<void(QPainter &)>> paints;
    images.reserve(layers.size());
    paints.reserve(layers.size());
    for (const std::function<void(QPainter &)> &layer : layers) {
        images.emplace_back(pixels.size(), QImage::Format_ARGB32_Premultiplied);
        paints.push_back([&](QPainter &onLayer) {
            onLayer.setRenderHint(QPainter::Antialiasing);
            onLayer.setTransform(device * QTransform::fromTranslate(-pixels.x(), -pixels.y()));
            onLayer.setClipRect(rect);
            layer(onLayer);
        });
    }
    paintInPool(images, paints);
    // Back in device pixels: without a world transform a painter still scales by its device's ratio.
    const qreal ratio = painter.device()->devicePixelRatioF();
    painter.save();
    painter.resetTransform();
    for (QImage &layer : images) {
        layer.setDevicePixelRatio(ratio);
        painter.drawImage(QPointF(pixels.topLeft()) / ratio, layer);
    }
    painter.restore();
}

} // namespace

// The axis texts laid out once: at every redraw only their place changes.
struct LiveChartPainter::Labels
{
    struct Label
    {
        QStaticText text;
        qreal width = 0;
    };
    QFont fonts[3];
    qreal lineHeight[3] = {};
    QHash<QString, Label> laidOut[3];

    const Label &label(int font, const QString &text)
    {
        QHash<QString, Label> &known = laidOut[font];
        auto found = known.constFind(text);
        if (found != known.cend())
            return *found;
        // The time labels move on with a long recording.
        if (known.size() > 64)
            known.clear();
        Label made;
        made.text = QStaticText(text);
        made.text.setTextFormat(Qt::PlainText);
        made.width = QFontMetricsF(fonts[font]).horizontalAdvance(text);
        return *known.insert(text, made);
    }
};

LiveChartPainter::LiveChartPainter(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &LiveChartPainter::inputChanged, this, [this] { update(); });
    connect(this, &LiveChartPainter::cookChanged, this, [this] { update(); });
}

LiveChartPainter::~LiveChartPainter() = default;

LiveChartPainter::Labels &LiveChartPainter::labels()
{
    if (!m_labels) {
        m_labels = std::make_unique<Labels>();
        const QFont::Weight weights[3] = {QFont::Medium, QFont::Normal, QFont::DemiBold};
        for (int index = 0; index < 3; ++index) {
            m_labels->fonts[index] = chartFont(m_fontFamily, m_labelSize, weights[index]);
            m_labels->lineHeight[index] = QFontMetricsF(m_labels->fonts[index]).height();
        }
    }
    return *m_labels;
}

void LiveChartPainter::drawLabel(QPainter &painter, LabelFont font, const QString &text, const QColor &color,
                                 ChartTextAlignment alignment, qreal x, qreal baselineY)
{
    const int which = int(font);
    const Labels::Label &label = labels().label(which, text);
    // Placed as drawChartText places a line: its middle 0.355 of the size above the baseline.
    qreal left = x - label.width / 2;
    if (alignment == ChartTextAlignment::leading)
        left = x;
    else if (alignment == ChartTextAlignment::trailing)
        left = x - label.width;
    // A huge temperature's label is wider than its margin: moved in rather than cut at the edge,
    // and left out where even the whole chart is too narrow, since a cut number reads as another.
    // A point of room, for glyphs that reach a little past their advance.
    if (label.width > width() - 2)
        return;
    left = keptWithin(left, label.width, 1, width() - 1);
    const qreal top = baselineY - 0.355 * m_labelSize - m_labels->lineHeight[which] / 2;
    painter.setFont(m_labels->fonts[which]);
    painter.setPen(color);
    painter.drawStaticText(QPointF(left, top), label.text);
}

void LiveChartPainter::setStore(FleetStore *store)
{
    if (m_store == store)
        return;
    m_store = store;
    QObject *context = m_following.follow(store, [this] { Q_EMIT cookChanged(); });
    if (store) {
        connect(store, &FleetStore::cookChanged, context, [this](const QString &id) {
            if (id == m_cookID)
                Q_EMIT cookChanged();
        });
        connect(store, &FleetStore::nowChanged, context, [this] { update(); });
    }
    Q_EMIT storeChanged();
    Q_EMIT cookChanged();
}

void LiveChartPainter::setCookID(const QString &cookID)
{
    if (m_cookID == cookID)
        return;
    m_cookID = cookID;
    Q_EMIT inputChanged();
    Q_EMIT cookChanged();
}

void LiveChartPainter::setUnit(const QString &unit)
{
    if (m_unit == unit)
        return;
    m_unit = unit;
    Q_EMIT inputChanged();
    Q_EMIT cookChanged();
}

void LiveChartPainter::setPins(const QVariantList &pins)
{
    if (m_pins == pins)
        return;
    m_pins = pins;
    Q_EMIT inputChanged();
}

void LiveChartPainter::setWindow(const QVariant &window)
{
    if (m_window == window)
        return;
    m_window = window;
    Q_EMIT inputChanged();
}

void LiveChartPainter::setDark(bool dark)
{
    if (m_dark == dark)
        return;
    m_dark = dark;
    Q_EMIT inputChanged();
}

void LiveChartPainter::setLabelSize(double size)
{
    if (m_labelSize == size || size <= 0)
        return;
    m_labelSize = size;
    m_labels.reset();
    Q_EMIT inputChanged();
}

void LiveChartPainter::setFontFamily(const QString &family)
{
    if (m_fontFamily == family)
        return;
    m_fontFamily = family;
    m_labels.reset();
    Q_EMIT inputChanged();
}

// Read from the store's clock at every paint, so that the readings just painted and the Now line
// come from one moment: a time handed in with the page lagged the readings between its updates.
Date LiveChartPainter::now() const
{
    return m_store ? m_store->currentDate() : Date();
}

const Cook *LiveChartPainter::cook() const
{
    if (!m_store)
        return nullptr;
    const auto found = m_store->cooks().constFind(m_cookID);
    return found == m_store->cooks().cend() ? nullptr : &*found;
}

QString LiveChartPainter::accessibleLabel() const
{
    return liveChartAccessibleLabel(m_window.isValid() ? std::optional<double>(m_window.toDouble()) : std::nullopt);
}

QString LiveChartPainter::accessibleValue() const
{
    const Cook *shown = cook();
    return shown ? liveChartAccessibleValue(*shown, temperatureUnit(m_unit)) : QString();
}

QVariantMap LiveChartPainter::chartDescriptor() const
{
    const Cook *shown = cook();
    if (!shown)
        return {};
    const std::optional<double> window = m_window.isValid() ? std::optional<double>(m_window.toDouble()) : std::nullopt;
    const ChartDescriptor chart = liveChartDescriptor(*shown, temperatureUnit(m_unit), window, now());
    const auto axis = [](const ChartAxisDescriptor &described) {
        return QVariantMap{{u"title"_s, described.title},
                           {u"lowerBound"_s, described.lowerBound},
                           {u"upperBound"_s, described.upperBound}};
    };
    QVariantList series;
    for (const ChartSeriesDescriptor &described : chart.series) {
        QVariantList points;
        for (const QPointF &point : described.points)
            points.append(QVariantList{point.x(), point.y()});
        series.append(QVariantMap{{u"name"_s, described.name}, {u"points"_s, points}});
    }
    return {{u"title"_s, chart.title}, {u"xAxis"_s, axis(chart.xAxis)}, {u"yAxis"_s, axis(chart.yAxis)},
            {u"series"_s, series}};
}

void LiveChartPainter::paint(QPainter *painter)
{
    ++m_paintCount;
    const Cook *shown = cook();
    const qreal w = width();
    const qreal h = height();
    const bool dark = m_dark;
    painter->setRenderHint(QPainter::Antialiasing);
    const qreal fontSize = m_labelSize;
    const qreal k = fontSize / 11;
    const QColor secondary = Palette::inkSecondary().resolved(dark);
    const TemperatureUnit unit = temperatureUnit(m_unit);

    if (!shown || shown->readings.isEmpty()) {
        drawLabel(*painter, LabelFont::regular, u"The chart starts with the first reading."_s, secondary,
                  ChartTextAlignment::center, w / 2, h / 2 - 4.615 * k + 3.905 * k);
        return;
    }
    const Cook &cookShown = *shown;
    const std::optional<double> window = m_window.isValid() ? std::optional<double>(m_window.toDouble()) : std::nullopt;
    LiveChartFrame frame = liveChartFrame(cookShown, unit, now(), window);
    frame.k = k;
    const QSizeF size(w, h);
    const qreal left = frame.left();
    const qreal right = w - frame.rightInset();
    const qreal bottom = h - frame.bottomInset();

    // Gridlines and their temperatures. A one-point line is a one-point rectangle, which the
    // rasterizer fills far faster than it strokes a line.
    const QColor grid = Palette::gridLine().resolved(dark);
    for (const double value : frame.gridValues)
        painter->fillRect(QRectF(left, frame.yDisplayed(value, h) - 0.5, right - left, 1), grid);
    const auto gridY = [&](double value) { return frame.yDisplayed(value, h); };
    for (const double value : labelledGridLines(frame.gridValues, labels().lineHeight[int(LabelFont::label)], gridY)) {
        drawLabel(*painter, LabelFont::label, QString::number(qint64(value)) + u"°"_s, secondary,
                  ChartTextAlignment::trailing, 40 * k, gridY(value) + 4 * k);
    }
    // Time labels.
    for (const Date tick : labelledTicks(frame, w)) {
        drawLabel(*painter, LabelFont::label, shortClockTime(tick), secondary, ChartTextAlignment::center,
                  frame.x(tick, w), h - 8 * k);
    }
    // The setpoint of the last visible reading.
    const Reading &latest = cookShown.readings.last();
    const Reading *lastVisible = frame.firstVisible < cookShown.readings.size() ? &latest : nullptr;
    const std::optional<double> setpoint = lastVisible ? countedTemperature(lastVisible->setpoint) : std::nullopt;
    if (setpoint) {
        const qreal y = frame.y(*setpoint, h);
        fillDashedRule(*painter, left, right, y, 1.5, 6, 4, withOpacity(Palette::grill().resolved(dark), 0.8));
        drawLabel(*painter, LabelFont::label, u"Set "_s + degreesText(lastVisible->setpoint, unit), secondary,
                  ChartTextAlignment::trailing, right, y - 6 * k);
    }
    // The first probe's target.
    for (const LiveChartProjection &projection : frame.projections) {
        if (projection.probe != 0)
            continue;
        const qreal y = frame.y(projection.target, h);
        const QColor color = paletteColor(seriesChartColor(0)).resolved(dark);
        fillDashedRule(*painter, 66 * k, right, y, 1.4, 1.4, 3.6, withOpacity(color, 0.6));
        drawLabel(*painter, LabelFont::label, degreesText(projection.target, unit), secondary,
                  ChartTextAlignment::leading, right + 5 * k, y + 4 * k);
    }

    // The series, clipped to the plot with room above it: the first probe's area, the grill, then
    // the other probes, each on a layer of its own.
    const QRectF plot(QPointF(left, 20 * k), QPointF(right, bottom));
    const auto probeSeries = [&](std::int64_t probe) {
        return liveSeriesPoints(cookShown, frame, size, [probe](const Reading &reading) -> std::optional<double> {
            return probe < reading.probes.size() ? reading.probes.at(probe) : std::nullopt;
        });
    };
    std::vector<std::function<void(QPainter &)>> series;
    series.push_back([&](QPainter &layer) {
        const QList<QPointF> first = probeSeries(0);
        if (first.size() < 2)
            return;
        const QPainterPath line = monotoneCurvePath(first);
        QPainterPath area = line;
        area.lineTo(first.last().x(), bottom);
        area.lineTo(first.first().x(), bottom);
        area.closeSubpath();
        qreal top = first.first().y();
        for (const QPointF &point : first)
            top = std::min(top, point.y());
        CurveAreaLook look;
        look.weight = 0.12;
        look.gradientTop = top - 20;
        look.gradientBottom = bottom;
        look.highlightOpacity = 0.32;
        fillCurveArea(layer, line, area, look);
    });
    series.push_back([&](QPainter &layer) {
        const QList<QPointF> grill = liveSeriesPoints(cookShown, frame, size, [](const Reading &reading) { return reading.grill; });
        if (grill.size() < 2)
            return;
        // On its own layer in the pool a translucent stroke fills in place: no layer of its own.
        layer.setOpacity(dark ? 0.72 : 0.85);
        strokeCurve(layer, monotoneCurvePath(grill), strokePen(Palette::grill().resolved(dark), 1.6, Qt::RoundCap, Qt::RoundJoin));
    });
    for (std::int64_t probe = 1; probe < cookShown.probeLabels.size(); ++probe) {
        series.push_back([&, probe](QPainter &layer) {
            const QList<QPointF> points = probeSeries(probe);
            if (points.size() < 2)
                return;
            // A monotone curve turns without corners, so its joins look the same mitred or round;
            // the round ones let the curve be outlined directly.
            strokeCurve(layer, monotoneCurvePath(points),
                        strokePen(paletteColor(seriesChartColor(probe)).resolved(dark), 2, Qt::RoundCap, Qt::RoundJoin));
        });
    }
    paintLayersInPool(*painter, plot, series);

    // Projections: a row of dots to a ring at the arrival.
    for (const LiveChartProjection &projection : frame.projections) {
        const QColor color = paletteColor(seriesChartColor(projection.probe)).resolved(dark);
        const QPointF from(frame.x(latest.time, w), frame.y(projection.current, h));
        const QPointF to(frame.x(projection.arrival, w), frame.y(projection.target, h));
        fillDottedLine(*painter, from, to, 2.4, 6.01, color);
        painter->setPen(QPen(color, 1.68));
        painter->setBrush(Qt::NoBrush);
        painter->drawEllipse(to, 4, 4);
    }

    // Note pins, the first of each crowded run.
    QList<Date> pins;
    for (const QVariant &pin : m_pins)
        pins.append(dateFromScript(pin.toDouble()));
    std::sort(pins.begin(), pins.end());
    qreal lastPinX = -100;
    for (const Date pin : std::as_const(pins)) {
        if (pin < frame.start || pin > frame.end)
            continue;
        const qreal x = frame.x(pin, w);
        if (x - lastPinX <= 10)
            continue;
        painter->setPen(Qt::NoPen);
        painter->setBrush(Palette::surface().resolved(dark));
        painter->drawEllipse(QPointF(x, bottom), 5.5, 5.5);
        painter->setPen(QPen(Palette::ink().resolved(dark), 1.4));
        painter->setBrush(Qt::NoBrush);
        painter->drawEllipse(QPointF(x, bottom), 4.8, 4.8);
        painter->setPen(Qt::NoPen);
        painter->setBrush(Palette::ink().resolved(dark));
        painter->drawEllipse(QPointF(x, bottom), 1.8, 1.8);
        lastPinX = x;
    }

    // Now.
    if (frame.following) {
        const QColor inverse = Palette::ink().resolved(dark);
        const qreal x = frame.x(frame.end, w);
        painter->fillRect(QRectF(x - 0.7, 24 * k, 1.4, bottom - 24 * k), inverse);
        drawLabel(*painter, LabelFont::strong, u"Now"_s, inverse, ChartTextAlignment::center, x, 19 * k);
        if (const std::optional<double> current = countedTemperature(latest.probes.isEmpty() ? std::nullopt : latest.probes.first()))
            drawTwoToneDot(*painter, QPointF(frame.x(latest.time, w), frame.y(*current, h)), 4.2, dark);
    }
}

} // namespace cinderly

#include "moc_LiveChartPainter.cpp"
