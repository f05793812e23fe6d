#pragma once

// The Ember page background: a vertical gradient, with a warm glow rising from below the bottom
// edge when asked.

#include <QtQml/qqmlregistration.h>
#include <QtQuick/qquickpainteditem.h>

namespace cinderly {

class BackgroundPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool glow READ glow WRITE setGlow NOTIFY lookChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY lookChanged)

public:
    explicit BackgroundPainter(QQuickItem *parent = nullptr);

    bool glow() const { return m_glow; }
    void setGlow(bool glow);
    bool dark() const { return m_dark; }
    void setDark(bool dark);

    void paint(QPainter *painter) override;

    // The ellipse the glow fills, for a background of that size: centred below the bottom edge.
    static QRectF glowEllipse(QSizeF size);

Q_SIGNALS:
    void lookChanged();

private:
    bool m_glow = false;
    bool m_dark = false;
};

} // namespace cinderly
