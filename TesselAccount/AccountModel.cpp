// The account model's state, its launch restore and the saving of account changes.

#include "TesselAccount/AccountModel.h"

#include "TesselAccount/AccountLog.h"
#include "TesselAccount/AccountStore.h"
#include "TesselAccount/AccountStoreWrites.h"
#include "TesselAccount/AccountText.h"
#include "TesselAccount/BrowserSession.h"
#include "TesselAccount/NativeAppleSignIn.h"
#include "TesselAccount/WebSignInCallbacks.h"

#include "TesselDevice/CredentialWork.h"
#include "TesselDevice/DeviceIdentity.h"
#include "TesselDevice/NetworkConnectivity.h"

#include "TesselCore/TesselLogger.h"

#include "Platform/BuildInfo.h"
#include "Platform/Json/Json.h"
#include "Platform/UserDefaults.h"

using namespace Qt::StringLiterals;

namespace tessel {

namespace {

platform::Task<AppleCredentialState> answerAuthorized(QString)
{
    co_return AppleCredentialState::authorized;
}

// Outside the App Store there is no credential service to ask here.
platform::Task<AppleCredentialState> askCredentialProvider(QString)
{
    throw AppleAuthorizationError(AppleAuthorizationError::Code::notHandled);
    co_return AppleCredentialState::notFound;
}

platform::Task<AppleAuthorization> authorizeNatively(AppleIDRequest request, QPointer<QWindow> anchor)
{
    NativeAppleSignIn signIn(anchor);
    co_return co_await signIn.perform(std::move(request));
}

platform::Task<std::optional<QString>> openInBrowser(QPointer<WebSignInCallbacks> callbacks, QUrl url, QString scheme,
                                                     QPointer<QWindow> anchor)
{
    if (!callbacks)
        throw TesselError::invalidResponse();
    BrowserSession session(anchor, *callbacks);
    co_return co_await session.open(std::move(url), std::move(scheme));
}

} // namespace

AccountModel::Storage::Storage(const QString &prefix)
    : snapshotKey(prefix + u".serviceSnapshot"_s), suppressAccountRestoreKey(prefix + u".suppressAccountRestore"_s)
{
}

AccountModel::KeychainServices::KeychainServices(const QString &prefix) : account(prefix + u".account"_s) {}

AccountModel::Operation AccountModel::Operation::nativeAuthorization(QString nonce, QString state, quint64 generation)
{
    return {Kind::nativeAuthorization, std::move(nonce), std::move(state), generation};
}

AccountModel::Notice AccountModel::storageNotice()
{
    return {u"Account Storage Failed"_s,
            u"The account change could not be saved on this device. Sign in again after the next launch."_s};
}

AccountModel::AccountModel(Setup setup, QObject *parent)
    : QObject(parent)
    , m_client(std::move(setup.client))
    , m_store(std::move(setup.store))
    , m_defaults(std::move(setup.defaults))
    , m_storage(std::move(setup.storage))
    , m_appName(setup.appName ? *setup.appName : bundleAppName())
    , m_connectivity(std::move(setup.connectivity))
    , m_appleCredentialState(std::move(setup.appleCredentialState))
    , m_openBrowser(std::move(setup.openBrowser))
    , m_authorizeApple(std::move(setup.appleAuthorizer))
    , m_clock(setup.clock ? setup.clock : &platform::ContinuousClock::shared())
    , m_webSignInCallbacks(new WebSignInCallbacks(this))
    , m_storeWrites(new AccountStoreWrites(
          m_store, [this](quint64 version, const std::exception_ptr &failure) { finishStoreWrite(version, failure); },
          this))
{
    m_isOnline = !m_connectivity;
    connect(m_webSignInCallbacks, &WebSignInCallbacks::waitingChanged, this, &AccountModel::awaitsBrowserChanged);

    if (!m_appleCredentialState)
        m_appleCredentialState = m_client.identity().channel.isDirect() ? answerAuthorized : askCredentialProvider;
    if (!m_authorizeApple)
        m_authorizeApple = authorizeNatively;
    if (!m_openBrowser) {
        m_openBrowser = [callbacks = QPointer(m_webSignInCallbacks)](QUrl url, QString scheme, QPointer<QWindow> anchor) {
            return openInBrowser(callbacks, std::move(url), std::move(scheme), std::move(anchor));
        };
    }

    if (setup.device) {
        m_device = std::move(*setup.device);
    } else {
        // Behind any keychain work already queued, since the identity may read its keychain item.
        m_device = CredentialWork::performAndWait([bundleID = m_client.identity().bundleID] {
            return DeviceIdentity::current(bundleID);
        });
    }

    if (setup.restoresStoredState)
        restoreStoredAccount();
    restoreServiceSnapshot();
    logLaunchState();
}

AccountModel::~AccountModel()
{
    m_tasks.close();
    if (m_connectivity)
        m_connectivity->stop();
}

void AccountModel::restoreStoredAccount()
{
    const QString &flagKey = m_storage.suppressAccountRestoreKey;
    if (m_defaults->boolValue(flagKey).value_or(false)) {
        applyAccountChange(std::nullopt);
        try {
            CredentialWork::performAndWait([store = m_store] { store->save(std::nullopt); });
            accountLogger().noteSave(m_defaults->remove(flagKey), u"The end of the account restore's hold"_s);
        } catch (...) {
            // The flag stays, so the next launch tries again.
            setNotice(storageNotice());
        }
        return;
    }
    try {
        setAccount(CredentialWork::performAndWait([store = m_store] { return store->load(); }));
    } catch (...) {
        accountLogger().error(u"The stored account could not be loaded"_s, std::current_exception());
        setNotice(storageNotice());
    }
}

void AccountModel::logLaunchState() const
{
    const std::optional<ServiceStatus> status = serviceStatus();
    const QString prerelease = status && status->isPrerelease ? accounttext::flag(*status->isPrerelease) : u"unknown"_s;
    accountLogger().info(u"Account state at launch: device "_s + m_device.shortID() + u", signed in = "_s
                         + accounttext::flag(isSignedIn()) + u", session expired = "_s
                         + accounttext::flag(sessionExpired()) + u", prerelease = "_s + prerelease
                         + (isReleaseProvisional() ? u" (provisional)"_s : QString()));
}

QString AccountModel::bundleAppName()
{
    const QString name = platform::BuildInfo::bundleName();
    return name.isEmpty() ? u"this app"_s : name;
}

// Setters: each notifies as the model's observers expect.

void AccountModel::setReleaseStatus(ReleaseStatus status)
{
    m_releaseStatus = std::move(status);
    Q_EMIT releaseStatusChanged();
}

void AccountModel::setAccount(std::optional<StoredAccount> account)
{
    if (account == m_account)
        return;
    m_account = std::move(account);
    Q_EMIT accountChanged();
}

void AccountModel::setOperation(Operation operation)
{
    m_operation = std::move(operation);
    Q_EMIT operationChanged();
}

void AccountModel::setIsOnline(bool online)
{
    if (online == m_isOnline)
        return;
    m_isOnline = online;
    Q_EMIT isOnlineChanged();
}

void AccountModel::setNotice(std::optional<Notice> notice)
{
    if (notice == m_notice)
        return;
    m_notice = std::move(notice);
    Q_EMIT noticeChanged();
}

void AccountModel::setStorageVersion(quint64 version)
{
    if (version == m_storageVersion)
        return;
    m_storageVersion = version;
    Q_EMIT storageVersionChanged();
}

void AccountModel::setCheckInLoop(platform::TaskHandle<void> loop)
{
    if (loop == m_checkInLoop)
        return;
    m_checkInLoop = std::move(loop);
    Q_EMIT checkInLoopChanged();
}

void AccountModel::setCheckInState(CheckIn state)
{
    m_checkInState = std::move(state);
    Q_EMIT checkInStateChanged();
}

void AccountModel::setSessionGeneration(quint64 generation)
{
    if (generation == m_sessionGeneration)
        return;
    m_sessionGeneration = generation;
    Q_EMIT sessionGenerationChanged();
}

void AccountModel::setExpiredSessionToken(std::optional<QString> token)
{
    if (token == m_expiredSessionToken)
        return;
    m_expiredSessionToken = std::move(token);
    Q_EMIT expiredSessionTokenChanged();
}

void AccountModel::setAssertion(std::optional<CachedAssertion> assertion)
{
    m_assertion = std::move(assertion);
    Q_EMIT assertionChanged();
}

// Derived values

AccountModel::Activity AccountModel::activity() const
{
    switch (m_operation.kind) {
    case Operation::Kind::idle:
        return Activity::idle;
    case Operation::Kind::nativeAuthorization:
    case Operation::Kind::completingNativeSignIn:
    case Operation::Kind::browserSignIn:
        return Activity::signingIn;
    case Operation::Kind::signingOut:
        return Activity::signingOut;
    case Operation::Kind::deleting:
        return Activity::deleting;
    }
    return Activity::idle;
}

std::optional<ServiceStatus> AccountModel::serviceStatus() const
{
    if (m_releaseStatus.kind == ReleaseStatus::Kind::unknown)
        return std::nullopt;
    return m_releaseStatus.status;
}

std::optional<bool> AccountModel::isPrerelease() const
{
    if (m_releaseStatus.kind != ReleaseStatus::Kind::confirmed)
        return std::nullopt;
    return m_releaseStatus.status.isPrerelease;
}

bool AccountModel::appleSignInUnavailable() const
{
    const std::optional<ServiceStatus> status = serviceStatus();
    return status && !status->accountConfigured;
}

bool AccountModel::awaitsBrowser() const
{
    return m_webSignInCallbacks->isWaiting();
}

// Saving

quint64 AccountModel::applyAccountChange(const std::optional<StoredAccount> &account)
{
    // Should the keychain write that follows fail as well, the next start may restore the account
    // before this change; the keychain's failure is said in the notice.
    accountLogger().noteSave(m_defaults->setBool(m_storage.suppressAccountRestoreKey, true), u"The account restore's hold"_s);
    const bool sameSession = (!m_account && !account)
                             || (m_account && account && m_account->token == account->token
                                 && m_account->accountID == account->accountID);
    if (!sameSession)
        setSessionGeneration(m_sessionGeneration + 1);
    setAccount(account);
    setStorageVersion(m_storageVersion + 1);
    return m_storageVersion;
}

platform::Task<bool> AccountModel::persist(std::optional<StoredAccount> account)
{
    const quint64 version = applyAccountChange(account);
    // Submitted in this turn, so the keychain sees the changes in the order they were recorded.
    m_storeWrites->submit(version, std::move(account));
    co_return co_await m_storeWrites->outcome(version);
}

void AccountModel::finishStoreWrite(quint64 version, const std::exception_ptr &failure)
{
    // A newer change decides the flag and the notice.
    if (version != m_storageVersion)
        return;
    if (failure) {
        accountLogger().error(u"The stored account could not be updated; restoration is disabled"_s, failure);
        setNotice(storageNotice());
        return;
    }
    accountLogger().noteSave(m_defaults->remove(m_storage.suppressAccountRestoreKey), u"The end of the account restore's hold"_s);
    if (m_notice == storageNotice())
        setNotice(std::nullopt);
}

void AccountModel::restoreServiceSnapshot()
{
    const std::optional<QString> text = m_defaults->stringValue(m_storage.snapshotKey);
    if (!text)
        return;
    ServiceSnapshot snapshot;
    try {
        snapshot = platform::json::decode<ServiceSnapshot>(text->toUtf8());
    } catch (const platform::json::DecodeError &) {
        return;
    }
    const ClientIdentity &identity = m_client.identity();
    if (snapshot.bundleID != identity.bundleID || snapshot.channel.rawValue != identity.channel.rawValue)
        return;
    if (snapshot.appVersion == identity.version)
        setReleaseStatus({ReleaseStatus::Kind::confirmed, snapshot.status});
    else
        setReleaseStatus({ReleaseStatus::Kind::provisional, snapshot.status.evaluated(identity.version)});
}

} // namespace tessel

#include "moc_AccountModel.cpp"
