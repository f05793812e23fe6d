/*
 * Decides how much of the main chart's picture to draw again. The setters, the source's changed
 * signal and changes of size or window lead to refresh(), which compares the current key with the
 * drawn one and asks for the whole, a part or nothing. paint() then records the key and model it
 * drew, and the next comparison starts from these. The two pending flags cover the time between a
 * request and its drawing.
 */
#include "Cinderly/Charts/SmokeChartCanvas.h"

#include "Cinderly/Analysis/ChartDrawing.h"
#include "Cinderly/Charts/ChartCursor.h"
#include "Cinderly/Charts/SmokeChartDescriptor.h"
#include "Cinderly/Charts/SmokeChartPainter.h"
#include "Cinderly/Charts/SmokeChartSource.h"

#include <QtGui/qpainter.h>
#include <QtQuick/qquickwindow.h>

namespace cinderly {

SmokeChartCanvas::SmokeChartCanvas(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
}

void SmokeChartCanvas::setSource(SmokeChartSource *source)
{
    if (source == m_source)
        return;
    // Without this the former source would go on refreshing a canvas that no longer shows it.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (m_source)
        connect(m_source, &SmokeChartSource::changed, this, &SmokeChartCanvas::refresh);
    Q_EMIT sourceChanged();
    refresh();
}

void SmokeChartCanvas::setLayout(ChartLayout layout)
{
    if (layout == m_layout)
        return;
    m_layout = layout;
    Q_EMIT layoutChanged();
    refresh();
}

void SmokeChartCanvas::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    Q_EMIT lookChanged();
    refresh();
}

void SmokeChartCanvas::setFontFamily(const QString &family)
{
    if (family == m_fontFamily)
        return;
    m_fontFamily = family;
    Q_EMIT lookChanged();
    refresh();
}

SmokeChartCanvas::Key SmokeChartCanvas::currentKey() const
{
    Key key;
    // Outside a window the ratio counts as 1; itemChange() refreshes once there is one.
    key.pixelRatio = window() ? window()->effectiveDevicePixelRatio() : 1;
    // Whole device pixels: 300 × 200 at a ratio of 2 gives 600 × 400, and a resize too small to
    // change them leaves the key equal.
    key.pixels = (size() * key.pixelRatio).toSize();
    key.dark = m_dark;
    key.fontFamily = m_fontFamily;
    key.layout = m_layout;
    if (m_source) {
        key.hidden = m_source->model().hidden;
        key.revision = m_source->revision();
    }
    return key;
}

void SmokeChartCanvas::refresh()
{
    // Waits for a revision above 0 and, once the text is there, never makes it again.
    if (m_description.isEmpty() && m_source && m_source->revision() > 0) {
        const Smoke &smoke = m_source->smoke();
        const SmokeChartDescriptor descriptor{m_source->model(), leadSeriesName(smoke, m_source->records()),
                                              grillSeriesName(smoke), smoke.title};
        m_description = descriptor.text();
        Q_EMIT accessibilityDescriptionChanged();
    }
    const Key key = currentKey();
    if (key == m_drawn)
        return;
    // While a whole drawing is pending no part is worked out, since asking for one would replace
    // it.
    const std::optional<QRect> area = m_wholePending ? std::nullopt : changedArea(key);
    if (!area) {
        updateWhole();
    } else if (area->isEmpty()) {
        // Drawn again, the picture would not change.
        if (!m_partPending)
            m_drawn = key;
    } else {
        m_partPending = true;
        update(*area);
    }
}

std::optional<QRect> SmokeChartCanvas::changedArea(const Key &key) const
{
    // With the revision made equal, any difference left is one of size, look, layout or hidden
    // lines, which needs the whole picture.
    Key sameRevision = key;
    sameRevision.revision = m_drawn.revision;
    if (!m_drawnModel || !m_source || sameRevision != m_drawn || size().isEmpty())
        return std::nullopt;
    const ChartLook look{m_dark, m_fontFamily};
    const std::optional<QRectF> area = changedChartArea(EmberChartPainter{*m_drawnModel, metrics(), size(), look, QLocale()},
                                                        EmberChartPainter{m_source->visibleModel(), metrics(), size(), look, QLocale()});
    if (!area)
        return std::nullopt;
    // Rounds outwards, so that pixels the area only touches are included: from 10.2 to 20.7
    // becomes 10 to 21.
    return area->toAlignedRect();
}

void SmokeChartCanvas::updateWhole()
{
    m_wholePending = true;
    update();
}

QSGNode *SmokeChartCanvas::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data)
{
    // A new node starts from an empty picture: it must be drawn whole.
    if (!oldNode && m_partPending)
        updateWhole();
    return QQuickPaintedItem::updatePaintNode(oldNode, data);
}

void SmokeChartCanvas::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        refresh();
}

void SmokeChartCanvas::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickPaintedItem::itemChange(change, data);
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged) {
        // The picture of another window starts empty.
        m_drawnModel.reset();
        if (m_partPending)
            updateWhole();
        refresh();
    }
}

void SmokeChartCanvas::paint(QPainter *painter)
{
    // Taken now rather than at the request, so changes made in between count as drawn.
    m_drawn = currentKey();
    m_wholePending = false;
    m_partPending = false;
    // Cleared first, so that without a source or a size no earlier model is left to compare with.
    m_drawnModel.reset();
    ++m_paintCount;
    if (m_source && !size().isEmpty()) {
        // Draws everything: where Qt asked for a part, the painter's clip keeps the rest. Each curve
        // spans the chart's width, so a wide part is drawn fastest in columns side by side.
        const EmberChartPainter chart{m_source->visibleModel(), metrics(), size(), ChartLook{m_dark, m_fontFamily}, QLocale()};
        paintInColumns(*painter, QRectF(QPointF(), size()), [&chart](QPainter &column) { chart.draw(column); });
        // Holds after a part too: outside it the old picture already matched this model.
        m_drawnModel = m_source->visibleModel();
    }
    Q_EMIT painted();
}

} // namespace cinderly

#include "moc_SmokeChartCanvas.cpp"
