/*
 * Carries a request to the service and back: it obtains a credential, builds and performs the HTTP
 * request, reports the outcome to the diagnostics sink, and returns the answer or throws. A 401
 * may lead to one more attempt with another credential. The public calls pass their shared parts
 * to static coroutines, which own them until they finish. Those parts are never changed after
 * construction, so calls running side by side need no lock on them here.
 */
#include "CinderlyAPI/Core/CinderlyClient.h"

#include "CinderlyAPI/Core/CinderlyClientShared.h"

#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/TaskErrors.h"

using namespace Qt::StringLiterals;

namespace cinderly::api {

namespace {

// 204 and 304 count as answers; 302 and 404 do not and take the refusal path in sendWith.
bool isAnswer(qint64 status)
{
    return (status >= 200 && status <= 299) || status == 304;
}

// An absent header gives nullopt, while one that is present but empty gives an empty string.
std::optional<QString> textHeader(const HTTPResponse &response, QByteArrayView name)
{
    const std::optional<QByteArray> value = response.header(name);
    return value ? std::optional<QString>(QString::fromUtf8(*value)) : std::nullopt;
}

APIResponse<QByteArray> answerOf(HTTPResponse response)
{
    // Only the value "true", in any letter case, marks a replay; a missing header means the answer
    // is not one.
    const std::optional<QByteArray> replayed = response.header("Idempotency-Replayed");
    return {std::move(response.body), response.status, textHeader(response, "X-Request-Id"),
            replayed && replayed->toLower() == "true", textHeader(response, "ETag")};
}

DiagnosticEvent responseEvent(const APIRequest &request, const HTTPResponse &response, platform::Clock::Duration duration,
                              bool retried)
{
    // Milliseconds are cut off, not rounded: 1.9 ms is reported as "1". A missing request id
    // becomes "none".
    DiagnosticFields fields{
        {u"operation"_s, request.operationID},
        {u"status"_s, QString::number(response.status)},
        {u"requestId"_s, textHeader(response, "X-Request-Id").value_or(u"none"_s)},
        {u"durationMs"_s, QString::number(std::chrono::duration_cast<std::chrono::milliseconds>(duration).count())},
        {u"retried"_s, retried ? u"true"_s : u"false"_s},
    };
    // The key never leaves the client; a hash lets support match the tries of one action.
    if (request.idempotencyKey)
        fields.emplace(u"idempotencyHash"_s, request.idempotencyKey->logHash());
    return DiagnosticEvent(u"api_response"_s, std::move(fields));
}

DiagnosticEvent refusalEvent(const APIRequest &request, const APIError &error)
{
    return DiagnosticEvent(u"api_refused"_s, {{u"operation"_s, request.operationID},
                                              {u"code"_s, error.code.rawValue},
                                              {u"requestId"_s, error.requestID.value_or(u"none"_s)}});
}

} // namespace

// A null clock selects the shared suspending clock. A clock passed in is held by plain pointer, so
// it must outlive the client, its copies and their running calls.
CinderlyClient::CinderlyClient(CinderlyConfiguration configuration, std::shared_ptr<AuthProvider> auth,
                               std::shared_ptr<HTTPTransport> transport, DiagnosticsSink diagnostics, platform::Clock *clock)
    : m_shared(std::make_shared<const Shared>(Shared{std::move(configuration), std::move(auth), std::move(transport),
                                                     std::move(diagnostics),
                                                     clock ? clock : &platform::SuspendingClock::shared()}))
{
}

const CinderlyConfiguration &CinderlyClient::configuration() const
{
    return m_shared->configuration;
}

const std::shared_ptr<AuthProvider> &CinderlyClient::auth() const
{
    return m_shared->auth;
}

const std::shared_ptr<HTTPTransport> &CinderlyClient::transport() const
{
    return m_shared->transport;
}

const DiagnosticsSink &CinderlyClient::diagnostics() const
{
    return m_shared->diagnostics;
}

void CinderlyClient::report(const DiagnosticEvent &event) const
{
    m_shared->report(event);
}

CinderlyClient CinderlyClient::withInstallationID(std::optional<QString> installationID) const
{
    // Works on a copy, so this client and calls already under way keep the old id. The result has
    // its own shared block and therefore compares unequal to this client, even for the same id.
    Shared shared = *m_shared;
    shared.configuration.installationID = std::move(installationID);
    return CinderlyClient(std::make_shared<const Shared>(std::move(shared)));
}

platform::Task<APIResponse<QByteArray>> CinderlyClient::send(APIRequest request) const
{
    // The static coroutine's frame holds the shared pointer and the request by value. A member
    // coroutine would hold only this, and would dangle if the client were destroyed before the
    // task ended.
    return sendWith(m_shared, std::move(request));
}

platform::Task<void> CinderlyClient::sendIgnoringBody(APIRequest request) const
{
    return sendIgnoringBodyWith(m_shared, std::move(request));
}

platform::Task<void> CinderlyClient::sendIgnoringBodyWith(std::shared_ptr<const Shared> shared, APIRequest request)
{
    // Only the answer is dropped; a refused or failed request still throws.
    co_await sendWith(std::move(shared), std::move(request));
}

platform::Task<void> CinderlyClient::primeCredential() const
{
    return primeWith(m_shared);
}

platform::Task<void> CinderlyClient::primeWith(std::shared_ptr<const Shared> shared)
{
    try {
        // True asks for a new credential rather than a kept one; the result is discarded, so this
        // helps only a provider that keeps what it obtains.
        co_await shared->auth->credential(true);
    } catch (const platform::CancellationError &) {
        throw;
    } catch (...) {
        // Priming is a hint: the next request asks again and meets the failure there.
    }
}

platform::Task<HTTPResponse> CinderlyClient::perform(HTTPRequest request) const
{
    return performWith(m_shared, std::move(request));
}

platform::Task<HTTPResponse> CinderlyClient::performWith(std::shared_ptr<const Shared> shared, HTTPRequest request)
{
    // Stops a call that is already cancelled before the transport is touched.
    if (platform::isCancelled())
        throw CinderlyError::cancelled();
    try {
        co_return co_await shared->transport->data(std::move(request));
    } catch (...) {
        rethrowTransportFailure();
    }
}

// Makes at most two attempts. For example, a 401 marked expired tells the provider, fetches a new
// credential and goes round again; a second 401 is also told to the provider, but then throws
// because retried is set. A 403 throws at once, as does a 401 for a request sent without a
// credential.
platform::Task<APIResponse<QByteArray>> CinderlyClient::sendWith(std::shared_ptr<const Shared> shared, APIRequest request)
{
    std::optional<AuthCredential> credential;
    if (request.requiresAuth) {
        credential = co_await shared->auth->credential(false);
        if (!credential)
            throw CinderlyError::notSignedIn();
    }

    bool retried = false;
    for (;;) {
        // Built anew for each attempt because the credential may have changed. The APIRequest
        // itself stays the same, so a retry carries the same idempotency key. A failure to build
        // is thrown from outside the try and is not reported as a transport failure.
        HTTPRequest prepared = urlRequestWith(*shared, request, credential);
        const platform::Clock::Instant start = shared->clock->now();
        HTTPResponse response;
        try {
            response = co_await performWith(shared, std::move(prepared));
        } catch (...) {
            DiagnosticFields fields = diagnosticFields(std::current_exception());
            // Replaces any operation field already taken from the exception, so the event names
            // this request.
            fields.insert_or_assign(u"operation"_s, request.operationID);
            shared->report(DiagnosticEvent(u"api_transport_failed"_s, std::move(fields)));
            throw;
        }
        shared->report(responseEvent(request, response, shared->clock->now() - start, retried));
        if (isAnswer(response.status))
            co_return answerOf(std::move(response));

        APIError error = apiError(response.status, response.body, response);
        shared->report(refusalEvent(request, error));
        if (response.status != 401 || !credential)
            throw CinderlyError::api(std::move(error));

        // Either sign is enough: the error code in the body or the challenge header.
        const bool expired = error.code == ErrorCode::credentialExpired || isExpiredChallenge(response);
        const AuthRejection reason = expired ? AuthRejection::expired : AuthRejection::unauthenticated;
        // Comes before any new lookup, so the provider can take the refusal into account when
        // asked again. It gets a copy, since the refused credential is still compared below.
        co_await shared->auth->rejected(*credential, reason);
        if (retried)
            throw CinderlyError::api(std::move(error));

        std::optional<AuthCredential> next;
        if (expired) {
            // A failure here reaches the caller in place of the 401, unlike in the branch below.
            next = co_await shared->auth->credential(true);
            if (!next)
                throw CinderlyError::notSignedIn();
        } else if (credential->scheme == AuthCredential::Scheme::tesselAssertion) {
            // A refused assertion may have paused the assertion side: the provider can now offer
            // another credential. Its failure here only means the refusal stands.
            try {
                next = co_await shared->auth->credential(false);
            } catch (const platform::CancellationError &) {
                throw;
            } catch (...) {
            }
            // Equality covers scheme, value and expiry. Sending the identical credential again
            // would only repeat the refusal, so it counts as having no alternative.
            if (next && *next == *credential)
                next.reset();
        }
        // Also ends the call for a bearer token refused without being expired, for which no
        // replacement was sought.
        if (!next)
            throw CinderlyError::api(std::move(error));
        credential = std::move(next);
        retried = true;
    }
}

// Reports and builds the error but does not throw it; sendDecoding throws the result. The status
// and request id come from the answer, which did arrive as a success or a 304.
CinderlyError CinderlyClient::decodeFailure(const Shared &shared, const QString &operationID,
                                            const APIResponse<QByteArray> &answer, const QString &typeName,
                                            const platform::json::DecodeError &error)
{
    DiagnosticFields fields = diagnosticFields(error);
    fields.emplace(u"operation"_s, operationID);
    fields.emplace(u"requestId"_s, answer.requestID.value_or(u"none"_s));
    shared.report(DiagnosticEvent(u"api_decode_failed"_s, std::move(fields)));
    return CinderlyError::invalidResponse(answer.status, answer.requestID,
                                          u"Body did not decode as "_s + typeName + u": "_s + QString::fromUtf8(error.what()));
}

} // namespace cinderly::api
