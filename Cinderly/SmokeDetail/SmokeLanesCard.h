#pragma once

// The smoke's phases as lanes on one time axis when there is nothing to plot yet: the plan above
// what actually ran, the current moment as a needle and the phase start times underneath, at the
// positions of the smoke chart of the same page layout.
//
//     SmokeLanesCard { source: chartCard.source; layout: "column"; dark: Theme.dark }

#include "Cinderly/Analysis/PhaseLanes.h"
#include "Cinderly/Charts/ChartLook.h"
#include "Cinderly/Charts/ChartMetrics.h"

#include <QtCore/qpointer.h>
#include <QtCore/qtimezone.h>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/qquickpainteditem.h>

#include <optional>

namespace cinderly {

struct SmokeChartModel;
class SmokeChartSource;

// The card's height for the metrics of a layout.
double smokeLanesHeight(const EmberChartMetrics &metrics);
void drawSmokeLanes(QPainter &painter, const SmokeChartModel &model, const EmberChartMetrics &metrics, double width,
                    const ChartLook &look);

class SmokeLanesCard : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::SmokeChartSource *source READ source WRITE setSource NOTIFY inputsChanged)
    // "phone", "column" or "wide".
    Q_PROPERTY(QString layout READ layout WRITE setLayout NOTIFY inputsChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY inputsChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily WRITE setFontFamily NOTIFY inputsChanged)

public:
    explicit SmokeLanesCard(QQuickItem *parent = nullptr);

    SmokeChartSource *source() const { return m_source.data(); }
    void setSource(SmokeChartSource *source);
    QString layout() const;
    void setLayout(const QString &layout);
    bool dark() const { return m_look.dark; }
    void setDark(bool dark);
    QString fontFamily() const { return m_look.fontFamily; }
    void setFontFamily(const QString &family);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void inputsChanged();

private:
    // The part of the chart's model the lanes draw: a new reading rebuilds the model, and most
    // readings leave the lanes as they were.
    struct Drawn
    {
        Date t0;
        Date t1;
        QList<LaneSegment> plan;
        QList<LaneSegment> actual;
        std::optional<Date> now;
        QTimeZone zone;

        bool operator==(const Drawn &) const = default;
    };

    Drawn drawn() const;
    void changed();
    void sourceChanged();

    QPointer<SmokeChartSource> m_source;
    Drawn m_drawn;
    SmokeDetailLayout m_layout = SmokeDetailLayout::phone;
    ChartLook m_look;
};

} // namespace cinderly
