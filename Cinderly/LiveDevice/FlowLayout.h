#pragma once

// Children left to right in rows, a new row when the next child would pass the right edge, like
// words in a paragraph; rows top- and left-aligned, `spacing` between neighbours and rows.

#include <QtCore/qlist.h>
#include <QtCore/qrect.h>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/qquickitem.h>

#include <functional>

namespace cinderly {

struct FlowPlacement
{
    // Each child's frame, in order.
    QList<QRectF> frames;
    // The width is the widest row, at most the limit.
    QSizeF size;
};

// `measure(index, limit)` is a child's size when it may be at most `limit` wide (infinite: its
// ideal size). A child wider than a finite limit is measured again at the limit; a row's first
// child never wraps, and may overflow.
FlowPlacement flowPlacement(qsizetype count, const std::function<QSizeF(qsizetype, qreal)> &measure, qreal spacing,
                            qreal limit);

class FlowLayout : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)

public:
    explicit FlowLayout(QQuickItem *parent = nullptr);

    qreal spacing() const { return m_spacing; }
    void setSpacing(qreal spacing);

Q_SIGNALS:
    void spacingChanged();

protected:
    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    QList<QQuickItem *> laidOut() const;

    qreal m_spacing = 0;
};

} // namespace cinderly
