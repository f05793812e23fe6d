/*
 * Paints the one known picture from shapes set in fractions of the target, using the chart's curve
 * and area drawing. The public methods all compare with the same name constant, so they agree on
 * what exists.
 */
#include "Cinderly/DesignSystem/AssetCatalog.h"

#include "Cinderly/Analysis/ChartDrawing.h"

#include <QtGui/qbrush.h>
#include <QtGui/qpainter.h>

namespace cinderly {

namespace {

const QString appMark = QStringLiteral("AppMark");

// A dark tile with an ember curve rising across it.
void drawAppMark(QPainter &painter, const QRectF &target)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Intersecting keeps a clip the caller has set, such as the rounded corners of AssetPicture;
    // replacing it would paint over them.
    painter.setClipRect(target, Qt::IntersectClip);
    QLinearGradient tile(target.topLeft(), target.bottomLeft());
    tile.setColorAt(0, QColor::fromRgb(0x2E, 0x2E, 0x46));
    tile.setColorAt(1, QColor::fromRgb(0x17, 0x17, 0x22));
    painter.fillRect(target, tile);

    // Fractions run from the top left with y downwards: in a 100 by 100 target at the origin,
    // at(0.8, 0.4) is (80, 40), so a falling y makes the curve rise.
    const auto at = [&](qreal x, qreal y) { return QPointF(target.left() + x * target.width(), target.top() + y * target.height()); };
    const QList<QPointF> points{at(0, 0.92), at(0.22, 0.8), at(0.42, 0.62), at(0.6, 0.58), at(0.8, 0.4), at(1, 0.16)};
    const QPainterPath curve = monotoneCurvePath(points);
    QPainterPath area = curve;
    // The area closes 4 units below the target, where the clip cuts its lower edge away.
    area.lineTo(target.bottomRight() + QPointF(0, 4));
    area.lineTo(target.bottomLeft() + QPointF(0, 4));
    area.closeSubpath();
    CurveAreaLook look;
    look.glow = true;
    look.weight = target.width() / 400;
    look.gradientTop = target.top() + 0.1 * target.height();
    look.gradientBottom = target.bottom();
    look.highlightOpacity = 0.35;
    fillCurveArea(painter, curve, area, look);
    painter.restore();
}

} // namespace

bool AssetCatalog::contains(const QString &name)
{
    return name == appMark;
}

QSizeF AssetCatalog::naturalSize(const QString &name)
{
    return contains(name) ? QSizeF(1024, 1024) : QSizeF();
}

void AssetCatalog::draw(const QString &name, QPainter &painter, const QRectF &target, bool)
{
    if (name == appMark)
        drawAppMark(painter, target);
}

} // namespace cinderly
