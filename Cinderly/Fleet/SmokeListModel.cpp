/*
 * Keeps the ids of the smokes of one status in a sorted list that follows the store. m_starts maps
 * each matching smoke to its start, and both the rows and the total come from it. A full read
 * fills it from the store; after that the store's signals name the smokes that changed, and just
 * those are placed again before the list is sorted anew.
 */
#include "Cinderly/Fleet/SmokeListModel.h"

#include "Cinderly/Fleet/SmokeValues.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/Analysis/SmokeSchedule.h"

#include <algorithm>

namespace cinderly {

SmokeListModel::SmokeListModel(QObject *parent)
    : StoreListModel(valueRoles<SmokeValue>("smoke"), parent)
{
    // Another store, or none, counts anew.
    QObject::connect(this, &StoreListModel::storeChanged, this, &SmokeListModel::totalChanged);
}

void SmokeListModel::setWhich(const QString &which)
{
    if (m_which == which)
        return;
    m_which = which;
    // Cleared before the reload, so that no start of the former status still counts in the total.
    forget();
    reload();
    Q_EMIT whichChanged();
    Q_EMIT totalChanged();
}

void SmokeListModel::setLimit(int limit)
{
    if (m_limit == limit)
        return;
    m_limit = limit;
    // Sorts what m_starts already holds; the limit cuts the rows alone, so the total stays.
    setKeys(ordered());
    Q_EMIT limitChanged();
}

void SmokeListModel::follow(FleetStore &store, QObject *context)
{
    // Only noted here: the sorting waits for smokesChanged, so many changed smokes cost one pass.
    QObject::connect(&store, &FleetStore::smokeChanged, context, [this](const QString &id) { m_changedSmokes.insert(id); });
    QObject::connect(&store, &FleetStore::smokesChanged, context, [this] { smokesChanged(); });
}

void SmokeListModel::forget()
{
    m_starts.clear();
    m_changedSmokes.clear();
}

void SmokeListModel::place(const QString &id)
{
    const FleetStore::SmokeMap &smokes = store()->smokes();
    const auto found = smokes.constFind(id);
    // Any other text counts as "past".
    const SmokeStatus status = m_which == u"upcoming" ? SmokeStatus::planned
        : m_which == u"active"                          ? SmokeStatus::active
                                                        : SmokeStatus::done;
    if (found != smokes.cend() && smokeStatus(*found) == status)
        m_starts.insert(id, millisecondsSince1970(smokeStartDate(*found)));
    else
        m_starts.remove(id);
}

QStringList SmokeListModel::ordered() const
{
    // The store's order: by start, ties by the smaller id.
    QStringList keys(m_starts.keyBegin(), m_starts.keyEnd());
    const bool soonestFirst = m_which == u"upcoming";
    std::sort(keys.begin(), keys.end(), [&](const QString &a, const QString &b) {
        const qint64 startA = m_starts.value(a);
        const qint64 startB = m_starts.value(b);
        if (startA != startB)
            return soonestFirst ? startA < startB : startA > startB;
        return a < b;
    });
    // With starts 100, 300 and 200, a limit of 2 keeps 300 and 200 for "past", 100 and 200 for
    // "upcoming".
    if (m_limit > 0 && keys.size() > m_limit)
        keys.resize(m_limit);
    return keys;
}

QStringList SmokeListModel::currentKeys() const
{
    // The override is const, yet it must refill m_starts, which smokesChanged then updates id by
    // id.
    auto *self = const_cast<SmokeListModel *>(this);
    self->m_starts.clear();
    const FleetStore::SmokeMap &smokes = store()->smokes();
    for (auto smoke = smokes.cbegin(); smoke != smokes.cend(); ++smoke)
        self->place(smoke.key());
    return ordered();
}

void SmokeListModel::smokesChanged()
{
    const QSet<QString> changed = std::exchange(m_changedSmokes, {});
    const qsizetype before = m_starts.size();
    for (const QString &id : changed)
        place(id);
    setKeys(ordered());
    // A smoke with a new title can keep its row and so leave the keys equal; the refresh covers
    // that.
    for (const QString &id : changed)
        refresh(id);
    if (before != m_starts.size())
        Q_EMIT totalChanged();
}

QVariantList SmokeListModel::rowValues(const QString &key) const
{
    QVariantList values;
    const std::optional<Smoke> smoke = store()->smoke(key);
    appendValue(values, smoke ? SmokeValue(*smoke) : SmokeValue());
    return values;
}

} // namespace cinderly

#include "moc_SmokeListModel.cpp"
