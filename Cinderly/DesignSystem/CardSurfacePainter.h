#pragma once

// The Ember card surface: a continuous rounded rectangle of the card colour, lifted by two soft
// shadows in the light appearance and edged by a rim that fades down from the top in the dark one.
// The painted picture reaches `margin` past each side of the card for the shadows, and is shared
// by every card of the same size and look.

#include <QtQml/qqmlregistration.h>
#include <QtQuick/qquickpainteditem.h>

namespace cinderly {

class CardSurfacePainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY lookChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY lookChanged)
    Q_PROPERTY(qreal margin READ margin CONSTANT)

public:
    static constexpr qreal shadowMargin = 24;

    explicit CardSurfacePainter(QQuickItem *parent = nullptr);

    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    bool dark() const { return m_dark; }
    void setDark(bool dark);
    qreal margin() const { return shadowMargin; }

    void paint(QPainter *painter) override;

    // The whole picture, margins included, for a card of that size.
    static QImage picture(QSizeF cardSize, qreal radius, bool dark, qreal devicePixelRatio);
    // Where the rim's gradient reaches clear, as a fraction of the card's height.
    static qreal rimEnd(qreal radius);

Q_SIGNALS:
    void lookChanged();

private:
    qreal m_radius = 20;
    bool m_dark = false;
};

} // namespace cinderly
