// The Our Apps catalogue endpoints of the Tessel client. Both judge the status themselves.

#include "TesselCore/PathSegment.h"
#include "TesselTransport/TesselClientBodies.h"

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace tessel {

namespace json = platform::json;

namespace {

// Fetches the app catalogue and reports taps on its entries. Each public method hands a copy of
// the client to a coroutine, which awaits answer, looks at the status and turns a failure into a
// TesselError. A fetch may carry the etag of an earlier catalogue and yields either AppsUnchanged
// or the decoded apps with their new etag, while a tap yields nothing beyond success.
constexpr std::chrono::milliseconds tapTimeout = 8s;

platform::Task<AppsFetchResult> fetch(TesselClient client, std::optional<QString> etag)
{
    TesselRequest request = client.makeRequest(u"apps"_s, {}, "GET", std::nullopt);
    request.maxAnswerBytes = TesselClient::appsAnswerBytes;
    if (etag)
        request.setHeader("If-None-Match", etag->toUtf8());
    const TransportResponse response = co_await client.answer(request);
    // A 304 has no catalogue to decode, so it has to be settled before the success test and the
    // decoding. The request was passed without a move because decode still needs it.
    if (response.status == 304)
        co_return AppsUnchanged{};
    if (!response.isSuccess())
        throw TesselError::status(int(response.status));
    const auto body = TesselClient::decode<TesselClient::AppsBody>(response, request);
    co_return AppsLoaded{body.apps, response.header(u"ETag"_s)};
}

platform::Task<void> tap(TesselClient client, QString appID, OurAppDestination destination)
{
    // The id comes from the downloaded catalogue: it must not name another endpoint.
    const QString path = u"apps/"_s + encodedPathSegment(appID) + u"/clicks"_s;
    TesselRequest request = client.makeRequest(path, {}, "POST", std::nullopt, {}, tapTimeout);
    TesselClient::attachJSON(request, json::encode(TesselClient::TapBody{rawValue(destination)}, json::Form::Tessel));
    const TransportResponse response = co_await client.answer(std::move(request));
    if (!response.isSuccess())
        throw TesselError::status(int(response.status));
}

} // namespace

platform::Task<AppsFetchResult> TesselClient::fetchApps(std::optional<QString> etag) const
{
    return fetch(*this, std::move(etag));
}

platform::Task<void> TesselClient::recordTap(QString appID, OurAppDestination destination) const
{
    return tap(*this, std::move(appID), destination);
}

} // namespace tessel
