// The operations of the live service that views call directly, for FleetActions.

#include "Cinderly/Fleet/FleetActions.h"
#include "Cinderly/Fleet/FleetActionsStart.h"

#include "Cinderly/Fleet/RecordValues.h"
#include "Cinderly/Fleet/ServiceRecords.h"
#include "Cinderly/Fleet/ScriptRecords.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/LiveService/LiveService.h"

#include "CinderlyModels/Smokers/SmokerSimulation.h"

#include <QtCore/qtimezone.h>

namespace cinderly {

namespace {

// For operations that end without anything to hand back: the result succeeds with neither a value
// nor a new id.
const auto settleServiceDone = [] { return ActionResult::Settlement::success(); };

// Keeps the order of the records and gives an empty list, not an undefined value, when there are
// none. The converter must return one value for each record, so three rules give three entries; if
// it returned a QVariantList, QList's list overload of append would splice its items in instead of
// nesting them.
template<class Record, class Convert>
QVariantList scriptList(const QList<Record> &records, Convert convert)
{
    QVariantList list;
    list.reserve(records.size());
    for (const Record &record : records)
        list.append(convert(record));
    return list;
}

} // namespace

// Defined in this source and not beside onStore, so only the actions below can instantiate it; a
// call from another source would compile and then fail to link.
template<class Make, class Settle>
ActionResult *FleetActions::onLiveService(Make make, Settle settle)
{
    // Asked for at each call and not kept, because the service is replaced at a sign-in change.
    // The null check has to come before `make`, which receives the service by reference.
    LiveService *service = live();
    if (!service)
        return refused(ServiceError::notConnected().errorDescription());
    // `make` runs right here, while the arguments of startAction are evaluated, so the operation
    // has been called before the view holds its result. The service is also passed as the object
    // the task belongs to, which ties the action to this service and not to a later one.
    return startAction(this, service, make(*service), std::move(settle));
}

ActionResult *FleetActions::refresh(bool force)
{
    // The result tells only that the load ended; the fleet itself is not in its value.
    return onLiveService([=](LiveService &service) { return service.refresh(force); }, settleServiceDone);
}

ActionResult *FleetActions::linkPitBoss(const QString &email, const QString &password)
{
    return onLiveService([=](LiveService &service) { return service.linkPitBoss(email, password); },
                         [](const LinkedAccount &linked) {
                             return ActionResult::Settlement::success(script::toScript(linked), linked.account.id);
                         });
}

ActionResult *FleetActions::discoveredGrills(const QString &vendorAccountID)
{
    return onLiveService([=](LiveService &service) { return service.discoveredGrills(vendorAccountID); },
                         [](const QList<DiscoveredGrill> &grills) {
                             return ActionResult::Settlement::success(script::toScript(grills));
                         });
}

// Its value has the same form as that of discoveredGrills, since both go through the same
// conversion, so entries of either list can be passed on to addGrills.
ActionResult *FleetActions::syncVendorAccount(const QString &vendorAccountID)
{
    return onLiveService([=](LiveService &service) { return service.syncVendorAccount(vendorAccountID); },
                         [](const QList<DiscoveredGrill> &grills) {
                             return ActionResult::Settlement::success(script::toScript(grills));
                         });
}

ActionResult *FleetActions::updateVendorPassword(const QString &vendorAccountID, const QString &email,
                                                 const QString &password)
{
    return onLiveService(
        [=](LiveService &service) { return service.updateVendorPassword(vendorAccountID, email, password); },
        settleServiceDone);
}

ActionResult *FleetActions::unlinkVendorAccount(const QString &vendorAccountID, bool keepSmokers)
{
    return onLiveService([=](LiveService &service) { return service.unlinkVendorAccount(vendorAccountID, keepSmokers); },
                         settleServiceDone);
}

ActionResult *FleetActions::loadVendorAccounts()
{
    // The accounts are not in the result, which reports just the end of the load.
    return onLiveService([](LiveService &service) { return service.loadVendorAccounts(); }, settleServiceDone);
}

ActionResult *FleetActions::addGrills(const QVariantList &grills)
{
    // Capturing by reference holds because `reading` calls this lambda before it returns. The
    // lambda given to onLiveService copies what it needs, including the list read here.
    return reading([&] {
        QList<DiscoveredGrill> chosen;
        // The whole list is read before the service is asked, so an entry that raises an
        // InputError keeps the other grills from being added too. It also decides which failure is
        // shown: with an unreadable list and no live service, the sentence names the list and not
        // the missing connection.
        script::fromScript(QVariant(grills), chosen, QStringLiteral("grills"));
        return onLiveService([=](LiveService &service) { return service.addGrills(chosen); },
                             [](const AddedGrills &added) {
                                 // The action succeeds with whatever the service answered, entries
                                 // under `failures` included, so a view has to look at those even
                                 // after a success.
                                 return ActionResult::Settlement::success(script::toScript(added));
                             });
    });
}

ActionResult *FleetActions::updateSmoker(const QString &smokerID, const QString &name)
{
    return onLiveService([=](LiveService &service) { return service.updateSmoker(smokerID, name); }, settleServiceDone);
}

ActionResult *FleetActions::deleteSmoker(const QString &smokerID)
{
    return onLiveService([=](LiveService &service) { return service.deleteSmoker(smokerID); }, settleServiceDone);
}

ActionResult *FleetActions::setGrillPassword(const QString &smokerID, const QString &grillPassword)
{
    return onLiveService([=](LiveService &service) { return service.setGrillPassword(smokerID, grillPassword); },
                         settleServiceDone);
}

ActionResult *FleetActions::createSimulator(const QString &name)
{
    return onLiveService([=](LiveService &service) { return service.createSimulator(name); },
                         [](const Smoker &smoker) {
                             // The smoker goes out wrapped as a SmokerValue held in a QVariant,
                             // unlike the other answers here, which are built by script::toScript
                             // or an object function.
                             return ActionResult::Settlement::success(QVariant::fromValue(SmokerValue(smoker)), smoker.id);
                         });
}

ActionResult *FleetActions::simulation(const QString &smokerID)
{
    return onLiveService([=](LiveService &service) { return service.simulation(smokerID); },
                         [](const models::SmokerSimulation &simulation) {
                             return ActionResult::Settlement::success(script::toScript(simulation));
                         });
}

ActionResult *FleetActions::configureSimulation(const QString &smokerID, const QVariantMap &simulation)
{
    return reading([&] {
        // Starts from the defaults and not from what the smoker is running with. A script object
        // of { speed: 2 } therefore sends speed 2 with default values for the rest; to change one
        // member, begin with the value `simulation` gave and send it back whole.
        models::SmokerSimulation read;
        script::fromScript(QVariant(simulation), read, QString());
        return onLiveService([=](LiveService &service) { return service.configureSimulation(smokerID, read); },
                             [](const models::SmokerSimulation &answered) {
                                 // The value is the simulation as the service answered it, which a
                                 // view should show in place of the one it sent.
                                 return ActionResult::Settlement::success(script::toScript(answered));
                             });
    });
}

ActionResult *FleetActions::setSimulationRunning(const QString &smokerID, bool running)
{
    // Answers with the whole simulation and not just the running flag, in the form
    // configureSimulation also gives.
    return onLiveService([=](LiveService &service) { return service.setSimulationRunning(smokerID, running); },
                         [](const models::SmokerSimulation &answered) {
                             return ActionResult::Settlement::success(script::toScript(answered));
                         });
}

ActionResult *FleetActions::alertRules(const QString &smokerID)
{
    return onLiveService([=](LiveService &service) { return service.alertRules(smokerID); },
                         [](const QList<AlertRuleSetting> &rules) {
                             return ActionResult::Settlement::success(scriptList(rules, alertRuleObject));
                         });
}

ActionResult *FleetActions::updateAlertRule(const QString &smokerID, const QVariantMap &rule)
{
    return reading([&] {
        // Converted inside `reading` so that an InputError settles the result as failed; outside
        // it, the exception would leave an invokable method that QML called.
        const AlertRuleSetting read = alertRule(rule);
        return onLiveService([=](LiveService &service) { return service.updateAlertRule(smokerID, read); },
                             [](const AlertRuleSetting &stored) {
                                 return ActionResult::Settlement::success(alertRuleObject(stored));
                             });
    });
}

ActionResult *FleetActions::alertDevices()
{
    return onLiveService([](LiveService &service) { return service.alertDevices(); },
                         [](const QList<AlertDevice> &devices) {
                             return ActionResult::Settlement::success(scriptList(devices, alertDeviceObject));
                         });
}

ActionResult *FleetActions::setAlertsEnabled(const QString &deviceID, bool enabled)
{
    // The answered device has the form of an entry of alertDevices, so a view can replace that one
    // row without loading the list again.
    return onLiveService([=](LiveService &service) { return service.setAlertsEnabled(deviceID, enabled); },
                         [](const AlertDevice &device) {
                             return ActionResult::Settlement::success(alertDeviceObject(device));
                         });
}

ActionResult *FleetActions::deleteAlertDevice(const QString &deviceID)
{
    return onLiveService([=](LiveService &service) { return service.deleteAlertDevice(deviceID); }, settleServiceDone);
}

ActionResult *FleetActions::sendTestAlert()
{
    return onLiveService([](LiveService &service) { return service.sendTestAlert(); },
                         [](const QString &sentence) { return ActionResult::Settlement::success(sentence); });
}

ActionResult *FleetActions::setSmokerAlerts(const QString &smokerID, bool muted)
{
    // The flag has the opposite sense of the one in setAlertsEnabled: true mutes here, while true
    // turns alerts on there. It also answers without a value, so there is no record to update a
    // view from.
    return onLiveService([=](LiveService &service) { return service.setSmokerAlerts(smokerID, muted); },
                         settleServiceDone);
}

ActionResult *FleetActions::notificationSettings()
{
    // This action, updateNotificationSettings and verifyAlertEmail convert their answer with the
    // same function, so one handler in a view can take the value of all three.
    return onLiveService([](LiveService &service) { return service.notificationSettings(); },
                         [](const EmailAlerts &alerts) { return ActionResult::Settlement::success(emailAlertsObject(alerts)); });
}

ActionResult *FleetActions::updateNotificationSettings(const QVariant &address, const QVariant &enabled)
{
    return reading([&] {
        // Optionals keep a setting that was not given apart from one given as false: `enabled` set
        // to false reaches the service as an optional that holds false, not as an empty one. The
        // address is read first, so when neither argument can be read the sentence names the
        // address.
        std::optional<QString> newAddress;
        script::fromScript(address, newAddress, QStringLiteral("address"));
        std::optional<bool> on;
        script::fromScript(enabled, on, QStringLiteral("enabled"));
        return onLiveService([=](LiveService &service) { return service.updateNotificationSettings(newAddress, on); },
                             [](const EmailAlerts &alerts) {
                                 return ActionResult::Settlement::success(emailAlertsObject(alerts));
                             });
    });
}

ActionResult *FleetActions::verifyAlertEmail(const QString &code)
{
    return onLiveService([=](LiveService &service) { return service.verifyAlertEmail(code); },
                         [](const EmailAlerts &alerts) { return ActionResult::Settlement::success(emailAlertsObject(alerts)); });
}

ActionResult *FleetActions::createExport(const QString &format)
{
    return reading([&] {
        // The braces give the variable a defined value before the text is read. That value is not
        // sent for an unreadable format, because the InputError leaves before onLiveService is
        // reached.
        ExportFormat exportFormat{};
        script::fromScript(QVariant(format), exportFormat, QStringLiteral("format"));
        return onLiveService([=](LiveService &service) { return service.createExport(exportFormat); },
                             [](const AccountExport &exported) {
                                 // The id is given both inside the value and as the new id, ready
                                 // to be passed to `download`.
                                 return ActionResult::Settlement::success(exportObject(exported), exported.id);
                             });
    });
}

ActionResult *FleetActions::exports()
{
    return onLiveService([](LiveService &service) { return service.exports(); },
                         [](const QList<AccountExport> &listed) {
                             // Each entry is built by the function createExport uses, so a new
                             // export can be put into a list that is already shown.
                             return ActionResult::Settlement::success(scriptList(listed, exportObject));
                         });
}

ActionResult *FleetActions::download(const QString &exportID)
{
    // A free function does this work and takes the service by pointer, but its task still goes
    // through onLiveService, so it belongs to the service like the others and settles as cancelled
    // when the service is replaced.
    return onLiveService([=](LiveService &service) { return downloadExport(&service, exportID); },
                         [](const QString &file) { return ActionResult::Settlement::success(file); });
}

ActionResult *FleetActions::stateReport()
{
    return onLiveService([](LiveService &service) { return service.stateReport(); },
                         [](const QString &report) { return ActionResult::Settlement::success(report); });
}

} // namespace cinderly
