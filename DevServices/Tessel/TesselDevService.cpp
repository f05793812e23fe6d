/*
 * Answers HTTP requests on loopback from two tables that the areas fill: routes below the API
 * root, matched segment by segment, and pages outside it, matched by their whole path. answer() is
 * the path of each request: it strips the root, finds the route, lets a scripted failure step in,
 * runs the handler, then signals and records the request. Handlers see the path without the root,
 * so "/cinderly/v1/apps/7/clicks" reaches them as "apps/7/clicks". The record holds what arrived,
 * whether it was handled, refused or unknown.
 */
#include "DevServices/Tessel/TesselDevService.h"

#include <QtCore/qbytearraylist.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace devservices {

// The base reads the port before m_options takes the options by move. registerAreas() waits for
// the body, when the tables that addArea() and route() fill exist.
TesselDevService::TesselDevService(Options options, QObject *parent)
    : devhttp::LoopbackHttpServer(options.port, parent)
    , m_options(std::move(options))
{
    registerAreas();
}

TesselDevService::TesselDevService(QObject *parent)
    : TesselDevService(Options{}, parent)
{
}

TesselDevService::~TesselDevService() = default;

QUrl TesselDevService::apiRootURL() const
{
    // A slash inside the project ID becomes %2F, so the ID stays one segment. answer() compares
    // this path fully encoded with the request's, also fully encoded; the closing slash keeps
    // "/cinderly/v10" from passing as the root.
    QUrl url = baseURL();
    url.setPath(u'/' + QString::fromLatin1(QUrl::toPercentEncoding(m_options.projectID)) + u"/v1/"_s, QUrl::TolerantMode);
    return url;
}

void TesselDevService::addArea(std::unique_ptr<DevArea> area)
{
    // Handlers may point at the area: moving the unique_ptr afterwards does not move the area
    // itself.
    area->registerRoutes(*this);
    m_areas.push_back(std::move(area));
}

void TesselDevService::route(const QByteArray &method, const QString &pattern, Handler handler)
{
    Route route{method, pattern, pattern.split(u'/'), std::move(handler)};
    // Replacing in place keeps the route's position, and match() takes the first fit. Of two
    // different patterns that fit one path, such as "apps/{}" and "apps/new", the one registered
    // first answers.
    const auto same = std::find_if(m_routes.begin(), m_routes.end(),
                                   [&](const Route &each) { return each.method == method && each.pattern == pattern; });
    if (same != m_routes.end())
        *same = std::move(route);
    else
        m_routes.push_back(std::move(route));
}

void TesselDevService::page(const QByteArray &method, const QString &path, Handler handler)
{
    // Pages have no segments because answer() compares their path whole. Nothing is replaced here:
    // of two pages with the same method and path, the first answers.
    m_pages.push_back(Route{method, path, {}, std::move(handler)});
}

const TesselDevService::Route *TesselDevService::match(const QByteArray &method, const QString &path,
                                                       QStringList &captures) const
{
    // Splitting comes before decoding, so an encoded slash stays within its segment.
    // "apps/a%20b/clicks" fits "apps/{}/clicks" and captures "a b". Empty segments count, so
    // "apps/" has two and "{}" accepts the empty one.
    const QStringList segments = path.split(u'/');
    for (const Route &route : m_routes) {
        if (route.method != method || route.segments.size() != segments.size())
            continue;
        QStringList values;
        bool matches = true;
        for (qsizetype index = 0; index < segments.size() && matches; ++index) {
            if (route.segments.at(index) == u"{}"_s)
                values.append(QUrl::fromPercentEncoding(segments.at(index).toLatin1()));
            else
                matches = route.segments.at(index) == segments.at(index);
        }
        if (matches) {
            // Set only on a full match, so a route that fails halfway leaves nothing behind. The
            // returned pointer goes into m_routes and holds only until a route is added.
            captures = values;
            return &route;
        }
    }
    return nullptr;
}

DevResponse TesselDevService::missingRoute(const QString &path) const
{
    // A path that other methods serve is there, only not for this method.
    QByteArrayList allowed;
    QStringList captures;
    for (const Route &route : m_routes) {
        // Asks match() once for each distinct method. A DELETE on a path with GET and POST routes
        // gives 405 with both in "Allow".
        if (!allowed.contains(route.method) && match(route.method, path, captures))
            allowed.append(route.method);
    }
    if (allowed.isEmpty())
        return DevResponse::error(404, u"no such endpoint"_s);
    DevResponse response = DevResponse::error(405, u"this endpoint does not take this method"_s);
    response.headers.append({"Allow", allowed.join(", ")});
    return response;
}

void TesselDevService::failNext(const QByteArray &method, const QString &path, Failure failure)
{
    m_failures.push_back({method, path, failure});
}

std::optional<TesselDevService::Failure> TesselDevService::takeFailure(const QByteArray &method, const QString &path,
                                                                       const QString &pattern)
{
    return takeScriptedFailure(m_failures, method, path, pattern);
}

std::vector<DevRequest> TesselDevService::received(const QByteArray &method, const QString &path) const
{
    return requestsMatching(m_received, method, path);
}

devhttp::Response TesselDevService::answer(const QHttpServerRequest &request)
{
    DevRequest received;
    received.method = devhttp::methodName(request.method());
    received.query = request.query();
    received.headers = request.headers();
    received.body = request.body();

    const QString fullPath = request.url().path(QUrl::FullyEncoded);
    const QString root = apiRootURL().path(QUrl::FullyEncoded);
    const bool underRoot = fullPath.startsWith(root);
    received.path = underRoot ? fullPath.mid(root.size()) : fullPath;

    DevResponse response;
    std::optional<Failure> failure;
    // Pages skip the scripted failures, which apply only below the root.
    if (!underRoot) {
        const auto page = std::find_if(m_pages.cbegin(), m_pages.cend(), [&](const Route &each) {
            return each.method == received.method && each.pattern == received.path;
        });
        response = page != m_pages.cend() ? page->handler(received) : DevResponse::error(404, u"no such endpoint"_s);
    } else {
        QStringList captures;
        const Route *route = match(received.method, received.path, captures);
        if (route) {
            received.route = route->pattern;
            received.captures = captures;
        }
        // Taken even when no route matched, so a failure can be scripted for a path the service
        // does not have; the pattern is then empty.
        failure = takeFailure(received.method, received.path, received.route);
        // Only a status keeps the handler from running. A failure with just a delay or a malformed
        // body still lets the call change the service's state, and a reason without a status has
        // no effect.
        if (failure && failure->status && failure->reason)
            response = DevResponse::refusal(*failure->status, *failure->reason);
        else if (failure && failure->status)
            response = DevResponse::error(*failure->status, u"failed on request"_s);
        else if (!route)
            response = missingRoute(received.path);
        else
            response = route->handler(received);
        // Replaces the body alone: status and headers stay those of the answer chosen above.
        if (failure && failure->malformedBody)
            response.body = "{\"this is not\": JSON";
    }
    Q_EMIT requestReceived(received);
    Q_EMIT stateChanged();
    // The signals have gone out by now, so their listeners saw the whole body. squeeze() gives
    // back the memory that truncate() leaves reserved.
    received.body.truncate(keptBodyBytes);
    received.body.squeeze();
    m_received.push_back(std::move(received));
    if (m_received.size() > keptRequests)
        m_received.pop_front();

    // The handler has run and the request is recorded before the wait, so a held-back call shows
    // its effects ahead of its answer.
    const std::chrono::milliseconds delay = failure ? failure->delay : std::chrono::milliseconds(0);
    return {response.status, response.body, response.headers, delay};
}

} // namespace devservices

#include "moc_TesselDevService.cpp"
