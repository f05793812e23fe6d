#pragma once

#include "Cinderly/Analysis/TemperatureUnit.h"
#include "Cinderly/Domain/AccountState.h"
#include "Cinderly/Domain/ActiveAlert.h"
#include "Cinderly/Domain/CommandStatus.h"
#include "Cinderly/Domain/Cook.h"
#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/Mark.h"
#include "Cinderly/Domain/MarkPreset.h"
#include "Cinderly/Domain/NewNote.h"
#include "Cinderly/Domain/SmokeNote.h"
#include "Cinderly/Domain/Smoke.h"
#include "Cinderly/Domain/SmokeChanges.h"
#include "Cinderly/Domain/SmokeDraft.h"
#include "Cinderly/Domain/Smoker.h"
#include "Cinderly/Domain/SyncedSetting.h"
#include "Cinderly/Domain/VendorAccount.h"
#include "Cinderly/FleetStore/StoreValues.h"
#include "Cinderly/FleetStore/UndoAction.h"
#include "Cinderly/SmokeService/SmokeStoreInterface.h"

#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TaskScope.h"

#include <QtCore/qhash.h>
#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qset.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvariant.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace platform {
class Clock;
class UserDefaults;
}

namespace cinderly {

class Announcer;
class FleetService;

// The one observable state of the application: the signed-in user's smokers, cooks and smokes, the
// grill commands being followed, the alerts, the linked vendor accounts, two account settings, the
// connection, the toast and the alarm. Views read it and call its actions; the live service and
// the smoke service publish into it. Every observed property has its own change signal, sent only
// when an assignment changes the value; the mutators that change a value in place always send it.
// Main thread only. Its member functions are spread over the FleetStore*.cpp files by topic.
class FleetStore final : public SmokeStoreInterface
{
    Q_OBJECT
    // What QML reads: read-only, records as the value types of StoreValues.h, an absent value
    // undefined. Smokers, cooks, smokes, commands, alerts and vendor accounts reach views through
    // the list models of Cinderly.Fleet, which follow the per-id signals below.
    Q_PROPERTY(bool smokesLoaded READ smokesLoaded NOTIFY smokesLoadedChanged)
    Q_PROPERTY(QStringList hiddenNoteIDs READ hiddenNoteIDList NOTIFY hiddenNoteIDsChanged)
    Q_PROPERTY(QStringList hiddenPhotoIDs READ hiddenPhotoIDList NOTIFY hiddenPhotoIDsChanged)
    Q_PROPERTY(int pendingNoteCount READ pendingNoteCountValue NOTIFY pendingNoteCountChanged)
    Q_PROPERTY(QVariant account READ accountValue NOTIFY accountChanged)
    Q_PROPERTY(cinderly::SyncedSettingValue accountUnit READ accountUnitValue NOTIFY accountUnitChanged)
    Q_PROPERTY(cinderly::SyncedSettingValue defaultAutoStop READ defaultAutoStopValue NOTIFY defaultAutoStopChanged)
    Q_PROPERTY(QVariant accountSettingsProblem READ accountSettingsProblemValue NOTIFY accountSettingsProblemChanged)
    Q_PROPERTY(int newGrillsOnAccount READ newGrillsOnAccountValue NOTIFY newGrillsOnAccountChanged)
    Q_PROPERTY(QVariant newGrillsAccountID READ newGrillsAccountIDValue NOTIFY newGrillsAccountIDChanged)
    Q_PROPERTY(double now READ nowValue NOTIFY nowChanged)
    Q_PROPERTY(bool hasLoaded READ hasLoaded NOTIFY hasLoadedChanged)
    Q_PROPERTY(QVariant loadProblem READ loadProblemValue NOTIFY loadProblemChanged)
    Q_PROPERTY(cinderly::ConnectionValue connection READ connectionValue NOTIFY connectionChanged)
    Q_PROPERTY(QVariant toast READ toastValue NOTIFY toastChanged)
    Q_PROPERTY(QVariant presentedAlert READ presentedAlertValue NOTIFY presentedAlertChanged)
    Q_PROPERTY(int unsentMarkCount READ unsentMarkCountValue NOTIFY unsentMarkCountChanged)

public:
    using CookMap = QHash<QString, Cook>;
    using SmokeMap = QHash<QString, Smoke>;
    // By command key (see commandKey).
    using CommandMap = QHash<QString, CommandStatus>;
    using ServiceToast = FleetStoreInterface::Toast;

    // The one short message on screen, with its optional Undo.
    struct Toast
    {
        QString id;
        QString text;
        // "checkmark.circle" done, "trash" deleted, "icloud.slash" waiting to send,
        // "exclamationmark.triangle" failed.
        QString symbol;
        std::optional<UndoAction> undo;

        bool operator==(const Toast &) const = default;
    };

    // What became of a note or quick mark a person added.
    struct NoteOutcome
    {
        // Nothing was stored; the message was shown, or is for the caller to show.
        struct Refused { QString message; bool operator==(const Refused &) const = default; };
        struct Sent { bool operator==(const Sent &) const = default; };
        // Stored on this device, waiting in an outbox.
        struct Queued { bool operator==(const Queued &) const = default; };

        std::variant<Refused, Sent, Queued> value;

        static NoteOutcome refused(QString message) { return {Refused{std::move(message)}}; }
        static NoteOutcome sent() { return {Sent{}}; }
        static NoteOutcome queued() { return {Queued{}}; }

        bool operator==(const NoteOutcome &) const = default;
    };

    struct AddedMark
    {
        // None when refused.
        std::optional<Mark> mark;
        NoteOutcome outcome;
    };

    struct Environment
    {
        // Sleeps of the gathering, clearing and toast timers; the continuous clock when null.
        platform::Clock *clock = nullptr;
        // The wall clock of records; the system's when empty.
        std::function<Date()> now;
        // Where the recordings started on this device are remembered; the standard store when null.
        std::shared_ptr<platform::UserDefaults> defaults;
    };

    // Gives the service its back-reference to the new store.
    explicit FleetStore(FleetService &service, QObject *parent = nullptr);
    FleetStore(FleetService &service, Environment environment, QObject *parent = nullptr);
    ~FleetStore() override;

    FleetService &service() const { return m_service; }
    // Called at the end of the mutators that change what the widget snapshot shows.
    void setOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }
    // Whether a new alert may become the alarm; every alert by default.
    void setPresentsAlarm(std::function<bool(const ActiveAlert &)> presentsAlarm);
    // Where alarms are spoken; none until a window provides it.
    void setAnnouncer(Announcer *announcer) { m_announcer = announcer; }

    // Observed properties: a setter notifies only when the value changes.
    QList<Smoker> smokers() const override { return m_smokers; }
    void setSmokers(QList<Smoker> smokers);
    const CookMap &cooks() const { return m_cooks; }
    void setCooks(CookMap cooks);
    const SmokeMap &smokes() const { return m_smokes; }
    void setSmokes(SmokeMap smokes);
    bool smokesLoaded() const { return m_smokesLoaded; }
    void setSmokesLoaded(bool loaded);
    const QSet<QString> &hiddenNoteIDs() const { return m_hiddenNoteIDs; }
    void setHiddenNoteIDs(QSet<QString> ids);
    const QSet<QString> &hiddenPhotoIDs() const { return m_hiddenPhotoIDs; }
    void setHiddenPhotoIDs(QSet<QString> ids);
    std::int64_t pendingNoteCount() const override { return m_pendingNoteCount; }
    void setPendingNoteCount(std::int64_t count) override;
    const CommandMap &commands() const { return m_commands; }
    void setCommands(CommandMap commands);
    const QList<ActiveAlert> &alerts() const { return m_alerts; }
    void setAlerts(QList<ActiveAlert> alerts);
    const QList<VendorAccount> &vendorAccounts() const { return m_vendorAccounts; }
    void setVendorAccounts(QList<VendorAccount> accounts) override;
    const std::optional<AccountState> &account() const { return m_account; }
    void setAccount(std::optional<AccountState> account);
    const SyncedSetting<TemperatureUnit> &accountUnit() const { return m_accountUnit; }
    void setAccountUnit(SyncedSetting<TemperatureUnit> setting);
    const SyncedSetting<std::int64_t> &defaultAutoStop() const { return m_defaultAutoStop; }
    void setDefaultAutoStop(SyncedSetting<std::int64_t> setting);
    const std::optional<QString> &accountSettingsProblem() const { return m_accountSettingsProblem; }
    void setAccountSettingsProblem(std::optional<QString> problem);
    std::int64_t newGrillsOnAccount() const override { return m_newGrillsOnAccount; }
    void setNewGrillsOnAccount(std::int64_t count) override;
    std::optional<QString> newGrillsAccountID() const override { return m_newGrillsAccountID; }
    void setNewGrillsAccountID(std::optional<QString> id) override;
    // When the last load completed; the texts of how old the data is count from it.
    Date now() const { return m_now; }
    // The moment it is, for what the user does now (a note written now).
    Date currentDate() const { return m_currentDate(); }
    void setNow(Date now) override;
    bool hasLoaded() const { return m_hasLoaded; }
    void setHasLoaded(bool loaded) override;
    const std::optional<QString> &loadProblem() const { return m_loadProblem; }
    void setLoadProblem(std::optional<QString> problem) override;
    ClientConnection connection() const override { return m_connection; }
    // Going straight from offline to online sends the notes queued meanwhile.
    void setConnection(ClientConnection connection) override;
    const std::optional<Toast> &toast() const { return m_toast; }
    void setToast(std::optional<Toast> toast);
    const std::optional<ActiveAlert> &presentedAlert() const { return m_presentedAlert; }
    void setPresentedAlert(std::optional<ActiveAlert> alert);
    std::int64_t unsentMarkCount() const override { return m_unsentMarkCount; }
    void setUnsentMarkCount(std::int64_t count) override;

    // The properties as QML reads them.
    QStringList hiddenNoteIDList() const { return {m_hiddenNoteIDs.cbegin(), m_hiddenNoteIDs.cend()}; }
    QStringList hiddenPhotoIDList() const { return {m_hiddenPhotoIDs.cbegin(), m_hiddenPhotoIDs.cend()}; }
    int pendingNoteCountValue() const { return int(m_pendingNoteCount); }
    QVariant accountValue() const;
    SyncedSettingValue accountUnitValue() const { return SyncedSettingValue(m_accountUnit); }
    SyncedSettingValue defaultAutoStopValue() const { return SyncedSettingValue(m_defaultAutoStop); }
    QVariant accountSettingsProblemValue() const { return scriptValue(m_accountSettingsProblem); }
    int newGrillsOnAccountValue() const { return int(m_newGrillsOnAccount); }
    QVariant newGrillsAccountIDValue() const { return scriptValue(m_newGrillsAccountID); }
    double nowValue() const { return scriptTime(m_now); }
    QVariant loadProblemValue() const { return scriptValue(m_loadProblem); }
    ConnectionValue connectionValue() const { return ConnectionValue(m_connection); }
    QVariant toastValue() const;
    QVariant presentedAlertValue() const;
    int unsentMarkCountValue() const { return int(m_unsentMarkCount); }

    // The writes views make: closing the toast, and the alarm banner. An alert the user closed is
    // not presented again while the store lives, also when the service sends it anew.
    Q_INVOKABLE void dismissToast() { setToast(std::nullopt); }
    Q_INVOKABLE void clearPresentedAlert();

    // Lookups and derived lists, computed anew on each call.
    std::optional<Smoker> smoker(const QString &id) const;
    std::optional<Cook> cook(const QString &id) const;
    // The latest started of the smoker's recording cooks.
    std::optional<Cook> activeCook(const QString &smokerID) const;
    // Smokers with a time-sensitive alert first, then live, stale, offline, waiting, then the latest start.
    QList<Cook> activeCooks() const;
    bool hasTimeSensitiveAlert(const QString &smokerID) const;
    QList<ActiveAlert> timeSensitiveAlerts() const;
    // Finished cooks, the latest start first.
    QList<Cook> pastCooks() const;
    // Up to three finished cooks with a food of the type, the latest first.
    QList<Cook> earlierCooks(const QString &foodType, const std::optional<QString> &excludingCookID = {}) const;
    // Shown only while nothing records.
    std::optional<VendorAccount> vendorAccountNeedingPassword() const;

    // Service data. A full load replaces every list in one step.
    void applyLoaded(QList<Smoker> smokers, QList<Cook> cooks, QList<ActiveAlert> alerts,
                     QList<VendorAccount> vendorAccounts, std::optional<AccountState> account) override;
    void apply(const Cook &cook) override;
    // Replaces the smoker with its id in place, else appends it.
    void apply(const Smoker &smoker);
    void upsertSmoker(const Smoker &smoker) override { apply(smoker); }
    void removeSmoker(const QString &id) override;
    void apply(const VendorAccount &account);
    void upsertVendorAccount(const VendorAccount &account) override { apply(account); }
    void removeVendorAccount(const QString &id) override;

    // Toasts and undo.
    void show(Toast toast);
    void show(const ServiceToast &toast) override;
    // Clears the toast at once, then undoes; failures show a toast of their own, never throw. The
    // actions that show their failure as a toast give its text, none when they went through.
    platform::Task<std::optional<QString>> undo(UndoAction action);
    // Runs one service operation. A failure shows the failure sentence followed by the service's
    // own sentence; the shown text is the result, none on success. Never throws.
    platform::Task<std::optional<QString>> attempt(QString failure, std::function<platform::Task<void>()> operation);
    // A toast with a new id, the warning symbol and no undo.
    void showFailure(const QString &text);

    // Grill commands. The key is "smoker|kind|probe", the probe "-" when there is none.
    static QString commandKey(const QString &smokerID, CommandKind kind, std::optional<std::int64_t> probeIndex);
    // A change being gathered or sent, else the grill's last report.
    std::optional<double> setpoint(const QString &smokerID) const;
    platform::Task<std::optional<CommandStatus>> stepSetpoint(QString smokerID, std::int64_t steps);
    void setSetpoint(double value, const QString &smokerID, bool debounced);
    // Sends at once, like an undebounced setSetpoint, and answers the status the send left: the
    // service's, or not sent with the reason. A fault of the service, after which the grill may have
    // the command and no status is left, is thrown (its ServiceError). A newer value for the smoker
    // cancels the wait.
    platform::Task<CommandStatus> sendSetpoint(QString smokerID, double value);
    platform::Task<void> sendCommand(QString smokerID, CommandKind kind, std::optional<std::int64_t> probeIndex,
                                     std::optional<double> value);
    void apply(const CommandStatus &command) override;
    // The reason a failed send shows after "Not sent: "; none for a cancellation, which is silent, and
    // for a fault of the service, after which the command may have reached the grill.
    static std::optional<QString> notSentReason(const std::exception_ptr &failure);
    platform::Task<std::optional<QString>> setProbeTarget(QString cookID, std::int64_t probeIndex, std::optional<double> target);
    platform::Task<void> setGrillUnit(QString smokerID, TemperatureUnit unit);
    platform::Task<void> stopRecording(QString cookID);
    // The same, answering the failure's sentence (none when the recording stopped).
    platform::Task<std::optional<QString>> stopRecordingReportingFailure(QString cookID);
    platform::Task<bool> setAutoStopHours(QString cookID, std::int64_t hours);

    // Account settings: shown at once, fall back to the account's value when the change fails.
    platform::Task<std::optional<QString>> updateAccountSettings(std::optional<TemperatureUnit> unit,
                                                                 std::optional<std::int64_t> defaultAutoStopHours);

    // Alerts.
    void receive(const ActiveAlert &alert) override;
    void removeAlert(const QString &id) override;
    // The user dismissed the alert (on the live device card): removed, and closed as the banner's
    // close does.
    void dismissAlert(const QString &id);
    // Time-sensitive first, then the latest fired; arrival order on ties.
    QList<ActiveAlert> alerts(const QString &smokerID) const override;
    // Smokers with no recording cook, by name.
    QList<Smoker> idleSmokers() const;
    std::optional<Cook> latestPastCook(const QString &smokerID) const;

    // Smokes.
    void mergeSmokes(QList<Smoke> listed, bool replacingAll) override;
    void apply(const Smoke &smoke) override;
    void removeSmoke(const QString &id) override;

    // Smoke lists and lookups.
    std::optional<Smoke> smoke(const QString &id) const override;
    std::optional<Smoke> smokeForCook(const QString &cookID) const override;
    std::optional<Smoke> currentSmoke(const QString &smokerID) const;
    std::optional<Smoke> recordingSmoke(const QString &smokerID) const;
    QList<Smoke> upcomingSmokes() const;
    QList<Smoke> activeSmokes() const;
    QList<Smoke> pastSmokes() const;
    std::optional<Cook> cook(const SmokeDevice &device) const;
    QList<Smoker> availableSmokers(const std::optional<Smoke> &smoke) const;
    std::optional<Smoker> soleSmoker() const;
    // The load problem it recorded, none when the smokes arrived.
    platform::Task<std::optional<QString>> reloadSmokes();

    // Smoke actions. Failures show one toast (the failure sentence, then the service's sentence) and
    // are the result where one is given; creating and updating pass errors on instead.
    platform::Task<QString> createSmoke(SmokeDraft draft);
    platform::Task<std::optional<QString>> startPhase(QString smokeID, QString phaseID, std::optional<Date> at = std::nullopt);
    platform::Task<std::optional<QString>> finishSmoke(QString id, std::optional<Date> at = std::nullopt);
    platform::Task<std::optional<QString>> deleteSmoke(QString id);
    platform::Task<std::optional<QString>> replacePhases(QString smokeID, QList<SmokePhase> phases);
    platform::Task<std::optional<QString>> saveFood(QString smokeID, QList<FoodItem> food);
    platform::Task<void> updateSmoke(QString smokeID, SmokeChanges changes);
    platform::Task<std::optional<QString>> setCoverPhoto(QString smokeID, QString photoID);
    // The file, or none after a failure toast.
    platform::Task<std::optional<QString>> exportSmoke(QString id);
    platform::Task<std::optional<QString>> exportSmokeZip(QString id);
    // Runs the operation and remembers the cooks that began recording meanwhile as started here.
    platform::Task<void> trackStartedHere(std::function<platform::Task<void>()> operation);

    // Devices on a smoke.
    platform::Task<void> addSmokeDevice(QString smokeID, std::optional<QString> smokerID,
                                        std::optional<QString> startPhaseID, std::optional<QString> stopPhaseID);
    platform::Task<std::optional<QString>> updateSmokeDevice(QString smokeID, SmokeDevice device);
    platform::Task<std::optional<QString>> stopSmokeDevice(QString smokeID, SmokeDevice device);
    platform::Task<bool> removeSmokeDevice(QString smokeID, SmokeDevice device, bool deleteData);

    // Notes and quick marks, with the toast that says what became of them. Never throw.
    platform::Task<NoteOutcome> addNote(QString smokeID, NewNote note);
    platform::Task<AddedMark> addMark(QString cookID, MarkPreset preset, QString text, Date time,
                                      std::optional<QString> foodItemID);

    // Hidden at once; deleted 5.2 seconds later unless Undo took it back. Never fail: a failed
    // deletion shows the item again with a toast.
    void deleteNote(const QString &smokeID, const SmokeNote &note);
    void deletePhoto(const QString &smokeID, const SmokePhoto &photo);
    // To be awaited before the store and its services are dropped (sign-out, any sign-in change):
    // sends every deletion still in its undo window now and waits for all of them, each within the
    // service's request time-out. Answers the failure sentences of those that did not go through,
    // for the caller to name with what else stays unsent. Cancelling the caller leaves them running.
    platform::Task<QStringList> finishPendingDeletions();
    // Edits a sent note; the failure's toast text, or none when the edit went through.
    platform::Task<std::optional<QString>> updateNote(QString smokeID, QString noteID, QString text,
                                                      std::optional<MarkPreset> preset, Date time,
                                                      QList<PreparedImage> photosToAdd,
                                                      QList<SmokePhoto> photosToRemove);

    // Quick marks queued by the widget and the intents, once the store has loaded and is not
    // offline; one replay at a time. The store starts one itself when it loads after a load
    // problem and when its connection turns online from offline or unreachable.
    platform::Task<void> replayPendingActions();
    // The cook the smoker was recording then, counting a minute before its start.
    std::optional<Cook> cook(const QString &smokerID, Date at) const;
    // A note on the smoke that records the cook, else a mark on the cook, under an idempotency key
    // made from the action's id: a replay that an ending program cut short is sent again as the
    // same request, which the service answers with its first answer.
    platform::Task<void> replayMark(QUuid actionID, QString cookID, MarkPreset preset, std::optional<QString> foodItemID,
                                    Date time);

    // Words the report of notes that could not be delivered.
    void report(const PendingNotesReport &pendingNotes) override;

Q_SIGNALS:
    // One entry of `cooks`, `smokes` or `commands` was added, replaced or removed: read it again by
    // its id, or by its key for commands. Sent for each entry a change touches, before the
    // property's own signal, so that views follow one cook or smoke without reading them all.
    void cookChanged(const QString &id);
    void smokeChanged(const QString &id);
    void commandChanged(const QString &key);

    void smokersChanged();
    void cooksChanged();
    void smokesChanged();
    void smokesLoadedChanged();
    void hiddenNoteIDsChanged();
    void hiddenPhotoIDsChanged();
    void pendingNoteCountChanged();
    void commandsChanged();
    void alertsChanged();
    void vendorAccountsChanged();
    void accountChanged();
    void accountUnitChanged();
    void defaultAutoStopChanged();
    void accountSettingsProblemChanged();
    void newGrillsOnAccountChanged();
    void newGrillsAccountIDChanged();
    void nowChanged();
    void hasLoadedChanged();
    void loadProblemChanged();
    void connectionChanged();
    void toastChanged();
    void presentedAlertChanged();
    void unsentMarkCountChanged();
    // An alert the service delivered while the store follows it, once per alert.
    void alertArrived(const cinderly::ActiveAlert &alert);

private:
    void changed() const;
    platform::Clock &clock() const { return *m_clock; }
    void connectionDidChange(const ClientConnection &previous);
    platform::Task<void> flushPendingNotes();
    platform::Task<void> clearToastLater(QString id);
    // Both answer the fault of the service that left the key without a status, for sendSetpoint.
    platform::Task<std::exception_ptr> gatherSetpoint(QString smokerID, double value, bool debounced);
    platform::Task<std::exception_ptr> send(QString smokerID, CommandKind kind, std::optional<std::int64_t> probeIndex,
                                            std::optional<double> value);
    platform::Task<void> clearCommandLater(QString key, QString statusID);
    void scheduleCommandClear(const QString &key, const CommandStatus &status);
    QSet<QString> activeCookIDs() const;
    void rememberStartedSince(const QSet<QString> &activeBefore);
    void startDeletionCommit(const QString &smokeID, const QString &id, bool isNote);
    // The failure sentence, none when the deletion went through or was undone.
    platform::Task<std::optional<QString>> commitDeletion(QString smokeID, QString id, bool isNote,
                                                          platform::TaskHandle<void> window);

    FleetService &m_service;
    platform::Clock *m_clock;
    std::function<Date()> m_currentDate;
    std::shared_ptr<platform::UserDefaults> m_defaults;
    std::function<void()> m_onChange;
    std::function<bool(const ActiveAlert &)> m_presentsAlarm;
    Announcer *m_announcer = nullptr;

    QList<Smoker> m_smokers;
    CookMap m_cooks;
    SmokeMap m_smokes;
    bool m_smokesLoaded = false;
    QSet<QString> m_hiddenNoteIDs;
    QSet<QString> m_hiddenPhotoIDs;
    std::int64_t m_pendingNoteCount = 0;
    CommandMap m_commands;
    QList<ActiveAlert> m_alerts;
    // The alerts the user closed, by id.
    QSet<QString> m_closedAlertIDs;
    QList<VendorAccount> m_vendorAccounts;
    std::optional<AccountState> m_account;
    SyncedSetting<TemperatureUnit> m_accountUnit;
    SyncedSetting<std::int64_t> m_defaultAutoStop;
    std::optional<QString> m_accountSettingsProblem;
    std::int64_t m_newGrillsOnAccount = 0;
    std::optional<QString> m_newGrillsAccountID;
    Date m_now;
    bool m_hasLoaded = false;
    std::optional<QString> m_loadProblem;
    ClientConnection m_connection;
    std::optional<Toast> m_toast;
    std::optional<ActiveAlert> m_presentedAlert;
    std::int64_t m_unsentMarkCount = 0;
    bool m_performingActions = false;

    struct DeletionCommit
    {
        // The undo window it waits out.
        platform::TaskHandle<void> window;
        platform::TaskHandle<std::optional<QString>> commit;
    };
    QList<DeletionCommit> m_deletionCommits;
    QHash<QString, platform::TaskHandle<std::exception_ptr>> m_debounces;
    QHash<QString, platform::TaskHandle<void>> m_clearTasks;
    platform::TaskHandle<void> m_toastTask;
    platform::TaskScope m_tasks{this};
};

} // namespace cinderly
