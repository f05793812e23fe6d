#pragma once

#include "Cinderly/Analysis/TemperatureUnit.h"
#include "Cinderly/Domain/AccountExport.h"
#include "Cinderly/Domain/AccountState.h"
#include "Cinderly/Domain/ActiveAlert.h"
#include "Cinderly/Domain/AlertDevice.h"
#include "Cinderly/Domain/CommandStatus.h"
#include "Cinderly/Domain/Cook.h"
#include "Cinderly/Domain/EmailAlerts.h"
#include "Cinderly/Domain/LinkedAccount.h"
#include "Cinderly/Domain/Mark.h"
#include "Cinderly/Domain/NearbyGrill.h"
#include "Cinderly/Domain/Smoker.h"
#include "Cinderly/LiveService/AlertRuleSetting.h"
#include "Cinderly/LiveService/FleetStoreInterface.h"
#include "Cinderly/LiveService/ServiceError.h"

#include "CinderlyAPI/Core/CinderlyClient.h"
#include "CinderlyAPI/Core/IdempotencyKey.h"
#include "CinderlyAPI/Core/SharedLoads.h"
#include "CinderlyModels/Smokers/Smoker.h"
#include "CinderlyModels/Smokers/VendorAccount.h"

#include "Platform/Tasks/Clock.h"
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TaskScope.h"

#include <QtCore/qhash.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class UserDefaults;
}

namespace cinderly::api {
class JournalOutbox;
class JournalOutboxStore;
class MarkOutbox;
class MarkOutboxStore;
class TesselAccountSource;
} // namespace cinderly::api

namespace cinderly::live {
class LiveSession;
class WebSocketConnector;
struct LiveConnectionState;
struct LiveEvent;
enum class LiveEndReason;
} // namespace cinderly::live

namespace cinderly::models {
struct Alert;
struct Command;
struct DiscoveredGrill;
struct DiscoveredGrillList;
struct LiveSnapshot;
struct RealtimeAlert;
struct RealtimeCook;
struct Reading;
struct SmokerSimulation;
struct VendorAccount;
} // namespace cinderly::models

namespace cinderly {

class NearbyGrillScanner;
class NearbyGrillSource;

// "2025-03-01T18:04:05Z": the form of times in the service's diagnostic texts.
QString iso8601UTCText(Date date);

class SmokeServiceHooks;
class TimeZoneWatcher;
struct LiveFeed;

// The application's one object through which its state reaches the Cinderly service. It loads what
// the account owns, keeps the service's records and its cache of cooks, and publishes the
// application's records into the fleet store. Main thread only; every task it starts is its own
// and ends when it is destroyed.
class LiveService : public QObject
{
public:
    // Where the service is: nothing else is selectable.
    enum class Origin { production, localDevelopment };

    // Where every diagnostic event also goes, from whatever thread reports it (crash reporting's
    // breadcrumbs); none at first.
    using DiagnosticForwarder = void (*)(const api::DiagnosticEvent &event);
    static void setDiagnosticForwarder(DiagnosticForwarder forwarder);

    struct Environment
    {
        // Sleeps and intervals; the continuous clock when null.
        platform::Clock *clock = nullptr;
        // The wall clock of records and texts; the system's when empty.
        std::function<Date()> now;
        // The system's time-zone identifier; the system's when empty.
        std::function<QString()> timeZoneID;
        // The store of this device's registration and installation ids; the standard one when null.
        std::shared_ptr<platform::UserDefaults> defaults;
        // Watch the system's time zone once started.
        bool watchTimeZone = true;
        // Where the offline queues keep notes and marks; files in the shared container when null.
        std::shared_ptr<api::JournalOutboxStore> journalStore;
        std::shared_ptr<api::MarkOutboxStore> markStore;
        // Where downloaded exports go; this user's private temporary folder when empty.
        QString downloadFolder;
        // Follow recording smokers over their live sockets.
        bool liveFeeds = true;
    };

    // Without an account or a client the service is complete but sends nothing. With a client it
    // opens both offline queues; a queue that cannot be read is the outbox's own problem to report.
    LiveService(std::shared_ptr<api::TesselAccountSource> account, std::optional<api::CinderlyClient> client,
                Environment environment, QObject *parent = nullptr);
    ~LiveService() override;

    // The client the application uses for the account, at the chosen origin.
    static api::CinderlyClient makeClient(std::shared_ptr<api::TesselAccountSource> account, Origin origin,
                                          platform::UserDefaults &defaults);
    // Writes the client's diagnostic event to the data log.
    static void recordDiagnostic(const api::DiagnosticEvent &event);

    bool isDemo() const { return false; }
    bool hasClient() const { return m_client.has_value(); }
    // The offline queues, opened with the client; null without one.
    api::JournalOutbox *journalOutbox() const { return m_outbox.get(); }
    api::MarkOutbox *markOutbox() const { return m_markOutbox.get(); }
    FleetStoreInterface *store() const { return m_store.data(); }
    void setStore(FleetStoreInterface *store) { m_store = store; }
    void setSmokeService(SmokeServiceHooks *smokes) { m_smokes = smokes; }
    void setDisplayUnit(std::function<TemperatureUnit()> unit) { m_displayUnit = std::move(unit); }
    void setAlertsOnThisDevice(std::function<bool()> enabled) { m_alertsOnThisDevice = std::move(enabled); }

    // What the smoke service shares: the account's client (none while signed out), the clock of
    // waits, the wall clock, and the cook cache with its smoke of each cook.
    const std::optional<api::CinderlyClient> &client() const { return m_client; }
    platform::Clock &clock() const { return *m_clock; }
    Date now() const { return m_now(); }
    // Stores the cook and shows it.
    void publish(const Cook &cook);
    void rememberSmokeOfCook(const QString &cookID, const QString &smokeID) { m_cookSmokeIDs.insert(cookID, smokeID); }

    // Start and stop.
    platform::Task<void> start();
    void stop();
    platform::Task<void> sendTimeZone(std::optional<QString> serverZone);
    platform::Task<void> timeZoneDidChange();

    // The fleet load, shared by callers with the same force flag.
    platform::Task<void> refresh(bool force);
    // Merges a live snapshot into the cook cache; the alerts it shows.
    QList<ActiveAlert> apply(const models::LiveSnapshot &snapshot, const models::Smoker &smoker);

    // Cooks and readings.
    platform::Task<void> loadCook(QString id);
    // True when the load failed.
    platform::Task<bool> reloadReadings(QString cookID, std::optional<models::Smoker> smoker);
    platform::Task<void> stopCook(QString id);
    platform::Task<void> setAutoStopHours(QString cookID, std::int64_t hours);

    // Marks and saved cooks. A new mark goes through the mark outbox and shows at once, pending
    // while it waits on this device. A mark still queued here is deleted here alone.
    platform::Task<Mark> addMark(QString cookID, NewMark mark);
    platform::Task<void> deleteMark(QString cookID, QString markID);
    // Sends the queued marks; what was refused or lost its cook is reported, never thrown.
    platform::Task<PendingNotesReport> flushMarks();
    // The cook's marks waiting in the mark outbox.
    QList<Mark> pendingMarks(const QString &cookID) const;
    // Title, notes, rating and every food item, then the cook read back with the service's ids.
    platform::Task<void> saveCook(Cook edited);

    // A live reading of the smoker's cook: appended when newer than the cook's last. True when the
    // cook changed.
    bool applyLiveReading(const QString &cookID, const models::Reading &reading, const QString &smokerID);
    // Applies one event of the smoker's live feed; dropped when the smoker has no feed.
    void receive(const live::LiveEvent &event, const QString &smokerID);

    // The smokers followed live, those waiting to be followed again after an error, and a feed's
    // connection.
    QStringList followedSmokers() const;
    bool isRestartPending(const QString &smokerID) const;
    std::optional<live::LiveConnectionState> feedConnection(const QString &smokerID) const;

    // The service's state as indented JSON for a support request; never fails.
    platform::Task<QString> stateReport();

    // Grill commands.
    platform::Task<CommandStatus> sendCommand(QString smokerID, CommandKind kind, std::optional<std::int64_t> probeIndex,
                                              std::optional<double> value);
    CommandStatus makeCommandStatus(const models::Command &command, const std::optional<models::Reading> &reported) const;

    // Linked Pit Boss accounts; failures are worded for the action.
    platform::Task<LinkedAccount> linkPitBoss(QString email, QString password);
    platform::Task<QList<DiscoveredGrill>> discoveredGrills(QString vendorAccountID);
    platform::Task<QList<DiscoveredGrill>> syncVendorAccount(QString vendorAccountID);
    platform::Task<void> updateVendorPassword(QString vendorAccountID, QString email, QString password);
    platform::Task<void> unlinkVendorAccount(QString vendorAccountID, bool keepSmokers);
    platform::Task<void> loadVendorAccounts();
    // Counts new grills on the working accounts, at most once in 600 seconds; never throws.
    platform::Task<void> checkForNewGrills();

    // Smokers. Grills are added one at a time; a grill that fails is reported, not thrown.
    platform::Task<AddedGrills> addGrills(QList<DiscoveredGrill> grills);
    platform::Task<void> updateSmoker(QString smokerID, QString name);
    platform::Task<void> deleteSmoker(QString smokerID);
    platform::Task<void> setGrillPassword(QString smokerID, QString grillPassword);
    void upsertSmoker(const models::Smoker &smoker);

    // Simulated smokers, whose readings the service makes while their simulation runs.
    platform::Task<Smoker> createSimulator(QString name);
    platform::Task<models::SmokerSimulation> simulation(QString smokerID);
    platform::Task<models::SmokerSimulation> configureSimulation(QString smokerID, models::SmokerSimulation simulation);
    platform::Task<models::SmokerSimulation> setSimulationRunning(QString smokerID, bool running);

    // Grills near this computer: a new scanner for each search. No scanner of this build finds
    // any, and a grill found nearby cannot be proven the user's yet.
    std::unique_ptr<NearbyGrillScanner> nearbyScanner() const;
    platform::Task<Smoker> proveNearbyGrill(NearbyGrill grill, std::optional<QString> password);
    // Replaces where those come from; null goes back to this build's.
    void setNearbyGrills(std::shared_ptr<NearbyGrillSource> source) { m_nearby = std::move(source); }

    // Account exports. A download goes into this user's private temporary folder; `progress` gets
    // the bytes received so far.
    platform::Task<AccountExport> createExport(ExportFormat format);
    platform::Task<QList<AccountExport>> exports();
    platform::Task<QString> download(AccountExport exported, std::function<void(qint64)> progress = {});

    // Alert rules and this device's alerts.
    platform::Task<QList<AlertRuleSetting>> alertRules(QString smokerID);
    platform::Task<AlertRuleSetting> updateAlertRule(QString smokerID, AlertRuleSetting setting);
    platform::Task<QString> registeredDeviceID();
    platform::Task<void> refreshDeviceRegistration();
    platform::Task<void> setSmokerAlerts(QString smokerID, bool muted);
    // The sentence for the user; a refusal for too many test alerts is a sentence too.
    platform::Task<QString> sendTestAlert();
    platform::Task<QList<AlertDevice>> alertDevices();
    platform::Task<AlertDevice> setAlertsEnabled(QString deviceID, bool enabled);
    platform::Task<void> deleteAlertDevice(QString deviceID);
    // Withdraws this device's registration and forgets its id; never fails.
    platform::Task<void> unregisterDevice();
    // Empties both offline queues at sign-out, then shows no unsent mark.
    void discardOutboxes();

    // Account and notification settings.
    platform::Task<AccountSettings> updateAccountSettings(std::optional<TemperatureUnit> unit,
                                                          std::optional<std::int64_t> defaultAutoStopHours);
    platform::Task<EmailAlerts> notificationSettings();
    platform::Task<EmailAlerts> updateNotificationSettings(std::optional<QString> address, std::optional<bool> enabled);
    platform::Task<EmailAlerts> verifyAlertEmail(QString code);

    // What the service holds, for tests and the state report.
    const std::vector<models::Smoker> &smokers() const { return m_smokers; }
    const std::vector<models::VendorAccount> &vendorAccounts() const { return m_vendorAccounts; }
    const QHash<QString, Cook> &cooks() const { return m_cooks; }
    const QHash<QString, QString> &cookSmokeIDs() const { return m_cookSmokeIDs; }
    bool isPolling() const { return m_poll.isValid() && !m_poll.isFinished(); }
    bool isWatchingTimeZone() const { return m_zoneWatcher != nullptr; }

    // The user-default key of this device's alert registration.
    static QString registeredDeviceKey();

private:
    platform::Task<void> pollLoop();
    platform::Task<void> loadFleet(bool force);
    platform::Task<void> fetchCook(QString id);
    platform::Task<void> fetchReadings(QString cookID, std::optional<models::Smoker> smoker);
    platform::Task<void> followCommand(models::Command command);
    platform::Task<void> registerDevice();
    void replaceMark(const QString &cookID, const std::optional<QString> &removing, const std::optional<Mark> &mark);
    void upsertVendorAccount(const models::VendorAccount &account);
    void noteNewGrills(const models::DiscoveredGrillList &list);
    QList<DiscoveredGrill> makeDiscoveredGrills(const std::vector<models::DiscoveredGrill> &grills,
                                                const QString &vendorAccountID) const;
    ActiveAlert makeActiveAlert(const models::Alert &alert, const Cook &cook, bool celsius) const;
    void startReadingsReload(const QString &cookID, const models::Smoker *smoker);
    // Exactly the recording smokers are followed, while signed in.
    void syncFeeds();
    void startFeed(const QString &smokerID);
    platform::Task<void> consumeFeed(std::shared_ptr<live::LiveSession> session, QString smokerID);
    void removeFeed(const QString &smokerID);
    // The fleet's connection as the feeds see it.
    void publishConnection();
    void ended(live::LiveEndReason reason, const QString &smokerID);
    platform::Task<void> restartFeed(QString smokerID);
    platform::Task<void> refreshQuietly();
    void receiveSnapshot(const models::LiveSnapshot &snapshot, const models::Smoker &smoker);
    void receiveAlert(const models::RealtimeAlert &event, const std::optional<QString> &stateCookID);
    void receiveCook(const models::RealtimeCook &event, const models::Smoker *smoker);
    // A feed whose live state holds this cook.
    bool feedFollows(const Cook &cook) const;
    void publishUnsentMarkCount();
    bool hasConnectedFeed(const QString &smokerID) const;
    const api::CinderlyClient &requireClient() const;
    bool isSignedIn() const;
    void watchTimeZone();

    std::shared_ptr<api::TesselAccountSource> m_account;
    std::optional<api::CinderlyClient> m_client;
    std::unique_ptr<api::JournalOutbox> m_outbox;
    std::unique_ptr<api::MarkOutbox> m_markOutbox;
    platform::Clock *m_clock;
    std::function<Date()> m_now;
    std::function<QString()> m_timeZoneID;
    std::shared_ptr<platform::UserDefaults> m_defaults;
    bool m_watchTimeZone;
    bool m_liveFeeds;
    QString m_downloadFolder;
    QPointer<FleetStoreInterface> m_store;
    SmokeServiceHooks *m_smokes = nullptr;
    // Whether the smoke list loaded once; how many times the service was stopped.
    bool m_smokesListed = false;
    quint64 m_stops = 0;
    std::function<TemperatureUnit()> m_displayUnit = [] { return TemperatureUnit::fahrenheit; };
    std::function<bool()> m_alertsOnThisDevice = [] { return true; };
    std::shared_ptr<NearbyGrillSource> m_nearby;

    std::vector<models::Smoker> m_smokers;
    std::vector<models::VendorAccount> m_vendorAccounts;
    QHash<QString, Cook> m_cooks;
    QHash<QString, QString> m_cookSmokeIDs;
    std::optional<platform::Clock::Instant> m_lastListRefresh;
    std::optional<platform::Clock::Instant> m_lastNewGrillCheck;
    std::optional<QString> m_zoneSent;
    // Keys of food items being created, by cook id and local item id, until the service's id
    // replaces the local one.
    QHash<QString, api::IdempotencyKey> m_foodItemKeys;
    std::unique_ptr<TimeZoneWatcher> m_zoneWatcher;
    // By smoker id.
    std::map<QString, std::unique_ptr<LiveFeed>> m_feeds;
    QHash<QString, platform::TaskHandle<void>> m_restarts;
    std::shared_ptr<live::WebSocketConnector> m_connector;
    platform::TaskHandle<void> m_poll;

    api::SharedLoads<bool> m_listLoads{this};
    api::SharedLoads<QString> m_cookLoads{this};
    api::SharedLoads<QString> m_seriesLoads{this};
    platform::TaskScope m_tasks{this};
};

} // namespace cinderly
