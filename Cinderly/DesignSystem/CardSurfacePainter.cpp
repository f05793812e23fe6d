/*
 * Draws the card through QPainter, as one full picture per size and look. Each paint works out the
 * card's size from the item's, asks picture for the image and copies it in at the origin; shadows,
 * fill and rim are painted only when PictureCache has to make the image. A change of radius or
 * appearance emits lookChanged, which schedules the next paint.
 */
#include "Cinderly/DesignSystem/CardSurfacePainter.h"

#include "Cinderly/DesignSystem/Blur.h"
#include "Cinderly/DesignSystem/ContinuousCorners.h"
#include "Cinderly/DesignSystem/Palette.h"
#include "Cinderly/DesignSystem/PictureCache.h"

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

// Offsets and blurs are in points, and their reach has to stay inside shadowMargin, since the
// layer ends there.
constexpr CardShadow cardShadows[] = {{0.07, 0.75, 0.5}, {0.055, 10, 6}};

void paintShadow(QPainter &painter, const QPainterPath &shape, QSize pixels, qreal dpr, const CardShadow &shadow)
{
    QImage layer(pixels, QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, the painter works in points, so the shape and offset need no scaling of
    // their own.
    layer.setDevicePixelRatio(dpr);
    // A new QImage holds uninitialised pixels, which would show through wherever nothing is
    // painted.
    layer.fill(Qt::transparent);
    {
        QPainter layerPainter(&layer);
        layerPainter.setRenderHint(QPainter::Antialiasing);
        QColor color = QColor::fromRgb(0x26, 0x26, 0x3A);
        color.setAlphaF(float(shadow.opacity));
        layerPainter.translate(0, shadow.offsetY);
        layerPainter.fillPath(shape, color);
    }
    // Runs after the layer's painter has ended, since it changes the same pixels directly.
    blurImage(layer, blurSigma(shadow.blur, dpr));
    painter.drawImage(QPointF(0, 0), layer);
}

} // namespace

CardSurfacePainter::CardSurfacePainter(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    // The lambda is needed because update here takes a rectangle with a default value, which a
    // direct connection to a signal without arguments cannot supply.
    connect(this, &CardSurfacePainter::lookChanged, this, [this] { update(); });
}

void CardSurfacePainter::setRadius(qreal radius)
{
    if (radius == m_radius)
        return;
    m_radius = radius;
    Q_EMIT lookChanged();
}

void CardSurfacePainter::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    Q_EMIT lookChanged();
}

qreal CardSurfacePainter::rimEnd(qreal radius)
{
    return 2 / std::max<qreal>(1, 4 * radius);
}

QImage CardSurfacePainter::picture(QSizeF cardSize, qreal radius, bool dark, qreal dpr)
{
    // CardSurface::picture builds keys of the same form, such as card/200x80/r20/dark/@2, so a
    // change to what is painted here has to be matched there or the key told apart.
    const QString key = QStringLiteral("card/%1x%2/r%3/%4/@%5")
                            .arg(cardSize.width())
                            .arg(cardSize.height())
                            .arg(radius)
                            .arg(dark ? u"dark" : u"light")
                            .arg(dpr);
    return PictureCache::picture(key, [=] {
        const QSizeF total = cardSize + QSizeF(2 * shadowMargin, 2 * shadowMargin);
        const QSize pixels(int(std::ceil(total.width() * dpr)), int(std::ceil(total.height() * dpr)));
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::transparent);

        const QRectF card(QPointF(shadowMargin, shadowMargin), cardSize);
        const QPainterPath shape = continuousRoundedRect(card, radius);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        if (!dark) {
            // Shadows go down before the fill, which then covers the part of them that lies under
            // the card.
            for (const CardShadow &shadow : cardShadows)
                paintShadow(painter, shape, pixels, dpr, shadow);
        }
        painter.fillPath(shape, Palette::cardSurface().resolved(dark));
        if (dark) {
            // A one-point rim inside the edge, fading from the card stroke at the top to clear.
            QLinearGradient rim(card.center().x(), card.top(), card.center().x(), card.top() + rimEnd(radius) * card.height());
            rim.setColorAt(0, Palette::cardStroke().dark);
            rim.setColorAt(1, Qt::transparent);
            // Half a point in, the one-point stroke ends exactly at the card's edge instead of
            // spilling half outside it.
            const QRectF inner = card.adjusted(0.5, 0.5, -0.5, -0.5);
            painter.strokePath(continuousRoundedRect(inner, std::max<qreal>(0, radius - 0.5)), QPen(QBrush(rim), 1));
        }
        return image;
    });
}

void CardSurfacePainter::paint(QPainter *painter)
{
    const QSizeF card(width() - 2 * shadowMargin, height() - 2 * shadowMargin);
    // An item no larger than its margins has no card to draw.
    if (card.width() <= 0 || card.height() <= 0)
        return;
    // An item can be painted without a window, and then one pixel per point is assumed.
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1;
    painter->drawImage(QPointF(0, 0), picture(card, m_radius, m_dark, dpr));
}

} // namespace cinderly

#include "moc_CardSurfacePainter.cpp"
