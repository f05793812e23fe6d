#include "DevServices/Tessel/AppsArea.h"

#include "TesselTransport/TesselClientBodies.h"

#include "TesselCore/TesselToken.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace devservices {

namespace {

using AppsBody = tessel::TesselClient::AppsBody;
using TapBody = tessel::TesselClient::TapBody;

QList<tessel::PromotedApp> sampleCatalogue()
{
    tessel::PromotedApp cinderly;
    cinderly.id = u"cinderly"_s;
    cinderly.project = u"cinderly"_s;
    cinderly.name = u"Cinderly"_s;
    cinderly.shortDescription = u"Follows cooks on pellet grills."_s;
    cinderly.platforms = {u"macos"_s};
    cinderly.websiteURL = QUrl(u"https://example.com/cinderly"_s);
    cinderly.bundleID = u"com.halvo.Cinderly"_s;

    tessel::PromotedApp sample;
    sample.id = u"sample-app"_s;
    sample.project = u"sample"_s;
    sample.name = u"Sample App"_s;
    sample.shortDescription = u"Another app of the maker, for trying the list."_s;
    sample.platforms = {u"ios"_s, u"macos"_s};
    sample.appStoreURL = QUrl(u"https://apps.apple.com/app/id000000000"_s);
    sample.websiteURL = QUrl(u"https://example.com/sample"_s);
    return {cinderly, sample};
}

} // namespace

AppsArea::AppsArea()
    : m_apps(sampleCatalogue())
{
}

QByteArray AppsArea::defaultIcon()
{
    // A 16-pixel orange square in PNG.
    return QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAABAAAAAQCAYAAAAf8/9hAAAAGUlEQVR42mN4kSXznxLMMGrAqAGjBgwXAwC6c20f7e7CggAAAABJRU5ErkJggg==");
}

void AppsArea::registerRoutes(TesselDevService &service)
{
    service.route("GET", u"apps"_s, [this](const DevRequest &request) { return list(request); });
    service.route("POST", u"apps/{}/clicks"_s, [this](const DevRequest &request) { return tap(request); });
    service.route("GET", u"apps/{}/icon"_s, [this](const DevRequest &request) { return icon(request); });
    // The sample apps show their icons from this service.
    for (tessel::PromotedApp &app : m_apps) {
        if (!app.iconURL)
            app.iconURL = service.apiRootURL().resolved(QUrl(u"apps/"_s + app.id + u"/icon"_s));
    }
}

DevResponse AppsArea::list(const DevRequest &request) const
{
    const QByteArray body = platform::json::encode(AppsBody{m_apps}, platform::json::Form::Tessel);
    const QByteArray etag = '"' + tessel::TesselToken::sha256Hex(body).left(16).toLatin1() + '"';
    if (request.header("If-None-Match") == etag)
        return DevResponse::notModified();
    DevResponse response = DevResponse::json(body);
    response.headers.append({"ETag", etag});
    return response;
}

DevResponse AppsArea::tap(const DevRequest &request)
{
    const QString appID = request.captures.value(0);
    const bool known = std::any_of(m_apps.cbegin(), m_apps.cend(), [&](const tessel::PromotedApp &app) { return app.id == appID; });
    if (!known)
        return DevResponse::error(404, u"no such app"_s);
    DevResponse refusal;
    const std::optional<TapBody> body = bodyOrRefusal<TapBody>(request, refusal);
    if (!body)
        return refusal;
    const std::optional<tessel::OurAppDestination> destination = tessel::ourAppDestinationFromRawValue(body->destination);
    if (!destination)
        return DevResponse::badField(u"destination"_s, u"is not one of the app's"_s);
    if (m_taps.size() >= tapLimit)
        m_taps.removeFirst();
    m_taps.append({appID, *destination});
    return DevResponse::emptyObject();
}

DevResponse AppsArea::icon(const DevRequest &request) const
{
    const QString appID = request.captures.value(0);
    const bool known = std::any_of(m_apps.cbegin(), m_apps.cend(), [&](const tessel::PromotedApp &app) { return app.id == appID; });
    if (!known)
        return DevResponse::error(404, u"no such app"_s);
    DevResponse response;
    response.body = m_icons.value(appID, defaultIcon());
    response.headers.append({QByteArrayLiteral("Content-Type"), QByteArrayLiteral("image/png")});
    return response;
}

} // namespace devservices
