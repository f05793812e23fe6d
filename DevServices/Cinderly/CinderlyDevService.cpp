/*
 * Answers HTTP requests and WebSocket upgrades from routes the areas register, checking
 * credentials against the Tessel double. A plain request goes through answer(): route match,
 * scripted failure, credential check, handle() with its idempotency and entity tags, then
 * recording and signals. An upgrade is judged in refuseUpgrade() from its raw head;
 * acceptWebSockets() matches and checks the opened socket again before its route takes it. Both
 * paths draw request ids from one counter and record into the same bounded lists. The answers
 * remembered in m_writes are shared with the code that saves and restores state, which follows
 * m_writesRevision to learn of changes.
 */
#include "DevServices/Cinderly/CinderlyDevService.h"

#include "DevServices/Tessel/TesselDevService.h"

#include "Platform/Json/Errors.h"
#include "Platform/Tasks/Clock.h"

#include <QtCore/qbytearraylist.h>
#include <QtCore/qcryptographichash.h>
#include <QtCore/qtimer.h>
#include <QtHttpServer/qhttpserverrequest.h>
#include <QtNetwork/qnetworkrequest.h>
#include <QtWebSockets/qwebsocket.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace devservices {

namespace {

qint64 systemMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The quotes belong to the tag. Sixteen hex digits are the first 8 bytes of the digest, so equal
// bodies get equal tags, also after a restart.
QByteArray entityTag(const QByteArray &body)
{
    return '"' + QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex().left(16) + '"';
}

void setHeader(DevResponse &response, const QByteArray &name, const QByteArray &value)
{
    // Header names compare without regard to case, so setting "ETag" also replaces an "etag" the
    // handler added, and one header of the name is left.
    response.headers.removeIf([&](const auto &header) { return header.first.compare(name, Qt::CaseInsensitive) == 0; });
    response.headers.append({name, value});
}

} // namespace

// Members are initialized in the order the class declares them: m_options has to stay declared
// before m_clock, m_credentials and m_now, which read it. The base class takes its port before the
// options are moved away.
CinderlyDevService::CinderlyDevService(TesselDevService &tessel, Options options, QObject *parent)
    : devhttp::LoopbackHttpServer(options.port, parent)
    , m_tessel(tessel)
    , m_options(std::move(options))
    , m_clock(m_options.clock ? m_options.clock : &platform::SuspendingClock::shared())
    , m_credentials(tessel, m_options.now ? m_options.now : systemMilliseconds)
    , m_now(m_options.now ? m_options.now : systemMilliseconds)
{
    registerAreas();
    connect(this, &QAbstractHttpServer::newWebSocketConnection, this, &CinderlyDevService::acceptWebSockets);
}

CinderlyDevService::CinderlyDevService(TesselDevService &tessel, QObject *parent)
    : CinderlyDevService(tessel, Options{}, parent)
{
}

CinderlyDevService::~CinderlyDevService() = default;

void CinderlyDevService::addArea(std::unique_ptr<CinderlyArea> area)
{
    // The area joins m_areas after its routes are registered, so area() does not find it yet while
    // its registerRoutes runs.
    area->registerRoutes(*this);
    m_areas.push_back(std::move(area));
}

void CinderlyDevService::route(const QByteArray &method, const QString &pattern, Access access, Handler handler)
{
    Route route{devhttp::RoutePattern(method, pattern), access, std::move(handler)};
    const auto same = std::find_if(m_routes.begin(), m_routes.end(), [&](const Route &each) {
        return each.pattern.method() == method && each.pattern.pattern() == pattern;
    });
    // A replaced route keeps its place in the list. The place matters, as answer() takes the first
    // pattern that matches.
    if (same != m_routes.end())
        *same = std::move(route);
    else
        m_routes.push_back(std::move(route));
}

void CinderlyDevService::webSocketRoute(WebSocketRoute route)
{
    m_webSocketRoutes.push_back(std::move(route));
}

// The first matching route wins, and the request's route and captures are filled in on a match
// alone. The pointer goes into m_webSocketRoutes, so it must not be held while webSocketRoute()
// may add to that vector.
const CinderlyDevService::WebSocketRoute *CinderlyDevService::matchWebSocket(DevRequest &request) const
{
    for (const WebSocketRoute &route : m_webSocketRoutes) {
        if (std::optional<QStringList> captures = route.pattern.match(request.method, request.path)) {
            request.route = route.pattern.pattern();
            request.captures = std::move(*captures);
            return &route;
        }
    }
    return nullptr;
}

// Returning nullopt lets the upgrade go on. The order of the checks decides which refusal a client
// sees: unknown path, scripted failure, credential, then the route's own gate.
std::optional<devhttp::Response> CinderlyDevService::refuseUpgrade(const QByteArray &head)
{
    // The request line and headers, as the HTTP layer would have parsed them.
    const QList<QByteArray> lines = head.trimmed().split('\n');
    // Parts that are absent come out empty instead of failing. "GET /a/b?c=1 HTTP/1.1" gives the
    // method "GET", the path "a/b" and the query c=1.
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    DevRequest received;
    received.method = requestLine.value(0);
    const QUrl target(QString::fromLatin1(requestLine.value(1)));
    received.path = target.path(QUrl::FullyEncoded).mid(1);
    received.query = QUrlQuery(target.query(QUrl::FullyEncoded));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // Split at the first colon, so "Host: a:1" keeps "a:1" as its value. A line without a name
        // before the colon is passed over.
        if (colon > 0)
            received.headers.append({lines[i].first(colon).trimmed(), lines[i].sliced(colon + 1).trimmed()});
    }
    const WebSocketRoute *route = matchWebSocket(received);
    CinderlyCall call{received, {}, {}, std::nullopt, u"req-"_s + QString::number(m_nextRequest++)};
    std::optional<DevResponse> refusal;
    if (!route) {
        refusal = call.refuse(404, u"not_found"_s, u"No such endpoint."_s);
    } else if (const std::optional<Failure> failure = takeFailure(received.method, received.path, received.route);
               failure && failure->status) {
        refusal = call.refuse(*failure->status, failure->code, u"Failed on request."_s, failure->retryable);
    } else {
        const auto checked = m_credentials.check(received);
        if (const auto *refused = std::get_if<CinderlyCredentials::Refused>(&checked)) {
            refusal = call.refuse(401, refused->code, refused->message);
        } else {
            // The gate runs after the account is known, so it can decide by account.
            call.accountID = std::get<CinderlyCredentials::Accepted>(checked).accountID;
            if (const std::optional<int> status = route->gate(call))
                refusal = call.refuse(*status, u"refused"_s, u"The live socket was refused."_s);
        }
    }
    record(received, head);
    Q_EMIT requestReceived(m_received.back());
    if (!refusal)
        return std::nullopt;
    setHeader(*refusal, "X-Request-Id", call.requestID.toLatin1());
    return devhttp::Response{refusal->status, refusal->body, refusal->headers, {}};
}

void CinderlyDevService::acceptWebSockets()
{
    // One signal may stand for several waiting sockets, so the queue is emptied here. Each socket
    // is owned by this loop until a route takes it; leaving the iteration earlier destroys it.
    while (hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> socket = nextPendingWebSocketConnection();
        DevRequest request;
        request.method = "GET";
        request.path = socket->requestUrl().path(QUrl::FullyEncoded).mid(1);
        request.query = QUrlQuery(socket->requestUrl().query(QUrl::FullyEncoded));
        const QNetworkRequest sent = socket->request();
        for (const QByteArray &name : sent.rawHeaderList())
            request.headers.append({name, sent.rawHeader(name)});
        // Method and path are built as in refuseUpgrade(), so that the same pattern matches and
        // yields the same captures.
        const WebSocketRoute *route = matchWebSocket(request);
        const auto checked = m_credentials.check(request);
        const auto *accepted = std::get_if<CinderlyCredentials::Accepted>(&checked);
        // Checked already when the upgrade came; a socket that fails now is simply dropped.
        if (!route || !accepted)
            continue;
        route->accept(std::move(socket), request.captures, accepted->accountID);
    }
}

void CinderlyDevService::failNext(const QByteArray &method, const QString &path, Failure failure)
{
    m_failures.push_back({method, path, std::move(failure)});
}

std::optional<CinderlyDevService::Failure> CinderlyDevService::takeFailure(const QByteArray &method, const QString &path,
                                                                           const QString &pattern)
{
    return takeScriptedFailure(m_failures, method, path, pattern);
}

std::vector<DevRequest> CinderlyDevService::received(const QByteArray &method, const QString &path) const
{
    return requestsMatching(m_received, method, path);
}

// Both lists grow and shrink together: the head at an index belongs to the request at that index.
// With a limit of 256, the 257th request pushes out the first of both.
void CinderlyDevService::record(DevRequest request, QByteArray head)
{
    m_received.push_back(std::move(request));
    m_receivedHeads.push_back(std::move(head));
    while (m_received.size() > m_options.receivedLimit) {
        m_received.pop_front();
        m_receivedHeads.pop_front();
    }
}

namespace {

// The route's type is private to the service, so it is deduced here. Exceptions other than
// EncodeError pass through to the caller.
DevResponse handled(const auto &route, const CinderlyCall &call)
{
    try {
        return route.handler(call);
    } catch (const platform::json::EncodeError &) {
        // A value JSON cannot carry fails this one answer; the service goes on.
        return call.refuse(500, u"internal"_s, u"The answer could not be written."_s);
    }
}

} // namespace

// Reads, and writes without a key, run their handler on every call. A write with a key runs it
// once, and later calls get the remembered answer.
DevResponse CinderlyDevService::handle(const Route &route, const CinderlyCall &call)
{
    const std::optional<QByteArray> key = call.request.header("Idempotency-Key");
    if (!key || call.request.method == "GET") {
        DevResponse response = handled(route, call);
        if (call.request.method != "GET" || response.status != 200)
            return response;
        // Conditional reads: the entity tag is the body's digest.
        const QByteArray tag = entityTag(response.body);
        // The handler has run by now: a match saves sending the body, not the work of making it.
        // The header has to equal the tag, quotes included.
        if (call.request.header("If-None-Match") == tag)
            return {304, {}, {{"ETag", tag}}};
        setHeader(response, "ETag", tag);
        return response;
    }

    // Keys are separate for each account. writesPart() splits the id at its first line end, so an
    // account id must not contain one.
    const QString id = call.accountID + u'\n' + QString::fromLatin1(*key);
    const QByteArray fingerprint = call.request.method + ' ' + call.request.path.toUtf8() + '\n'
                                   + QCryptographicHash::hash(call.request.body, QCryptographicHash::Sha256);
    // Done before the lookup, so that a key past its lifetime counts as new.
    forgetOldWrites();
    if (const auto known = m_writes.constFind(id); known != m_writes.cend()) {
        if (!known->answer)
            return call.refuse(409, u"idempotency_in_flight"_s, u"The first request with this key is still running."_s, true);
        if (known->fingerprint != fingerprint)
            return call.refuse(422, u"idempotency_key_reused"_s, u"This key was used for another request."_s);
        // Marked on a copy; the remembered answer stays as the handler gave it.
        DevResponse replay = *known->answer;
        setHeader(replay, "Idempotency-Replayed", "true");
        return replay;
    }
    // Entered without an answer before the handler runs, so that a repetition arriving meanwhile
    // is refused with 409. The entry is looked up by id again afterwards, as an insertion into the
    // hash may move it.
    m_writes.insert(id, {fingerprint, std::nullopt, m_now()});
    DevResponse response = handled(route, call);
    // A server fault is not remembered: the same key may try again.
    if (response.status >= 500)
        m_writes.remove(id);
    else
        m_writes[id].answer = response;
    ++m_writesRevision;
    return response;
}

void CinderlyDevService::forgetOldWrites()
{
    // The lifetime is 86,400,000 ms. At 100,000,000 the limit is 13,600,000: a write from
    // 13,599,999 goes and one from 13,600,000 stays.
    const qint64 oldest = m_now() - std::chrono::milliseconds(idempotencyKeyLifetime).count();
    // Those still being answered stay: their first answer is yet to come.
    if (m_writes.removeIf([&](const auto &each) { return each.value().answer && each.value().at < oldest; }) > 0)
        ++m_writesRevision;
}

devhttp::Response CinderlyDevService::answer(const QHttpServerRequest &request)
{
    DevRequest received;
    received.method = devhttp::methodName(request.method());
    received.query = request.query();
    received.headers = request.headers();
    received.body = request.body();
    received.path = request.url().path(QUrl::FullyEncoded).mid(1);

    const Route *route = nullptr;
    for (const Route &each : m_routes) {
        if (std::optional<QStringList> captures = each.pattern.match(received.method, received.path)) {
            route = &each;
            received.route = each.pattern.pattern();
            received.captures = std::move(*captures);
            break;
        }
    }

    CinderlyCall call{received, {}, {}, std::nullopt, u"req-"_s + QString::number(m_nextRequest++)};
    // Asked for before the outcome of the match counts, so a path without a route can be made to
    // fail too. A failure without a status lets the call be handled and acts through its delay or
    // its malformed body.
    const std::optional<Failure> failure = takeFailure(received.method, received.path, received.route);
    const std::chrono::milliseconds delay = failure ? failure->delay : std::chrono::milliseconds(0);
    DevResponse response;
    if (failure && failure->status) {
        response = call.refuse(*failure->status, failure->code, u"Failed on request."_s, failure->retryable);
        if (failure->retryAfterSeconds)
            setHeader(response, "Retry-After", QByteArray::number(*failure->retryAfterSeconds));
    } else if (!route) {
        // A path that other methods serve is there, only not for this method.
        QByteArrayList allowed;
        for (const Route &each : m_routes) {
            // Each pattern is tried with its own method, so the path alone decides. A PUT to a
            // path served for GET and DELETE gets 405 with "Allow: GET, DELETE".
            if (!allowed.contains(each.pattern.method()) && each.pattern.match(each.pattern.method(), received.path))
                allowed.append(each.pattern.method());
        }
        if (allowed.isEmpty()) {
            response = call.refuse(404, u"not_found"_s, u"No such endpoint."_s);
        } else {
            response = call.refuse(405, u"method_not_allowed"_s, u"This endpoint does not take this method."_s);
            setHeader(response, "Allow", allowed.join(", "));
        }
    } else {
        std::optional<CinderlyCredentials::Refused> refused;
        if (route->access == Access::signedIn) {
            const auto checked = m_credentials.check(received);
            if (const auto *accepted = std::get_if<CinderlyCredentials::Accepted>(&checked)) {
                call.accountID = accepted->accountID;
                call.credential = accepted->credential;
                call.credentialExpiresAt = accepted->expiresAt;
            } else {
                refused = std::get<CinderlyCredentials::Refused>(checked);
            }
        }
        if (refused) {
            response = call.refuse(401, refused->code, refused->message);
            if (refused->expired)
                setHeader(response, "WWW-Authenticate", "TesselAssertion error=\"expired\"");
        } else {
            response = handle(*route, call);
        }
        // While the answer is held back, its write counts as running.
        const std::optional<QByteArray> key = received.header("Idempotency-Key");
        // Has to be put together exactly as in handle(), or the write would not be found.
        const QString id = call.accountID + u'\n' + QString::fromLatin1(key.value_or(QByteArray()));
        if (key && delay.count() > 0 && m_writes.contains(id) && m_writes[id].answer
            && !response.headers.contains({"Idempotency-Replayed", "true"})) {
            // Taking the answer out puts the write back to running: a repetition gets 409, a save
            // leaves it out and forgetOldWrites() spares it until the timer returns the answer.
            const DevResponse held = *std::exchange(m_writes[id].answer, std::nullopt);
            ++m_writesRevision;
            // The id and the answer are copied, as this call is over by then. With the service as
            // context the timer dies with it, and the entry is looked for again because a restore
            // may have cleared m_writes.
            QTimer::singleShot(delay, this, [this, id, held] {
                if (m_writes.contains(id)) {
                    m_writes[id].answer = held;
                    ++m_writesRevision;
                }
            });
        }
    }
    // Changes this response alone. The answer under the key keeps its proper body, so a repetition
    // can still get it.
    if (failure && failure->malformedBody)
        response.body = "{\"this is not\": JSON";
    // Set after handle(), so that a remembered answer holds no request id and a replay carries
    // that of its own request.
    setHeader(response, "X-Request-Id", call.requestID.toLatin1());

    record(received, rawHead());
    Q_EMIT requestReceived(m_received.back());
    Q_EMIT stateChanged();
    // Nothing waits here: the delay travels with the response, and the request is recorded and
    // signalled before it has passed.
    return {response.status, response.body, response.headers, delay, response.bodyFile};
}

} // namespace devservices

#include "moc_CinderlyDevService.cpp"
