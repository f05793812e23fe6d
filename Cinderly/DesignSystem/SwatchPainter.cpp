/*
 * Paints a small sample in one of three forms: a device's stroked line, a solid rounded block or a
 * row of dashes. A setter that changes a value emits lookChanged(), which the constructor ties to
 * a repaint, and paint() then picks the form from the stored values.
 */
#include "Cinderly/DesignSystem/SwatchPainter.h"

#include "Cinderly/Analysis/ChartDrawing.h"
#include "Cinderly/DesignSystem/ContinuousCorners.h"
#include "Cinderly/DesignSystem/EmberText.h"

#include <QtGui/qpainter.h>

namespace cinderly {

SwatchPainter::SwatchPainter(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // update() has an optional rectangle parameter that the signal can't supply, so a lambda calls
    // it instead of a direct connection.
    connect(this, &SwatchPainter::lookChanged, this, [this] { update(); });
}

void SwatchPainter::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT lookChanged();
}

void SwatchPainter::setDashed(bool dashed)
{
    if (dashed == m_dashed)
        return;
    m_dashed = dashed;
    Q_EMIT lookChanged();
}

void SwatchPainter::setDevicePosition(int position)
{
    if (position == m_devicePosition)
        return;
    m_devicePosition = position;
    Q_EMIT lookChanged();
}

void SwatchPainter::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const qreal w = width();
    const qreal h = height();
    // 0 is a valid position and the default of -1 means none; a valid position takes precedence
    // over m_dashed.
    if (m_devicePosition >= 0) {
        const StrokeStyle style = seriesStrokeStyle(m_devicePosition, 1.6, 0.5);
        painter->setPen(style.pen(m_color));
        painter->drawLine(QPointF(0.5, h / 2), QPointF(w - 0.5, h / 2));
        return;
    }
    if (!m_dashed) {
        painter->fillPath(continuousRoundedRect(QRectF(0, 0, w, h), 1.5), m_color);
        return;
    }
    for (const QRectF &dash : swatchDashes(w, h))
        painter->fillPath(continuousRoundedRect(dash, 1), m_color);
}

} // namespace cinderly

#include "moc_SwatchPainter.cpp"
