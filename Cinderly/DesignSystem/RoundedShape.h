#pragma once

// A filled rounded rectangle with continuous corners (or a capsule) and an optional stroke drawn
// inside its edge, solid or dashed: the background of cards, buttons, chips, fields and badges.
//
// A screen holds dozens of them, mostly of a few looks and sizes, so a shape is not painted per
// item: it is drawn from one shared picture of a small model shape, nine-sliced (the corners as
// they are, the straight sides and the middle stretched). A side too short to slice keeps its
// length in the model; a dashed outline, whose dashes would stretch, is drawn at its size.

#include <QtCore/qlist.h>
#include <QtCore/qmargins.h>
#include <QtGui/qcolor.h>
#include <QtGui/qimage.h>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/qquickitem.h>

class QPainter;

namespace cinderly {

class RoundedShape : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY shapeChanged)
    Q_PROPERTY(bool capsule READ capsule WRITE setCapsule NOTIFY shapeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY shapeChanged)
    Q_PROPERTY(QColor strokeColor READ strokeColor WRITE setStrokeColor NOTIFY shapeChanged)
    Q_PROPERTY(qreal strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY shapeChanged)
    // Dash and gap lengths in points, in turn, with butt ends and mitred joins; none draws the
    // stroke solid.
    Q_PROPERTY(QList<qreal> strokeDashes READ strokeDashes WRITE setStrokeDashes NOTIFY shapeChanged)

public:
    explicit RoundedShape(QQuickItem *parent = nullptr);

    qreal radius() const { return m_look.radius; }
    void setRadius(qreal radius);
    bool capsule() const { return m_look.capsule; }
    void setCapsule(bool capsule);
    QColor color() const { return m_look.color; }
    void setColor(const QColor &color);
    QColor strokeColor() const { return m_look.strokeColor; }
    void setStrokeColor(const QColor &color);
    qreal strokeWidth() const { return m_look.strokeWidth; }
    void setStrokeWidth(qreal width);
    QList<qreal> strokeDashes() const { return m_look.dashes; }
    void setStrokeDashes(const QList<qreal> &dashes);

    // The shape takes the clicks that fall inside its outline only.
    bool contains(const QPointF &point) const override;

    struct Look
    {
        qreal radius = 0;
        bool capsule = false;
        QColor color = Qt::transparent;
        QColor strokeColor = Qt::transparent;
        qreal strokeWidth = 0;
        QList<qreal> dashes;

        bool paintsNothing() const;
    };
    // The shape of that look filling `bounds`.
    static void paint(QPainter &painter, const QRectF &bounds, const Look &look);
    // The model shape's picture for a shape of that size, and how far in from each side its
    // corners reach (none on a side too short to slice): the picture's middle row and column
    // stretch to the size.
    struct Slices
    {
        QImage picture;
        QMarginsF padding;
    };
    static Slices slices(QSizeF size, const Look &look, qreal devicePixelRatio);

Q_SIGNALS:
    void shapeChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    template<class T>
    void change(T &member, const T &value);

    Look m_look;
};

} // namespace cinderly
