/*
 * Answers questions about the smokers, cooks, alerts and vendor accounts the store holds in
 * memory, without changing them or calling the service. Results are copies, so a caller may keep
 * them while the store moves on. One test, isActive, splits the cooks into active and past, so no
 * cook is both; startedLater gives them a fixed order. Some lookups build on others: earlierCooks
 * filters pastCooks, and idleSmokers asks activeCook about each smoker.
 */
#include "Cinderly/FleetStore/FleetStore.h"

#include "Cinderly/FleetStore/NameOrder.h"

#include <algorithm>
#include <vector>

namespace cinderly {

namespace {

bool isActive(const Cook &cook)
{
    return isMonitoring(cook.state);
}

// The hash's visiting order is not fixed between runs; ties between equal starts go by id so
// that every list comes out the same each time.
bool startedLater(const Cook &a, const Cook &b)
{
    if (a.startedAt != b.startedAt)
        return a.startedAt > b.startedAt;
    // Of two cooks with the same start and the ids "a" and "b", "a" comes first. A cook compared
    // with itself gives false, as std::sort requires of its ordering.
    return a.id < b.id;
}

} // namespace

std::optional<Smoker> FleetStore::smoker(const QString &id) const
{
    for (const Smoker &smoker : m_smokers) {
        if (smoker.id == id)
            return smoker;
    }
    return std::nullopt;
}

std::optional<Cook> FleetStore::cook(const QString &id) const
{
    const auto found = m_cooks.constFind(id);
    if (found == m_cooks.cend())
        return std::nullopt;
    return *found;
}

std::optional<Cook> FleetStore::activeCook(const QString &smokerID) const
{
    // Points at the best cook so far instead of copying each candidate; only the winner is copied
    // on return.
    const Cook *latest = nullptr;
    for (const Cook &cook : m_cooks) {
        if (cook.smokerID != smokerID || !isActive(cook))
            continue;
        if (!latest || startedLater(cook, *latest))
            latest = &cook;
    }
    if (!latest)
        return std::nullopt;
    return *latest;
}

QList<Cook> FleetStore::activeCooks() const
{
    // The pointers lead into m_cooks and hold only while it is unchanged, which is so until the
    // cooks are copied out below.
    struct Keyed
    {
        bool alerting;
        int rank;
        const Cook *cook;
    };
    // Keys made once per cook: the alert test walks every alert.
    std::vector<Keyed> keyed;
    for (const Cook &cook : m_cooks) {
        if (isActive(cook))
            keyed.push_back({hasTimeSensitiveAlert(cook.smokerID), stateRank(cook.state), &cook});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        // Alerting smokers come first, then the lower rank, then the later start. An alerting cook
        // of rank 3 therefore stands before a quiet one of rank 0, and two quiet ones of rank 0 go
        // by their start.
        if (a.alerting != b.alerting)
            return a.alerting;
        if (a.rank != b.rank)
            return a.rank < b.rank;
        return startedLater(*a.cook, *b.cook);
    });
    QList<Cook> cooks;
    cooks.reserve(qsizetype(keyed.size()));
    for (const Keyed &each : keyed)
        cooks.append(*each.cook);
    return cooks;
}

bool FleetStore::hasTimeSensitiveAlert(const QString &smokerID) const
{
    return std::any_of(m_alerts.cbegin(), m_alerts.cend(), [&](const ActiveAlert &alert) {
        return alert.smokerID == smokerID && alert.level == AlertLevel::timeSensitive;
    });
}

QList<ActiveAlert> FleetStore::timeSensitiveAlerts() const
{
    QList<ActiveAlert> found;
    for (const ActiveAlert &alert : m_alerts) {
        if (alert.level == AlertLevel::timeSensitive)
            found.append(alert);
    }
    return found;
}

QList<Cook> FleetStore::pastCooks() const
{
    std::vector<const Cook *> finished;
    for (const Cook &cook : m_cooks) {
        if (!isActive(cook))
            finished.push_back(&cook);
    }
    std::sort(finished.begin(), finished.end(), [](const Cook *a, const Cook *b) { return startedLater(*a, *b); });
    QList<Cook> cooks;
    cooks.reserve(qsizetype(finished.size()));
    for (const Cook *cook : finished)
        cooks.append(*cook);
    return cooks;
}

QList<Cook> FleetStore::earlierCooks(const QString &foodType, const std::optional<QString> &excludingCookID) const
{
    QList<Cook> found;
    // An empty food type gives an empty list before any cook is looked at.
    if (foodType.isEmpty())
        return found;
    for (const Cook &cook : pastCooks()) {
        if (excludingCookID && cook.id == *excludingCookID)
            continue;
        if (!cook.foodTypeIDs().contains(foodType))
            continue;
        found.append(cook);
        // pastCooks lists the latest start first, so the first three matches are the most recent
        // ones. The excluded cook is skipped before the count and takes none of the three places.
        if (found.size() == 3)
            break;
    }
    return found;
}

std::optional<VendorAccount> FleetStore::vendorAccountNeedingPassword() const
{
    // While any cook is active, no account is named, even if one needs a new password; it comes up
    // once no cook is active.
    const bool recording = std::any_of(m_cooks.cbegin(), m_cooks.cend(), isActive);
    if (recording)
        return std::nullopt;
    for (const VendorAccount &account : m_vendorAccounts) {
        if (account.health == VendorAccount::Health::needsNewPassword)
            return account;
    }
    return std::nullopt;
}

QList<ActiveAlert> FleetStore::alerts(const QString &smokerID) const
{
    QList<ActiveAlert> found;
    for (const ActiveAlert &alert : m_alerts) {
        if (alert.smokerID == smokerID)
            found.append(alert);
    }
    // Stable, so alerts of equal urgency and time keep their order in m_alerts. A time-sensitive
    // alert fired at 9:00 stands before a lesser one fired at 10:00.
    std::stable_sort(found.begin(), found.end(), [](const ActiveAlert &a, const ActiveAlert &b) {
        const bool aUrgent = a.level == AlertLevel::timeSensitive;
        const bool bUrgent = b.level == AlertLevel::timeSensitive;
        if (aUrgent != bUrgent)
            return aUrgent;
        return a.firedAt > b.firedAt;
    });
    return found;
}

QList<Smoker> FleetStore::idleSmokers() const
{
    QList<Smoker> idle;
    for (const Smoker &smoker : m_smokers) {
        if (!activeCook(smoker.id))
            idle.append(smoker);
    }
    return sortedByName(std::move(idle));
}

std::optional<Cook> FleetStore::latestPastCook(const QString &smokerID) const
{
    const Cook *latest = nullptr;
    for (const Cook &cook : m_cooks) {
        // Uses the same order as pastCooks, so the result is the cook that would come first there
        // for this smoker.
        if (cook.smokerID == smokerID && !isActive(cook) && (!latest || startedLater(cook, *latest)))
            latest = &cook;
    }
    if (!latest)
        return std::nullopt;
    return *latest;
}

} // namespace cinderly
