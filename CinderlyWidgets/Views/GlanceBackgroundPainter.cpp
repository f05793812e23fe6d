#include "CinderlyWidgets/Views/GlanceBackgroundPainter.h"

#include "CinderlyWidgets/Views/GlanceColors.h"

#include <QtGui/qbrush.h>
#include <QtGui/qpainter.h>

namespace cinderly::widgets {

GlanceBackgroundPainter::GlanceBackgroundPainter(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
    setOpaquePainting(true);
    connect(this, &GlanceBackgroundPainter::darkChanged, this, [this] { update(); });
}

void GlanceBackgroundPainter::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    Q_EMIT darkChanged();
}

void GlanceBackgroundPainter::paint(QPainter *painter)
{
    const QRectF bounds = boundingRect();
    QLinearGradient gradient(bounds.width() / 2, 0, bounds.width() / 2, bounds.height());
    gradient.setColorAt(0, GlanceColors::backgroundTop().resolved(m_dark));
    gradient.setColorAt(1, GlanceColors::backgroundBottom().resolved(m_dark));
    painter->fillRect(bounds, gradient);

    // An ellipse inscribed in the bounds, centred a tenth of the height below the bottom edge and
    // three quarters of the bounds' size at its end; the glow fades out at 0.7 of that.
    const QColor glow = GlanceColors::glow().resolved(m_dark);
    QColor clear = glow;
    clear.setAlpha(0);
    QRadialGradient radial(QPointF(0, 0), 1);
    radial.setColorAt(0, glow);
    radial.setColorAt(0.7, clear);
    radial.setColorAt(1, clear);
    QBrush brush(radial);
    brush.setTransform(QTransform()
                           .translate(0.5 * bounds.width(), 1.1 * bounds.height())
                           .scale(0.75 * bounds.width() / 2, 0.75 * bounds.height() / 2));
    painter->fillRect(bounds, brush);
}

} // namespace cinderly::widgets

#include "moc_GlanceBackgroundPainter.cpp"
