/*
 * Paints the card's fill, shadows and rim into images and hands them to the scene graph as a
 * texture node. On each node update the card size is the item's size less the margin on both
 * sides, and slices is tried first; picture, at the card's exact size, is the fallback. Both go
 * through PictureCache under a key spelling out the look, so the blur is not repeated for a look
 * already held. Changes of look, size or pixel density only schedule an update; the painting
 * happens in updatePaintNode.
 */
#include "Cinderly/DesignSystem/CardSurface.h"

#include "Cinderly/DesignSystem/Blur.h"
#include "Cinderly/DesignSystem/ContinuousCorners.h"
#include "Cinderly/DesignSystem/Palette.h"
#include "Cinderly/DesignSystem/PictureCache.h"
#include "Cinderly/DesignSystem/PictureNode.h"

#include <QtGui/qbrush.h>
#include <QtGui/qpainter.h>
#include <QtQuick/qquickwindow.h>

#include <cmath>

namespace cinderly {

namespace {

struct CardShadow
{
    qreal opacity;
    qreal blur;
    qreal offsetY;
};

// A tight shadow at the edge and a wide one below it. The slices function takes its blur reach
// from the second entry, so the wider one must stay there. It reaches 3 × 5 + 6 = 21 points down,
// within the 24-point margin; a larger one would be cut off at the picture's edge.
constexpr CardShadow cardShadows[] = {{0.07, 0.75, 0.5}, {0.055, 10, 6}};

void paintShadow(QPainter &painter, const QPainterPath &shape, QSize pixels, qreal dpr, const CardShadow &shadow)
{
    QImage layer = blankPicture(pixels, dpr);
    {
        QPainter layerPainter(&layer);
        layerPainter.setRenderHint(QPainter::Antialiasing);
        QColor color = QColor::fromRgb(0x26, 0x26, 0x3A);
        color.setAlphaF(float(shadow.opacity));
        layerPainter.translate(0, shadow.offsetY);
        layerPainter.fillPath(shape, color);
    }
    // The blur works in pixels while the styles are in points: radius 10 at a ratio of 2 gives a
    // sigma of 10 pixels.
    blurImage(layer, blurSigma(shadow.blur, dpr));
    painter.drawImage(QPointF(0, 0), layer);
}

// The card with its shadows or its rim, the rim fading out `rimLength` points below the top.
QImage paintCard(QSizeF cardSize, qreal radius, bool dark, qreal dpr, qreal rimLength)
{
    const qreal margin = CardSurface::shadowMargin;
    const QSizeF total = cardSize + QSizeF(2 * margin, 2 * margin);
    // Rounded up so that a fractional size keeps its last partial pixel: 148.3 points at 1.5 is
    // 222.45, so 223 pixels.
    const QSize pixels(int(std::ceil(total.width() * dpr)), int(std::ceil(total.height() * dpr)));
    QImage image = blankPicture(pixels, dpr);

    const QRectF card(QPointF(margin, margin), cardSize);
    const QPainterPath shape = continuousRoundedRect(card, radius);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!dark) {
        for (const CardShadow &shadow : cardShadows)
            paintShadow(painter, shape, pixels, dpr, shadow);
    }
    painter.fillPath(shape, Palette::cardSurface().resolved(dark));
    if (dark) {
        // A one-point rim inside the edge, fading from the card stroke at the top to clear.
        QLinearGradient rim(card.center().x(), card.top(), card.center().x(), card.top() + rimLength);
        rim.setColorAt(0, Palette::cardStroke().dark);
        rim.setColorAt(1, Qt::transparent);
        // The pen is one point wide and centred on its path, so half a point in puts its outer
        // side on the card's edge. The radius shrinks by the same half to stay parallel, and stops
        // at zero.
        const QRectF inner = card.adjusted(0.5, 0.5, -0.5, -0.5);
        painter.strokePath(continuousRoundedRect(inner, std::max<qreal>(0, radius - 0.5)), QPen(QBrush(rim), 1));
    }
    return image;
}

} // namespace

CardSurface::CardSurface(QQuickItem *parent)
    : QQuickItem(parent)
{
    // Without this flag the scene graph never asks the item for a node.
    setFlag(ItemHasContents);
    connect(this, &CardSurface::lookChanged, this, &QQuickItem::update);
}

void CardSurface::setRadius(qreal radius)
{
    if (radius == m_radius)
        return;
    m_radius = radius;
    Q_EMIT lookChanged();
}

void CardSurface::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    Q_EMIT lookChanged();
}

void CardSurface::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A move alone changes no pixel of the picture, so only a new size asks for a new node.
    if (newGeometry.size() != oldGeometry.size())
        update();
}

void CardSurface::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemDevicePixelRatioHasChanged)
        update();
}

qreal CardSurface::rimEnd(qreal radius)
{
    // Radius 20 gives 2 / 80 = 0.025, a rim of 10 points on a 400-point card. The floor of 1 keeps
    // a zero radius from dividing by zero.
    return 2 / std::max<qreal>(1, 4 * radius);
}

QImage CardSurface::picture(QSizeF cardSize, qreal radius, bool dark, qreal dpr)
{
    // The key must name everything paintCard depends on; the rim length is left out because it
    // follows from the radius and height already there.
    const QString key = QStringLiteral("card/%1x%2/r%3/%4/@%5")
                            .arg(cardSize.width())
                            .arg(cardSize.height())
                            .arg(radius)
                            .arg(dark ? u"dark" : u"light")
                            .arg(dpr);
    return PictureCache::picture(key, [=] { return paintCard(cardSize, radius, dark, dpr, rimEnd(radius) * cardSize.height()); });
}

CardSurface::Slices CardSurface::slices(qreal radius, bool dark, qreal dpr, qreal cardHeight)
{
    // In from the card's side: the corner, then as far as the blur reaches, and the shadow's drop,
    // so that past it every row (or column) of the picture is the same.
    const qreal blurReach = dark ? 1 : 3 * blurSigma(cardShadows[1].blur, 1) + cardShadows[1].offsetY;
    // Radius 20 in light: 30.4 + 21 + 1 rounds up to 53. In dark the blur reach is only 1, so 32.4
    // becomes 33.
    qreal reach = std::ceil(continuousCornerReach * radius + blurReach + 1);
    // The dark rim fades within the top slices, to the point its card's height puts it at.
    const qreal rimLength = rimEnd(radius) * cardHeight;
    if (dark) {
        // A rim longer than this would make the model card too large to be worth sharing, so the
        // empty result sends the caller to a picture of the card's own size. At radius 20 the
        // limit is 65 points of rim, a card 2600 high.
        if (rimLength + 1 > reach * 2)
            return {};
        reach = std::max(reach, std::ceil(rimLength + 1));
    }
    // A rim a whole pixel longer or shorter draws the same: one picture serves heights close by.
    const qreal rimPixels = dark ? std::round(rimLength * dpr) : 0;
    const qreal inset = shadowMargin + reach;
    const QString key = QStringLiteral("card-slices/r%1/%2/@%3/rim%4").arg(radius).arg(dark ? u"dark" : u"light").arg(dpr).arg(rimPixels);
    // The extra point is the middle strip that gets stretched; a reach of 53 makes a model 107
    // points square.
    const QSizeF model(2 * reach + 1, 2 * reach + 1);
    return {PictureCache::picture(key, [=] { return paintCard(model, radius, dark, dpr, rimPixels / dpr); }), inset};
}

QSGNode *CardSurface::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    const QSizeF card(width() - 2 * shadowMargin, height() - 2 * shadowMargin);
    if (card.width() <= 0 || card.height() <= 0 || !window()) {
        // The old node belongs to this function, so it is deleted before returning none, or it
        // would leak.
        delete old;
        return nullptr;
    }
    const qreal dpr = window()->effectiveDevicePixelRatio();
    const Slices sliced = slices(m_radius, m_dark, dpr, card.height());
    // The corners must not overlap. With a reach of 53 a 200 × 100 card fails on height, as 100 is
    // under 106, and is painted whole.
    const bool sliceable = !sliced.picture.isNull() && card.width() >= 2 * (sliced.inset - shadowMargin)
                           && card.height() >= 2 * (sliced.inset - shadowMargin);
    const QImage image = sliceable ? sliced.picture : picture(card, m_radius, m_dark, dpr);

    const QMarginsF inset(sliced.inset, sliced.inset, sliced.inset, sliced.inset);
    return updatePictureNode(old, *window(), image, sliceable ? std::optional(inset) : std::nullopt, dpr, boundingRect());
}

} // namespace cinderly

#include "moc_CardSurface.cpp"
