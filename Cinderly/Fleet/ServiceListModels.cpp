/*
 * Keeps lists from the live service as script objects and runs the actions that change them. An
 * action takes the service from live(), or settles at once through signedOut(). The answer is
 * converted to row objects and stored in m_rows, and the base class is then told through its keys.
 * rowValues answers from m_rows, so the rows must be changed before the keys or a refresh.
 * Callbacks hold the model through a QPointer, because an answer can come after the model is gone.
 */
#include "Cinderly/Fleet/ServiceListModels.h"

#include "Cinderly/Fleet/ScriptRecords.h"
#include "Cinderly/Fleet/ServiceRecords.h"
#include "Cinderly/FleetStore/FleetService.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/LiveService/LiveService.h"

namespace cinderly {

namespace {

// Keeps the order and number of the records, so the model shows the service's own order.
template<class Record>
QList<QVariantMap> rowObjects(const QList<Record> &records, QVariantMap (*convert)(const Record &))
{
    QList<QVariantMap> rows;
    rows.reserve(records.size());
    for (const Record &record : records)
        rows.append(convert(record));
    return rows;
}

QList<QByteArray> roleBytes(std::initializer_list<const char *> names)
{
    QList<QByteArray> roles;
    for (const char *name : names)
        roles.append(name);
    return roles;
}

} // namespace

// The base is built before m_roleNames, so it gets the list before the move empties the parameter.
// Both then hold the same roles in the same order, which rowValues relies on.
ServiceListModel::ServiceListModel(QList<QByteArray> roles, QObject *parent)
    : KeyedListModel(roles, parent)
    , m_roleNames(std::move(roles))
{
}

void ServiceListModel::setStore(FleetStore *store)
{
    if (m_store == store)
        return;
    m_store = store;
    // Another account's list is not this one's.
    m_rows.clear();
    resetKeys({});
    // Signals only when a list had been loaded. The store, rows and flag are all set before either
    // signal, so a handler that reads them sees the new state.
    if (std::exchange(m_loaded, false))
        Q_EMIT loadedChanged();
    Q_EMIT storeChanged();
}

// Null with no store set, with a store since destroyed (the QPointer clears itself), or when the
// service has no live service. Actions ask afresh at each call and do not keep the pointer.
LiveService *ServiceListModel::live() const
{
    return m_store ? m_store->service().liveService() : nullptr;
}

// Gives a result that is already settled, so a script handles being signed out like any other
// failure and never gets null.
ActionResult *ServiceListModel::signedOut()
{
    return ActionResult::settledWith(this, ActionResult::Settlement::failed(ServiceError::notConnected().errorDescription()));
}

// Values stand in the order of m_roleNames. A member the row leaves out gives an invalid QVariant
// in its place: an export without expiresAt has one at index 6, and createdAt stays at 7.
QVariantList ServiceListModel::rowValues(const QString &key) const
{
    QVariantList values;
    for (const QVariantMap &row : m_rows) {
        if (row.value(QStringLiteral("id")).toString() != key)
            continue;
        for (const QByteArray &role : m_roleNames)
            values.append(row.value(QString::fromUtf8(role)));
        return values;
    }
    // An unknown key still gets one invalid value per role, so the caller can index the answer by
    // role.
    values.resize(m_roleNames.size());
    return values;
}

void ServiceListModel::setRows(const QList<QVariantMap> &rows)
{
    m_rows = rows;
    QStringList keys;
    for (const QVariantMap &row : rows)
        keys.append(row.value(QStringLiteral("id")).toString());
    setKeys(keys);
    // A row can keep its key while its members change, as when a device is renamed, so the rows
    // are refreshed as well as the keys.
    refreshAll();
    // An empty answer also counts as loaded, which lets a view tell "no rows" from "not asked
    // yet". Later loads don't signal again.
    if (!std::exchange(m_loaded, true))
        Q_EMIT loadedChanged();
}

// Changes the first row with the same id and keeps its position. An id that is not listed changes
// nothing, and the row is not added.
void ServiceListModel::replaceRow(const QVariantMap &row)
{
    const QString id = row.value(QStringLiteral("id")).toString();
    for (QVariantMap &each : m_rows) {
        if (each.value(QStringLiteral("id")).toString() == id) {
            each = row;
            refresh(id);
            return;
        }
    }
}

// Takes the id out of the base's current keys, so the other rows keep their order. An id that is
// not listed leaves the list as it was.
void ServiceListModel::removeRow(const QString &id)
{
    m_rows.removeIf([&](const QVariantMap &row) { return row.value(QStringLiteral("id")).toString() == id; });
    QStringList keys = this->keys();
    keys.removeAll(id);
    setKeys(keys);
}

AlertDeviceListModel::AlertDeviceListModel(QObject *parent)
    : ServiceListModel(roleBytes({"id", "name", "displayName", "client", "clientName", "lastSeenAt", "alertsEnabled",
                                  "isCurrent"}),
                       parent)
{
}

ActionResult *AlertDeviceListModel::reload()
{
    LiveService *service = live();
    if (!service)
        return signedOut();
    // The result still settles as a success if the model is gone by then. Only the rows are
    // skipped.
    QPointer<AlertDeviceListModel> self = this;
    return startAction(this, service, service->alertDevices(), [self](const QList<AlertDevice> &devices) {
        if (self)
            self->setRows(rowObjects(devices, &alertDeviceObject));
        return ActionResult::Settlement::success();
    });
}

ActionResult *AlertDeviceListModel::setAlertsEnabled(const QString &deviceID, bool enabled)
{
    LiveService *service = live();
    if (!service)
        return signedOut();
    QPointer<AlertDeviceListModel> self = this;
    return startAction(this, service, service->setAlertsEnabled(deviceID, enabled), [self](const AlertDevice &device) {
        // Converted outside the check because the result carries the row as its value, with or
        // without the model. The row shows the state the service answered, not the one asked for.
        const QVariantMap row = alertDeviceObject(device);
        if (self)
            self->replaceRow(row);
        return ActionResult::Settlement::success(row);
    });
}

ActionResult *AlertDeviceListModel::remove(const QString &deviceID)
{
    LiveService *service = live();
    if (!service)
        return signedOut();
    QPointer<AlertDeviceListModel> self = this;
    // deviceID is captured by value, since the caller's string may be gone when the answer comes.
    // The row stays until the service has confirmed the deletion.
    return startAction(this, service, service->deleteAlertDevice(deviceID), [self, deviceID] {
        if (self)
            self->removeRow(deviceID);
        return ActionResult::Settlement::success();
    });
}

AccountExportListModel::AccountExportListModel(QObject *parent)
    : ServiceListModel(roleBytes({"id", "scope", "smokeID", "format", "state", "bytes", "expiresAt", "createdAt",
                                  "fileName", "scopeCaption"}),
                       parent)
{
}

ActionResult *AccountExportListModel::reload()
{
    LiveService *service = live();
    if (!service)
        return signedOut();
    QPointer<AccountExportListModel> self = this;
    return startAction(this, service, service->exports(), [self](const QList<AccountExport> &listed) {
        if (self)
            self->setRows(rowObjects(listed, &exportObject));
        return ActionResult::Settlement::success();
    });
}

namespace {

// The new export, then the list as the service holds it with the new one in it.
platform::Task<AccountExport> createAndList(LiveService *service, ExportFormat format,
                                            std::function<void(const QList<AccountExport> &)> show)
{
    // The list is asked for only after the export exists, so it can include it. show runs before
    // the return, so the rows are in place when the action's answer is handled. A failure of
    // either call fails the whole action. The parameters are taken by value because the coroutine
    // outlives the call that starts it.
    const AccountExport created = co_await service->createExport(format);
    show(co_await service->exports());
    co_return created;
}

} // namespace

ActionResult *AccountExportListModel::create(const QString &format)
{
    LiveService *service = live();
    if (!service)
        return signedOut();
    ExportFormat exportFormat{};
    // The text is checked against the raw values of ExportFormat before anything is sent. One that
    // matches none settles at once with "The value of format can't be used."
    try {
        script::fromScript(QVariant(format), exportFormat, QStringLiteral("format"));
    } catch (const script::InputError &error) {
        return ActionResult::settledWith(this, ActionResult::Settlement::failed(error.sentence()));
    }
    QPointer<AccountExportListModel> self = this;
    auto show = [self](const QList<AccountExport> &listed) {
        if (self)
            self->setRows(rowObjects(listed, &exportObject));
    };
    return startAction(this, service, createAndList(service, exportFormat, show),
                               [](const AccountExport &created) {
                                   // The second argument is the new export's id, so a script can
                                   // find its row in the list just shown.
                                   return ActionResult::Settlement::success(exportObject(created), created.id);
                               });
}

ActionResult *AccountExportListModel::download(const QString &exportID)
{
    LiveService *service = live();
    if (!service)
        return signedOut();
    // Goes by the id alone and leaves the rows as they are, so the export need not be listed in
    // this model.
    return startAction(this, service, downloadExport(service, exportID),
                               [](const QString &file) { return ActionResult::Settlement::success(file); });
}

} // namespace cinderly

#include "moc_ServiceListModels.cpp"
