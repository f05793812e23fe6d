/*
 * Places children from left to right in rows and starts a new row where the width runs out.
 * flowPlacement() does the arithmetic through a measuring function, and updatePolish() runs it
 * over the visible children and applies the frames. Changes of spacing, width, children or their
 * implicit sizes only call polish(), so several of them end in one layout pass.
 */
#include "Cinderly/LiveDevice/FlowLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cinderly {

FlowPlacement flowPlacement(qsizetype count, const std::function<QSizeF(qsizetype, qreal)> &measure, qreal spacing,
                            qreal limit)
{
    FlowPlacement placement;
    placement.size = QSizeF(0, 0);
    qreal x = 0;
    qreal y = 0;
    qreal rowHeight = 0;
    qreal widest = 0;
    for (qsizetype index = 0; index < count; ++index) {
        // Asks for the ideal size first. Only a child wider than the limit is measured again at
        // the limit, where it may come out taller, as wrapped text does.
        QSizeF size = measure(index, std::numeric_limits<qreal>::infinity());
        if (std::isfinite(limit) && size.width() > limit)
            size = measure(index, limit);
        // Only a strictly greater end wraps, and never the first child of a row.
        if (x > 0 && x + size.width() > limit) {
            // With a limit of 100 and a spacing of 10, two children 45 wide end at exactly 100 and
            // share a row; if the second is 46 wide it would end at 101 and wraps.
            y += rowHeight + spacing;
            x = 0;
            rowHeight = 0;
        }
        placement.frames.append(QRectF(QPointF(x, y), size));
        widest = std::max(widest, x + size.width());
        // `x` includes the gap after the child but `widest` doesn't, so the size has no spare
        // spacing at its right edge.
        x += size.width() + spacing;
        rowHeight = std::max(rowHeight, size.height());
    }
    if (count > 0)
        placement.size = QSizeF(std::min(widest, limit), y + rowHeight);
    return placement;
}

FlowLayout::FlowLayout(QQuickItem *parent)
    : QQuickItem(parent)
{
}

void FlowLayout::setSpacing(qreal spacing)
{
    if (m_spacing == spacing)
        return;
    m_spacing = spacing;
    polish();
    Q_EMIT spacingChanged();
}

QList<QQuickItem *> FlowLayout::laidOut() const
{
    QList<QQuickItem *> items;
    for (QQuickItem *child : childItems()) {
        // A Repeater stands among the children it makes but takes no place.
        if (child->isVisible() && !child->inherits("QQuickRepeater"))
            items.append(child);
    }
    return items;
}

void FlowLayout::updatePolish()
{
    const QList<QQuickItem *> items = laidOut();
    const auto measure = [&](qsizetype index, qreal limit) {
        QQuickItem *child = items[index];
        if (!std::isfinite(limit)) {
            // Drops the width set by an earlier pass; otherwise the implicit height could still be
            // the one for that narrower width.
            child->resetWidth();
            return QSizeF(child->implicitWidth(), child->implicitHeight());
        }
        // A child whose height depends on its width reports it for the width it is given.
        child->setWidth(limit);
        return QSizeF(limit, child->implicitHeight());
    };
    // The ideal single row first: measuring sets the children's widths, which the placing sets last.
    const FlowPlacement single = flowPlacement(items.size(), measure, m_spacing, std::numeric_limits<qreal>::infinity());
    // Without a width set from outside there is no limit, and the children stay in a single row.
    const qreal limit = widthValid() ? width() : std::numeric_limits<qreal>::infinity();
    const FlowPlacement placement = flowPlacement(items.size(), measure, m_spacing, limit);
    for (qsizetype index = 0; index < items.size(); ++index) {
        const QRectF &frame = placement.frames[index];
        items[index]->setPosition(frame.topLeft());
        items[index]->setSize(frame.size());
    }
    // The width is that of the unwrapped row, so it doesn't shrink with the present width; the
    // height is that of the rows as wrapped.
    setImplicitSize(single.size.width(), placement.size.height());
}

void FlowLayout::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemChildAddedChange && value.item) {
        QQuickItem *child = value.item;
        connect(child, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
        connect(child, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
        connect(child, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
        polish();
    } else if (change == ItemChildRemovedChange && value.item) {
        // Ends the connections made when the child was added, so a child that moved to another
        // parent no longer causes layouts here.
        disconnect(value.item, nullptr, this, nullptr);
        polish();
    }
    QQuickItem::itemChange(change, value);
}

void FlowLayout::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    // Only the width decides where rows break; the height is a result, so a change of it needs no
    // new layout.
    if (newGeometry.width() != oldGeometry.width())
        polish();
    QQuickItem::geometryChange(newGeometry, oldGeometry);
}

} // namespace cinderly

#include "moc_FlowLayout.cpp"
