/*
 * Keeps one smoke's chart in step with the store, the smoke's ID, the unit, the moment, the window
 * and the hidden lines. A setter stores its value and calls rebuild(), which reads the smoke
 * afresh, hands the model to the source and compares what the card itself shows with the last
 * result. An empty m_pagedEnd is the live window; paging fills it from the window that the last
 * rebuild left in m_window, so each step depends on the one before.
 */
#include "Cinderly/SmokeDetail/SmokeChartCard.h"

#include "Cinderly/Analysis/FleetRecords.h"
#include "Cinderly/Analysis/SmokeChartModel.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/SmokeDetail/SmokePageClock.h"

#include "Platform/Json/RawValues.h"

using namespace Qt::StringLiterals;

namespace cinderly {

SmokeChartCard::SmokeChartCard(QObject *parent) : QObject(parent)
{
    // The hidden lines go into SmokeChartModel::build, so hiding one calls for a new model and not
    // just a repaint.
    connect(&m_source, &SmokeChartSource::hiddenLinesChanged, this, &SmokeChartCard::rebuild);
}

void SmokeChartCard::setStore(FleetStore *store)
{
    if (m_store == store)
        return;
    m_store = store;
    if (QObject *context = m_following.follow(store, [this] { rebuild(); })) {
        connect(store, &FleetStore::smokesChanged, context, [this] { rebuild(); });
        connect(store, &FleetStore::cookChanged, context, [this](const QString &id) {
            if (drawsCook(id))
                rebuild();
        });
    }
    rebuild();
    Q_EMIT inputsChanged();
}

void SmokeChartCard::setSmokeID(const QString &smokeID)
{
    if (m_smokeID == smokeID)
        return;
    m_smokeID = smokeID;
    rebuild();
    Q_EMIT inputsChanged();
}

QString SmokeChartCard::unit() const
{
    return platform::json::rawValue(m_unit);
}

void SmokeChartCard::setUnit(const QString &unit)
{
    // Any text but exactly "C" means Fahrenheit, also "c" or an empty string.
    const TemperatureUnit chosen = unit == u"C" ? TemperatureUnit::celsius : TemperatureUnit::fahrenheit;
    if (m_unit == chosen)
        return;
    m_unit = chosen;
    // The source learns the unit before rebuild() hands it a model built in that unit.
    m_source.setUnit(chosen);
    rebuild();
    Q_EMIT inputsChanged();
}

void SmokeChartCard::setNow(double now)
{
    if (m_now == now)
        return;
    m_now = now;
    rebuild();
    Q_EMIT inputsChanged();
}

QString SmokeChartCard::range() const
{
    return platform::json::rawValue(m_range);
}

void SmokeChartCard::setRange(const QString &range)
{
    const std::optional<ChartRange> chosen = platform::json::fromRawValue<ChartRange>(range);
    if (!chosen)
        return;
    // Every choice starts live, also the one already chosen.
    m_range = *chosen;
    m_pagedEnd.reset();
    rebuild();
    Q_EMIT windowChanged();
}

void SmokeChartCard::pageEarlier()
{
    if (!m_window || !m_window->earlier)
        return;
    m_pagedEnd = m_window->earlier;
    rebuild();
    Q_EMIT windowChanged();
}

void SmokeChartCard::pageLater()
{
    if (!m_window || !m_window->later)
        return;
    m_pagedEnd = m_window->later->end;
    rebuild();
    Q_EMIT windowChanged();
}

bool SmokeChartCard::drawsCook(const QString &cookID) const
{
    const std::optional<Smoke> smoke = m_store ? m_store->smoke(m_smokeID) : std::nullopt;
    if (!smoke)
        return false;
    if (smoke->recordsCook(cookID))
        return true;
    // The ghost of a copied smoke is the curve of the smoke it was copied from.
    const std::optional<Smoke> source = smoke->sourceSmokeID ? m_store->smoke(*smoke->sourceSmokeID) : std::nullopt;
    return source && source->recordsCook(cookID);
}

void SmokeChartCard::rebuild()
{
    const std::optional<Smoke> smoke = m_store ? m_store->smoke(m_smokeID) : std::nullopt;
    QString shows = u"none"_s;
    bool controls = false;
    std::optional<ChartWindow::Window> window;
    if (smoke) {
        const Date now = pageMoment(m_now);
        const SmokeSchedule schedule = pageSchedule(*m_store, *smoke, now);
        const FleetRecords fleet{&m_store->cooks(), &m_store->smokes(), now};
        const SmokeChartModel model = SmokeChartModel::build(fleet, m_unit, *smoke, schedule, now, m_range, m_pagedEnd,
                                                              m_source.hiddenLines());
        // A curve needs two points to draw a line. With one hero reading, no ghost or grill and a
        // plan of three phases, the card shows "lanes"; without plan and actual phases it stays
        // "none".
        if (model.hero.size() >= 2 || model.ghost.size() >= 2 || model.grill.size() >= 2)
            shows = u"chart"_s;
        else if (!model.plan.isEmpty() || !model.actual.isEmpty())
            shows = u"lanes"_s;
        controls = schedule.status == SmokeStatus::active && !smoke->devicesWithCooks().isEmpty();
        window = model.window;
        // Keyed by cook ID, so devices that share a cook give one entry; a device without a cook
        // gives none.
        QHash<QString, Cook> cooks;
        for (const SmokeDevice &device : smoke->devices) {
            if (const Cook *cook = fleet.cook(device))
                cooks.insert(cook->id, *cook);
        }
        // Handed over before the comparison below: a new reading changes the curves while window,
        // chips and `shows` often stay equal, and the early return then holds back only
        // modelChanged.
        m_source.setContent(*smoke, cooks, model);
    }
    if (window == m_window && controls == m_showsControls && shows == m_shows)
        return;
    m_window = window;
    m_showsControls = controls;
    m_shows = shows;
    Q_EMIT modelChanged();
}

} // namespace cinderly

#include "moc_SmokeChartCard.cpp"
