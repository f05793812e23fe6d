#pragma once

#include "Cinderly/Fleet/ServiceActionResult.h"
#include "Cinderly/Fleet/KeyedList.h"

#include <QtCore/qpointer.h>
#include <QtCore/qvariantmap.h>

namespace cinderly {

class FleetStore;
class LiveService;

// A list the live service behind `store` gives on request, kept in the service's order: rows are
// script objects by their `id`, each member a role. A load, and each change that succeeds, change
// rows by row; a failure changes nothing and fails the result with its sentence.
class ServiceListModel : public KeyedListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(cinderly::FleetStore *store READ store WRITE setStore NOTIFY storeChanged)
    // A load has answered at least once since the store was set.
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)

public:
    FleetStore *store() const { return m_store.data(); }
    void setStore(FleetStore *store);
    bool loaded() const { return m_loaded; }

    // Reads the list again.
    Q_INVOKABLE virtual tessel::ActionResult *reload() = 0;

Q_SIGNALS:
    void storeChanged();
    void loadedChanged();

protected:
    ServiceListModel(QList<QByteArray> roles, QObject *parent);

    LiveService *live() const;
    QVariantList rowValues(const QString &key) const override;
    // The rows as the service listed them.
    void setRows(const QList<QVariantMap> &rows);
    // One row as the service answered it after a change, in its place.
    void replaceRow(const QVariantMap &row);
    void removeRow(const QString &id);
    ActionResult *signedOut();

private:
    QList<QByteArray> m_roleNames;
    QPointer<FleetStore> m_store;
    QList<QVariantMap> m_rows;
    bool m_loaded = false;
};

// The devices registered for the account's alerts, in the service's order:
// `AlertDeviceListModel { store: AppModel.store }`, then `reload()`.
//
// Roles: id, name, displayName, client, clientName ("Mac"), lastSeenAt, alertsEnabled, isCurrent
// (this computer).
class AlertDeviceListModel : public ServiceListModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit AlertDeviceListModel(QObject *parent = nullptr);

    Q_INVOKABLE tessel::ActionResult *reload() override;
    // The device as the service answered is the row's value.
    Q_INVOKABLE tessel::ActionResult *setAlertsEnabled(const QString &deviceID, bool enabled);
    Q_INVOKABLE tessel::ActionResult *remove(const QString &deviceID);
};

// The account's data exports, in the service's order: `AccountExportListModel { store: AppModel.store }`.
//
// Roles: id, scope ("smoke", "all", "recording"), smokeID, format ("csv", "json"), state
// ("preparing", "ready", "failed", "expired"), bytes, expiresAt, createdAt, fileName, scopeCaption.
class AccountExportListModel : public ServiceListModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit AccountExportListModel(QObject *parent = nullptr);

    Q_INVOKABLE tessel::ActionResult *reload() override;
    // Starts an export of every smoke ("csv" or "json") and lists the exports again; newID: its id.
    Q_INVOKABLE tessel::ActionResult *create(const QString &format);
    // Value: the downloaded file's path.
    Q_INVOKABLE tessel::ActionResult *download(const QString &exportID);
};

} // namespace cinderly
