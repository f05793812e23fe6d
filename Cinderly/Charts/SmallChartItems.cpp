#include "Cinderly/Charts/SmallChartItems.h"

#include "Cinderly/Analysis/SmokeTimeText.h"

#include <QtGui/qpainter.h>

#include <cmath>

namespace cinderly {

namespace {

std::optional<Date> dateOf(const QDateTime &time)
{
    if (!time.isValid())
        return std::nullopt;
    return Date(std::chrono::milliseconds(time.toMSecsSinceEpoch()));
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
    CurveThumb{m_points, dateOf(m_start), dateOf(m_end), m_dimmed, m_dot}.draw(painter, size, look);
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
