#pragma once

// The decorative rising temperature curve behind the welcome screen and the dashboard.

#include <QtCore/qlist.h>
#include <QtCore/qpoint.h>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/qquickpainteditem.h>

namespace cinderly {

class WelcomeCurvePainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit WelcomeCurvePainter(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;

    // The curve's points on a canvas of that size; the first lies below the bottom edge.
    static QList<QPointF> points(QSizeF size);
    // Line widths and glow grow with the width up to 1710 points.
    static qreal lineScale(qreal width);

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
};

} // namespace cinderly
