/*
 * Holds one store record per object as a QVariant and announces it only when the value differs
 * from the one held. A read follows a change of store or id, or a store signal that concerns the
 * item's own entry. Cooks and smokes are announced in two steps, a per-entry signal that sets a
 * flag and a closing signal that reads, while a command is read as soon as its key is announced.
 * Each read looks the record up afresh, so one that is gone leaves an invalid value.
 */
#include "Cinderly/Fleet/StoreItems.h"

#include "Cinderly/Fleet/RecordValues.h"
#include "Cinderly/Fleet/SmokeValues.h"
#include "Cinderly/FleetStore/FleetStore.h"

namespace cinderly {

StoreItem::StoreItem(QObject *parent)
    : QObject(parent)
{
}

StoreItem::~StoreItem() = default;

void StoreItem::setStore(FleetStore *store)
{
    if (m_store == store)
        return;
    // Set first, because read() finds the record through store().
    m_store = store;
    QObject *context = m_following.follow(store, [this] {
        read();
        Q_EMIT storeChanged();
    });
    if (store)
        follow(*store, context);
    // Read before storeChanged goes out, so a handler of that signal already finds the new store's
    // record.
    read();
    Q_EMIT storeChanged();
}

CookItem::CookItem(QObject *parent)
    : StoreItem(parent)
{
}

void CookItem::setCookID(const QString &cookID)
{
    if (m_cookID == cookID)
        return;
    m_cookID = cookID;
    read();
    Q_EMIT cookIDChanged();
}

QVariant CookItem::latestReading() const
{
    // Worked out from the held cook at each call, which is why its property notifies with
    // cookChanged.
    return m_cook.isValid() ? m_cook.value<CookValue>().latestReading() : QVariant();
}

void CookItem::follow(FleetStore &store, QObject *context)
{
    QObject::connect(&store, &FleetStore::cookChanged, context, [this](const QString &id) {
        // Or-ed, so a later announcement of another cook cannot clear the flag: with c1 followed,
        // c1 and then c2 leave it true.
        m_changed = m_changed || id == m_cookID;
    });
    QObject::connect(&store, &FleetStore::cooksChanged, context, [this] {
        // Tests and resets the flag in one step; a round that did not name this cook reads
        // nothing.
        if (std::exchange(m_changed, false))
            read();
    });
}

void CookItem::read()
{
    std::optional<Cook> cook = store() ? store()->cook(m_cookID) : std::nullopt;
    QVariant value = cook ? QVariant::fromValue(CookValue(std::move(*cook))) : QVariant();
    // None after none, or an equal cook after a cook, ends here. A cook appearing, going or
    // differing passes on to the signal.
    if (value.isValid() == m_cook.isValid() && (!value.isValid() || value == m_cook))
        return;
    m_cook = std::move(value);
    Q_EMIT cookChanged();
}

SmokeItem::SmokeItem(QObject *parent)
    : StoreItem(parent)
{
}

void SmokeItem::setSmokeID(const QString &smokeID)
{
    if (m_smokeID == smokeID)
        return;
    m_smokeID = smokeID;
    read();
    Q_EMIT smokeIDChanged();
}

void SmokeItem::follow(FleetStore &store, QObject *context)
{
    QObject::connect(&store, &FleetStore::smokeChanged, context, [this](const QString &id) {
        m_changed = m_changed || id == m_smokeID;
    });
    QObject::connect(&store, &FleetStore::smokesChanged, context, [this] {
        if (std::exchange(m_changed, false))
            read();
    });
}

void SmokeItem::read()
{
    std::optional<Smoke> smoke = store() ? store()->smoke(m_smokeID) : std::nullopt;
    QVariant value = smoke ? QVariant::fromValue(SmokeValue(std::move(*smoke))) : QVariant();
    if (value.isValid() == m_smoke.isValid() && (!value.isValid() || value == m_smoke))
        return;
    m_smoke = std::move(value);
    Q_EMIT smokeChanged();
}

CommandStatusItem::CommandStatusItem(QObject *parent)
    : StoreItem(parent)
{
}

void CommandStatusItem::setSmokerID(const QString &smokerID)
{
    if (m_smokerID == smokerID)
        return;
    m_smokerID = smokerID;
    // The smoker is part of the command's key, so the status is read again before keyChanged tells
    // a view.
    read();
    Q_EMIT keyChanged();
}

void CommandStatusItem::setKind(const QString &kind)
{
    if (m_kind == kind)
        return;
    m_kind = kind;
    read();
    Q_EMIT keyChanged();
}

void CommandStatusItem::setProbeIndex(int probeIndex)
{
    if (m_probeIndex == probeIndex)
        return;
    m_probeIndex = probeIndex;
    read();
    Q_EMIT keyChanged();
}

void CommandStatusItem::setUnit(const QString &unit)
{
    if (m_unit == unit)
        return;
    m_unit = unit;
    Q_EMIT unitChanged();
    // The look depends on the unit but its property notifies with statusChanged. Without a status
    // it is undefined in either unit, so there is nothing to announce.
    if (m_status.isValid())
        Q_EMIT statusChanged();
}

QVariant CommandStatusItem::look() const
{
    if (!m_status.isValid())
        return {};
    return QVariant::fromValue(m_status.value<CommandStatusValue>().look(m_unit));
}

QString CommandStatusItem::key() const
{
    const std::optional<CommandKind> kind = platform::json::fromRawValue<CommandKind>(m_kind);
    if (!kind)
        return {};
    // A negative index means no probe; 0 is a probe and goes into the key.
    const std::optional<std::int64_t> probe = m_probeIndex >= 0 ? std::optional<std::int64_t>(m_probeIndex) : std::nullopt;
    return FleetStore::commandKey(m_smokerID, *kind, probe);
}

void CommandStatusItem::follow(FleetStore &store, QObject *context)
{
    QObject::connect(&store, &FleetStore::commandChanged, context, [this](const QString &changed) {
        // The key is worked out at each announcement, so a new smoker, kind or probe needs no new
        // connection.
        if (changed == key())
            read();
    });
}

void CommandStatusItem::read()
{
    QVariant value;
    if (store()) {
        const FleetStore::CommandMap &commands = store()->commands();
        const auto found = commands.constFind(key());
        if (found != commands.cend())
            value = QVariant::fromValue(CommandStatusValue(*found));
    }
    if (value.isValid() == m_status.isValid() && (!value.isValid() || value == m_status))
        return;
    m_status = std::move(value);
    Q_EMIT statusChanged();
}

} // namespace cinderly

#include "moc_StoreItems.cpp"
