/*
 * Keeps one ready-made `Shown` value for a device of a smoke, and the getters read from it. Each
 * setter and each relevant store signal leads to `update`, which finds the smoke and device by id,
 * has `read` build a new value and emits `changed` only if it differs. `update` also records the
 * device's cook id, by which later cook signals are filtered.
 */
#include "Cinderly/Library/DeviceChipModel.h"

#include "Cinderly/FleetStore/FleetStore.h"

using namespace Qt::StringLiterals;

namespace cinderly {

DeviceChipModel::DeviceChipModel(QObject *parent)
    : QObject(parent)
{
}

DeviceChipModel::~DeviceChipModel() = default;

void DeviceChipModel::setStore(FleetStore *store)
{
    if (m_store == store)
        return;
    // Must be set before `update`, which reads the store from this member.
    m_store = store;
    QObject *context = m_following.follow(store, [this] { update(); });
    if (store) {
        // Every smoke, since a busy smoker is named by the smoke it records for.
        connect(store, &FleetStore::smokesChanged, context, [this] { update(); });
        connect(store, &FleetStore::cookChanged, context, [this](const QString &id) {
            if (id == m_cookID)
                update();
        });
    }
    update();
    Q_EMIT storeChanged();
}

void DeviceChipModel::setSmokeID(const QString &smokeID)
{
    if (m_smokeID == smokeID)
        return;
    m_smokeID = smokeID;
    update();
    Q_EMIT inputsChanged();
}

void DeviceChipModel::setDeviceID(const QString &deviceID)
{
    if (m_deviceID == deviceID)
        return;
    m_deviceID = deviceID;
    update();
    Q_EMIT inputsChanged();
}

void DeviceChipModel::setCompact(bool compact)
{
    if (m_compact == compact)
        return;
    m_compact = compact;
    update();
    Q_EMIT inputsChanged();
}

QString DeviceChipModel::tone() const
{
    switch (m_shown.chip.status.tone) {
    case DeviceStatusText::Tone::live: return u"live"_s;
    case DeviceStatusText::Tone::stale: return u"stale"_s;
    case DeviceStatusText::Tone::info: return u"info"_s;
    case DeviceStatusText::Tone::neutral: return u"neutral"_s;
    case DeviceStatusText::Tone::quiet: return u"quiet"_s;
    case DeviceStatusText::Tone::alarm: return u"alarm"_s;
    }
    // Reached only by a value outside the enumeration, as every named tone returns above.
    return u"neutral"_s;
}

void DeviceChipModel::update()
{
    const FleetStore *fleet = m_store.data();
    const Smoke *smoke = nullptr;
    if (fleet) {
        const auto found = fleet->smokes().constFind(m_smokeID);
        if (found != fleet->smokes().cend())
            smoke = &*found;
    }
    // Stays null without a store, smoke or matching device, so a non-null device guarantees that
    // the store and smoke dereferenced below exist.
    const SmokeDevice *device = nullptr;
    if (smoke) {
        for (const SmokeDevice &candidate : smoke->devices) {
            if (candidate.id == m_deviceID)
                device = &candidate;
        }
    }
    Shown shown;
    // Reset before the comparison below, so the cook filter is current even when the chip looks
    // the same, and a device that is no longer found stops reacting to its former cook. The chip
    // then falls back to an empty `Shown` with `found` false.
    m_cookID.clear();
    if (device) {
        m_cookID = device->cookID.value_or(QString());
        shown = read(*fleet, *smoke, *device);
    }
    if (shown == m_shown)
        return;
    m_shown = std::move(shown);
    Q_EMIT changed();
}

DeviceChipModel::Shown DeviceChipModel::read(const FleetStore &store, const Smoke &smoke, const SmokeDevice &device) const
{
    const std::optional<Cook> cook = store.cook(device);
    const QString ownID = smoke.id;
    // The other smoke a busy smoker records for; none when it is this one.
    const auto busySmokeTitle = [&store, ownID](const QString &smokerID) -> std::optional<QString> {
        const std::optional<Smoke> current = store.currentSmoke(smokerID);
        // A smoker whose current smoke is this one is not busy elsewhere, so no title is given and
        // the status text uses its general wording.
        if (!current || current->id == ownID)
            return std::nullopt;
        return current->title;
    };
    Shown shown;
    shown.found = true;
    shown.name = device.name;
    shown.kindSymbol = device.kind == u"smoker" ? u"flame"_s : u"sensor"_s;
    // The pointer refers to the local `cook` and is valid just for this call; the result holds
    // text and a tone, not the cook.
    shown.chip = DeviceChipText::forDevice(device, smoke, cook ? &*cook : nullptr, busySmokeTitle, m_compact);
    return shown;
}

} // namespace cinderly

#include "moc_DeviceChipModel.cpp"
