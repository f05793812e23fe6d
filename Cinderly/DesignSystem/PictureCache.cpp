#include "Cinderly/DesignSystem/PictureCache.h"

#include <QtCore/qcache.h>

namespace cinderly {

namespace {

// In kibibytes: enough for the shadows of a few screens of cards at twice the pixel density.
constexpr qsizetype pictureCacheBudget = 64 * 1024;

QCache<QString, QImage> &pictures()
{
    static QCache<QString, QImage> cache(pictureCacheBudget);
    return cache;
}

} // namespace

QImage blankPicture(QSize pixels, qreal devicePixelRatio)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    return image;
}

QImage PictureCache::picture(const QString &key, const std::function<QImage()> &paint)
{
    if (const QImage *found = pictures().object(key))
        return *found;
    QImage made = paint();
    const qsizetype cost = std::max<qsizetype>(1, made.sizeInBytes() / 1024);
    pictures().insert(key, new QImage(made), cost);
    return made;
}

void PictureCache::clear()
{
    pictures().clear();
}

int PictureCache::count()
{
    return int(pictures().count());
}

} // namespace cinderly
