#pragma once

// The drawing of a smoke's main chart: the source's model without its hidden lines, drawn by the
// chart painter into the item's own picture. That picture is the one cached layer: it is drawn
// again only when its key changes (size, pixel ratio, appearance, font, layout, hidden lines or
// the source's revision), never while the pointer moves; the hover cursor is an item of its own.
// When only the source's revision changed and the new model differs from the one drawn only in
// its curves' newest points, just the part of the picture they reach is drawn again.

#include "Cinderly/Analysis/SmokeChartModel.h"
#include "Cinderly/Charts/ChartMetrics.h"
#include "Cinderly/Charts/ChartValues.h"

#include <QtCore/qpointer.h>
#include <QtCore/qset.h>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/qquickpainteditem.h>

#include <optional>

namespace cinderly {

class SmokeChartSource;

class SmokeChartCanvas : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(cinderly::SmokeChartSource *source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(cinderly::ChartLayoutType::ChartLayout layout READ layout WRITE setLayout NOTIFY layoutChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY lookChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY lookChanged)
    // The preset's height.
    Q_PROPERTY(qreal metricsHeight READ metricsHeight NOTIFY layoutChanged)
    // The chart in words for assistive technologies, made once from the first model the chart
    // shows; later models leave it as it is.
    Q_PROPERTY(QString accessibilityDescription READ accessibilityDescription NOTIFY accessibilityDescriptionChanged)
    // How often the chart has been drawn.
    Q_PROPERTY(int paintCount READ paintCount NOTIFY painted)

public:
    explicit SmokeChartCanvas(QQuickItem *parent = nullptr);

    SmokeChartSource *source() const { return m_source; }
    void setSource(SmokeChartSource *source);
    ChartLayout layout() const { return m_layout; }
    void setLayout(ChartLayout layout);
    bool dark() const { return m_dark; }
    void setDark(bool dark);
    QString fontFamily() const { return m_fontFamily; }
    void setFontFamily(const QString &family);
    qreal metricsHeight() const { return metrics().height; }
    int paintCount() const { return m_paintCount; }
    QString accessibilityDescription() const { return m_description; }

    EmberChartMetrics metrics() const { return EmberChartMetrics::forLayout(detailLayout(m_layout)); }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void sourceChanged();
    void layoutChanged();
    void lookChanged();
    void painted();
    void accessibilityDescriptionChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;

private:
    // Everything the picture depends on.
    struct Key
    {
        QSize pixels;
        qreal pixelRatio = 1;
        bool dark = false;
        QString fontFamily;
        ChartLayout layout = ChartLayout::SingleColumn;
        QSet<ChartSeriesKey> hidden;
        int revision = -1;

        bool operator==(const Key &) const = default;
    };
    Key currentKey() const;
    // Asks for a drawing when the key has changed since the last one.
    void refresh();
    // What a drawing for `key` must draw again: none for the whole picture, an empty rectangle for
    // nothing.
    std::optional<QRect> changedArea(const Key &key) const;
    void updateWhole();

    QPointer<SmokeChartSource> m_source;
    ChartLayout m_layout = ChartLayout::SingleColumn;
    bool m_dark = false;
    QString m_fontFamily;
    Key m_drawn;
    // The visible model of the last drawing; none when the picture may not be drawn in part.
    std::optional<SmokeChartModel> m_drawnModel;
    // Requested since the last drawing: Qt keeps a part asked for after the whole as the only part.
    bool m_wholePending = false;
    bool m_partPending = false;
    int m_paintCount = 0;
    QString m_description;
};

} // namespace cinderly
