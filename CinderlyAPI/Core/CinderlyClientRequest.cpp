/*
 * Turns an APIRequest into the HTTPRequest handed to a transport, and a refused answer into an
 * APIError. urlRequestWith does the building from the Shared state alone; urlRequest is its member
 * form over the client's own state. The default headers come from one helper, so defaultHeaders
 * reports the same table that a built request starts from. On the way back, apiError prefers the
 * service's JSON envelope and falls back to the status and headers when the body does not decode.
 */
#include "CinderlyAPI/Core/CinderlyClient.h"

#include "CinderlyAPI/Core/CinderlyClientShared.h"
#include "CinderlyAPI/Core/ErrorBody.h"
#include "CinderlyAPI/Core/HTTPStatusText.h"

#include "TesselCore/LogSafeText.h"

#include <QtCore/qregularexpression.h>

#include <limits>

using namespace Qt::StringLiterals;

namespace cinderly::api {

namespace {

// A line break or NUL in a header would add headers of its own: values can come from the service
// (an entity tag), so such a request is not built.
bool breaksFraming(const QByteArray &text)
{
    return text.contains('\r') || text.contains('\n') || text.contains('\0');
}

// Names and values are encoded before they are joined, so a separator inside a value stays data:
// "q" with "a&b" gives "q=a%26b". An item with no value gives the bare name, while one with an
// empty value gives "name=".
QString encodedQuery(const QList<QueryItem> &items)
{
    QString query;
    for (const QueryItem &item : items) {
        if (!query.isEmpty())
            query += u'&';
        query += QString::fromLatin1(QUrl::toPercentEncoding(item.name));
        if (item.value)
            query += u'=' + QString::fromLatin1(QUrl::toPercentEncoding(*item.value));
    }
    return query;
}

// Clamps before multiplying, because signed overflow is undefined. The limit is 9223372036854775
// seconds, so anything larger gives 9223372036854775000 ms instead of wrapping; negative input
// stays negative.
std::chrono::milliseconds saturatingSeconds(qint64 seconds)
{
    constexpr qint64 limit = std::numeric_limits<qint64>::max() / 1000;
    return std::chrono::milliseconds(std::clamp(seconds, -limit, limit) * 1000);
}

// Whole seconds only: an HTTP date, a fraction, blanks or an overflow give none.
std::optional<std::chrono::milliseconds> retryAfterHeader(const HTTPResponse &response)
{
    // toLongLong skips white space around a number, so the stricter pattern is tested first. A
    // sign is allowed: "-5" passes and gives a negative delay.
    static const QRegularExpression decimal(u"^[+-]?[0-9]+$"_s);
    const std::optional<QByteArray> value = response.header("Retry-After");
    if (!value)
        return std::nullopt;
    const QString text = QString::fromLatin1(*value);
    if (!decimal.match(text).hasMatch())
        return std::nullopt;
    // Digits alone can still be too large: twenty nines match the pattern but leave ok false.
    bool ok = false;
    const qint64 seconds = text.toLongLong(&ok);
    return ok ? std::optional(saturatingSeconds(seconds)) : std::nullopt;
}

// Derives a code from the status alone, for answers without a usable envelope: 503 gives
// unavailable, 418 gives "http_418".
ErrorCode fallbackCode(qint64 status)
{
    switch (status) {
    case 401: return ErrorCode::unauthenticated;
    case 403: return ErrorCode::forbidden;
    case 404: return ErrorCode::notFound;
    case 429: return ErrorCode::rateLimited;
    default: break;
    }
    return status >= 500 ? ErrorCode::unavailable : ErrorCode(u"http_"_s + QString::number(status));
}

HeaderTable defaultHeadersOf(const CinderlyConfiguration &configuration)
{
    HeaderTable headers = configuration.identity.headers();
    setHeader(headers, u"Accept"_s, u"application/json"_s);
    if (configuration.installationID && !configuration.installationID->isEmpty())
        setHeader(headers, u"X-Cinderly-Installation"_s, *configuration.installationID);
    if (configuration.userAgent)
        setHeader(headers, u"User-Agent"_s, *configuration.userAgent);
    return headers;
}

} // namespace

HeaderTable CinderlyClient::defaultHeaders() const
{
    return defaultHeadersOf(m_shared->configuration);
}

HTTPRequest CinderlyClient::urlRequest(const APIRequest &request, const std::optional<AuthCredential> &credential) const
{
    return urlRequestWith(*m_shared, request, credential);
}

// Either returns a complete request or throws invalidRequest. Headers are set in a fixed order:
// defaults, credential, idempotency key, content type, and the request's own last.
HTTPRequest CinderlyClient::urlRequestWith(const Shared &shared, const APIRequest &request,
                                           const std::optional<AuthCredential> &credential)
{
    const QUrl &base = shared.configuration.baseURL;
    if (!base.isValid())
        throw CinderlyError::invalidRequest(u"Bad base URL"_s);

    QUrl url = base;
    // The base path is read in its encoded form and joined as text, so escapes already in either
    // part are not encoded a second time. With "/v1/" and "/devices" the chop gives "/v1/devices";
    // without it the slash would be doubled.
    QString path = base.path(QUrl::FullyEncoded);
    if (path.endsWith(u'/'))
        path.chop(1);
    url.setPath(path + request.path, QUrl::StrictMode);
    // With no query items the URL keeps any query the base URL already had.
    if (!request.query.isEmpty())
        url.setQuery(encodedQuery(request.query), QUrl::StrictMode);
    if (!url.isValid())
        throw CinderlyError::invalidRequest(u"Bad path "_s + request.path);

    HTTPRequest prepared;
    prepared.url = url;
    prepared.method = rawValue(request.method).toLatin1();
    prepared.timeout = shared.configuration.timeout;
    prepared.maxBytes = request.maxResponseBytes;

    // Headers from all sources pass through this check. A colon or blank is refused in a name but
    // allowed in a value; line breaks and NUL are refused in both. The error carries the name and
    // not the value, which may be a credential.
    const auto set = [&prepared](const QString &name, const QString &value) {
        const QByteArray nameBytes = name.toUtf8();
        const QByteArray valueBytes = value.toUtf8();
        if (nameBytes.isEmpty() || nameBytes.contains(':') || nameBytes.contains(' ') || breaksFraming(nameBytes)
            || breaksFraming(valueBytes))
            throw CinderlyError::invalidRequest(u"Bad header "_s + tessel::logSafeText(name));
        prepared.setHeader(nameBytes, valueBytes);
    };
    for (const auto &[name, value] : defaultHeadersOf(shared.configuration))
        set(name, value);
    if (credential)
        set(u"Authorization"_s, credential->authorizationValue());
    if (request.idempotencyKey)
        set(u"Idempotency-Key"_s, request.idempotencyKey->rawValue());
    if (request.body) {
        set(u"Content-Type"_s, u"application/json"_s);
        prepared.body = request.body;
    }
    for (const auto &[name, value] : request.headers)
        set(name, value);
    return prepared;
}

// A decoded envelope supplies the request ID itself; the X-Request-Id header is used only in the
// fallback.
APIError CinderlyClient::apiError(qint64 status, const QByteArray &body, const HTTPResponse &response)
{
    const std::optional<QByteArray> requestHeader = response.header("X-Request-Id");
    const std::optional<QString> requestID = requestHeader ? std::optional(QString::fromUtf8(*requestHeader)) : std::nullopt;
    const std::optional<std::chrono::milliseconds> headerDelay = retryAfterHeader(response);

    try {
        ErrorBody decoded = ErrorBody::decode(body);
        APIError error{status,
                       std::move(decoded.error.code),
                       std::move(decoded.error.message),
                       decoded.error.retryable,
                       decoded.error.details.value_or(models::JSONValue::Object{}),
                       std::move(decoded.requestId),
                       headerDelay};
        // The Retry-After header wins over the envelope's details: a header of 5 with a detail of
        // 30 gives 5 seconds. A detail without an integer value is ignored.
        if (!error.retryAfter) {
            const auto seconds = error.details.find(u"retryAfterSeconds"_s);
            if (seconds != error.details.end()) {
                if (const std::optional<std::int64_t> whole = seconds->second.intValue())
                    error.retryAfter = saturatingSeconds(*whole);
            }
        }
        return error;
    } catch (const platform::json::DecodeError &) {
        // Not the service's envelope (a proxy's page, an empty body): the status says it all.
    }
    // With no retryable flag to read, 429 and every status from 500 up count as retryable: 502
    // does, 404 does not.
    return APIError{status,
                    fallbackCode(status),
                    localizedStringForStatusCode(status),
                    status == 429 || status >= 500,
                    {},
                    requestID,
                    headerDelay};
}

// Searches the challenge for one exact, case-sensitive piece of text, so an unquoted value or
// blanks around the equals sign do not match. No header means false.
bool CinderlyClient::isExpiredChallenge(const HTTPResponse &response)
{
    const std::optional<QByteArray> challenge = response.header("WWW-Authenticate");
    return challenge && challenge->contains("error=\"expired\"");
}

} // namespace cinderly::api
