// Reply notifications: the owner's wish, the permission, the device token and the subscription
// that follows the owner; and the download of a conversation's attachment.

#include "TesselAccount/SupportModel.h"

#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/TaskErrors.h"

#include "TesselAccount/SupportDraftFiles.h"
#include "TesselAccount/SupportFailure.h"
#include "TesselAccount/SupportLog.h"

#include "TesselCore/SafeLogDescription.h"
#include "TesselCore/TemporaryFiles.h"
#include "TesselCore/TesselToken.h"

#include "Platform/UserDefaults.h"
#include "Platform/WholeFileWrite.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>

using namespace Qt::StringLiterals;

namespace tessel {

namespace {

// Each byte becomes two lower-case hex digits, so the bytes 0x0A 0xFF give "0aff".
QString deviceTokenText(const QByteArray &token)
{
    return QString::fromLatin1(token.toHex());
}

} // namespace

// Takes the place of a rethrow in the subscription steps, so their callers end normally.
// Report::shown puts the text into the list's error; Report::logged only writes to the log,
// because the step after a send was not asked for by the user.
void SupportModel::reportNotificationFailure(const std::exception_ptr &failure, Report report)
{
    // A cancelled task is neither shown nor logged.
    if (isCancellation(failure))
        return;
    if (report == Report::shown)
        setListError(failureText(failure));
    else
        supportLogger().log(LogLevel::error, u"Reply notifications after a send failed "_s + safeLogDescription(failure),
                            {__FILE__, "requestNotificationsAfterSend()", __LINE__});
}

platform::Task<void> SupportModel::refreshNotificationStatus()
{
    // Without a callback to read it, the authorization stays notDetermined and the status becomes
    // notSetUp.
    Authorization authorization = Authorization::notDetermined;
    if (m_readAuthorization)
        authorization = co_await m_readAuthorization();
    switch (authorization) {
    case Authorization::notDetermined:
        setNotificationStatus(SupportNotificationStatus::notSetUp);
        break;
    case Authorization::denied:
        setNotificationStatus(SupportNotificationStatus::denied);
        break;
    case Authorization::authorized:
    case Authorization::provisional:
    case Authorization::ephemeral:
        // The system's permission alone is not enough: the stored switch must be on too, and a
        // switch that was never stored counts as off.
        setNotificationStatus(m_defaults->boolValue(notificationsEnabledKey()).value_or(false)
                                  ? SupportNotificationStatus::allowed
                                  : SupportNotificationStatus::notSetUp);
        break;
    case Authorization::other:
        setNotificationStatus(SupportNotificationStatus::unsupported);
        break;
    }
    // Every refresh also ends a subscription left over from another owner.
    co_await dropForeignSubscription();
}

platform::Task<void> SupportModel::enableReplyNotifications()
{
    co_await runEnable(Report::shown);
}

// Asks for permission, stores the switch, then subscribes with a token that is already known.
// Failures go to reportNotificationFailure, so awaiting this does not tell the caller whether it
// worked.
platform::Task<void> SupportModel::runEnable(Report report)
{
    bool granted = false;
    try {
        if (m_requestNotificationPermission)
            granted = co_await m_requestNotificationPermission();
    } catch (...) {
        reportNotificationFailure(std::current_exception(), report);
        co_return;
    }
    // A missing permission callback ends here as well, since granted starts as false.
    if (!granted) {
        setNotificationStatus(SupportNotificationStatus::denied);
        co_return;
    }
    // Must be stored before the subscribing below: subscribeToReplies returns early while the
    // switch is off.
    supportLogger().noteSave(m_defaults->setBool(notificationsEnabledKey(), true), u"The reply notifications switch"_s);
    setNotificationStatus(SupportNotificationStatus::allowed);
    if (m_notificationToken) {
        // A copy, because subscribeToReplies replaces m_notificationToken while it runs.
        const NotificationToken token = *m_notificationToken;
        co_await subscribeToReplies(token.data, token.environment, report);
    }
    if (m_registerForRemoteNotifications)
        m_registerForRemoteNotifications();
}

void SupportModel::requestNotificationsAfterSend()
{
    // Any stored switch, even one set to false, counts as an answer already given, so a send does
    // not ask again after the user turned replies off.
    if (m_notificationStatus != SupportNotificationStatus::notSetUp || m_defaults->contains(notificationsEnabledKey()))
        return;
    m_notificationRequestAfterSend = platform::launch(this, runEnable(Report::logged));
}

platform::Task<void> SupportModel::registerDeviceToken(QByteArray token, QString environment)
{
    co_await subscribeToReplies(std::move(token), std::move(environment), Report::shown);
}

// Creates the service's subscription for the current owner and records it as the binding. Both a
// newly delivered token and a change of session end up here.
platform::Task<void> SupportModel::subscribeToReplies(QByteArray token, QString environment, Report report)
{
    // Remembered even while the switch is off, so that runEnable can subscribe later without
    // waiting for a new token.
    setNotificationToken(NotificationToken{token, environment});
    co_await dropForeignSubscription();
    if (!m_defaults->boolValue(notificationsEnabledKey()).value_or(false))
        co_return;
    // Taken before the waits and compared after them, to notice an owner who changed while the
    // service was answering.
    const QString subscriber = owner();
    const QString key = pushInstallationIDKey();
    std::optional<SupportCredential> proof;
    try {
        proof = co_await credential();
    } catch (...) {
        reportNotificationFailure(std::current_exception(), report);
        co_return;
    }
    // One id is reused for each subscription under this key. It is stored before the service is
    // called, so disableReplyNotifications can still delete a subscription whose answer was lost.
    const QString id = m_defaults->stringValue(key).value_or(newOperationID()).toLower();
    supportLogger().noteSave(m_defaults->setString(key, id), u"The reply subscription's id"_s);
    try {
        co_await client().createSupportSubscription(id, deviceTokenText(token), environment, *proof);
    } catch (...) {
        reportNotificationFailure(std::current_exception(), report);
        co_return;
    }
    // The subscription was made for an owner who is gone. It is deleted with the proof that
    // created it, and no binding is recorded. A failed delete is dropped; only a cancellation goes
    // on to the caller.
    if (owner() != subscriber) {
        try {
            co_await client().deleteSupportSubscription(id, *proof);
        } catch (const platform::CancellationError &) {
            throw;
        } catch (...) {
        }
        co_return;
    }
    // The binding keeps the credential with the id, because the delete may come when this owner is
    // no longer the current one.
    setNotificationBinding(NotificationBinding{subscriber, *proof, id});
    setNotificationStatus(SupportNotificationStatus::allowed);
}

// Deletes on the service first and turns the switch off only afterwards. If the delete fails, the
// switch stays on and the user can try again.
platform::Task<void> SupportModel::disableReplyNotifications()
{
    co_await dropForeignSubscription();
    const QString subscriber = owner();
    // Read before the service calls, so the switch written at the end is the one the request was
    // about.
    const QString switchKey = notificationsEnabledKey();
    if (const std::optional<QString> id = m_defaults->stringValue(pushInstallationIDKey())) {
        try {
            const SupportCredential proof = co_await credential();
            co_await client().deleteSupportSubscription(*id, proof);
        } catch (...) {
            reportNotificationFailure(std::current_exception(), Report::shown);
            co_return;
        }
    }
    supportLogger().noteSave(m_defaults->setBool(switchKey, false), u"The reply notifications switch"_s);
    // The binding and the status describe the current owner, so they are left alone if that
    // changed during the delete.
    if (owner() == subscriber) {
        setNotificationBinding(std::nullopt);
        setNotificationStatus(SupportNotificationStatus::notSetUp);
    }
}

platform::Task<void> SupportModel::unsubscribeFromReplies()
{
    if (!m_notificationBinding)
        co_return;
    // Copied because the member is emptied before the delete, which still needs the id and the
    // credential.
    const NotificationBinding binding = *m_notificationBinding;
    // Cleared before the wait, so that a second caller makes no second delete.
    setNotificationBinding(std::nullopt);
    try {
        co_await client().deleteSupportSubscription(binding.id, binding.credential);
    } catch (const platform::CancellationError &) {
        throw;
    } catch (...) {
    }
}

void SupportModel::forgetAccountDrafts()
{
    if (const std::optional<QString> account = m_context->accountID()) {
        forgetDrafts(TesselToken::sha256Hex(*account));
        return;
    }
    // Without an account id the owner key would need the guest token: nothing of an account to forget.
    if (accountToken())
        forgetDrafts(TesselToken::sha256Hex(u"guest"_s));
}

// Compares the owner stored in the binding with the current one; with no binding, or with the same
// owner, it does nothing.
platform::Task<void> SupportModel::dropForeignSubscription()
{
    if (m_notificationBinding && m_notificationBinding->owner != owner())
        co_await unsubscribeFromReplies();
}

// Subscribes again when the session no longer fits the binding. Needs a known token and a switch
// that is on.
platform::Task<void> SupportModel::reconcileSubscription()
{
    if (!m_notificationToken || !m_defaults->boolValue(notificationsEnabledKey()).value_or(false))
        co_return;
    bool subscribe = true;
    // With no binding, or one of another owner, subscribe stays true. For the same owner, an
    // account binding is renewed if the session token is gone or differs, and any other binding
    // once a session exists.
    if (m_notificationBinding && m_notificationBinding->owner == owner()) {
        const std::optional<QString> session = m_context->sessionToken();
        if (m_notificationBinding->credential.kind() == SupportCredential::Kind::account)
            subscribe = !session || *session != m_notificationBinding->credential.token();
        else
            subscribe = session.has_value();
    }
    if (subscribe) {
        const NotificationToken token = *m_notificationToken;
        co_await subscribeToReplies(token.data, token.environment, Report::shown);
    }
}

// Returns the path of a complete file in a new temporary folder of its own. On failure or
// cancellation the folder is removed and the exception goes on.
platform::Task<QString> SupportModel::downloadAttachment(SupportFile file)
{
    const SupportCredential proof = co_await credential();
    const QString downloader = owner();
    const QString folder = TemporaryFiles::makeDirectory(u"Support-download"_s);
    const QString path = folder + u'/' + supportfiles::downloadName(file.name);
    // Read and write for this user only; never executable, whatever the service called it.
    auto sink = std::make_unique<platform::WholeFileWriter>(path, platform::WholeFileOptions{.ownerOnly = true});
    try {
        if (!sink->start())
            throw DomainError(ErrorDomain::file(), fileWriteNoPermission);
        co_await client().downloadSupportFile(file, proof, sink.get());
        // Checked after the transfer and before the commit, so a file fetched for one owner is not
        // handed to the next.
        if (!isCurrentOwner(downloader))
            throw SupportFailure(SupportFailure::Case::accountChanged);
        if (!sink->commit())
            throw DomainError(ErrorDomain::file(), fileWriteUnknown);
    } catch (...) {
        // The writer goes first: it may still hold a file inside the folder, and an open file can
        // stop the removal on some systems.
        sink.reset();
        QDir(folder).removeRecursively();
        throw;
    }
    co_return path;
}

} // namespace tessel
