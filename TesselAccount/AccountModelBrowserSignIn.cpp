// Sign in with Apple in the desktop's browser: the service's start, Apple's page, the callback
// through the application's own scheme, the service's completion and the adoption of the session.

#include "TesselAccount/AccountModel.h"

#include "TesselAccount/AccountLog.h"
#include "TesselAccount/AccountText.h"
#include "TesselAccount/WebSignInCallbacks.h"

#include "TesselCore/LogSafeText.h"
#include "TesselCore/AppleWebSignIn.h"
#include "TesselCore/RawAddress.h"
#include "TesselCore/TesselLogger.h"
#include "TesselCore/TesselToken.h"

using namespace Qt::StringLiterals;

namespace tessel {

// Runs one web sign-in as a chain of awaited steps. An outer coroutine holds the operation state
// and turns a failure into a notice; an inner one makes fresh random values, gets the address from
// the service, waits for the browser's callback, trades its ticket for a session and adopts it.
// The token held at the start is compared again after the waits for the service and the browser,
// so a flow overtaken by another session ends quietly. Callback addresses and cancellation come in
// from outside and are passed on to m_webSignInCallbacks.
platform::Task<void> AccountModel::signInWithAppleInBrowser(QPointer<QWindow> anchor)
{
    if (activity() != Activity::idle)
        co_return;
    // The currency check of this flow compares tokens only.
    const std::optional<QString> previousToken = m_account ? std::optional(m_account->token) : std::nullopt;
    // Set before the first suspension, so that whatever checks activity() while the browser is
    // open finds the model busy.
    setOperationKind(Operation::Kind::browserSignIn);
    setNotice(std::nullopt);

    std::exception_ptr failure;
    try {
        co_await runBrowserSignIn(std::move(anchor), previousToken);
    } catch (...) {
        failure = std::current_exception();
    }
    // A cancellation, or a failure after the session was replaced, is neither logged nor shown;
    // the operation still returns to idle below.
    if (failure && isCurrentSignIn(previousToken) && !accounttext::isCancellation(failure)) {
        accountLogger().error(u"Web sign-in failed"_s, failure);
        QString text = u"Apple sign-in could not be completed. Try again."_s;
        // Rethrown only to learn its type. Errors other than a transport failure keep the general
        // text.
        try {
            std::rethrow_exception(failure);
        } catch (const TesselError &error) {
            // No answer from the service, offline included, says so.
            if (error.kind() == TesselError::Kind::transport)
                text = error.localizedDescription();
        } catch (...) {
        }
        setNotice(Notice{u"Sign In Failed"_s, text});
    }
    setOperationKind(Operation::Kind::idle);
}

// Returns normally when the browser is closed, the user cancels or the session changed; failures
// are thrown for the caller to report.
platform::Task<void> AccountModel::runBrowserSignIn(QPointer<QWindow> anchor, std::optional<QString> previousToken)
{
    // The start request carries only digests of the nonce and the verifier. The verifier itself is
    // sent at completion, and the state is needed again to read the callback.
    const QString state = TesselToken::random();
    const QString nonce = TesselToken::random();
    const QString verifier = TesselToken::random();
    accountLogger().info(u"Web Sign in with Apple requested"_s);

    const QUrl authorizationURL = co_await m_client.startAppleSignIn(state, TesselToken::sha256Hex(nonce),
                                                                     TesselToken::sha256Base64URL(verifier), m_device.id);
    if (!isCurrentSignIn(previousToken))
        co_return;

    const QString scheme = m_client.configuration().authCallbackScheme;
    const std::optional<QString> callback = co_await m_openBrowser(authorizationURL, scheme, std::move(anchor));
    if (!callback) {
        accountLogger().info(u"Web Apple sign-in closed without returning"_s);
        co_return;
    }
    if (!isCurrentSignIn(previousToken))
        co_return;

    std::optional<QString> ticket;
    try {
        // Three results are possible: a ticket goes on to the exchange, no ticket counts as a
        // cancellation, and a TesselError is logged and rethrown so that the user gets a notice.
        ticket = AppleWebSignIn::callbackTicket(*callback, scheme, state);
    } catch (const TesselError &) {
        logRefusedCallback(*callback);
        throw;
    }
    if (!ticket) {
        accountLogger().info(u"Web Apple sign-in cancelled"_s);
        co_return;
    }

    accountLogger().notice(u"Web Apple sign-in returned; asking the service for a session"_s);
    // Made here and not read from the answer: the same value goes to the service and into the
    // stored account.
    const QString sessionToken = TesselToken::random();
    const AppleWebSignInResult result = co_await m_client.completeAppleSignIn(state, *ticket, verifier, sessionToken);
    if (!isCurrentSignIn(previousToken))
        co_return;
    co_await adoptSignInInBackground(result.account, sessionToken, result.appleUserID);
    co_await checkIn(platform::Clock::Duration::zero());
}

void AccountModel::logRefusedCallback(const QString &address) const
{
    // Names only: the values may hold the ticket or other secrets.
    QString scheme = u"none"_s;
    QString host = u"none"_s;
    bool hasPath = false;
    QStringList fields;
    if (const std::optional<RawAddress> parts = RawAddress::split(address)) {
        if (!parts->scheme.isEmpty())
            scheme = parts->scheme;
        if (parts->hasAuthority && !parts->host.isEmpty())
            host = parts->host;
        hasPath = !parts->path.isEmpty();
        if (const auto items = parts->queryItems()) {
            for (const auto &item : *items)
                fields.append(item.name);
        }
    }
    accountLogger().warning(u"Web Apple sign-in returned a link this app refuses: scheme "_s
                            + logSafeText(scheme) + u", host "_s + logSafeText(host)
                            + u", path "_s + (hasPath ? u"present"_s : u"empty"_s) + u", fields "_s
                            + logSafeText(fields.join(u',')));
}

bool AccountModel::handleSignInCallback(const QString &address)
{
    return m_webSignInCallbacks->deliver(address);
}

void AccountModel::cancelBrowserSignIn()
{
    m_webSignInCallbacks->cancel();
}

} // namespace tessel
