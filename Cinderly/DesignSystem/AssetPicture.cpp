/*
 * Renders a catalogue picture into an image looked up by key, then draws that image onto the item.
 * The setters go through change, whose signal both notifies QML and schedules the repaint; paint
 * works out the margin, builds the key and renders the shadow first and the picture over it.
 */
#include "Cinderly/DesignSystem/AssetPicture.h"

#include "Cinderly/DesignSystem/AssetCatalog.h"
#include "Cinderly/DesignSystem/Blur.h"
#include "Cinderly/DesignSystem/ContinuousCorners.h"
#include "Cinderly/DesignSystem/PictureCache.h"

#include <QtGui/qpainter.h>
#include <QtQuick/qquickwindow.h>

#include <cmath>

namespace cinderly {

AssetPicture::AssetPicture(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
    connect(this, &AssetPicture::lookChanged, this, [this] { update(); });
}

// An equal value returns before the signal, so a binding that sets the same look again causes no
// repaint.
template<class T>
void AssetPicture::change(T &member, const T &value)
{
    if (member == value)
        return;
    member = value;
    Q_EMIT lookChanged();
}

void AssetPicture::setName(const QString &name) { change(m_name, name); }
void AssetPicture::setDark(bool dark) { change(m_dark, dark); }
void AssetPicture::setCornerRadius(qreal radius) { change(m_cornerRadius, radius); }
void AssetPicture::setShadowColor(const QColor &color) { change(m_shadowColor, color); }
void AssetPicture::setShadowBlur(qreal blur) { change(m_shadowBlur, blur); }
void AssetPicture::setShadowOffsetY(qreal offset) { change(m_shadowOffsetY, offset); }

// A blur of 12 with an offset of 4 gives ceil(18 + 4) = 22 on each side. A fully transparent
// shadow needs no room, whatever its blur.
qreal AssetPicture::margin() const
{
    if (m_shadowColor.alpha() == 0)
        return 0;
    // Three deviations of the blur cover what it spreads; the offset moves it further down.
    return std::ceil(1.5 * m_shadowBlur + std::abs(m_shadowOffsetY));
}

bool AssetPicture::available() const
{
    return AssetCatalog::contains(m_name);
}

QSizeF AssetPicture::naturalSize() const
{
    return AssetCatalog::naturalSize(m_name);
}

void AssetPicture::paint(QPainter *painter)
{
    const qreal pad = margin();
    const QSizeF pictureSize(width() - 2 * pad, height() - 2 * pad);
    if (!available() || pictureSize.width() <= 0 || pictureSize.height() <= 0)
        return;
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1;
    // The name goes in last: a chained arg() would replace markers inside an earlier text.
    const QString key = QStringLiteral("asset/%1x%2/r%3/%4/%5/b%6/y%7/@%8/%9")
                            .arg(pictureSize.width())
                            .arg(pictureSize.height())
                            .arg(m_cornerRadius)
                            .arg(m_dark ? u"dark" : u"light")
                            .arg(m_shadowColor.name(QColor::HexArgb))
                            .arg(m_shadowBlur)
                            .arg(m_shadowOffsetY)
                            .arg(dpr)
                            .arg(m_name);
    // The key must name everything the drawing reads, or one look could be shown for another. The
    // item's full size and the pad are not in it because they follow from the picture size, shadow
    // colour, blur and offset.
    const QImage picture = PictureCache::picture(key, [&] {
        // Rounded up so that a fractional size keeps its last partial pixel: 33.5 at a ratio of
        // 1.5 is 50.25, so 51.
        const QSize pixels(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr)));
        QImage image = blankPicture(pixels, dpr);
        const QRectF target(QPointF(pad, pad), pictureSize);
        const QPainterPath clip = continuousRoundedRect(target, m_cornerRadius);
        QPainter imagePainter(&image);
        imagePainter.setRenderHint(QPainter::Antialiasing);
        if (pad > 0) {
            QImage shadow = blankPicture(pixels, dpr);
            {
                // The inner scope ends this painter before blurImage changes the image's pixels.
                QPainter shadowPainter(&shadow);
                shadowPainter.setRenderHint(QPainter::Antialiasing);
                shadowPainter.translate(0, m_shadowOffsetY);
                shadowPainter.fillPath(clip, m_shadowColor);
            }
            blurImage(shadow, blurSigma(m_shadowBlur, dpr));
            imagePainter.drawImage(QPointF(0, 0), shadow);
        }
        // Set only after the shadow is drawn, since the clip would cut away the part of it that
        // shows around the picture.
        imagePainter.setClipPath(clip);
        AssetCatalog::draw(m_name, imagePainter, target, m_dark);
        return image;
    });
    painter->drawImage(QPointF(0, 0), picture);
}

} // namespace cinderly

#include "moc_AssetPicture.cpp"
