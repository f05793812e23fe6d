#pragma once

#include "Cinderly/Fleet/ServiceActionResult.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvariant.h>
#include <QtCore/qvariantlist.h>
#include <QtCore/qvariantmap.h>
#include <QtQml/qqmlregistration.h>

namespace cinderly {

class FleetStore;
class LiveService;

// Every action a view starts on the fleet store and on the live service behind it, callable from
// QML: `FleetActions { id: actions; store: AppModel.store }`. An action of the store runs as a task
// of the store, an operation of the live service as a task of the live service, so it ends with
// the object that serves it (the application model replaces both at every sign-in change), and
// its result then settles as cancelled.
//
// Arguments are ids and plain values: times are milliseconds since 1970 (undefined: now, or none
// where the action allows none), temperatures °F, units "F" or "C", presets and kinds by their
// raw values ("spritzed", "setpoint"). The few records a view composes (a new smoke's draft, its
// phases and foods, a simulation, an alert rule) are script objects with the record's member
// names; what an object leaves out keeps its default. Input that cannot be read settles the result
// as failed with a sentence that names it, and nothing is sent.
//
// Every action answers with an ActionResult; `value` and `newID` are given below where there is
// one. Actions that change the store's state show their toasts as the store does; the failure
// sentence of the result is the same text.
class FleetActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cinderly::FleetStore *store READ store WRITE setStore NOTIFY storeChanged)

public:
    explicit FleetActions(QObject *parent = nullptr);
    ~FleetActions() override;

    FleetStore *store() const { return m_store.data(); }
    void setStore(FleetStore *store);

    // The toast, grill commands and account settings.

    // Performs the shown toast's undo; fails when the toast offers none.
    Q_INVOKABLE tessel::ActionResult *undoToast();
    // Value: the setpoint command's status (`commandStatus`) once the gathered steps were sent.
    Q_INVOKABLE tessel::ActionResult *stepSetpoint(const QString &smokerID, int steps);
    // Shows the setpoint at once and sends it after a short gathering when `debounced`.
    Q_INVOKABLE void setSetpoint(const QString &smokerID, double setpoint, bool debounced = true);
    // `kind`: "setpoint", "probeTarget", "light", "powerOff" or "unit"; `probeIndex` and `value` may
    // be undefined. Value: the command's status; fails with the reason when it was not sent.
    Q_INVOKABLE tessel::ActionResult *sendCommand(const QString &smokerID, const QString &kind,
                                                    const QVariant &probeIndex, const QVariant &value);
    // An undefined target clears it.
    Q_INVOKABLE tessel::ActionResult *setProbeTarget(const QString &cookID, int probeIndex, const QVariant &target);
    Q_INVOKABLE tessel::ActionResult *setGrillUnit(const QString &smokerID, const QString &unit);
    Q_INVOKABLE tessel::ActionResult *stopRecording(const QString &cookID);
    Q_INVOKABLE tessel::ActionResult *setAutoStopHours(const QString &cookID, int hours);
    // Either may be undefined: that setting stays.
    Q_INVOKABLE tessel::ActionResult *updateAccountSettings(const QVariant &unit, const QVariant &defaultAutoStopHours);
    // The live device card's dismissal of an alert.
    Q_INVOKABLE void removeAlert(const QString &alertID);

    // Smokes.

    Q_INVOKABLE tessel::ActionResult *reloadSmokes();
    // The draft's members: title, notes, rating, when ("now", "planAhead", "alreadyHappened"), anchor
    // ("end", "start"), anchorAt, timeZoneID, reminders ("all", "first", "off"), foods, phases,
    // finishedAt, devices ([{ smokerID }]), sourceSmokeID; each left out keeps the new draft's
    // default. newID: the new smoke's id.
    Q_INVOKABLE tessel::ActionResult *createSmoke(const QVariantMap &draft);
    Q_INVOKABLE tessel::ActionResult *startPhase(const QString &smokeID, const QString &phaseID, const QVariant &at);
    Q_INVOKABLE tessel::ActionResult *finishSmoke(const QString &smokeID, const QVariant &at);
    Q_INVOKABLE tessel::ActionResult *deleteSmoke(const QString &smokeID);
    // Phases as objects: id (left out for a new phase), kind, name, plannedDuration (seconds), startedAt.
    Q_INVOKABLE tessel::ActionResult *replacePhases(const QString &smokeID, const QVariantList &phases);
    // Foods as objects: id, foodType, customType, label, weight, weightUnit ("lb", "kg"), probeIndex,
    // target, notes.
    Q_INVOKABLE tessel::ActionResult *saveFood(const QString &smokeID, const QVariantList &foods);
    // The changes name only what changes: title, notes, rating, anchor, anchorAt, timeZoneID,
    // reminders, finishedAt, coverPhotoID; null clears rating, finishedAt (reopens) and coverPhotoID.
    Q_INVOKABLE tessel::ActionResult *updateSmoke(const QString &smokeID, const QVariantMap &changes);
    Q_INVOKABLE tessel::ActionResult *setCoverPhoto(const QString &smokeID, const QString &photoID);
    // Value: the exported file's path.
    Q_INVOKABLE tessel::ActionResult *exportSmoke(const QString &smokeID);
    Q_INVOKABLE tessel::ActionResult *exportSmokeZip(const QString &smokeID);

    // Devices on a smoke; absent phase ids start and stop the device with the smoke.
    Q_INVOKABLE tessel::ActionResult *addSmokeDevice(const QString &smokeID, const QVariant &smokerID,
                                                       const QVariant &startPhaseID, const QVariant &stopPhaseID);
    Q_INVOKABLE tessel::ActionResult *updateSmokeDevice(const QString &smokeID, const QString &deviceID,
                                                          const QVariant &startPhaseID, const QVariant &stopPhaseID);
    Q_INVOKABLE tessel::ActionResult *stopSmokeDevice(const QString &smokeID, const QString &deviceID);
    Q_INVOKABLE tessel::ActionResult *removeSmokeDevice(const QString &smokeID, const QString &deviceID, bool deleteData);

    // Notes and quick marks. `photoFiles` are local files (paths or file URLs) the user picked; each
    // is prepared first, and one that cannot be fails the action with its sentence.

    // Value: "sent", or "queued" when it waits on this device; a refusal fails with its message.
    Q_INVOKABLE tessel::ActionResult *addNote(const QString &smokeID, const QString &text, const QVariant &preset,
                                                const QVariant &time, const QStringList &photoFiles);
    // newID: the mark's id ("pending-…" while it waits on this device); value as for a note.
    Q_INVOKABLE tessel::ActionResult *addMark(const QString &cookID, const QString &preset, const QString &text,
                                                const QVariant &time, const QVariant &foodItemID);
    // Hidden at once and deleted after the undo window.
    Q_INVOKABLE void deleteNote(const QString &smokeID, const QString &noteID);
    Q_INVOKABLE void deletePhoto(const QString &smokeID, const QString &photoID);
    Q_INVOKABLE tessel::ActionResult *updateNote(const QString &smokeID, const QString &noteID, const QString &text,
                                                   const QVariant &preset, const QVariant &time,
                                                   const QStringList &photoFilesToAdd,
                                                   const QStringList &photoIDsToRemove);

    // The live service's operations.

    // The fleet loaded again (`force`: even when a load just finished).
    Q_INVOKABLE tessel::ActionResult *refresh(bool force);
    // Value: { account, grills }, the linked account and the grills found on it; newID: its id.
    Q_INVOKABLE tessel::ActionResult *linkPitBoss(const QString &email, const QString &password);
    // Value: the grills of the account, each { id, vendorAccountID, nickname, modelLine, status,
    // statusLine, isNew, defaultName }.
    Q_INVOKABLE tessel::ActionResult *discoveredGrills(const QString &vendorAccountID);
    Q_INVOKABLE tessel::ActionResult *syncVendorAccount(const QString &vendorAccountID);
    Q_INVOKABLE tessel::ActionResult *updateVendorPassword(const QString &vendorAccountID, const QString &email,
                                                             const QString &password);
    Q_INVOKABLE tessel::ActionResult *unlinkVendorAccount(const QString &vendorAccountID, bool keepSmokers);
    Q_INVOKABLE tessel::ActionResult *loadVendorAccounts();
    // The grills as discoveredGrills gave them. Value: { smokers, addedGrillIDs, failures }.
    Q_INVOKABLE tessel::ActionResult *addGrills(const QVariantList &grills);
    Q_INVOKABLE tessel::ActionResult *updateSmoker(const QString &smokerID, const QString &name);
    Q_INVOKABLE tessel::ActionResult *deleteSmoker(const QString &smokerID);
    Q_INVOKABLE tessel::ActionResult *setGrillPassword(const QString &smokerID, const QString &grillPassword);
    // newID: the simulated smoker's id; value: the `smoker`.
    Q_INVOKABLE tessel::ActionResult *createSimulator(const QString &name);
    // Value: { running, pitTemperature, foodTemperature, setpoint, probeCount, speed, recording }.
    Q_INVOKABLE tessel::ActionResult *simulation(const QString &smokerID);
    Q_INVOKABLE tessel::ActionResult *configureSimulation(const QString &smokerID, const QVariantMap &simulation);
    Q_INVOKABLE tessel::ActionResult *setSimulationRunning(const QString &smokerID, bool running);
    // Value: the rules, each { kind, enabled, degrees, unit, durationMs }.
    Q_INVOKABLE tessel::ActionResult *alertRules(const QString &smokerID);
    Q_INVOKABLE tessel::ActionResult *updateAlertRule(const QString &smokerID, const QVariantMap &rule);
    // Value: the devices, each { id, name, displayName, client, clientName, lastSeenAt, alertsEnabled,
    // isCurrent }.
    Q_INVOKABLE tessel::ActionResult *alertDevices();
    Q_INVOKABLE tessel::ActionResult *setAlertsEnabled(const QString &deviceID, bool enabled);
    Q_INVOKABLE tessel::ActionResult *deleteAlertDevice(const QString &deviceID);
    // Value: the sentence for the user.
    Q_INVOKABLE tessel::ActionResult *sendTestAlert();
    Q_INVOKABLE tessel::ActionResult *setSmokerAlerts(const QString &smokerID, bool muted);
    // Value: { address, verified, enabled, kinds, stage ("awaitingCode", "on", "off", "noAddress"),
    // coverage }.
    Q_INVOKABLE tessel::ActionResult *notificationSettings();
    Q_INVOKABLE tessel::ActionResult *updateNotificationSettings(const QVariant &address, const QVariant &enabled);
    Q_INVOKABLE tessel::ActionResult *verifyAlertEmail(const QString &code);
    // `format`: "csv" or "json". newID: the export's id; value: the export, { id, scope, smokeID,
    // format, state, bytes, expiresAt, createdAt, fileName, scopeCaption }.
    Q_INVOKABLE tessel::ActionResult *createExport(const QString &format);
    Q_INVOKABLE tessel::ActionResult *exports();
    // Value: the downloaded file's path.
    Q_INVOKABLE tessel::ActionResult *download(const QString &exportID);
    // Value: the service's state as text for a support request.
    Q_INVOKABLE tessel::ActionResult *stateReport();

Q_SIGNALS:
    void storeChanged();

private:
    LiveService *live() const;
    // Runs the action `make` gives as a task of the store, or of the live service; without one the
    // result fails as signed out.
    template<class Make, class Settle>
    ActionResult *onStore(Make make, Settle settle);
    template<class Make, class Settle>
    ActionResult *onLiveService(Make make, Settle settle);
    // Runs `start`, which reads the arguments and starts the action; an argument it cannot read
    // fails the result with its sentence instead.
    template<class Start>
    ActionResult *reading(Start start);
    ActionResult *refused(const QString &sentence);

    QPointer<FleetStore> m_store;
};

} // namespace cinderly
