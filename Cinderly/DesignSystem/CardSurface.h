#pragma once

// The Ember card surface: a continuous rounded rectangle of the card colour, lifted by two soft
// shadows in the light appearance and edged by a rim that fades down from the top in the dark one.
// The item reaches `margin` past each side of the card for the shadows.
//
// Blurring a shadow is the costly part of drawing a card, so it is done once per radius,
// appearance and pixel density: a card is drawn from one picture of a small model card, nine-sliced
// (the corners as they are, the sides and the middle stretched), whatever its size. A card too
// small to slice, or with a rim that reaches down past the corners, gets a picture of its own size.

#include <QtGui/qimage.h>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/qquickitem.h>

namespace cinderly {

class CardSurface : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY lookChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY lookChanged)
    Q_PROPERTY(qreal margin READ margin CONSTANT)

public:
    static constexpr qreal shadowMargin = 24;

    explicit CardSurface(QQuickItem *parent = nullptr);

    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    bool dark() const { return m_dark; }
    void setDark(bool dark);
    qreal margin() const { return shadowMargin; }

    // The whole picture, margins included, of a card of that size.
    static QImage picture(QSizeF cardSize, qreal radius, bool dark, qreal devicePixelRatio);
    // The model card's picture and how far in from each side of it the corners reach: a card at
    // least 2 × (inset − margin) on each side is drawn from it. None when the look cannot be
    // sliced. `cardHeight` places the dark rim's end.
    struct Slices
    {
        QImage picture;
        qreal inset = 0;
    };
    static Slices slices(qreal radius, bool dark, qreal devicePixelRatio, qreal cardHeight);
    // Where the rim's gradient reaches clear, as a fraction of the card's height.
    static qreal rimEnd(qreal radius);

Q_SIGNALS:
    void lookChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    qreal m_radius = 20;
    bool m_dark = false;
};

} // namespace cinderly
