#include "Cinderly/Charts/SmallChartItems.h"

#include "Cinderly/Analysis/ChartDrawing.h"
#include "Cinderly/Analysis/SmokeTimeText.h"
#include "Cinderly/DesignSystem/PictureCache.h"

#include <QtCore/qcache.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

std::optional<Date> dateOf(const QDateTime &time)
{
    if (!time.isValid())
        return std::nullopt;
    return Date(std::chrono::milliseconds(time.toMSecsSinceEpoch()));
}

// Everything a curve thumbnail's pixels depend on, spelt out in full: its thinned points in the
// drawing, its look, and the state of the painter it is drawn with.
QString thumbPictureKey(const QPainter &painter, QSizeF size, const ChartLook &look, bool dimmed, bool dot,
                        const QList<QPointF> &drawn)
{
    const qreal numbers[] = {size.width(), size.height(), qreal(dimmed), qreal(dot), qreal(look.dark)};
    QByteArray bytes = painterPictureKey(painter);
    bytes.append(reinterpret_cast<const char *>(numbers), sizeof(numbers));
    bytes.append(reinterpret_cast<const char *>(drawn.constData()), drawn.size() * qsizetype(sizeof(QPointF)));
    return QString::fromLatin1(bytes);
}

// The keys of thumbnails drawn lately: a picture is kept only for one seen before, so a library
// of different curves keeps none of theirs.
bool seenBefore(const QString &key)
{
    static QCache<QString, bool> seen(256);
    if (seen.contains(key))
        return true;
    seen.insert(key, new bool(true));
    return false;
}

} // namespace

SmallChartPainter::SmallChartPainter(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
}

void SmallChartPainter::setDark(bool dark)
{
    change(m_look.dark, dark);
}

void SmallChartPainter::setFontFamily(const QString &family)
{
    change(m_look.fontFamily, family);
}

void SmallChartPainter::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

void SmallChartPainter::paint(QPainter *painter)
{
    ++m_paintCount;
    if (!size().isEmpty()) {
        painter->setRenderHint(QPainter::Antialiasing);
        draw(*painter, size(), m_look);
    }
    Q_EMIT painted();
}

PlanBarPainter::PlanBarPainter(QQuickItem *parent)
    : SmallChartPainter(parent)
{
}

PlanBar PlanBarPainter::bar() const
{
    PlanBar bar;
    bar.schedule = m_plan.schedule;
    bar.zone = smokeTimeZone(m_zoneID);
    bar.height = m_laneHeight;
    if (!m_serveLabel.isEmpty())
        bar.serveLabel = m_serveLabel;
    bar.showsTimes = m_showsTimes;
    return bar;
}

void PlanBarPainter::draw(QPainter &painter, QSizeF size, const ChartLook &look) const
{
    bar().draw(painter, size, look);
}

CurveThumbPainter::CurveThumbPainter(QQuickItem *parent)
    : SmallChartPainter(parent)
{
}

void CurveThumbPainter::draw(QPainter &painter, QSizeF size, const ChartLook &look) const
{
    const CurveThumb thumb{m_points, dateOf(m_start), dateOf(m_end), m_dimmed, m_dot};
    const QList<QPointF> drawn = thumb.mapped(size);
    // A picture drawn on nothing lays on exactly as its parts would, but only on nothing; where the
    // pixel ratio gives no exact inverse it is drawn as it is.
    if (drawn.size() < 2 || (fillColor().isValid() && fillColor().alpha() != 0) || !laysOnBlankExactly(painter)) {
        thumb.draw(painter, size, look);
        return;
    }
    // The picture is drawn in a thread of Qt's pool: from any other thread, Qt's raster engine
    // hands each of the thumbnail's many small fills to that pool and waits for it, which costs a
    // library of them more than drawing them.
    const auto drawnPicture = [&] {
        return pictureInPool(painter, [&](QPainter &picture) { thumb.draw(picture, size, look); });
    };
    // A library shows many thumbnails of one curve at one size: each lays on the picture one of
    // them drew instead of drawing its own curve, glow and light band.
    const QString key = u"curve-thumb/"_s + thumbPictureKey(painter, size, look, m_dimmed, m_dot, drawn);
    layOnBlank(painter, seenBefore(key) ? PictureCache::picture(key, drawnPicture) : drawnPicture());
}

GhostThumbPainter::GhostThumbPainter(QQuickItem *parent)
    : SmallChartPainter(parent)
{
}

void GhostThumbPainter::draw(QPainter &painter, QSizeF size, const ChartLook &look) const
{
    m_thumb.draw(painter, size, look);
}

LaneThumbPainter::LaneThumbPainter(QQuickItem *parent)
    : SmallChartPainter(parent)
{
}

void LaneThumbPainter::draw(QPainter &painter, QSizeF size, const ChartLook &look) const
{
    const Date start = dateOf(m_start).value_or(Date());
    LaneThumb{m_lane.segments, start, dateOf(m_end).value_or(start), dateOf(m_now), m_laneHeight}.draw(painter, size, look);
}

LogStripPainter::LogStripPainter(QQuickItem *parent)
    : SmallChartPainter(parent)
{
}

void LogStripPainter::draw(QPainter &painter, QSizeF size, const ChartLook &look) const
{
    LogStrip{m_points, m_duration, m_hours, m_phases.segments, dateOf(m_phaseStart), m_guides}.draw(painter, size, look);
}

SparklinePainter::SparklinePainter(QQuickItem *parent)
    : SmallChartPainter(parent)
{
}

void SparklinePainter::setTarget(double target)
{
    // NaN never equals itself: compare the absence first.
    if (std::isnan(target) && std::isnan(m_target))
        return;
    change(m_target, target);
}

void SparklinePainter::draw(QPainter &painter, QSizeF size, const ChartLook &look) const
{
    Sparkline line;
    line.points = m_points;
    line.window = m_window;
    if (std::isfinite(m_target))
        line.target = m_target;
    line.eta = dateOf(m_eta);
    line.now = dateOf(m_now).value_or(currentDate());
    line.live = m_live;
    line.draw(painter, size, look);
}

} // namespace cinderly

#include "moc_SmallChartItems.cpp"
