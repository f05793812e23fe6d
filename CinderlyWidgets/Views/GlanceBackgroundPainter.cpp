#include "CinderlyWidgets/Views/GlanceBackgroundPainter.h"

#include "CinderlyWidgets/Views/GlanceColors.h"

#include <QtGui/qbrush.h>
#include <QtGui/qpainter.h>
#include <QtQuick/qquickwindow.h>
#include <QtQuick/qsgimagenode.h>
#include <QtQuick/qsgtexture.h>

#include <algorithm>

namespace cinderly::widgets {

void paintGlanceBackground(QPainter &painter, QSizeF size, bool dark)
{
    const QRectF bounds(QPointF(0, 0), size);
    QLinearGradient gradient(bounds.width() / 2, 0, bounds.width() / 2, bounds.height());
    gradient.setColorAt(0, GlanceColors::backgroundTop().resolved(dark));
    gradient.setColorAt(1, GlanceColors::backgroundBottom().resolved(dark));
    painter.fillRect(bounds, gradient);

    // An ellipse inscribed in the bounds, centred a tenth of the height below the bottom edge and
    // three quarters of the bounds' size at its end; the glow fades out at 0.7 of that.
    const QColor glow = GlanceColors::glow().resolved(dark);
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
    painter.fillRect(bounds, brush);
}

GlanceBackgroundPainter::GlanceBackgroundPainter(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    connect(this, &GlanceBackgroundPainter::darkChanged, this, [this] {
        m_painted = false;
        update();
    });
}

void GlanceBackgroundPainter::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    Q_EMIT darkChanged();
}

void GlanceBackgroundPainter::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        m_painted = false;
        update();
    }
}

void GlanceBackgroundPainter::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    // On a screen of another pixel ratio its bands are painted again at that ratio.
    if (change == ItemDevicePixelRatioHasChanged) {
        m_painted = false;
        update();
    }
}

QSGNode *GlanceBackgroundPainter::updatePaintNode(QSGNode *node, UpdatePaintNodeData *)
{
    const QSizeF size = boundingRect().size();
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1;
    const QSize pixels = (size * dpr).toSize();
    if (pixels.isEmpty() || !window()) {
        delete node;
        m_painted = false;
        return nullptr;
    }
    if (node && m_painted && node->childCount() == (pixels.height() + bandHeight - 1) / bandHeight)
        return node;
    // Its bands are owned by it and go with it.
    delete node;
    node = new QSGNode;
    ++m_paintCount;
    m_painted = true;
    // Painted whole and then cut: the gradients come out as they do over the whole height.
    QImage whole(pixels, QImage::Format_RGB32);
    whole.setDevicePixelRatio(dpr);
    {
        QPainter painter(&whole);
        paintGlanceBackground(painter, size, m_dark);
    }
    for (int top = 0; top < pixels.height(); top += bandHeight) {
        // Opaque, so that nothing under it is drawn.
        const QImage band = whole.copy(0, top, pixels.width(), std::min(bandHeight, pixels.height() - top));
        QSGImageNode *image = window()->createImageNode();
        image->setTexture(window()->createTextureFromImage(band));
        image->setOwnsTexture(true);
        image->setFiltering(QSGTexture::Nearest);
        image->setRect(QRectF(0, top / dpr, pixels.width() / dpr, band.height() / dpr));
        image->setFlag(QSGNode::OwnedByParent);
        node->appendChildNode(image);
    }
    return node;
}

} // namespace cinderly::widgets

#include "moc_GlanceBackgroundPainter.cpp"
