/*
 * Covers the smokes themselves with their phases, devices and foods, from listing and creating to
 * finishing, copying and exporting. Every request starts in smokeRequest, which puts the path
 * under smokes; the operation then adds a JSON body, a query or an idempotency key where it has
 * one, and awaits send. Many changes to a part of a smoke, such as its phases or devices, answer
 * with the whole SmokeDetail, while the food calls answer with the food alone. Listing works page
 * by page, and smokePages wraps it in a PagedSequence that follows the cursors.
 */
#include "CinderlyAPI/Core/APIPath.h"
#include "CinderlyAPI/Core/CinderlyClient.h"
#include "CinderlyAPI/Operations/DecodeFailureText.h"
#include "CinderlyAPI/Operations/OperationTypeNames.h"

#include "CinderlyModels/Smokes/Smoke.h"
#include "CinderlyModels/Smokes/SmokeDevice.h"
#include "CinderlyModels/Smokes/SmokeExport.h"
#include "CinderlyModels/Smokes/SmokeFood.h"
#include "CinderlyModels/Smokes/SmokeList.h"
#include "CinderlyModels/Smokes/SmokeRequests.h"

using namespace Qt::StringLiterals;

namespace cinderly::api {

namespace {

// The request of one smoke operation: its segments under "smokes".
APIRequest smokeRequest(const QString &operationID, HTTPMethod method, QStringList segments)
{
    // The list is taken by value, so the prefix goes into this function's own copy. An empty list
    // gives the path of the collection, smokes; the segments s1 and copy give smokes, s1, copy.
    segments.prepend(u"smokes"_s);
    return APIRequest{operationID, method, encodeAPIPath(segments)};
}

} // namespace

platform::Task<models::Page<models::SmokeListItem>> CinderlyClient::listSmokes(models::SmokeQuery query, PageRequest page) const
{
    APIRequest request = smokeRequest(u"listSmokes"_s, HTTPMethod::get, {});
    // The query's pairs are rebuilt one by one as the request's own item type. The paging items
    // are appended after them, so the filters are kept whichever page is asked for.
    for (const auto &[name, value] : query.queryItems())
        request.query.append({name, value});
    request.query.append(page.queryItems());
    co_return (co_await send<models::Page<models::SmokeListItem>>(request)).value;
}

PagedSequence<models::SmokeListItem> CinderlyClient::smokePages(models::SmokeQuery query, std::optional<qint64> pageSize) const
{
    // The closure holds its own copies of the client and the query, so the sequence does not
    // depend on the object it was made from. listSmokes is a coroutine that runs on the captured
    // client, so the closure must live until its task ends; PagedSequence's iterator sees to that
    // by keeping a copy of the closure in its own frame while it waits.
    return PagedSequence<models::SmokeListItem>([client = *this, query, pageSize](std::optional<QString> cursor) {
        // Each page repeats the same query and size and changes only the cursor. With a pageSize
        // of 20 the first call sends limit=20 alone, and the next sends limit=20 with the cursor
        // the first page returned.
        return client.listSmokes(query, PageRequest{pageSize, std::move(cursor)});
    });
}

platform::Task<models::SmokeDetail> CinderlyClient::createSmoke(models::CreateSmokeRequest body, IdempotencyKey key) const
{
    // The empty segment list posts to the collection itself, as no id exists yet.
    APIRequest request = smokeRequest(u"createSmoke"_s, HTTPMethod::post, {}).withJSONBody(body);
    request.idempotencyKey = std::move(key);
    co_return (co_await send<models::SmokeDetail>(request)).value;
}

platform::Task<models::SmokeDetail> CinderlyClient::updateSmoke(QString smokeID, models::UpdateSmokeRequest body) const
{
    const APIRequest request = smokeRequest(u"updateSmoke"_s, HTTPMethod::patch, {smokeID}).withJSONBody(body);
    co_return (co_await send<models::SmokeDetail>(request)).value;
}

platform::Task<void> CinderlyClient::deleteSmoke(QString smokeID) const
{
    const APIRequest request = smokeRequest(u"deleteSmoke"_s, HTTPMethod::delete_, {smokeID});
    co_await send(request);
}

platform::Task<models::SmokeDetail> CinderlyClient::copySmoke(QString smokeID, models::CopySmokeRequest body,
                                                              IdempotencyKey key) const
{
    // The smoke in the path is the one copied from; the answer's SmokeDetail is the result of the
    // copy.
    APIRequest request = smokeRequest(u"copySmoke"_s, HTTPMethod::post, {smokeID, u"copy"_s}).withJSONBody(body);
    request.idempotencyKey = std::move(key);
    co_return (co_await send<models::SmokeDetail>(request)).value;
}

platform::Task<models::SmokeDetail> CinderlyClient::replaceSmokePhases(QString smokeID,
                                                                       models::ReplaceSmokePhasesRequest body) const
{
    // A put on the phases as a whole, not on one phase, which is why no phase id is passed.
    const APIRequest request =
        smokeRequest(u"replaceSmokePhases"_s, HTTPMethod::put, {smokeID, u"phases"_s}).withJSONBody(body);
    co_return (co_await send<models::SmokeDetail>(request)).value;
}

platform::Task<models::SmokeDetail> CinderlyClient::startSmokePhase(QString smokeID, QString phaseID,
                                                                    models::StartSmokePhaseRequest body, IdempotencyKey key) const
{
    // Starting is a post on the phase's own start segment: smokes, s1, phases, p1, start.
    APIRequest request = smokeRequest(u"startSmokePhase"_s, HTTPMethod::post, {smokeID, u"phases"_s, phaseID, u"start"_s})
                             .withJSONBody(body);
    request.idempotencyKey = std::move(key);
    co_return (co_await send<models::SmokeDetail>(request)).value;
}

platform::Task<models::SmokeDetail> CinderlyClient::finishSmoke(QString smokeID, models::FinishSmokeRequest body,
                                                                IdempotencyKey key) const
{
    APIRequest request = smokeRequest(u"finishSmoke"_s, HTTPMethod::post, {smokeID, u"finish"_s}).withJSONBody(body);
    request.idempotencyKey = std::move(key);
    co_return (co_await send<models::SmokeDetail>(request)).value;
}

platform::Task<QByteArray> CinderlyClient::exportSmoke(QString smokeID) const
{
    const APIRequest request = smokeRequest(u"exportSmoke"_s, HTTPMethod::get, {smokeID, u"export"_s});
    // The bytes are returned as received, without decoding, so a caller can store or pass on the
    // export unchanged.
    co_return (co_await send(request)).value;
}

platform::Task<models::SmokeExport> CinderlyClient::smokeExport(QString smokeID) const
{
    // Awaited outside the try block, so a failed request keeps its own error and only a failure to
    // decode is reworded below.
    const QByteArray bytes = co_await exportSmoke(std::move(smokeID));
    try {
        // exportSmoke gives bytes only, so the typed send's decoding is not involved and this
        // method decodes them itself.
        co_return models::CinderlyJSON::decode<models::SmokeExport>(bytes);
    } catch (const platform::json::DecodeError &error) {
        // The decoder's exception is turned into a CinderlyError, so callers need not know the
        // JSON layer's type. The status is written as 200 because the bytes no longer carry one,
        // and the error is about the body.
        throw CinderlyError::invalidResponse(200, std::nullopt, u"Export did not decode: "_s + decodeFailureText(error));
    }
}

platform::Task<models::SmokeDetail> CinderlyClient::addSmokeDevice(QString smokeID, models::AddSmokeDeviceRequest body,
                                                                   IdempotencyKey key) const
{
    APIRequest request = smokeRequest(u"addSmokeDevice"_s, HTTPMethod::post, {smokeID, u"devices"_s}).withJSONBody(body);
    request.idempotencyKey = std::move(key);
    co_return (co_await send<models::SmokeDetail>(request)).value;
}

platform::Task<models::SmokeDetail> CinderlyClient::updateSmokeDevice(QString smokeID, QString deviceID,
                                                                      models::UpdateSmokeDeviceRequest body) const
{
    const APIRequest request =
        smokeRequest(u"updateSmokeDevice"_s, HTTPMethod::patch, {smokeID, u"devices"_s, deviceID}).withJSONBody(body);
    co_return (co_await send<models::SmokeDetail>(request)).value;
}

platform::Task<models::SmokeDetail> CinderlyClient::stopSmokeDevice(QString smokeID, QString deviceID) const
{
    // A post without a body or a key: the path alone says which device to stop.
    const APIRequest request = smokeRequest(u"stopSmokeDevice"_s, HTTPMethod::post, {smokeID, u"devices"_s, deviceID, u"stop"_s});
    co_return (co_await send<models::SmokeDetail>(request)).value;
}

platform::Task<void> CinderlyClient::removeSmokeDevice(QString smokeID, QString deviceID, bool deleteData) const
{
    // Not const, because the query may still be added below.
    APIRequest request = smokeRequest(u"removeSmokeDevice"_s, HTTPMethod::delete_, {smokeID, u"devices"_s, deviceID});
    // Off sends no query at all, never "deleteData=false".
    if (deleteData)
        request.query.append({u"deleteData"_s, u"true"_s});
    co_await send(request);
}

platform::Task<models::SmokeFood> CinderlyClient::createSmokeFood(QString smokeID, models::SmokeFoodInput body,
                                                                  IdempotencyKey key) const
{
    APIRequest request = smokeRequest(u"createSmokeFood"_s, HTTPMethod::post, {smokeID, u"foods"_s}).withJSONBody(body);
    request.idempotencyKey = std::move(key);
    co_return (co_await send<models::SmokeFood>(request)).value;
}

platform::Task<models::SmokeFood> CinderlyClient::updateSmokeFood(QString smokeID, QString foodID,
                                                                  models::SmokeFoodUpdate body) const
{
    // The path names both the smoke and the food; for s1 and f1 the segments are smokes, s1,
    // foods, f1.
    const APIRequest request =
        smokeRequest(u"updateSmokeFood"_s, HTTPMethod::patch, {smokeID, u"foods"_s, foodID}).withJSONBody(body);
    co_return (co_await send<models::SmokeFood>(request)).value;
}

platform::Task<void> CinderlyClient::deleteSmokeFood(QString smokeID, QString foodID) const
{
    const APIRequest request = smokeRequest(u"deleteSmokeFood"_s, HTTPMethod::delete_, {smokeID, u"foods"_s, foodID});
    co_await send(request);
}

} // namespace cinderly::api
