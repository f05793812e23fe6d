#pragma once

// Small line samples: the legend swatch (solid or dashed) and a device's key in its series' line
// pattern.

#include <QtGui/qcolor.h>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/qquickpainteditem.h>

namespace cinderly {

class SwatchPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY lookChanged)
    Q_PROPERTY(bool dashed READ dashed WRITE setDashed NOTIFY lookChanged)
    // Draws a device's key instead of a swatch when not negative.
    Q_PROPERTY(int devicePosition READ devicePosition WRITE setDevicePosition NOTIFY lookChanged)

public:
    explicit SwatchPainter(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    bool dashed() const { return m_dashed; }
    void setDashed(bool dashed);
    int devicePosition() const { return m_devicePosition; }
    void setDevicePosition(int position);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void lookChanged();

private:
    QColor m_color = Qt::black;
    bool m_dashed = false;
    int m_devicePosition = -1;
};

} // namespace cinderly
