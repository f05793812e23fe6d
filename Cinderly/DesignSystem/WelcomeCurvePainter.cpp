/*
 * Draws one fixed rising curve, stretched to the item's current size, with the area beneath it
 * filled. Each paint scales the table, joins the points into a path, closes a copy of it into an
 * area and hands both to fillCurveArea with a look. Nothing is kept between paints, so size alone
 * decides the picture.
 */
#include "Cinderly/DesignSystem/WelcomeCurvePainter.h"

#include "Cinderly/Analysis/ChartDrawing.h"

#include <QtGui/qpainter.h>

#include <algorithm>
#include <array>

namespace cinderly {

namespace {

// Fractions of the width and height; y grows downwards.
constexpr std::array<QPointF, 10> welcomeCurveTable{{
    {0, 1.02}, {0.12, 0.86}, {0.24, 0.66}, {0.34, 0.56}, {0.46, 0.52},
    {0.6, 0.5}, {0.7, 0.47}, {0.8, 0.36}, {0.9, 0.2}, {1.0, 0.08},
}};

} // namespace

WelcomeCurvePainter::WelcomeCurvePainter(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
}

QList<QPointF> WelcomeCurvePainter::points(QSizeF size)
{
    QList<QPointF> scaled;
    for (const QPointF &point : welcomeCurveTable)
        scaled.append(QPointF(point.x() * size.width(), point.y() * size.height()));
    return scaled;
}

// A width of 950 gives 0.5; from 1710 on the result stays at 0.9.
qreal WelcomeCurvePainter::lineScale(qreal width)
{
    return std::min<qreal>(width / 1900, 0.9);
}

void WelcomeCurvePainter::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // A move without a resize leaves the drawing as it was, so only a new size asks for a repaint.
    if (newGeometry.size() != oldGeometry.size())
        update();
}

void WelcomeCurvePainter::paint(QPainter *painter)
{
    const QSizeF size = boundingRect().size();
    if (size.isEmpty())
        return;
    const QList<QPointF> curvePoints = points(size);
    const QPainterPath curve = monotoneCurvePath(curvePoints);
    QPainterPath area = curve;
    // The closing edge runs 4 below the item, where it cannot be seen.
    area.lineTo(curvePoints.last().x(), size.height() + 4);
    area.lineTo(curvePoints.first().x(), size.height() + 4);
    area.closeSubpath();

    // The smallest y is the highest point, since y grows downwards. At a height of 500 it is 0.08
    // * 500 = 40, so the gradient starts at 20.
    const auto highest = std::min_element(curvePoints.begin(), curvePoints.end(),
                                          [](const QPointF &a, const QPointF &b) { return a.y() < b.y(); });
    CurveAreaLook look;
    look.glow = true;
    look.weight = lineScale(size.width());
    look.gradientTop = highest->y() - 20;
    look.gradientBottom = size.height() + 4;
    look.highlightOpacity = 0.3;
    painter->setRenderHint(QPainter::Antialiasing);
    fillCurveArea(*painter, curve, area, look);
}

} // namespace cinderly

#include "moc_WelcomeCurvePainter.cpp"
