#include "Cinderly/MainWindow/ActiveSmokeOrder.h"

#include "Cinderly/Analysis/SmokeSchedule.h"
#include "Cinderly/Fleet/SmokeValues.h"
#include "Cinderly/FleetStore/FleetStore.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace cinderly {

ActiveSmokeOrder::ActiveSmokeOrder(QObject *parent)
    : StoreListModel(valueRoles<SmokeValue>("smoke"), parent)
{
}

ActiveSmokeOrder::Key ActiveSmokeOrder::key(const Smoke &smoke, const FleetStore &store)
{
    const QList<SmokeDevice> recording = smoke.recordingDevices();
    const bool alarm = std::any_of(recording.cbegin(), recording.cend(), [&](const SmokeDevice &device) {
        return device.smokerID && store.hasTimeSensitiveAlert(*device.smokerID);
    });
    return {alarm, millisecondsSince1970(smokeStartDate(smoke))};
}

bool ActiveSmokeOrder::before(const Key &a, const Key &b)
{
    if (a.alarm != b.alarm)
        return a.alarm;
    return a.start < b.start;
}

QStringList ActiveSmokeOrder::ordered(const FleetStore &store)
{
    std::vector<std::pair<Key, QString>> keyed;
    const FleetStore::SmokeMap &smokes = store.smokes();
    for (auto smoke = smokes.cbegin(); smoke != smokes.cend(); ++smoke) {
        if (smokeStatus(*smoke) == SmokeStatus::active)
            keyed.emplace_back(key(*smoke, store), smoke.key());
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
        if (before(a.first, b.first))
            return true;
        if (before(b.first, a.first))
            return false;
        return a.second < b.second;
    });
    QStringList ids;
    ids.reserve(qsizetype(keyed.size()));
    for (const auto &[key, id] : keyed)
        ids.append(id);
    return ids;
}

void ActiveSmokeOrder::follow(FleetStore &store, QObject *context)
{
    QObject::connect(&store, &FleetStore::smokeChanged, context, [this](const QString &id) { m_changedSmokes.insert(id); });
    QObject::connect(&store, &FleetStore::smokesChanged, context, [this] { update(); });
    QObject::connect(&store, &FleetStore::alertsChanged, context, [this] { update(); });
}

QStringList ActiveSmokeOrder::currentKeys() const
{
    return ordered(*store());
}

QVariantList ActiveSmokeOrder::rowValues(const QString &key) const
{
    QVariantList values;
    const std::optional<Smoke> smoke = store()->smoke(key);
    appendValue(values, smoke ? SmokeValue(*smoke) : SmokeValue());
    return values;
}

void ActiveSmokeOrder::update()
{
    const QSet<QString> changed = std::exchange(m_changedSmokes, {});
    setKeys(ordered(*store()));
    for (const QString &id : changed)
        refresh(id);
}

} // namespace cinderly

#include "moc_ActiveSmokeOrder.cpp"
