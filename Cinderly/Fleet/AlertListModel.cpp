/*
 * Turns the store's alerts and linked accounts into list rows keyed by record id. A store signal
 * makes the handlers in `follow` set the keys again and then refresh the rows, and `rowValues`
 * looks each record up by its key at that moment, so the models keep no copies of the records.
 */
#include "Cinderly/Fleet/AlertListModel.h"

#include "Cinderly/Fleet/RecordValues.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/FleetStore/StoreValues.h"

namespace cinderly {

AlertListModel::AlertListModel(QObject *parent)
    : StoreListModel(valueRoles<AlertValue>("alert"), parent)
{
}

void AlertListModel::setSmokerID(const QString &smokerID)
{
    if (m_smokerID == smokerID)
        return;
    m_smokerID = smokerID;
    reload();
    Q_EMIT smokerIDChanged();
}

void AlertListModel::follow(FleetStore &store, QObject *context)
{
    QObject::connect(&store, &FleetStore::alertsChanged, context, [this] {
        setKeys(currentKeys());
        // Setting the keys alone would miss an alert that changed under the same id, so the rows
        // are read again too.
        refreshAll();
    });
}

QStringList AlertListModel::currentKeys() const
{
    const QList<ActiveAlert> alerts = m_smokerID.isEmpty() ? store()->alerts() : store()->alerts(m_smokerID);
    QStringList keys;
    keys.reserve(alerts.size());
    for (const ActiveAlert &alert : alerts)
        keys.append(alert.id);
    return keys;
}

QVariantList AlertListModel::rowValues(const QString &key) const
{
    QVariantList values;
    const ActiveAlert *alert = recordWithID(store()->alerts(), key);
    // A key whose alert has left the store gets a default value, so the row is still filled.
    appendValue(values, alert ? AlertValue(*alert) : AlertValue());
    return values;
}

VendorAccountListModel::VendorAccountListModel(QObject *parent)
    : StoreListModel(valueRoles<VendorAccountValue>("account"), parent)
{
}

void VendorAccountListModel::follow(FleetStore &store, QObject *context)
{
    QObject::connect(&store, &FleetStore::vendorAccountsChanged, context, [this] {
        setKeys(currentKeys());
        refreshAll();
    });
}

QStringList VendorAccountListModel::currentKeys() const
{
    QStringList keys;
    for (const VendorAccount &account : store()->vendorAccounts())
        keys.append(account.id);
    return keys;
}

QVariantList VendorAccountListModel::rowValues(const QString &key) const
{
    QVariantList values;
    const VendorAccount *account = recordWithID(store()->vendorAccounts(), key);
    // As with alerts, an account that is gone gives a default value.
    appendValue(values, account ? VendorAccountValue(*account) : VendorAccountValue());
    return values;
}

} // namespace cinderly

#include "moc_AlertListModel.cpp"
