/*
 * Loads one photo in steps and paints it scaled and clipped to the item. The setters for the
 * photo's source end in reload(), which replaces the running load() with a new one; load() hands
 * cache reads and decoding to a worker and passes each result to show(), which keeps the image for
 * paint(). Fill and radius just repaint. Loading waits for componentComplete(), and a step that
 * yields no image leaves the present one in place.
 */
#include "Cinderly/Notes/PhotoImage.h"

#include "Cinderly/App/AppModel.h"
#include "Cinderly/SmokeService/SmokeService.h"

#include "CinderlyMedia/PhotoCache.h"
#include "CinderlyMedia/PhotoDecoder.h"

#include "Platform/Tasks/WorkerJob.h"

#include <QtGui/qpainter.h>
#include <QtGui/qpainterpath.h>
#include <QtQuick/qquickwindow.h>

using namespace Qt::StringLiterals;

namespace cinderly {

PhotoImage::PhotoImage(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

PhotoImage::~PhotoImage() = default;

void PhotoImage::setApp(AppModel *app)
{
    if (m_app == app)
        return;
    m_app = app;
    reload();
    Q_EMIT sourceChanged();
}

void PhotoImage::setSmokeID(const QString &smokeID)
{
    if (m_smokeID == smokeID)
        return;
    m_smokeID = smokeID;
    reload();
    Q_EMIT sourceChanged();
}

void PhotoImage::setPhotoID(const QString &photoID)
{
    if (m_photoID == photoID)
        return;
    m_photoID = photoID;
    // Another photo: nothing of the last one stays on show.
    m_image = {};
    // The image and this state are reset before the reload, because a load that fails does not
    // touch them and would leave the former photo under the new id.
    m_shown = u"none"_s;
    Q_EMIT shownChanged();
    reload();
    Q_EMIT sourceChanged();
}

void PhotoImage::setRendition(const QString &rendition)
{
    if (m_rendition == rendition)
        return;
    m_rendition = rendition;
    reload();
    Q_EMIT sourceChanged();
}

void PhotoImage::setPendingThumbnail(const QByteArray &bytes)
{
    if (m_pendingThumbnail == bytes)
        return;
    m_pendingThumbnail = bytes;
    reload();
    Q_EMIT sourceChanged();
}

void PhotoImage::setFill(bool fill)
{
    if (m_fill == fill)
        return;
    m_fill = fill;
    update();
    Q_EMIT fillChanged();
}

void PhotoImage::setRadius(qreal radius)
{
    if (m_radius == radius)
        return;
    m_radius = radius;
    // The radius matters to the clip in paint() alone, so the decoded image can stay.
    update();
    Q_EMIT fillChanged();
}

void PhotoImage::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    // While QML is still assigning the initial properties, reload() returns at once; this flag
    // lets a single load start with all of them in place.
    m_complete = true;
    reload();
}

void PhotoImage::reload()
{
    if (!m_complete)
        return;
    // The earlier load is cancelled first, so that a slow answer for the old inputs does not
    // replace the image of the new ones.
    m_loading.cancel();
    m_loading = platform::launch(this, load());
}

QSize PhotoImage::decodeSize() const
{
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // Item sizes are in logical pixels. Rounding up keeps the decoded image from falling short of
    // the screen: a width of 100.5 at ratio 1.5 is 150.75 and becomes 151.
    const QSize size(qCeil(width() * ratio), qCeil(height() * ratio));
    return size.isEmpty() ? QSize(largestEdge, largestEdge) : size.boundedTo(QSize(largestEdge, largestEdge));
}

std::optional<QImage> PhotoImage::decodeScaled(const QByteArray &bytes, QSize size, bool fill)
{
    media::PhotoDecoder decoder(bytes);
    const QSize full = decoder.uprightSize();
    if (full.isEmpty()) {
        media::logUndecodedPhoto(decoder, "for a view");
        return std::nullopt;
    }
    // Photos are shrunk, never enlarged. For a 400×400 target, 4000×3000 becomes 533×400 when
    // filling and 400×300 when fitting. Filling with 500×300 would ask for 666×400, which
    // boundedTo() brings back to 500×300.
    QSize upright = full;
    if (size.isValid() && (full.width() > size.width() || full.height() > size.height()))
        upright = full.scaled(size, fill ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio).boundedTo(full);
    // The decoder scales in the stored orientation and turns afterwards.
    QImage image = decoder.read(decoder.turnsQuarter() ? upright.transposed() : upright);
    if (image.isNull()) {
        media::logUndecodedPhoto(decoder, "for a view");
        return std::nullopt;
    }
    return image;
}

platform::Task<void> PhotoImage::load()
{
    // Every job below is a named local: GCC destroys some temporaries of a co_await expression
    // twice. They only decode: quitting drops the ones still queued.
    const QSize size = decodeSize();
    const bool fill = m_fill;
    if (!m_pendingThumbnail.isEmpty()) {
        // A photo still on this device is never asked of the cache or the service.
        const QByteArray bytes = m_pendingThumbnail;
        // The job captures copies and calls a static function, so the worker touches no member of
        // the item.
        auto decode = [bytes, size, fill] { return decodeScaled(bytes, size, fill); };
        std::optional<QImage> image = co_await platform::runOnWorker(std::move(decode), platform::resultPool());
        if (image)
            show(std::move(*image), u"photo"_s);
        co_return;
    }
    SmokeService *smokes = m_app ? m_app->smokeService() : nullptr;
    if (m_photoID.isEmpty() || !smokes)
        co_return;
    // The inputs are copied before the first co_await, so every later step works on the same photo
    // and rendition.
    const QString id = m_photoID;
    const QString smokeID = m_smokeID;
    const bool display = m_rendition == u"display";
    const media::PhotoCache *cache = &smokes->photoCache();
    const models::PhotoRendition wanted = display ? models::PhotoRendition::display : models::PhotoRendition::thumb;
    auto readWanted = [cache, id, size, fill, wanted]() -> std::optional<QImage> {
        const std::optional<QByteArray> bytes = cache->cachedData(id, wanted);
        return bytes ? decodeScaled(*bytes, size, fill) : std::nullopt;
    };
    // Cached bytes that do not decode give no image either, just like a miss, and the load goes on
    // to the service.
    std::optional<QImage> image = co_await platform::runOnWorker(std::move(readWanted), platform::resultPool());
    if (image) {
        show(std::move(*image), u"photo"_s);
        co_return;
    }
    if (display) {
        auto readThumb = [cache, id, size, fill]() -> std::optional<QImage> {
            const std::optional<QByteArray> bytes = cache->cachedData(id, models::PhotoRendition::thumb);
            return bytes ? decodeScaled(*bytes, size, fill) : std::nullopt;
        };
        std::optional<QImage> thumb = co_await platform::runOnWorker(std::move(readThumb), platform::resultPool());
        if (thumb)
            show(std::move(*thumb), u"thumb"_s);
    }
    platform::Task<std::optional<QByteArray>> loading
        = smokes->loadPhoto(id, display ? PhotoRendition::display : PhotoRendition::thumb, smokeID);
    const std::optional<QByteArray> bytes = co_await std::move(loading);
    // Without bytes, a cached thumbnail shown above stays, and so does its "thumb" state.
    if (!bytes)
        co_return;
    auto decode = [data = *bytes, size, fill] { return decodeScaled(data, size, fill); };
    std::optional<QImage> loaded = co_await platform::runOnWorker(std::move(decode), platform::resultPool());
    if (loaded)
        show(std::move(*loaded), u"photo"_s);
}

void PhotoImage::show(QImage image, const QString &shown)
{
    m_image = std::move(image);
    update();
    // A new image always repaints, but the signal is sent just when the word changes, for example
    // from "thumb" to "photo".
    if (m_shown != shown) {
        m_shown = shown;
        Q_EMIT shownChanged();
    }
}

void PhotoImage::paint(QPainter *painter)
{
    if (m_image.isNull())
        return;
    const QRectF bounds = boundingRect();
    // The scaled image is centred on the item. A 400×300 image in a 200×200 item is drawn about
    // 267×200 when filling, starting near x = -33, and 200×150 from y = 25 when fitting.
    QSizeF drawn = QSizeF(m_image.size()).scaled(bounds.size(), m_fill ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    const QRectF target(bounds.center().x() - drawn.width() / 2, bounds.center().y() - drawn.height() / 2, drawn.width(),
                        drawn.height());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // A filling image reaches past the bounds, so a clip is set in both branches. The rounded
    // corners are those of the item, so a fitted image with empty bands beside it may keep square
    // corners.
    if (m_radius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(bounds, m_radius, m_radius);
        painter->setClipPath(clip);
    } else {
        painter->setClipRect(bounds);
    }
    painter->drawImage(target, m_image);
}

} // namespace cinderly

#include "moc_PhotoImage.cpp"
