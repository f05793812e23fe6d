/*
 * Draws a rounded item from a cached picture of a model shape that can be stretched to the item's
 * size. A changed look, size or device pixel ratio requests an update; the scene graph then calls
 * updatePaintNode(), which gets the picture and its padding from slices() and hands both to
 * updatePictureNode(). slices() keys the picture by what paint() reads, so shapes that differ only
 * in a stretched length share one.
 */
#include "Cinderly/DesignSystem/RoundedShape.h"

#include "Cinderly/DesignSystem/ContinuousCorners.h"
#include "Cinderly/DesignSystem/PictureCache.h"
#include "Cinderly/DesignSystem/PictureNode.h"

#include <QtCore/qstringlist.h>
#include <QtGui/qpainter.h>
#include <QtQuick/qquickwindow.h>

#include <cmath>

namespace cinderly {

namespace {

QPainterPath shapeOutline(const QRectF &rect, qreal radius, bool capsule)
{
    return capsule ? capsulePath(rect) : continuousRoundedRect(rect, radius);
}

// How far from each side the outline curves, given the shape's size: a short side squeezes the
// corners to half of it.
qreal curveExtent(QSizeF size, const RoundedShape::Look &look)
{
    const qreal half = std::min(size.width(), size.height()) / 2;
    if (look.capsule)
        return half;
    return look.radius <= 0 ? 0 : std::min(look.radius * continuousCornerReach, half);
}

} // namespace

bool RoundedShape::Look::paintsNothing() const
{
    // A stroke needs both width and alpha, the same test as in paint(); if the two disagreed, a
    // visible stroke could lose its node.
    return color.alpha() == 0 && (strokeWidth <= 0 || strokeColor.alpha() == 0);
}

RoundedShape::RoundedShape(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    connect(this, &RoundedShape::shapeChanged, this, &QQuickItem::update);
}

template<class T>
void RoundedShape::change(T &member, const T &value)
{
    if (member == value)
        return;
    member = value;
    Q_EMIT shapeChanged();
}

void RoundedShape::setRadius(qreal radius) { change(m_look.radius, radius); }
void RoundedShape::setCapsule(bool capsule) { change(m_look.capsule, capsule); }
void RoundedShape::setColor(const QColor &color) { change(m_look.color, color); }
void RoundedShape::setStrokeColor(const QColor &color) { change(m_look.strokeColor, color); }
void RoundedShape::setStrokeWidth(qreal width) { change(m_look.strokeWidth, width); }
void RoundedShape::setStrokeDashes(const QList<qreal> &dashes) { change(m_look.dashes, dashes); }

bool RoundedShape::contains(const QPointF &point) const
{
    return shapeOutline(boundingRect(), m_look.radius, m_look.capsule).contains(point);
}

void RoundedShape::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A move alone needs no new picture: slices() and boundingRect() depend on the size, and the
    // scene graph applies the position.
    if (newGeometry.size() != oldGeometry.size())
        update();
}

void RoundedShape::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemDevicePixelRatioHasChanged)
        update();
}

void RoundedShape::paint(QPainter &painter, const QRectF &bounds, const Look &look)
{
    painter.setRenderHint(QPainter::Antialiasing);
    if (look.color.alpha() > 0)
        painter.fillPath(shapeOutline(bounds, look.radius, look.capsule), look.color);
    if (look.strokeWidth > 0 && look.strokeColor.alpha() > 0) {
        // Inside the edge: the stroke's centre line runs half its width in.
        const qreal inset = look.strokeWidth / 2;
        // With radius 12 and stroke 2 the centre line has radius 11; a stroke wider than twice the
        // radius would make it negative, hence the floor of 0.
        const qreal radius = std::max<qreal>(0, look.radius - inset);
        QPen pen(look.strokeColor, look.strokeWidth);
        if (!look.dashes.isEmpty()) {
            // Qt counts dashes in line widths.
            QList<qreal> pattern;
            // A 6 point dash under a 2 point stroke becomes 3; the enclosing check keeps the
            // divisor above zero.
            for (const qreal length : look.dashes)
                pattern += length / look.strokeWidth;
            pen.setDashPattern(pattern);
            pen.setCapStyle(Qt::FlatCap);
            pen.setJoinStyle(Qt::MiterJoin);
            pen.setMiterLimit(10);
        }
        painter.strokePath(shapeOutline(bounds.adjusted(inset, inset, -inset, -inset), radius, look.capsule), pen);
    }
}

RoundedShape::Slices RoundedShape::slices(QSizeF size, const Look &look, qreal dpr)
{
    // Past the corner, the stroke and their antialiased edge every row (or column) of the shape is
    // the same; a stroke inside the edge turns its corners within the fill's.
    const qreal stroke = look.strokeColor.alpha() > 0 ? std::max<qreal>(0, look.strokeWidth) : 0;
    const qreal reach = std::ceil(std::max(curveExtent(size, look), stroke)) + 1;
    // Two ends of `reach` and one point between them to stretch. A capsule of 100 by 30 without a
    // stroke curves for 15, so reach is 16 and model 33: the width is sliced, the height of 30 is
    // not, and the picture is 33 by 30 with a padding of 16 left and right. A capsule of 200 by 30
    // uses the same picture.
    const qreal model = 2 * reach + 1;
    const bool dashed = stroke > 0 && !look.dashes.isEmpty();
    const bool acrossSliced = !dashed && size.width() >= model;
    const bool downSliced = !dashed && size.height() >= model;
    const QSizeF modelSize(acrossSliced ? model : size.width(), downSliced ? model : size.height());
    QStringList dashes;
    for (const qreal length : look.dashes)
        dashes += QString::number(length);
    // Whatever else paint() comes to read from the look must go in here too, or shapes of
    // different looks would share a picture.
    const QString key = QStringLiteral("shape/%1x%2/r%3%4/%5/%6/%7%8/@%9")
                            .arg(modelSize.width())
                            .arg(modelSize.height())
                            .arg(look.radius)
                            .arg(look.capsule ? u"c" : u"")
                            .arg(look.color.rgba(), 8, 16)
                            .arg(look.strokeColor.rgba(), 8, 16)
                            .arg(look.strokeWidth)
                            .arg(dashed ? QLatin1Char('-') + dashes.join(QLatin1Char(',')) : QString())
                            .arg(dpr);
    QImage picture = PictureCache::picture(key, [&] {
        // Pixels are rounded up so that a fractional size isn't cut off: 33 points at a ratio of
        // 1.5 make 49.5, so 50 pixels.
        QImage image = blankPicture(QSize(int(std::ceil(modelSize.width() * dpr)), int(std::ceil(modelSize.height() * dpr))), dpr);
        QPainter painter(&image);
        paint(painter, QRectF(QPointF(0, 0), modelSize), look);
        return image;
    });
    const qreal across = acrossSliced ? reach : 0;
    const qreal down = downSliced ? reach : 0;
    return {std::move(picture), QMarginsF(across, down, across, down)};
}

QSGNode *RoundedShape::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    if (width() <= 0 || height() <= 0 || !window() || m_look.paintsNothing()) {
        // Returning null doesn't free the old node, so it is deleted first.
        delete old;
        return nullptr;
    }
    const qreal dpr = window()->effectiveDevicePixelRatio();
    const Slices sliced = slices(size(), m_look, dpr);
    // reach is at least 1, so the padding is null only when neither side was sliced; the picture
    // then has the item's full size and is drawn whole.
    const bool sliceable = !sliced.padding.isNull();

    const std::optional<QMarginsF> padding = sliceable ? std::optional(sliced.padding) : std::nullopt;
    return updatePictureNode(old, *window(), sliced.picture, padding, dpr, boundingRect());
}

} // namespace cinderly

#include "moc_RoundedShape.cpp"
