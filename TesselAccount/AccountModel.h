#pragma once

#include "TesselAccount/AppleAuthorization.h"

#include "TesselTransport/TesselClient.h"

#include "TesselCore/AccountRecords.h"
#include "TesselCore/ServiceStatus.h"

#include "Platform/Tasks/Clock.h"
#include "Platform/Tasks/SharedResult.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskErrors.h"
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TaskScope.h"

#include <QtCore/qhash.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>
#include <QtCore/quuid.h>
#include <QtGui/qwindow.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace platform {
class UserDefaults;
}

namespace tessel {

class AccountStore;
class AccountStoreWrites;
class NetworkConnectivity;
class WebSignInCallbacks;

// This machine's Tessel account: the account kept on the device, what the service last said about
// this version, the sign-in, sign-out or deletion in progress, connectivity, the notice for the user,
// and the bookkeeping of check-ins, server sign-outs and account assertions.
//
// Lives on the main thread; every operation runs there. Operations that wait are tasks owned by the
// model, and after every wait they check that the session they started for is still the stored one
// before they write anything: a sign-out or a newer sign-in in between wins. Every account write goes
// through the one ordered credential queue, and only the latest recorded change decides the
// suppress-restore flag.
class AccountModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool hasAccount READ hasAccount NOTIFY accountChanged)
    Q_PROPERTY(QString accountName READ accountName NOTIFY accountChanged)
    Q_PROPERTY(QString accountEmail READ accountEmail NOTIFY accountChanged)
    Q_PROPERTY(bool isSignedIn READ isSignedIn NOTIFY accountChanged)
    Q_PROPERTY(bool sessionExpired READ sessionExpired NOTIFY accountChanged)
    Q_PROPERTY(bool isOnline READ isOnline NOTIFY isOnlineChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY operationChanged)
    Q_PROPERTY(bool hasNotice READ hasNotice NOTIFY noticeChanged)
    Q_PROPERTY(QString noticeTitle READ noticeTitle NOTIFY noticeChanged)
    Q_PROPERTY(QString noticeText READ noticeText NOTIFY noticeChanged)
    Q_PROPERTY(bool appleSignInUnavailable READ appleSignInUnavailable NOTIFY releaseStatusChanged)
    Q_PROPERTY(bool diagnosticsEnabled READ diagnosticsEnabled NOTIFY releaseStatusChanged)
    Q_PROPERTY(QString deviceShortID READ deviceShortID CONSTANT)
    Q_PROPERTY(bool isDirectDistribution READ isDirectDistribution CONSTANT)
    Q_PROPERTY(bool awaitsBrowser READ awaitsBrowser NOTIFY awaitsBrowserChanged)

public:
    enum class Activity { idle, signingIn, signingOut, deleting };
    enum class Ending { signOut, deletion };

    struct Notice
    {
        QString title;
        QString text;

        bool operator==(const Notice &) const = default;
    };

    // The user-default keys of the cached service snapshot and of the suppress-restore flag.
    struct Storage
    {
        QString snapshotKey;
        QString suppressAccountRestoreKey;

        // "<prefix>.serviceSnapshot" and "<prefix>.suppressAccountRestore".
        explicit Storage(const QString &prefix);
    };

    // The keychain service of the account item.
    struct KeychainServices
    {
        QString account;

        // "<prefix>.account".
        explicit KeychainServices(const QString &prefix);
    };

    // The current or last check-in.
    struct CheckInIdle
    {
        std::optional<platform::Clock::Instant> lastEnded;
    };
    struct CheckInRunning
    {
        // The session token sent; none when none was.
        std::optional<QString> token;
        platform::TaskHandle<bool> task;
    };
    using CheckIn = std::variant<CheckInIdle, CheckInRunning>;

    struct Operation
    {
        enum class Kind { nativeAuthorization, idle, completingNativeSignIn, browserSignIn, signingOut, deleting };

        Kind kind = Kind::idle;
        // Only while Apple's native sheet is open: the raw nonce and state and the session generation
        // the request was prepared under.
        QString nonce;
        QString state;
        quint64 generation = 0;

        static Operation nativeAuthorization(QString nonce, QString state, quint64 generation);
        bool operator==(const Operation &) const = default;
    };

    // What the service said about this application version.
    struct ReleaseStatus
    {
        enum class Kind { provisional, confirmed, unknown };

        Kind kind = Kind::unknown;
        ServiceStatus status; // meaningless while unknown

        bool operator==(const ReleaseStatus &) const = default;
    };

    struct CachedAssertion
    {
        QString token;
        AccountAssertion value;
        // After this instant of the continuous clock the value is no longer handed out.
        platform::Clock::Instant renewAt;
    };

    // Asks Sign in with Apple about a user's credential.
    using AppleCredentialStateCheck = std::function<platform::Task<AppleCredentialState>(QString appleUserID)>;
    // Runs the web sign-in: opens the page and returns the callback address, none when the user
    // closed it without finishing.
    using OpenBrowser =
        std::function<platform::Task<std::optional<QString>>(QUrl url, QString callbackScheme, QPointer<QWindow> anchor)>;
    // Runs a native authorization for a window.
    using AuthorizeApple = std::function<platform::Task<AppleAuthorization>(AppleIDRequest request, QPointer<QWindow> anchor)>;
    // The application's hook, awaited before the account is forgotten on sign-out or deletion.
    using AccountWillEnd = std::function<platform::Task<void>(Ending ending)>;

    // What the designated initializer is made from; the hooks left empty take their defaults.
    struct Setup
    {
        TesselClient client;
        std::shared_ptr<AccountStore> store;
        std::shared_ptr<platform::UserDefaults> defaults;
        Storage storage{QStringLiteral("Cinderly")};
        // None: worked out from the client's bundle identifier.
        std::optional<DeviceDescription> device;
        // None: always online.
        std::shared_ptr<NetworkConnectivity> connectivity;
        // None: the bundle's name.
        std::optional<QString> appName;
        AppleCredentialStateCheck appleCredentialState;
        OpenBrowser openBrowser;
        AuthorizeApple appleAuthorizer;
        bool restoresStoredState = true;
        // The continuous clock of the check-in schedule and the assertion cache; tests pass a
        // TestClock. None: the system's continuous clock.
        platform::Clock *clock = nullptr;
    };

    explicit AccountModel(Setup setup, QObject *parent = nullptr);
    ~AccountModel() override;

    // The entry the application uses: the keychain store, the standard defaults, connectivity, the
    // default hooks, and a restore of the stored account on the credential queue before it returns.
    static std::unique_ptr<AccountModel> production(const TesselConfiguration &configuration, const ClientIdentity &identity,
                                                    const KeychainServices &keychain, const Storage &storage,
                                                    const std::optional<QString> &appName);
    static platform::Task<std::unique_ptr<AccountModel>> productionAsync(TesselConfiguration configuration,
                                                                         ClientIdentity identity, KeychainServices keychain,
                                                                         Storage storage, std::optional<QString> appName);

    // The application's name from the build: its display name, else "this app".
    static QString bundleAppName();

    // State

    const ReleaseStatus &releaseStatus() const { return m_releaseStatus; }
    const std::optional<StoredAccount> &account() const { return m_account; }
    const Operation &operation() const { return m_operation; }
    bool isOnline() const { return m_isOnline; }
    const std::optional<Notice> &notice() const { return m_notice; }
    const DeviceDescription &device() const { return m_device; }
    const TesselClient &client() const { return m_client; }
    quint64 storageVersion() const { return m_storageVersion; }
    const std::shared_ptr<AccountStore> &store() const { return m_store; }
    const std::shared_ptr<platform::UserDefaults> &defaults() const { return m_defaults; }
    const Storage &storage() const { return m_storage; }
    const QString &appName() const { return m_appName; }
    const std::shared_ptr<NetworkConnectivity> &connectivity() const { return m_connectivity; }
    const platform::TaskHandle<void> &checkInLoop() const { return m_checkInLoop; }
    const CheckIn &checkInState() const { return m_checkInState; }
    quint64 sessionGeneration() const { return m_sessionGeneration; }
    QList<QUuid> signOutTasks() const { return m_signOutTasks.keys(); }
    const std::optional<QString> &expiredSessionToken() const { return m_expiredSessionToken; }
    const std::optional<CachedAssertion> &assertion() const { return m_assertion; }
    // The session tokens with an assertion request in flight.
    QStringList assertionRequests() const { return m_assertionRequests.keys(); }

    void setAccountWillEnd(AccountWillEnd hook) { m_accountWillEnd = std::move(hook); }
    // Shows a notice, or clears it with none.
    void setNotice(std::optional<Notice> notice);

    // Derived

    bool hasAccount() const { return m_account.has_value(); }
    QString accountName() const { return m_account ? m_account->name : QString(); }
    QString accountEmail() const { return m_account ? m_account->email : QString(); }
    bool isSignedIn() const { return m_account && !m_account->token.isEmpty(); }
    bool sessionExpired() const { return m_account && m_account->token.isEmpty(); }
    Activity activity() const;
    bool isBusy() const { return activity() != Activity::idle; }
    bool isCheckingIn() const { return std::holds_alternative<CheckInRunning>(m_checkInState); }
    std::optional<ServiceStatus> serviceStatus() const;
    bool isReleaseProvisional() const { return m_releaseStatus.kind == ReleaseStatus::Kind::provisional; }
    std::optional<bool> isPrerelease() const;
    bool hasNotice() const { return m_notice.has_value(); }
    QString noticeTitle() const { return m_notice ? m_notice->title : QString(); }
    QString noticeText() const { return m_notice ? m_notice->text : QString(); }
    // A known service status says account services are not set up for this build.
    bool appleSignInUnavailable() const;
    QString deviceShortID() const { return m_device.shortID(); }
    // A browser sign-in waits for its callback.
    bool awaitsBrowser() const;

    // Launch restore and saving

    // The local step of every account change: sets the suppress-restore flag, advances the session
    // generation when the token or account id changes, installs the account and returns the new
    // storage version.
    quint64 applyAccountChange(const std::optional<StoredAccount> &account);
    // Installs the account and writes it on the credential queue, in the order changes were
    // recorded; true when the store accepted the write.
    platform::Task<bool> persist(std::optional<StoredAccount> account);
    void restoreServiceSnapshot();

    // Check-ins

    void startCheckIns();
    // True when an answer was received and applied. Joins a running check-in; never throws.
    platform::Task<bool> checkIn(platform::Clock::Duration minimumInterval);
    void requestCheckIn();
    void stopCheckIns();

    // Session expiry and forgetting

    platform::Task<void> expireSession(QString token);
    platform::Task<void> checkAppleCredential();
    // True when the empty account was stored on the device.
    platform::Task<bool> forgetAccount();

    // Account assertions: a cached one while fresh, else one request per session that every caller
    // joins. Throws TesselError (401 at once without a session) or CancellationError.
    platform::Task<AccountAssertion> accountAssertion(bool refresh);

    // Support

    QStringList supportStatusLines() const;
    bool diagnosticsEnabled() const;
    bool isReleaseVersion() const;
    bool isDirectDistribution() const;
    platform::Task<DiagnosticReceipt> submitDiagnostics(QString archive, QString description, QString email,
                                                        std::optional<QString> category);

    // Native Sign in with Apple

    // Fills the request and records the native authorization, or does nothing when a sign-in may
    // not start (busy or offline).
    void prepare(AppleIDRequest &request);
    platform::Task<void> signInWithAppleNatively(QPointer<QWindow> anchor);
    platform::Task<void> completeSignIn(AppleAuthorizationOutcome outcome);
    platform::Task<void> adoptSignInInBackground(AccountSummary summary, QString token, QString appleUserID);

    // Browser Sign in with Apple

    platform::Task<void> signInWithAppleInBrowser(QPointer<QWindow> anchor);
    // Where callback addresses of the browser sign-in arrive; the default browser hook waits here.
    WebSignInCallbacks &webSignInCallbacks() const { return *m_webSignInCallbacks; }

    // Adopting, signing out and deleting

    void adoptSignIn(const AccountSummary &summary, const QString &token, const QString &appleUserID);
    platform::Task<void> signOut();
    // True once the service deleted the account and this device forgot it.
    platform::Task<bool> deleteAccount();
    platform::Task<void> fail(std::exception_ptr error, QString token, QString title, QString during);
    bool isCurrentSession(const QString &token) const;

    // The views' actions: each starts its operation as a task of the model and returns at once.
    Q_INVOKABLE void requestBrowserSignIn(QWindow *anchor);
    Q_INVOKABLE void requestNativeSignIn(QWindow *anchor);
    Q_INVOKABLE void requestSignOut();
    Q_INVOKABLE void requestAccountDeletion();
    // The waiting browser sign-in ends as if the page had been closed.
    Q_INVOKABLE void cancelBrowserSignIn();
    Q_INVOKABLE void dismissNotice();
    // Hands a callback address to the waiting browser sign-in; false when none waits.
    bool handleSignInCallback(const QString &address);

    // The notice that a failed keychain write leaves.
    static Notice storageNotice();

Q_SIGNALS:
    void releaseStatusChanged();
    void accountChanged();
    void operationChanged();
    void isOnlineChanged();
    void noticeChanged();
    void storageVersionChanged();
    void checkInLoopChanged();
    void checkInStateChanged();
    void sessionGenerationChanged();
    void signOutTasksChanged();
    void expiredSessionTokenChanged();
    void assertionChanged();
    void assertionRequestsChanged();
    void awaitsBrowserChanged();

private:
    void setReleaseStatus(ReleaseStatus status);
    void setAccount(std::optional<StoredAccount> account);
    void setOperation(Operation operation);
    void setOperationKind(Operation::Kind kind) { setOperation(Operation{kind}); }
    void setIsOnline(bool online);
    void setStorageVersion(quint64 version);
    void setCheckInLoop(platform::TaskHandle<void> loop);
    void setCheckInState(CheckIn state);
    void setSessionGeneration(quint64 generation);
    void setExpiredSessionToken(std::optional<QString> token);
    void setAssertion(std::optional<CachedAssertion> assertion);
    void logLaunchState() const;
    void restoreStoredAccount();
    // After a store write: the flag and the storage notice follow only the latest change.
    void finishStoreWrite(quint64 version, const std::exception_ptr &failure);

    void connectivityChanged(bool online);
    void restartCheckInLoop();
    platform::Task<void> runCheckInLoop();
    platform::Task<bool> runCheckIn(std::optional<QString> token, quint64 generation);
    platform::Task<bool> performCheckIn(std::optional<QString> token, quint64 generation);
    void saveServiceSnapshot(const ServiceStatus &status);
    platform::Task<void> applyAccountSummary(AccountSummary summary, QString token);

    // A request's outcome for every caller that joined it. A failure is a value here, not an
    // error of the request's task: the model has already dealt with it, and when every caller has
    // gone (a rebuilt service cancels its calls) nobody is left who should have awaited it.
    struct AssertionAnswer
    {
        std::optional<AccountAssertion> value;
        std::exception_ptr failure;
    };
    platform::Task<AssertionAnswer> requestAssertion(QString token, QString accountID, platform::Clock::Instant requestTime);
    void removeAssertionRequest(const QString &token);

    bool isCurrentSignIn(const std::optional<QString> &previousToken) const;
    platform::Task<void> runBrowserSignIn(QPointer<QWindow> anchor, std::optional<QString> previousToken);
    void logRefusedCallback(const QString &address) const;
    platform::Task<void> endSession(QUuid id, QString token);
    platform::Task<void> runAccountWillEnd(Ending ending);

    ReleaseStatus m_releaseStatus;
    std::optional<StoredAccount> m_account;
    Operation m_operation;
    bool m_isOnline = true;
    std::optional<Notice> m_notice;
    AccountWillEnd m_accountWillEnd;
    DeviceDescription m_device;
    TesselClient m_client;
    quint64 m_storageVersion = 0;
    std::shared_ptr<AccountStore> m_store;
    std::shared_ptr<platform::UserDefaults> m_defaults;
    Storage m_storage;
    QString m_appName;
    std::shared_ptr<NetworkConnectivity> m_connectivity;
    AppleCredentialStateCheck m_appleCredentialState;
    OpenBrowser m_openBrowser;
    AuthorizeApple m_authorizeApple;
    platform::Clock *m_clock;
    platform::TaskHandle<void> m_checkInLoop;
    CheckIn m_checkInState;
    platform::SharedResult<bool> m_checkIn;
    quint64 m_sessionGeneration = 0;
    QHash<QUuid, platform::TaskHandle<void>> m_signOutTasks;
    std::optional<QString> m_expiredSessionToken;
    std::optional<CachedAssertion> m_assertion;
    QHash<QString, platform::SharedResult<AssertionAnswer>> m_assertionRequests;
    WebSignInCallbacks *m_webSignInCallbacks;
    AccountStoreWrites *m_storeWrites;
    platform::TaskScope m_tasks{this}; // last: the model's tasks end before its other members go
};

} // namespace tessel
