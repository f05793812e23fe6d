// Native Sign in with Apple: the request, the check of Apple's credential, the exchange for a
// session and its adoption. Both sign-in flows end in adoptSignInInBackground().

#include "TesselAccount/AccountModel.h"

#include "TesselAccount/AccountLog.h"
#include "TesselAccount/AccountText.h"

#include "TesselCore/LogSafeText.h"
#include "TesselCore/TesselLogger.h"
#include "TesselCore/TesselToken.h"

#include <QtCore/qstringconverter.h>

using namespace Qt::StringLiterals;

namespace tessel {

namespace {

// Takes Apple's native credential through to an adopted session. prepare() makes a nonce and a
// state and records them in m_operation together with the session generation; completeSignIn()
// picks them up, checks the credential, exchanges it at the service and adopts the result.
// signInWithAppleNatively() runs the two around the authorization call. The generation and the
// previous token are compared again after the exchange, so that a late answer does not replace a
// newer session.
std::optional<QString> decodedUTF8(const std::optional<QByteArray> &bytes)
{
    if (!bytes)
        return std::nullopt;
    // Stateless makes a sequence cut off at the end an error, where it would otherwise be held
    // back for a next chunk: the bytes C3 A9 decode to one letter, a lone C3 gives no text.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(*bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// Covers only the user's cancel reported by Apple; a cancelled task is recognised separately by
// accounttext::isCancellation().
bool isCancelledByUser(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const AppleAuthorizationError &authorizationError) {
        return authorizationError.code() == AppleAuthorizationError::Code::canceled;
    } catch (...) {
    }
    return false;
}

} // namespace

// No account and an account with an empty token count as different, since the first is an empty
// optional and the second holds a value.
bool AccountModel::isCurrentSignIn(const std::optional<QString> &previousToken) const
{
    const std::optional<QString> now = m_account ? std::optional(m_account->token) : std::nullopt;
    return now == previousToken;
}

// When the model is busy or offline the request is left untouched and no operation is recorded.
void AccountModel::prepare(AppleIDRequest &request)
{
    if (activity() != Activity::idle || !m_isOnline)
        return;
    QString nonce = TesselToken::random();
    QString state = TesselToken::random();
    request.requestedScopes = {AppleIDRequest::Scope::fullName, AppleIDRequest::Scope::email};
    // Apple gets only the digest, while the plain nonce goes to the service with the identity
    // token, so that the two can be matched. The state is sent as it is, because the credential's
    // copy is compared with it directly.
    request.nonce = TesselToken::sha256Hex(nonce);
    request.state = state;
    setOperation(Operation::nativeAuthorization(std::move(nonce), std::move(state), m_sessionGeneration));
    accountLogger().info(u"Sign in with Apple requested"_s);
}

platform::Task<void> AccountModel::signInWithAppleNatively(QPointer<QWindow> anchor)
{
    accountLogger().info(u"Sign in with Apple pressed"_s);
    // prepare() makes the same check but returns silently; testing here first logs the reason and
    // keeps an unprepared request from reaching Apple.
    if (activity() != Activity::idle || !m_isOnline) {
        accountLogger().info(u"Sign in with Apple not started: "_s + (m_isOnline ? u"busy"_s : u"offline"_s));
        co_return;
    }
    AppleIDRequest request;
    prepare(request);
    AppleAuthorizationOutcome outcome;
    // An exception is passed on as an outcome, so that completeSignIn() also ends the prepared
    // operation after a failure.
    try {
        outcome = co_await m_authorizeApple(request, std::move(anchor));
    } catch (...) {
        outcome = std::current_exception();
    }
    co_await completeSignIn(std::move(outcome));
}

platform::Task<void> AccountModel::completeSignIn(AppleAuthorizationOutcome outcome)
{
    // Without a prepared request, or a second time, there is nothing to complete.
    if (m_operation.kind != Operation::Kind::nativeAuthorization)
        co_return;
    // Copied before the next call changes m_operation. That change comes ahead of any await, so a
    // second completion fails the check above.
    const QString nonce = m_operation.nonce;
    const QString state = m_operation.state;
    const quint64 generation = m_operation.generation;
    setOperationKind(Operation::Kind::completingNativeSignIn);
    const std::optional<QString> previousToken = m_account ? std::optional(m_account->token) : std::nullopt;
    setNotice(std::nullopt);
    // The session changed while Apple's window was open, so the outcome is dropped without a
    // notice.
    if (m_sessionGeneration != generation) {
        setOperationKind(Operation::Kind::idle);
        co_return;
    }

    std::exception_ptr failure;
    if (const auto *error = std::get_if<std::exception_ptr>(&outcome)) {
        failure = *error;
    } else {
        const auto &authorization = std::get<AppleAuthorization>(outcome);
        const auto *credential = std::get_if<AppleIDCredential>(&authorization.credential);
        const std::optional<QString> identityToken = credential ? decodedUTF8(credential->identityToken) : std::nullopt;
        // The state ties the credential to this very request. Another kind of credential, a
        // different state or a token that is missing or not valid UTF-8 stops here, before the
        // service is asked.
        if (!credential || credential->state != state || !identityToken) {
            accountLogger().error(u"Apple returned an authorization this app cannot use"_s);
            setNotice(Notice{u"Sign In Failed"_s, u"Apple sign-in could not be completed. Try again."_s});
            setOperationKind(Operation::Kind::idle);
            co_return;
        }
        accountLogger().notice(u"Apple sign-in returned; asking the service for a session"_s);
        const QString sessionToken = TesselToken::random();
        // Apple supplies the name only the first time a user authorises the application, so later
        // sign-ins usually send an empty one.
        const QString name = credential->fullName ? credential->fullName->formatted() : QString();
        try {
            const AccountSummary summary = co_await m_client.signIn(*identityToken, nonce, sessionToken, m_device.id, name,
                                                                    decodedUTF8(credential->authorizationCode));
            // If the account changed during the exchange, the new session is dropped without being
            // stored.
            if (m_sessionGeneration != generation || !isCurrentSignIn(previousToken)) {
                setOperationKind(Operation::Kind::idle);
                co_return;
            }
            co_await adoptSignInInBackground(summary, sessionToken, credential->user);
            co_await checkIn(platform::Clock::Duration::zero());
            setOperationKind(Operation::Kind::idle);
            co_return;
        } catch (...) {
            failure = std::current_exception();
        }
    }

    if (m_sessionGeneration != generation || !isCurrentSignIn(previousToken) || accounttext::isCancellation(failure)) {
        setOperationKind(Operation::Kind::idle);
        co_return;
    }
    // The user's own cancel is logged but brings up no notice; other failures that get this far
    // are shown.
    if (isCancelledByUser(failure)) {
        accountLogger().info(u"Apple sign-in cancelled"_s);
    } else {
        accountLogger().error(u"Sign-in failed"_s, failure);
        setNotice(Notice{u"Sign In Failed"_s, accounttext::userText(failure)});
    }
    setOperationKind(Operation::Kind::idle);
}

platform::Task<void> AccountModel::adoptSignInInBackground(AccountSummary summary, QString token, QString appleUserID)
{
    StoredAccount account{summary.accountID, token, appleUserID, summary.email, summary.name};
    setNotice(std::nullopt);
    co_await persist(std::move(account));
    // persist() suspends, so the account may have changed again by now. The expired token is
    // cleared and the sign-in logged only if this token is still the one held, which is why the
    // token was copied into the account and not moved.
    if (m_account && m_account->token == token) {
        setExpiredSessionToken(std::nullopt);
        accountLogger().notice(u"Signed in: account "_s
                               + logSafeText(accounttext::leadingCharacters(m_account->accountID)));
    }
}

} // namespace tessel
