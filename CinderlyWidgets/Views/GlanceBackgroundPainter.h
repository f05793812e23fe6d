#pragma once

// The widget's background: a vertical gradient with a faint red glow rising from below its bottom
// edge.

#include <QtGui/qimage.h>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/qquickitem.h>

class QPainter;

namespace cinderly::widgets {

// Paints the background of a widget of `size` into a painter whose origin is its top left.
void paintGlanceBackground(QPainter &painter, QSizeF size, bool dark);

// Laid on as horizontal bands a few device pixels tall, painted once for each size and look. When
// a wake redraws a few texts, the software renderer copies the background back under them through a
// clip of several rectangles, and Qt's raster engine hands a copy of more than some ninety clipped
// rows to its thread pool, whose thread is cold after minutes asleep; a band is copied on this
// thread.
class GlanceBackgroundPainter : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)
    // How many times it has been painted, for tests.
    Q_PROPERTY(int paintCount READ paintCount NOTIFY darkChanged)

public:
    // The height of a band, in device pixels.
    static constexpr int bandHeight = 24;

    explicit GlanceBackgroundPainter(QQuickItem *parent = nullptr);

    bool dark() const { return m_dark; }
    void setDark(bool dark);
    int paintCount() const { return m_paintCount; }

Q_SIGNALS:
    void darkChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    bool m_dark = false;
    bool m_painted = false;
    int m_paintCount = 0;
};

} // namespace cinderly::widgets
