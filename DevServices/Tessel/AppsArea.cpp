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

void AppsArea::registerRoutes(TesselDevService &service)
{
    service.route("GET", u"apps"_s, [this](const DevRequest &request) { return list(request); });
    service.route("POST", u"apps/{}/clicks"_s, [this](const DevRequest &request) { return tap(request); });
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
    const std::optional<TapBody> body = request.bodyAs<TapBody>();
    const std::optional<tessel::OurAppDestination> destination =
        body ? tessel::ourAppDestinationFromRawValue(body->destination) : std::nullopt;
    if (!destination)
        return DevResponse::error(400, u"the destination is not one of the app's"_s);
    m_taps.append({appID, *destination});
    return DevResponse::emptyObject();
}

} // namespace devservices
