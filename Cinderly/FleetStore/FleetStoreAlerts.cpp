#include "Cinderly/FleetStore/FleetStore.h"

#include "Cinderly/FleetStore/Announcer.h"

#include <algorithm>

namespace cinderly {

void FleetStore::receive(const ActiveAlert &alert)
{
    // The live snapshot and the stream both report a firing alert; it sounds once.
    const bool known = std::any_of(m_alerts.cbegin(), m_alerts.cend(),
                                   [&](const ActiveAlert &each) { return each.id == alert.id; });
    if (known)
        return;
    m_alerts.append(alert);
    Q_EMIT alertsChanged();
    // One the user closed is listed again, and interrupts nobody: the service sends a firing alert
    // again after a reconnection, a full load or a dismissal on its card.
    if (m_closedAlertIDs.contains(alert.id)) {
        changed();
        return;
    }
    Q_EMIT alertArrived(alert);
    if (alert.level != AlertLevel::passive && m_presentsAlarm(alert)) {
        setPresentedAlert(alert);
        if (m_announcer)
            m_announcer->announce(alert.title + QStringLiteral(". ") + alert.body);
    }
    changed();
}

void FleetStore::removeAlert(const QString &id)
{
    m_alerts.removeIf([&](const ActiveAlert &alert) { return alert.id == id; });
    Q_EMIT alertsChanged();
    if (m_presentedAlert && m_presentedAlert->id == id)
        setPresentedAlert(std::nullopt);
    changed();
}

void FleetStore::dismissAlert(const QString &id)
{
    m_closedAlertIDs.insert(id);
    removeAlert(id);
}

void FleetStore::clearPresentedAlert()
{
    if (m_presentedAlert)
        m_closedAlertIDs.insert(m_presentedAlert->id);
    setPresentedAlert(std::nullopt);
}

} // namespace cinderly
