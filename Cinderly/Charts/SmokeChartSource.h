#pragma once

// What one smoke's chart, legend and data table show: the chart model, the smoke, the cooks of its
// devices and the user's unit, with the set of lines the user has hidden. The smoke page fills it
// from the fleet store and keeps it current; the views only read it. The legend's toggles change
// the hidden set here and announce it, and the page builds the model again with that set.
//
//     source.setContent(smoke, cooksOfItsDevices, SmokeChartModel::build(…, source.hiddenLines()));
//     connect(&source, &SmokeChartSource::hiddenLinesChanged, page, &Page::rebuildChart);

#include "Cinderly/Analysis/FleetRecords.h"
#include "Cinderly/Analysis/SmokeChartModel.h"
#include "Cinderly/Charts/ChartCursor.h"
#include "Cinderly/Domain/Cook.h"
#include "Cinderly/Domain/Smoke.h"

#include <QtCore/qhash.h>
#include <QtCore/qobject.h>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace cinderly {

class SmokeChartSource : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The smoke page fills the chart's source.")

    // Counts every change of the model, the smoke, the cooks or the unit.
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    // The legend has a group: the legend and the data table are shown.
    Q_PROPERTY(bool hasLegend READ hasLegend NOTIFY changed)

public:
    explicit SmokeChartSource(QObject *parent = nullptr);

    // `cooks` holds at least the cooks of the smoke's devices, by id.
    void setContent(const Smoke &smoke, const QHash<QString, Cook> &cooks, const SmokeChartModel &model);
    // A model built anew for the same smoke and cooks (after a new reading or a change of hidden lines).
    void setModel(const SmokeChartModel &model);
    // The unit of the hover readout, the legend and the data table: the user's.
    void setUnit(TemperatureUnit unit);

    int revision() const { return int(m_revision); }
    QString title() const { return m_smoke.title; }
    QString summary() const { return m_model.summary; }
    bool hasLegend() const { return !m_model.legend.isEmpty(); }

    const SmokeChartModel &model() const { return m_model; }
    // The model without its hidden lines, as the chart draws it.
    const SmokeChartModel &visibleModel() const { return m_visible; }
    const Smoke &smoke() const { return m_smoke; }
    const QHash<QString, Cook> &cooks() const { return m_cooks; }
    // The cooks as the analysis reads them; valid until the next change.
    FleetRecords records() const { return FleetRecords{&m_cooks, nullptr, Date()}; }
    TemperatureUnit unit() const { return m_unit; }
    // The first and last reading of the smoke's recorded devices; none without readings.
    const std::optional<RecordedSpan> &recorded() const { return m_recorded; }

    const QSet<ChartSeriesKey> &hiddenLines() const { return m_hidden; }
    void setHiddenLines(const QSet<ChartSeriesKey> &hidden);
    Q_INVOKABLE bool isHidden(int device, bool grill, int probe) const;
    // Hides a shown line, shows a hidden one.
    Q_INVOKABLE void toggleLine(int device, bool grill, int probe);
    void toggleLine(const ChartSeriesKey &key);

Q_SIGNALS:
    void changed();
    void hiddenLinesChanged();

private:
    void contentChanged();

    Smoke m_smoke;
    QHash<QString, Cook> m_cooks;
    SmokeChartModel m_model;
    SmokeChartModel m_visible;
    TemperatureUnit m_unit = TemperatureUnit::fahrenheit;
    std::optional<RecordedSpan> m_recorded;
    QSet<ChartSeriesKey> m_hidden;
    quint64 m_revision = 0;
};

// The key of a line as QML names it: a device, and the grill or a probe.
ChartSeriesKey chartSeriesKey(int device, bool grill, int probe);

} // namespace cinderly
