#include "Cinderly/Charts/SmallChartItems.h"

#include "Cinderly/Analysis/SmokeTimeText.h"

#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <utility>

namespace cinderly {

namespace {

std::optional<Date> dateOf(const QDateTime &time)
{
    if (!time.isValid())
        return std::nullopt;
    return Date(std::chrono::milliseconds(time.toMSecsSinceEpoch()));
}

// Everything a curve thumbnail's pixels depend on: its thinned points in the drawing, its look,
// and the state of the painter it is drawn with.
struct ThumbPictureKey
{
    QSize pixels;
    qreal pixelRatio = 1;
    QTransform transform;
    QPainter::RenderHints hints;
    std::optional<QRectF> clip;
    QSizeF size;
    bool dimmed = false;
    bool dot = false;
    bool dark = false;
    QList<QPointF> drawn;

    bool operator==(const ThumbPictureKey &) const = default;
};

// A library shows many thumbnails of one curve at one size: each draws the picture the first of
// them drew, pixel for pixel, instead of its own curve, glow and light band.
class ThumbPictures
{
public:
    const QImage &picture(const ThumbPictureKey &key, const CurveThumb &thumb, const ChartLook &look)
    {
        const auto found = std::find_if(m_pictures.begin(), m_pictures.end(), [&](const auto &kept) { return kept.first == key; });
        if (found != m_pictures.end()) {
            std::rotate(m_pictures.begin(), found, found + 1);
            return m_pictures.front().second;
        }
        QImage picture(key.pixels, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(key.pixelRatio);
        picture.fill(Qt::transparent);
        {
            QPainter painter(&picture);
            painter.setRenderHints(key.hints);
            painter.setWorldTransform(key.transform);
            if (key.clip)
                painter.setClipRect(*key.clip);
            thumb.draw(painter, key.size, look);
        }
        // Laid on pixel for pixel.
        picture.setDevicePixelRatio(1);
        if (m_pictures.size() >= kept)
            m_pictures.pop_back();
        m_pictures.emplace_front(key, std::move(picture));
        return m_pictures.front().second;
    }

private:
    static constexpr std::size_t kept = 64;
    std::deque<std::pair<ThumbPictureKey, QImage>> m_pictures;
};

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
    const QPaintDevice *device = painter.device();
    ThumbPictureKey key;
    key.pixels = QSize(device->width(), device->height());
    key.pixelRatio = device->devicePixelRatioF();
    key.transform = painter.worldTransform();
    key.hints = painter.renderHints();
    if (painter.hasClipping())
        key.clip = painter.clipBoundingRect();
    key.size = size;
    key.dimmed = m_dimmed;
    key.dot = m_dot;
    key.dark = look.dark;
    key.drawn = thumb.mapped(size);
    // A picture drawn on nothing lays on exactly as its parts would, but only on nothing.
    if (key.drawn.size() < 2 || (fillColor().isValid() && fillColor().alpha() != 0) || painter.compositionMode() != QPainter::CompositionMode_SourceOver
        || painter.opacity() < 1) {
        thumb.draw(painter, size, look);
        return;
    }
    // The picture goes on pixel for pixel; where the pixel ratio gives no exact inverse it is
    // drawn as it is.
    painter.save();
    painter.setWorldTransform(QTransform::fromScale(1 / key.pixelRatio, 1 / key.pixelRatio));
    const bool exact = painter.deviceTransform().isIdentity();
    painter.restore();
    if (!exact) {
        thumb.draw(painter, size, look);
        return;
    }
    thread_local ThumbPictures pictures;
    const QImage &picture = pictures.picture(key, thumb, look);
    painter.save();
    painter.setWorldTransform(QTransform::fromScale(1 / key.pixelRatio, 1 / key.pixelRatio));
    painter.drawImage(QPoint(0, 0), picture);
    painter.restore();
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
