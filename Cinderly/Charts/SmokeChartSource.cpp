/*
 * Holds the content that the chart's views read and tells them when it changes. New content, a new
 * model or a new unit raises the revision and emits changed, while the hidden set has its own
 * signal and leaves the model alone. Apart from the first content, a value equal to the one held
 * is dropped silently.
 */
#include "Cinderly/Charts/SmokeChartSource.h"

namespace cinderly {

ChartSeriesKey chartSeriesKey(int device, bool grill, int probe)
{
    return ChartSeriesKey{device, grill ? ChartSeriesKey::Channel::grill() : ChartSeriesKey::Channel::probe(probe)};
}

SmokeChartSource::SmokeChartSource(QObject *parent)
    : QObject(parent)
{
}

void SmokeChartSource::setContent(const Smoke &smoke, const QHash<QString, Cook> &cooks, const SmokeChartModel &model)
{
    // The page builds again at every change of any smoke or cook; a revision the views did not
    // need would throw the chart's cached layers away. The first content always counts.
    if (smoke == m_smoke && cooks == m_cooks && model == m_model && m_revision > 0)
        return;
    m_smoke = smoke;
    m_cooks = cooks;
    m_model = model;
    // records() points into m_cooks, so the cooks must be stored before the span is worked out.
    m_recorded = recordedSpan(m_smoke, records());
    contentChanged();
}

void SmokeChartSource::setModel(const SmokeChartModel &model)
{
    if (model == m_model)
        return;
    m_model = model;
    contentChanged();
}

void SmokeChartSource::setUnit(TemperatureUnit unit)
{
    if (unit == m_unit)
        return;
    m_unit = unit;
    ++m_revision;
    Q_EMIT changed();
}

void SmokeChartSource::contentChanged()
{
    m_visible = SmokeChartModel::visible(m_model);
    ++m_revision;
    Q_EMIT changed();
}

void SmokeChartSource::setHiddenLines(const QSet<ChartSeriesKey> &hidden)
{
    if (hidden == m_hidden)
        return;
    // m_visible stays as it is until a model built with the new set arrives through setContent or
    // setModel.
    m_hidden = hidden;
    Q_EMIT hiddenLinesChanged();
}

bool SmokeChartSource::isHidden(int device, bool grill, int probe) const
{
    return m_hidden.contains(chartSeriesKey(device, grill, probe));
}

void SmokeChartSource::toggleLine(int device, bool grill, int probe)
{
    toggleLine(chartSeriesKey(device, grill, probe));
}

void SmokeChartSource::toggleLine(const ChartSeriesKey &key)
{
    QSet<ChartSeriesKey> hidden = m_hidden;
    // remove() returns false for a key that was not there: the line was shown and is now to be
    // hidden.
    if (!hidden.remove(key))
        hidden.insert(key);
    setHiddenLines(hidden);
}

} // namespace cinderly

#include "moc_SmokeChartSource.cpp"
