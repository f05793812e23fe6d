#pragma once

#include "Cinderly/App/AppSettings.h"
#include "Cinderly/App/IntentPerformer.h"
#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/PendingAction.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/FleetStore/SnapshotPublisher.h"
#include "Cinderly/LiveService/LiveService.h"
#include "Cinderly/SmokeService/PitBossLinking.h"
#include "Cinderly/SmokeService/SmokeService.h"

#include "CinderlyAPI/Core/CinderlyClient.h"
#include "CinderlyModels/Presentation/SupportRequests.h"

#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskScope.h"

#include <QtCore/qhash.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

class QQmlEngine;
class QJSEngine;

namespace platform {
class Clock;
class UserDefaults;
}

namespace tessel {
class AccountModel;
class DiagnosticSupportModel;
class PromoModel;
class SupportGuestStore;
class SupportModel;
struct SupportAttachment;
}

namespace cinderly::api {
class AccountModelSource;
class TesselAccountSource;
}

namespace cinderly {

class FleetActions;

class Announcer;
class AppServices;
class AppUpdates;
class LiveFleetService;

// The one object that owns what the application keeps for the life of the process: the settings,
// the fleet store with the live and smoke services behind it (replaced together at every change
// of the signed-in account), the widget snapshot publisher, the update check, the account, Our
// Apps and support models, and the navigation state that windows, menus, notifications and links
// share. It is the one object QML reaches, as the `AppModel` singleton of `import Cinderly`; C++
// callers are handed it. Its member functions are spread over the AppModel*.cpp files by topic.
// Main thread only.
class AppModel : public QObject, public IntentPerformer
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(cinderly::AppSettings *settings READ settings CONSTANT)
    // Replaced at every sign-in change; read it anew after storeChanged.
    Q_PROPERTY(cinderly::FleetStore *store READ store NOTIFY storeChanged)
    // Every action of the store and of its live service, on whichever store is current.
    Q_PROPERTY(cinderly::FleetActions *actions READ actions CONSTANT)
    Q_PROPERTY(tessel::AccountModel *account READ account NOTIFY accountChanged)
    Q_PROPERTY(tessel::PromoModel *promo READ promo NOTIFY accountChanged)
    Q_PROPERTY(tessel::SupportModel *madeSupport READ madeSupport NOTIFY accountChanged)
    Q_PROPERTY(cinderly::AppUpdates *updates READ updates CONSTANT)
    Q_PROPERTY(cinderly::models::SupportRequests *supportRequests READ supportRequests CONSTANT)
    Q_PROPERTY(bool showsSupport READ showsSupport WRITE setShowsSupport NOTIFY showsSupportChanged)
    // Empty texts stand for none.
    Q_PROPERTY(QString selectedSmokeID READ selectedSmokeIDText WRITE setSelectedSmokeIDText NOTIFY selectedSmokeIDChanged)
    Q_PROPERTY(QString selectedSmokerID READ selectedSmokerIDText WRITE setSelectedSmokerIDText NOTIFY selectedSmokerIDChanged)
    Q_PROPERTY(QString selectedCookID READ selectedCookIDText WRITE setSelectedCookIDText NOTIFY selectedCookIDChanged)
    Q_PROPERTY(AppTab selectedTab READ selectedTab WRITE setSelectedTab NOTIFY selectedTabChanged)
    Q_PROPERTY(bool newSmokeRequested READ newSmokeRequested WRITE setNewSmokeRequested NOTIFY newSmokeRequestedChanged)
    Q_PROPERTY(QString newSmokeSmokerID READ newSmokeSmokerIDText WRITE setNewSmokeSmokerIDText NOTIFY newSmokeSmokerIDChanged)
    Q_PROPERTY(bool showsDevices READ showsDevices WRITE setShowsDevices NOTIFY showsDevicesChanged)
    // The add-a-smoker flow shown as a sheet, by its identity ("chooseGrills:<account id>",
    // "firstRun", "addSmoker", "linkPitBoss", "nearby"); empty when none. Views clear it.
    Q_PROPERTY(QString presentedSetup READ presentedSetupText WRITE setPresentedSetupText NOTIFY presentedSetupChanged)
    Q_PROPERTY(bool accountDeletedNotice READ accountDeletedNotice WRITE setAccountDeletedNotice NOTIFY accountDeletedNoticeChanged)
    Q_PROPERTY(bool showsMain READ showsMain NOTIFY signInStateChanged)
    // The account model's signed-in flag; false while there is none.
    Q_PROPERTY(bool isSignedIn READ isSignedIn NOTIFY signedInChanged)
    // Whether the application starts when the user logs in.
    Q_PROPERTY(bool openAtLogin READ openAtLogin WRITE setOpenAtLogin NOTIFY openAtLoginChanged)
    // Whether the desktop shows a tray (StatusNotifierItem or X11) where the menu bar extra can go.
    Q_PROPERTY(bool hasTray READ hasTray CONSTANT)
    Q_PROPERTY(bool showsOurApps READ showsOurApps NOTIFY signInStateChanged)
    Q_PROPERTY(bool needsFirstRun READ needsFirstRun NOTIFY firstRunChanged)
    // While a sign-out waits for the user: what is still queued on this device and the deletions
    // that did not go through, named. Empty otherwise. The view answers with confirmSignOut(true or false).
    Q_PROPERTY(QString unsentBeforeSignOut READ unsentBeforeSignOut NOTIFY unsentBeforeSignOutChanged)
    // A grill action asked for from outside (a notification's button) that waits for the user to
    // confirm it here: the question and the title of the button that does it. Empty when none.
    Q_PROPERTY(QString grillActionQuestion READ grillActionQuestion NOTIFY grillActionChanged)
    Q_PROPERTY(QString grillActionTitle READ grillActionTitle NOTIFY grillActionChanged)

public:
    enum class AppTab { dashboard, smokes, upcoming, now, past, settings, search };
    Q_ENUM(AppTab)

    struct SetupEntry
    {
        enum class Kind { chooseGrills, firstRun, addSmoker, linkPitBoss, nearby };
        Kind kind = Kind::firstRun;
        // Only for chooseGrills: the linked Pit Boss account.
        QString accountID;

        static SetupEntry chooseGrills(QString accountID) { return {Kind::chooseGrills, std::move(accountID)}; }
        // The case name, with the account id after a colon for chooseGrills.
        QString identity() const;
        static std::optional<SetupEntry> fromIdentity(const QString &identity);
        bool operator==(const SetupEntry &) const = default;
    };

    struct PendingLink
    {
        struct Smoker { QString id; bool operator==(const Smoker &) const = default; };
        struct Recording { QString cookID; bool operator==(const Recording &) const = default; };
        std::variant<Smoker, Recording> target;
        bool operator==(const PendingLink &) const = default;
    };

    // A change to a grill that someone outside the application asked for.
    struct GrillAction
    {
        enum class Kind { stopRecording, extendRecording, startPhase };
        Kind kind = Kind::stopRecording;
        // The smoker whose recording is stopped or extended.
        std::optional<QString> smokerID;
        QString smokeID;
        QString phaseID;
        // When it was asked for; a phase starts then.
        Date at;
    };

    // What the model is made of besides the standard stores; tests replace each part.
    struct Environment
    {
        // The user defaults of the settings and the services; the standard store when null.
        std::shared_ptr<platform::UserDefaults> defaults;
        // The monotonic clock of the readiness wait; the suspending clock when null.
        platform::Clock *clock = nullptr;
        // The wall clock of quick actions and queued marks; the system's when empty.
        std::function<Date()> now;
        // Makes the account model on the first start; the keychain-backed production one when empty.
        std::function<std::unique_ptr<tessel::AccountModel>()> makeAccount;
        // The Cinderly client of a signed-in or signed-out account; the built-in origin when empty.
        std::function<api::CinderlyClient(std::shared_ptr<api::TesselAccountSource>)> makeClient;
        // Copied for each live service, smoke service and store; their clocks and wall clocks
        // default to the ones above.
        LiveService::Environment live;
        SmokeService::Environment smokes;
        FleetStore::Environment store;
        SnapshotPublisher::Environment publisher;
        // The support model's guest token store and draft folder; the keychain and the data folder
        // when empty.
        std::shared_ptr<tessel::SupportGuestStore> supportGuestStore;
        std::optional<QString> supportFilesRoot;
        // Whether the desktop's notification server runs; asked on the session bus when empty.
        std::function<platform::Task<bool>()> notificationServerAnswers;
        // The queue of quick marks shared with the widget; the container's file when empty.
        std::function<bool(const PendingAction &)> appendPendingAction;
        std::function<void()> deletePendingActions;
        // Empties the shared photo cache; the application's cache when empty.
        std::function<void()> removeCachedPhotos;
        // The crash reporter's user; CrashReporting's when empty.
        std::function<void(const std::optional<QString> &)> setCrashUser;
        // Called once, at the first start; the notification centre registers its categories.
        std::function<void()> registerNotificationCategories;
        // Rendering design-time previews: no account, Our Apps or support model is made.
        std::optional<bool> runningForPreviews;
        // Where the store speaks its alarms; none until a window gives one.
        Announcer *announcer = nullptr;
    };

    // The readiness wait: at most this long, looking this often.
    static constexpr std::chrono::seconds readinessLimit{10};
    static constexpr std::chrono::milliseconds readinessPoll{100};

    // Not made by QML: create() hands QML the model the program made.
    explicit AppModel(Environment environment, QObject *parent = nullptr);
    ~AppModel() override;

    // The model QML reaches in this engine: the one attach() gave it.
    static AppModel *create(QQmlEngine *engine, QJSEngine *);
    void attach(QQmlEngine &engine);
    static AppModel *attached(const QQmlEngine &engine);

    // "XCODE_RUNNING_FOR_PREVIEWS" is "1".
    static bool runningForPreviewsFromEnvironment();

    AppSettings *settings() const { return m_settings; }
    FleetStore *store() const;
    FleetActions *actions() const { return m_actions; }
    LiveService *liveService() const;
    SmokeService *smokeService() const;
    tessel::AccountModel *account() const { return m_account.get(); }
    tessel::PromoModel *promo() const { return m_promo.get(); }
    tessel::SupportModel *madeSupport() const { return m_madeSupport.get(); }
    AppUpdates *updates() const { return m_updates; }
    SnapshotPublisher &publisher() const { return *m_publisher; }
    models::SupportRequests *supportRequests() const { return m_supportRequests; }
    // Made on first read, with the demo context.
    tessel::DiagnosticSupportModel *diagnostics();
    // The flow reads the newest store and service at each use.
    PitBossLinking::App pitBossLinkingApp();
    void setAnnouncer(Announcer *announcer);

    // Navigation state; setters notify only on a change.
    bool showsSupport() const { return m_showsSupport; }
    void setShowsSupport(bool shows);
    const std::optional<QString> &selectedSmokeID() const { return m_selectedSmokeID; }
    void setSelectedSmokeID(std::optional<QString> id);
    const std::optional<QString> &selectedSmokerID() const { return m_selectedSmokerID; }
    // An id also routes to the smoker, every time.
    void setSelectedSmokerID(std::optional<QString> id);
    const std::optional<QString> &selectedCookID() const { return m_selectedCookID; }
    void setSelectedCookID(std::optional<QString> id);
    AppTab selectedTab() const { return m_selectedTab; }
    void setSelectedTab(AppTab tab);
    bool newSmokeRequested() const { return m_newSmokeRequested; }
    void setNewSmokeRequested(bool requested);
    const std::optional<QString> &newSmokeSmokerID() const { return m_newSmokeSmokerID; }
    void setNewSmokeSmokerID(std::optional<QString> id);
    bool showsDevices() const { return m_showsDevices; }
    void setShowsDevices(bool shows);
    const std::optional<SetupEntry> &presentedSetup() const { return m_presentedSetup; }
    void setPresentedSetup(std::optional<SetupEntry> entry);
    bool accountDeletedNotice() const { return m_accountDeletedNotice; }
    void setAccountDeletedNotice(bool shown);
    bool started() const { return m_started; }
    const std::optional<PendingLink> &pendingLink() const { return m_pendingLink; }
    const QHash<QString, QString> &cachedServerReports() const { return m_cachedServerReports; }

    // Derived.
    bool showsMain() const;
    bool showsOurApps() const;
    bool isSignedIn() const;
    bool isReady() const;
    bool needsFirstRun() const;

    bool openAtLogin() const;
    static bool hasTray();
    void setOpenAtLogin(bool opens);

    // Settings that the service must learn too.
    Q_INVOKABLE void setUnit(const QString &unit);
    void setUnit(TemperatureUnit unit);

    // Start and account life.
    Q_INVOKABLE void start();
    void setUpAccount();
    void rebuildService();
    platform::Task<void> refreshAfterActivation();
    // The root view calls it when the account's signed-in flag changes (not for its first value).
    Q_INVOKABLE void accountSignInChanged();
    // Sends what is queued and the deletions still in their undo window first. What the service
    // could not be reached for is named in unsentBeforeSignOut and nothing else happens, unless `discardingUnsent`.
    platform::Task<void> signOut(bool discardingUnsent = false);
    // What this device keeps of the account goes; the crash reports keep no user at sign-out and
    // go with a deleted account. A deleted account takes along everything here that names its user
    // or holds what they wrote: the reply address, drafts, recent searches, the smokers muted and
    // followed in the menu bar, the recordings started here and the widgets' snapshot.
    enum class Leaving { signOut, accountDeletion };
    platform::Task<void> forgetLocalData(Leaving leaving);
    // The support reply address the account gave (at sign-out) or any (at deletion), from the
    // preferences and from every form that shows it; while the account is still known.
    void forgetReplyAddress(Leaving leaving);
    platform::Task<void> deleteAccount();
    Q_INVOKABLE void requestSignOut();
    // The answer to unsentBeforeSignOut: discard and sign out, or keep and stay signed in.
    Q_INVOKABLE void confirmSignOut(bool discardUnsent);
    Q_INVOKABLE void requestAccountDeletion();
    // Why a deletion does not start while the Cinderly service cannot be reached for it.
    static QString accountDeletionRefusal();
    QString unsentBeforeSignOut() const { return m_unsentBeforeSignOut; }

    // Links and routing.
    // A "cinderly://" link: smoke, smoker or cook, and the id as the first path segment.
    Q_INVOKABLE void open(const QString &link);
    void open(const QUrl &url);
    Q_INVOKABLE void openSmoke(const QString &id);
    Q_INVOKABLE void showSmoker(const QString &id);
    Q_INVOKABLE void showRecording(const QString &cookID);
    Q_INVOKABLE void showNewGrills();
    platform::Task<bool> waitUntilReady();
    platform::Task<void> openPendingSupportTicket();
    Q_INVOKABLE void requestOpenPendingSupportTicket();
    // The ids a link or a notification may name: what the services issue, nothing that could
    // change a request path.
    static bool isAcceptableID(const QString &id);

    // Quick actions.
    Cook resolveCook(const std::optional<QString> &smokerID) const;
    platform::Task<QString> addMark(std::optional<QString> smokerID, MarkPreset preset,
                                    std::optional<std::int64_t> probeIndex) override;
    platform::Task<QString> stepSetpoint(QString smokerID, std::int64_t steps) override;
    platform::Task<CommandStatus> setSetpoint(std::optional<QString> smokerID, double fahrenheit) override;
    platform::Task<QString> stopRecording(std::optional<QString> smokerID) override;
    // The recording already chosen.
    platform::Task<QString> stopRecording(Cook cook);
    platform::Task<QString> extendRecording(std::optional<QString> smokerID) override;
    platform::Task<QString> extendRecording(Cook cook);
    platform::Task<QString> startRecording(std::optional<QString> smokerID) override;
    std::optional<double> nearestSetpoint(std::optional<QString> smokerID, double fahrenheit) const override;
    static QString noSmokeMessage();

    // Grill actions from outside wait for the user's answer; a newer one replaces the question.
    void requestGrillAction(GrillAction action);
    const std::optional<GrillAction> &pendingGrillAction() const { return m_grillAction; }
    QString grillActionQuestion() const;
    QString grillActionTitle() const;
    // Runs the action when confirmed, else forgets it.
    platform::Task<void> answerGrillAction(bool confirmed);
    Q_INVOKABLE void confirmGrillAction(bool confirmed);

    // The support report.
    QStringList smokerReportLines() const;
    platform::Task<QList<tessel::SupportAttachment>> supportAttachments();
    struct ServerReport
    {
        QString smokerID;
        std::optional<QString> text;
        std::optional<QString> failure;
    };
    static platform::Task<ServerReport> fetchServerReport(QString smokerID, api::CinderlyClient client);

    // QML forms of the optional texts.
    QString selectedSmokeIDText() const { return m_selectedSmokeID.value_or(QString()); }
    void setSelectedSmokeIDText(const QString &id);
    QString selectedSmokerIDText() const { return m_selectedSmokerID.value_or(QString()); }
    void setSelectedSmokerIDText(const QString &id);
    QString selectedCookIDText() const { return m_selectedCookID.value_or(QString()); }
    void setSelectedCookIDText(const QString &id);
    QString newSmokeSmokerIDText() const { return m_newSmokeSmokerID.value_or(QString()); }
    void setNewSmokeSmokerIDText(const QString &id);
    QString presentedSetupText() const { return m_presentedSetup ? m_presentedSetup->identity() : QString(); }
    void setPresentedSetupText(const QString &identity);

Q_SIGNALS:
    void storeChanged();
    void accountChanged();
    void showsSupportChanged();
    void selectedSmokeIDChanged();
    void selectedSmokerIDChanged();
    void selectedCookIDChanged();
    void selectedTabChanged();
    void newSmokeRequestedChanged();
    void newSmokeSmokerIDChanged();
    void showsDevicesChanged();
    void presentedSetupChanged();
    void accountDeletedNoticeChanged();
    void signInStateChanged();
    void signedInChanged();
    void openAtLoginChanged();
    void firstRunChanged();
    void unsentBeforeSignOutChanged();
    void grillActionChanged();
    // A store replaced by a rebuild, about to be dropped.
    void storeRetiring(cinderly::FleetStore *store);

private:
    std::unique_ptr<AppServices> makeServices();
    void wire(AppServices &services);
    void storeDidChange(FleetStore *store);
    void followAccountUnit();
    void deliverPendingLink();
    void scheduleSnapshot();
    void retire(std::unique_ptr<AppServices> services);
    platform::Task<void> drop(AppServices *services);
    void syncDeviceAlerts(bool enabled);
    void syncSmokerMute(const QString &smokerID, bool muted);
    platform::Task<void> runSyncDeviceAlerts(bool enabled);
    platform::Task<void> runSyncSmokerMute(QString smokerID, bool muted);
    platform::Task<void> startService(QPointer<LiveService> service, bool replay);
    // Registers this device for alerts while signed in with alerts on; logs the outcome only.
    void registerThisDevice();
    platform::Task<void> flushQueued(bool marksFirst);
    // The queued notes, photos and marks still waiting on this device, named; empty when none.
    QString unsentItems() const;
    void setUnsentBeforeSignOut(QString text);
    void watchAccount();
    Date now() const { return m_now(); }
    platform::Clock &clock() const { return *m_clock; }
    platform::Task<void> loadSmokeQuietly(QString id);
    platform::Task<void> findSmokeOfCook(QString cookID);
    std::optional<Cook> cookForIntent(const std::optional<QString> &smokerID) const;
    QString timeText(Date time) const;

    Environment m_environment;
    std::shared_ptr<platform::UserDefaults> m_defaults;
    platform::Clock *m_clock;
    std::function<Date()> m_now;
    bool m_runningForPreviews;

    SnapshotPublisher *m_publisher;
    AppUpdates *m_updates;
    models::SupportRequests *m_supportRequests;
    AppSettings *m_settings;
    std::unique_ptr<tessel::AccountModel> m_account;
    std::unique_ptr<tessel::PromoModel> m_promo;
    std::unique_ptr<tessel::SupportModel> m_madeSupport;
    std::unique_ptr<tessel::DiagnosticSupportModel> m_diagnostics;
    std::unique_ptr<AppServices> m_services;
    // Replaced services until their last deletions are sent.
    std::vector<std::unique_ptr<AppServices>> m_retired;
    FleetActions *m_actions = nullptr;
    Announcer *m_announcer = nullptr;

    bool m_showsSupport = false;
    std::optional<QString> m_selectedSmokeID;
    std::optional<QString> m_selectedSmokerID;
    std::optional<QString> m_selectedCookID;
    AppTab m_selectedTab = AppTab::dashboard;
    bool m_newSmokeRequested = false;
    std::optional<QString> m_newSmokeSmokerID;
    bool m_showsDevices = false;
    std::optional<SetupEntry> m_presentedSetup;
    bool m_accountDeletedNotice = false;
    bool m_started = false;
    std::optional<PendingLink> m_pendingLink;
    QHash<QString, QString> m_cachedServerReports;
    QString m_unsentBeforeSignOut;
    std::optional<GrillAction> m_grillAction;
    bool m_lastShowsMain = false;
    bool m_lastSignedIn = false;
    bool m_lastNeedsFirstRun = false;

    platform::TaskScope m_tasks{this};
};

} // namespace cinderly
