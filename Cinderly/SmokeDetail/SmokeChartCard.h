#pragma once

// The smoke page's chart: the model built from the store at the page's moment with the page's
// window (its length, the end paged to) and the lines the legend hid, handed to the chart's
// source. Says whether the card shows the chart, the phase lanes alone or nothing, whether the
// window chips apply, and where Earlier and Later lead. The page's model holds one for as long as
// the page is open, so the window and the hidden lines outlive every card that shows them.
//
//     ChartCard { chart: pageModel.chart; layout: pageModel.layout }

#include "Cinderly/Analysis/ChartFrame.h"
#include "Cinderly/Charts/SmokeChartSource.h"
#include "TesselUI/Following.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace cinderly {

class FleetStore;

class SmokeChartCard : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::FleetStore *store READ store WRITE setStore NOTIFY inputsChanged)
    Q_PROPERTY(QString smokeID READ smokeID WRITE setSmokeID NOTIFY inputsChanged)
    Q_PROPERTY(QString unit READ unit WRITE setUnit NOTIFY inputsChanged)
    // Milliseconds since 1970: the page's moment.
    Q_PROPERTY(double now READ now WRITE setNow NOTIFY inputsChanged)
    // "30m", "2h", "6h" or "whole"; a choice returns the window to live.
    Q_PROPERTY(QString range READ range WRITE setRange NOTIFY windowChanged)
    Q_PROPERTY(cinderly::SmokeChartSource *source READ source CONSTANT)
    // "chart", "lanes" or "none".
    Q_PROPERTY(QString shows READ shows NOTIFY modelChanged)
    // The window chips: a running smoke with a recording.
    Q_PROPERTY(bool showsControls READ showsControls NOTIFY modelChanged)
    // The paging buttons and whether each leads anywhere.
    Q_PROPERTY(bool showsPaging READ showsPaging NOTIFY modelChanged)
    Q_PROPERTY(bool canPageEarlier READ canPageEarlier NOTIFY modelChanged)
    Q_PROPERTY(bool canPageLater READ canPageLater NOTIFY modelChanged)

public:
    explicit SmokeChartCard(QObject *parent = nullptr);

    FleetStore *store() const { return m_store.data(); }
    void setStore(FleetStore *store);
    const QString &smokeID() const { return m_smokeID; }
    void setSmokeID(const QString &smokeID);
    QString unit() const;
    void setUnit(const QString &unit);
    double now() const { return m_now; }
    void setNow(double now);
    QString range() const;
    void setRange(const QString &range);
    SmokeChartSource *source() { return &m_source; }
    const QString &shows() const { return m_shows; }
    bool showsControls() const { return m_showsControls; }
    bool showsPaging() const { return m_window && (m_window->earlier || m_window->later); }
    bool canPageEarlier() const { return m_window && m_window->earlier; }
    bool canPageLater() const { return m_window && m_window->later; }
    const std::optional<Date> &pagedEnd() const { return m_pagedEnd; }

    Q_INVOKABLE void pageEarlier();
    Q_INVOKABLE void pageLater();

Q_SIGNALS:
    void inputsChanged();
    void windowChanged();
    void modelChanged();

private:
    void rebuild();
    // The chart reads no other cook: another smoker's readings leave it as it was.
    bool drawsCook(const QString &cookID) const;

    QPointer<FleetStore> m_store;
    tessel::Following m_following;
    QString m_smokeID;
    TemperatureUnit m_unit = TemperatureUnit::fahrenheit;
    double m_now = 0;
    ChartRange m_range = ChartRange::whole;
    std::optional<Date> m_pagedEnd;
    SmokeChartSource m_source;
    QString m_shows = QStringLiteral("none");
    bool m_showsControls = false;
    std::optional<ChartWindow::Window> m_window;
};

} // namespace cinderly
