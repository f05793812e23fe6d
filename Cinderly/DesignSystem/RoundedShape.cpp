#include "Cinderly/DesignSystem/RoundedShape.h"

#include "Cinderly/DesignSystem/ContinuousCorners.h"

#include <QtGui/qpainter.h>

namespace cinderly {

namespace {

QPainterPath outline(const QRectF &rect, qreal radius, bool capsule)
{
    return capsule ? capsulePath(rect) : continuousRoundedRect(rect, radius);
}

} // namespace

RoundedShape::RoundedShape(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &RoundedShape::shapeChanged, this, [this] { update(); });
}

template<class T>
void RoundedShape::change(T &member, const T &value)
{
    if (member == value)
        return;
    member = value;
    Q_EMIT shapeChanged();
}

void RoundedShape::setRadius(qreal radius) { change(m_radius, radius); }
void RoundedShape::setCapsule(bool capsule) { change(m_capsule, capsule); }
void RoundedShape::setColor(const QColor &color) { change(m_color, color); }
void RoundedShape::setStrokeColor(const QColor &color) { change(m_strokeColor, color); }
void RoundedShape::setStrokeWidth(qreal width) { change(m_strokeWidth, width); }

bool RoundedShape::contains(const QPointF &point) const
{
    return outline(boundingRect(), m_radius, m_capsule).contains(point);
}

void RoundedShape::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = boundingRect();
    if (m_color.alpha() > 0)
        painter->fillPath(outline(bounds, m_radius, m_capsule), m_color);
    if (m_strokeWidth > 0 && m_strokeColor.alpha() > 0) {
        // Inside the edge: the stroke's centre line runs half its width in.
        const qreal inset = m_strokeWidth / 2;
        const qreal radius = std::max<qreal>(0, m_radius - inset);
        painter->strokePath(outline(bounds.adjusted(inset, inset, -inset, -inset), radius, m_capsule),
                            QPen(m_strokeColor, m_strokeWidth));
    }
}

} // namespace cinderly

#include "moc_RoundedShape.cpp"
