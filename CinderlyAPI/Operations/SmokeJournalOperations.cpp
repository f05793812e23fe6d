/*
 * Reads a smoke and handles its journal: entries are created, changed and deleted, and photos are
 * uploaded, fetched and deleted. The free functions build requests without sending them, and the
 * client's methods of the same purpose call them and then await send, so a request built elsewhere
 * has the same form. Most answers are decoded into models, but a photo download stays raw bytes
 * and can report that the caller's copy is still current.
 */
#include "CinderlyAPI/Core/APIPath.h"
#include "CinderlyAPI/Core/CinderlyClient.h"
#include "CinderlyAPI/Operations/ConditionalRead.h"
#include "CinderlyAPI/Operations/OperationTypeNames.h"
#include "CinderlyAPI/Operations/OutboxRequests.h"
#include "CinderlyAPI/Operations/SmokePhotoRequests.h"

#include "CinderlyModels/Smokes/Smoke.h"
#include "CinderlyModels/Smokes/SmokeEntry.h"
#include "CinderlyModels/Smokes/SmokeEnums.h"

#include "Platform/Json/RawValues.h"

using namespace Qt::StringLiterals;

namespace cinderly::api {

APIRequest uploadSmokePhotoRequest(const QString &smokeID, const QString &entryID, const MultipartBody &form,
                                   IdempotencyKey key)
{
    APIRequest request{u"uploadSmokePhoto"_s, HTTPMethod::post,
                       encodeAPIPath({u"smokes"_s, smokeID, u"entries"_s, entryID, u"photos"_s})};
    // The body and the content type come from the same form, because a multipart content type
    // names the boundary that separates the parts in the body. Taking them from different forms
    // would leave the body unreadable.
    request.body = form.encoded();
    request.headers[u"Content-Type"_s] = form.contentType();
    request.idempotencyKey = std::move(key);
    return request;
}

APIRequest getPhotoRequest(const QString &photoID, models::PhotoRendition rendition, const std::optional<QString> &etag)
{
    // The rendition's raw value is the last path segment, so each rendition of a photo has its own
    // path.
    APIRequest request{u"getPhoto"_s, HTTPMethod::get,
                       encodeAPIPath({u"photos"_s, photoID, platform::json::rawValue(rendition)})};
    request.headers[u"Accept"_s] = u"image/jpeg"_s;
    setIfNoneMatch(request, etag);
    // Limits this download to 8 * 1024 * 1024 = 8388608 bytes.
    request.maxResponseBytes = photoDownloadMaxBytes;
    return request;
}

platform::Task<models::SmokeDetail> CinderlyClient::getSmoke(QString smokeID) const
{
    const APIRequest request{u"getSmoke"_s, HTTPMethod::get, encodeAPIPath({u"smokes"_s, smokeID})};
    co_return (co_await send<models::SmokeDetail>(request)).value;
}

APIRequest createSmokeEntryRequest(const QString &smokeID, const models::CreateSmokeEntryRequest &body, IdempotencyKey key)
{
    // An entry is posted under its smoke: for the smoke "s1" the segments are smokes, s1 and
    // entries.
    APIRequest request =
        APIRequest{u"createSmokeEntry"_s, HTTPMethod::post, encodeAPIPath({u"smokes"_s, smokeID, u"entries"_s})}.withJSONBody(body);
    request.idempotencyKey = std::move(key);
    return request;
}

platform::Task<models::SmokeEntry> CinderlyClient::createSmokeEntry(QString smokeID, models::CreateSmokeEntryRequest body,
                                                                    IdempotencyKey key) const
{
    const APIRequest request = createSmokeEntryRequest(smokeID, body, std::move(key));
    co_return (co_await send<models::SmokeEntry>(request)).value;
}

platform::Task<models::SmokeEntry> CinderlyClient::updateSmokeEntry(QString smokeID, QString entryID,
                                                                    models::UpdateSmokeEntryRequest body) const
{
    // The entry is addressed through its smoke, so both ids are needed.
    const APIRequest request = APIRequest{u"updateSmokeEntry"_s, HTTPMethod::patch,
                                          encodeAPIPath({u"smokes"_s, smokeID, u"entries"_s, entryID})}
                                   .withJSONBody(body);
    co_return (co_await send<models::SmokeEntry>(request)).value;
}

platform::Task<void> CinderlyClient::deleteSmokeEntry(QString smokeID, QString entryID) const
{
    const APIRequest request{u"deleteSmokeEntry"_s, HTTPMethod::delete_,
                             encodeAPIPath({u"smokes"_s, smokeID, u"entries"_s, entryID})};
    co_await send(request);
}

platform::Task<models::SmokePhoto> CinderlyClient::uploadSmokePhoto(QString smokeID, QString entryID, QByteArray display,
                                                                    QByteArray thumb, IdempotencyKey key) const
{
    // The two images are moved into the form rather than copied. The encoded request is a local of
    // the coroutine and stays alive while the send is awaited.
    const APIRequest request = uploadSmokePhotoRequest(
        smokeID, entryID, MultipartBody::photoParts(std::move(display), std::move(thumb)), std::move(key));
    co_return (co_await send<models::SmokePhoto>(request)).value;
}

platform::Task<void> CinderlyClient::deleteSmokePhoto(QString smokeID, QString photoID) const
{
    // Deleting takes the smoke and the photo but no entry, unlike the upload path, which runs
    // through the entry.
    const APIRequest request{u"deleteSmokePhoto"_s, HTTPMethod::delete_,
                             encodeAPIPath({u"smokes"_s, smokeID, u"photos"_s, photoID})};
    co_await send(request);
}

platform::Task<Conditional<QByteArray>> CinderlyClient::getPhoto(QString photoID, models::PhotoRendition rendition,
                                                                 std::optional<QString> etag) const
{
    const APIRequest request = getPhotoRequest(photoID, rendition, etag);
    APIResponse<QByteArray> answer = co_await send(request);
    // A 304 comes back from send as an ordinary answer, not as a failure, and must be caught
    // before the value is used: it carries no image, so passing it on as modified would replace a
    // good copy with an empty one.
    if (answer.status == 304)
        co_return Conditional<QByteArray>::notModified();
    // The new etag travels with the bytes, so the caller can hand it in on the next read.
    co_return Conditional<QByteArray>::modified(std::move(answer.value), std::move(answer.etag));
}

} // namespace cinderly::api
