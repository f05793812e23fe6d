/*
 * Builds the service's HTTP requests, sends them through the shared transport and reduces a
 * missing answer to a cancellation or one of three transport errors. endpointURL() feeds
 * makeRequest(), whose request goes to answer() either directly, for the exchanges, or through
 * perform(), which also checks the status and decodes the body. Both answer() overloads end in
 * runAnswer(), where the online check, the transport call and the logging of its outcome happen in
 * that order. Copies of a client share one constant record of configuration, identity, transport
 * and online check.
 */
#include "TesselTransport/TesselClient.h"

#include "TesselTransport/TransportFailure.h"

#include "TesselCore/SafeLogDescription.h"

#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/TaskErrors.h"

#include <chrono>
#include <exception>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace tessel {

namespace {

constexpr std::chrono::milliseconds checkInTimeout = 3s;
constexpr std::chrono::milliseconds generalTimeout = 12s;

// Query text is encoded by hand: QUrlQuery leaves "+" as it is, which a server may read as a blank.
QByteArray encodedQueryPart(const QString &text)
{
    // The listed characters stay literal. "&", "=", "+", "#" and "%" are not among them, so text
    // cannot split a pair or end the query: "a+b c" becomes "a%2Bb%20c".
    return QUrl::toPercentEncoding(text, "!$'()*,;:@/?");
}

// A missing value and an empty one differ: a with "1", b without a value and c with "" give
// "a=1&b&c=".
QString encodedQuery(const QueryItems &query)
{
    QByteArray encoded;
    for (const QueryItem &item : query) {
        if (!encoded.isEmpty())
            encoded.append('&');
        encoded.append(encodedQueryPart(item.name));
        if (item.value) {
            encoded.append('=');
            encoded.append(encodedQueryPart(*item.value));
        }
    }
    return QString::fromLatin1(encoded);
}

void log(LogLevel level, const QString &message, const char *function, int line)
{
    // The line comes from the caller because __LINE__ written here would name this helper for
    // every message.
    TesselClient::logger().log(level, message, {__FILE__, function, line});
}

// Rethrows the stored exception to learn its type, so the pointer must not be null. A cancellation
// can arrive as the task library's own error or as a TransportFailure with that reason; both
// count.
bool isCancellation(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const platform::CancellationError &) {
        return true;
    } catch (const TransportFailure &transportFailure) {
        return transportFailure.reason() == TransportFailure::Reason::cancelled;
    } catch (...) {
        return false;
    }
}

bool isTimeout(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const TransportFailure &transportFailure) {
        return transportFailure.reason() == TransportFailure::Reason::timedOut;
    } catch (...) {
        return false;
    }
}

} // namespace

// The record is const once built, so copying a client copies one pointer, and a running call's
// copy keeps the transport alive. The transport must not be null, as runAnswer() dereferences it
// unchecked; an empty isOnline is allowed.
TesselClient::TesselClient(TesselConfiguration configuration, ClientIdentity identity,
                           std::shared_ptr<TesselTransport> transport, IsOnline isOnline)
    : m_shared(std::make_shared<const Shared>(
          Shared{std::move(configuration), std::move(identity), std::move(transport), std::move(isOnline)}))
{
}

const TesselLogger &TesselClient::logger()
{
    static const TesselLogger logger(u"transport"_s);
    return logger;
}

const QSet<QString> &TesselClient::reservedHeaderNames()
{
    // A header that makeRequest() sets itself belongs here in lower case, because the extra name
    // is lower-cased before the lookup.
    static const QSet<QString> names{u"accept"_s,         u"authorization"_s,        u"x-tessel-bundle-id"_s,
                                     u"x-tessel-app-version"_s, u"x-tessel-build"_s, u"x-tessel-channel"_s,
                                     u"x-tessel-platform"_s};
    return names;
}

QUrl TesselClient::endpointURL(const QString &path, const QueryItems &query) const
{
    QUrl url = configuration().apiRootURL();
    // The path is read in encoded form so that escapes already in the root survive the round trip
    // through setPath(). One slash joins the parts: a root path ending in "v1" and "health" give
    // "v1/health".
    QString fullPath = url.path(QUrl::FullyEncoded);
    if (!path.isEmpty()) {
        if (!fullPath.endsWith(u'/'))
            fullPath += u'/';
        fullPath += path;
    }
    // Tolerant mode keeps existing escapes, so an id segment holding "%2F" stays one segment;
    // decoded mode would turn its "%" into "%25".
    url.setPath(fullPath, QUrl::TolerantMode);
    if (!query.isEmpty())
        url.setQuery(encodedQuery(query), QUrl::TolerantMode);
    return url;
}

TesselRequest TesselClient::makeRequest(const QString &path, const QueryItems &query, const QByteArray &method,
                                        const std::optional<QString> &token, const Headers &headers,
                                        Timeout timeout) const
{
    TesselRequest request;
    request.url = endpointURL(path, query);
    request.method = method;
    // Chosen by the path alone: a check-in must not hold up the launch.
    request.timeout = path == u"devices/check-in"_s ? checkInTimeout : generalTimeout;

    const ClientIdentity &caller = identity();
    request.setHeader("Accept", "application/json");
    request.setHeader("X-Tessel-Bundle-ID", caller.bundleID.toUtf8());
    request.setHeader("X-Tessel-App-Version", caller.version.toUtf8());
    request.setHeader("X-Tessel-Build", caller.build.toUtf8());
    if (!caller.channel.rawValue.isEmpty())
        request.setHeader("X-Tessel-Channel", caller.channel.rawValue.toUtf8());
    request.setHeader("X-Tessel-Platform", rawValue(caller.platform).toUtf8());
    if (token)
        request.setHeader("Authorization", "Bearer " + token->toUtf8());
    // Comes after the choice by path, so a caller's limit wins even for a check-in.
    if (timeout)
        request.timeout = *timeout;

    for (auto it = headers.cbegin(); it != headers.cend(); ++it) {
        const QByteArray name = it.key().toUtf8();
        // hasHeader() alone is not enough: without a token or a channel, those headers were left
        // out above, and an extra header must not supply them. An extra "authorization" on a
        // request without a token is therefore dropped.
        if (request.hasHeader(name) || reservedHeaderNames().contains(it.key().toLower()))
            continue;
        request.setHeader(name, it.value().toUtf8());
    }
    return request;
}

void TesselClient::attachJSON(TesselRequest &request, QByteArray json)
{
    request.body = std::move(json);
    request.setHeader("Content-Type", "application/json");
}

platform::Task<TransportResponse> TesselClient::answer(TesselRequest request, std::optional<QString> uploading) const
{
    return runAnswer(*this, std::move(request), std::move(uploading), nullptr);
}

// The sink is passed as a bare pointer and not owned, so it must outlive the returned task.
platform::Task<TransportResponse> TesselClient::answer(TesselRequest request, QIODevice *sink) const
{
    return runAnswer(*this, std::move(request), std::nullopt, sink);
}

// Static, with the client taken by value, because a member coroutine would keep only a pointer to
// its object, which may be gone when the task resumes.
platform::Task<TransportResponse> TesselClient::runAnswer(TesselClient client, TesselRequest request,
                                                          std::optional<QString> uploading, QIODevice *sink)
{
    // Checked first, so a call already cancelled ends as a cancellation even when offline, and
    // nothing is logged or sent.
    platform::checkCancellation();
    const QString label = request.label();
    const IsOnline &isOnline = client.m_shared->isOnline;
    // Without an isOnline function the request counts as online and goes ahead.
    if (isOnline && !isOnline()) {
        log(LogLevel::notice, label + u" not sent: offline"_s, "answer", __LINE__);
        throw TesselError::transport(u"offline"_s);
    }

    const auto start = std::chrono::steady_clock::now();
    log(LogLevel::debug, label + u" started"_s, "answer", __LINE__);
    std::exception_ptr failure;
    try {
        TesselTransport &transport = *client.m_shared->transport;
        // Each await in a statement of its own: GCC 12 miscompiles co_await inside ?:.
        TransportResponse response;
        // The sink call has no place for the uploading text; the two answer() overloads never pass
        // both.
        if (sink)
            response = co_await transport.receive(request, sink);
        else
            response = co_await transport.send(request, uploading);
        const QString elapsed = durationLogText(std::chrono::steady_clock::now() - start);
        log(LogLevel::info,
            label + u" answered: HTTP "_s + QString::number(response.status) + u", "_s
                + QString::number(response.body.size()) + u" bytes, "_s + elapsed,
            "answer", __LINE__);
        co_return response;
    } catch (...) {
        // Kept beyond the handler so that the steps below can log it and then rethrow it for
        // classification.
        failure = std::current_exception();
    }

    const QString elapsed = durationLogText(std::chrono::steady_clock::now() - start);
    log(LogLevel::warning, label + u" got no answer after "_s + elapsed + u"; "_s + safeLogDescription(failure), "answer",
        __LINE__);
    // Cancellation is tested before the timeout, and the task's own state counts too: a cancelled
    // call whose transport reports some other failure still ends as a cancellation.
    if (platform::isCancelled() || isCancellation(failure))
        throw platform::CancellationError();
    // Only uploads report a timeout by name; for other requests it becomes "unavailable" like the
    // remaining failures, and the cause appears only in the log line above.
    if (uploading && isTimeout(failure))
        throw TesselError::transport(u"upload timed out"_s);
    throw TesselError::transport(u"unavailable"_s);
}

// Names "perform" as the function because runPerform(), a template in the header, calls it for
// statuses outside the 2xx range.
void TesselClient::logRefused(const TesselRequest &request, qint64 status)
{
    log(LogLevel::warning, request.label() + u" refused: HTTP "_s + QString::number(status), "perform", __LINE__);
}

// Logs the status and the size but not the body, so the answer's content stays out of the log.
void TesselClient::logUnreadable(const TransportResponse &response, const TesselRequest &request)
{
    log(LogLevel::error,
        request.label() + u" answered HTTP "_s + QString::number(response.status) + u" with "_s
            + QString::number(response.body.size()) + u" bytes this version cannot read"_s,
        "decode", __LINE__);
}

platform::Task<ServiceStatus> TesselClient::fetchStatus() const
{
    TesselRequest request = makeRequest(u"health"_s, {}, "GET", std::nullopt);
    // Set on the finished request, since makeRequest() takes no answer limit.
    request.maxAnswerBytes = statusAnswerBytes;
    return perform<ServiceStatus>(std::move(request));
}

platform::Task<void> TesselClient::send(QString path, QueryItems query, QByteArray method,
                                        std::optional<QString> token) const
{
    return runPerformDiscarding(*this, makeRequest(path, query, method, token));
}

// Gives callers a task without a result while still decoding the answer as Empty, so a 2xx body
// that does not parse as JSON fails the call instead of passing unnoticed.
platform::Task<void> TesselClient::runPerformDiscarding(TesselClient client, TesselRequest request)
{
    co_await client.perform<Empty>(std::move(request));
}

platform::Task<TransportResponse> TesselClient::exchange(QString path, QueryItems query, QByteArray method,
                                                         std::optional<QString> token, Headers headers,
                                                         Timeout timeout) const
{
    return answer(makeRequest(path, query, method, token, headers, timeout));
}

platform::Task<TransportResponse> TesselClient::exchange(QString path, QueryItems query, QByteArray method,
                                                         std::optional<QString> token, Headers headers, Timeout timeout,
                                                         QByteArray data, QString contentType) const
{
    // The bytes go out as given, without the JSON encoding of the Body overload; Accept still asks
    // for JSON.
    TesselRequest request = makeRequest(path, query, method, token, headers, timeout);
    request.body = std::move(data);
    request.setHeader("Content-Type", contentType.toUtf8());
    return answer(std::move(request));
}

} // namespace tessel
