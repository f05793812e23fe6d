/*
 * Keeps the window its item is in as the anchor, and signals when that changes.
 */
#include "TesselUI/PresentationAnchorReader.h"

namespace tessel {

PresentationAnchorReader::PresentationAnchorReader(QQuickItem *parent) : QQuickItem(parent) {}

void PresentationAnchorReader::setAnchor(QQuickWindow *anchor)
{
    if (anchor == m_anchor)
        return;
    m_anchor = anchor;
    Q_EMIT anchorChanged();
}

void PresentationAnchorReader::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    // Also arrives with a null window when the item leaves its scene, which clears the anchor.
    if (change == ItemSceneChange)
        setAnchor(value.window);
}

} // namespace tessel

#include "moc_PresentationAnchorReader.cpp"
