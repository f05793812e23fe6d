/*
 * Turns an address into a picture and paints it. setUrl takes the icon from the shared cache if it
 * is held there; otherwise it clears the old one and launches a load that answers through setIcon.
 * paint draws whichever of the icon's two pictures m_glow selects, and hasImage guards it, so the
 * optional picture is read only when there is one.
 */
#include "TesselUI/AppIconImage.h"

#include "TesselPromo/AppIconCache.h"

#include <QtGui/qbrush.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpainterpath.h>

namespace tessel {

namespace {

// The result may reach outside the box, and the caller's clip or layer cuts the rest. A 100×50
// picture in a 40×40 box at the origin scales to 80×40 and is centred, so it starts at x = -20. An
// empty picture has no proportions to keep.
QRectF aspectFill(const QSizeF &picture, const QRectF &box)
{
    if (picture.isEmpty())
        return box;
    const QSizeF filled = picture.scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    return QRectF(box.center() - QPointF(filled.width() / 2, filled.height() / 2), filled);
}

} // namespace

AppIconImage::AppIconImage(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

AppIconImage::~AppIconImage() = default;

void AppIconImage::setUrl(const QUrl &url)
{
    if (url == m_url)
        return;
    m_url = url;
    m_load.cancel();
    Q_EMIT urlChanged();
    if (url.isEmpty()) {
        setIcon(std::nullopt);
        return;
    }
    AppIconCache &cache = AppIconCache::shared();
    if (const auto held = cache.icons().constFind(url); held != cache.icons().cend()) {
        setIcon(*held);
        return;
    }
    setIcon(std::nullopt);
    m_load = platform::launch(this, [this, url]() -> platform::Task<void> {
        std::optional<AppIcon> icon = co_await AppIconCache::shared().icon(url);
        // The address may have changed while the load waited; an answer for the old one must not
        // replace the newer icon.
        if (url == m_url)
            setIcon(std::move(icon));
    });
}

void AppIconImage::setGlow(bool glow)
{
    if (glow == m_glow)
        return;
    m_glow = glow;
    update();
    Q_EMIT glowChanged();
    Q_EMIT imageChanged();
}

void AppIconImage::setRadius(qreal radius)
{
    if (qFuzzyCompare(radius, m_radius))
        return;
    m_radius = radius;
    update();
    Q_EMIT radiusChanged();
}

bool AppIconImage::hasImage() const
{
    return m_icon && (m_glow ? m_icon->glow.has_value() : !m_icon->image.isNull());
}

void AppIconImage::setIcon(std::optional<AppIcon> icon)
{
    // Read before the icon is replaced, so that losing a picture is announced as well as gaining
    // one.
    const bool had = hasImage();
    m_icon = std::move(icon);
    update();
    if (had || hasImage())
        Q_EMIT imageChanged();
}

void AppIconImage::paint(QPainter *painter)
{
    if (!hasImage())
        return;
    const QImage &picture = m_glow ? *m_icon->glow : m_icon->image;
    const QRectF box(0, 0, width(), height());
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath shape;
    shape.addRoundedRect(box, m_radius, m_radius);
    if (!m_glow) {
        painter->setClipPath(shape);
        painter->drawImage(aspectFill(picture.size(), box), picture);
        return;
    }
    // The glow fades out towards the bottom: drawn on a layer whose alpha the gradient scales.
    QImage layer(box.size().toSize() * painter->device()->devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(painter->device()->devicePixelRatioF());
    layer.fill(Qt::transparent);
    {
        QPainter onLayer(&layer);
        onLayer.setRenderHint(QPainter::SmoothPixmapTransform);
        onLayer.drawImage(aspectFill(picture.size(), box), picture);
        QLinearGradient fade(box.topLeft(), box.bottomLeft());
        fade.setColorAt(0, QColor(0, 0, 0, 255));
        fade.setColorAt(0.45, QColor(0, 0, 0, 89));
        fade.setColorAt(1, QColor(0, 0, 0, 0));
        // Keeps the layer's own colours and multiplies their alpha by the gradient's: full at the
        // top, 89/255 or about 35% at 45% of the height, none at the bottom.
        onLayer.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        onLayer.fillRect(box, fade);
    }
    painter->setClipPath(shape);
    painter->drawImage(box.topLeft(), layer);
}

} // namespace tessel

#include "moc_AppIconImage.cpp"
