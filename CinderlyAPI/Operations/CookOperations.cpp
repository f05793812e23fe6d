/*
 * Calls for starting, listing, comparing, changing, reading and exporting cooks. They take their
 * request from cookRequest, add query items for the optional arguments that are present, and await
 * send, which either decodes the answer into a model or, without a type argument, hands back
 * bytes. Two methods build on others: cookPages drives listCooks once per cursor, and cookExport
 * decodes what exportCook fetched. An absent optional is left out of the query instead of being
 * sent empty.
 */
#include "CinderlyAPI/Core/APIPath.h"
#include "CinderlyAPI/Core/CinderlyClient.h"
#include "CinderlyAPI/Operations/DecodeFailureText.h"
#include "CinderlyAPI/Operations/OperationTypeNames.h"

#include "CinderlyModels/Foundation/Exports.h"
#include "CinderlyModels/Live/CookExport.h"

#include "Platform/Json/RawValues.h"

using namespace Qt::StringLiterals;

namespace cinderly::api {

namespace {

// Takes the path as separate segments, so that an id is passed to encodeAPIPath as one element and
// not glued into a string: {"cooks", id, "stop"}.
APIRequest cookRequest(const QString &operationID, HTTPMethod method, const QStringList &segments)
{
    return APIRequest{operationID, method, encodeAPIPath(segments)};
}

// Adds nothing for an absent value. Zero counts as present, so a limit of 0 is sent as limit=0.
void appendNumber(QList<QueryItem> &query, const QString &name, std::optional<qint64> value)
{
    if (value)
        query.append({name, QString::number(*value)});
}

} // namespace

platform::Task<models::Cook> CinderlyClient::startCook(QString smokerID, models::StartCookRequest body, IdempotencyKey key) const
{
    APIRequest request = cookRequest(u"startCook"_s, HTTPMethod::post, {u"smokers"_s, smokerID, u"cooks"_s}).withJSONBody(body);
    // The key comes from the caller, so a repeat of the same start can carry the same key and be
    // recognised as one; a key made here would differ on each call.
    request.idempotencyKey = std::move(key);
    co_return (co_await send<models::Cook>(request)).value;
}

platform::Task<models::Page<models::CookListItem>> CinderlyClient::listCooks(models::CookQuery query, PageRequest page) const
{
    APIRequest request = cookRequest(u"listCooks"_s, HTTPMethod::get, {u"cooks"_s});
    for (const auto &[name, value] : query.queryItems())
        request.query.append({name, value});
    // Appended, not assigned, because the filters from the loop above are already in the query.
    request.query.append(page.queryItems());
    co_return (co_await send<models::Page<models::CookListItem>>(request)).value;
}

PagedSequence<models::CookListItem> CinderlyClient::cookPages(models::CookQuery query, std::optional<qint64> pageSize) const
{
    // The lambda holds its own copies of the client, filter and page size, so the sequence doesn't
    // depend on the object it was made from. The task from listCooks refers to the captured client
    // through its this pointer, so the lambda has to stay alive until that task has finished.
    return PagedSequence<models::CookListItem>([client = *this, query, pageSize](std::optional<QString> cursor) {
        // Page size and filter stay the same for the whole sequence; the cursor alone changes
        // between calls.
        return client.listCooks(query, PageRequest{pageSize, std::move(cursor)});
    });
}

platform::Task<models::PreviousCooks> CinderlyClient::listPreviousCooks(QString foodType, std::optional<QString> excludeCookID,
                                                                        std::optional<qint64> limit) const
{
    APIRequest request = cookRequest(u"listPreviousCooks"_s, HTTPMethod::get, {u"cooks"_s, u"previous"_s});
    request.query.append({u"foodType"_s, foodType});
    if (excludeCookID)
        request.query.append({u"excludeCookId"_s, *excludeCookID});
    appendNumber(request.query, u"limit"_s, limit);
    co_return (co_await send<models::PreviousCooks>(request)).value;
}

platform::Task<models::CompareResponse> CinderlyClient::compareCooks(QStringList cookIDs, models::CompareResponse::Alignment alignment,
                                                                     std::optional<qint64> maxPoints,
                                                                     std::optional<models::TemperatureUnit> unit) const
{
    // Checked before a request exists, so a bad count costs no round trip: 1 or 5 ids throw, 2 and
    // 4 pass. It counts entries, so the same id given twice counts as two.
    if (cookIDs.size() < 2 || cookIDs.size() > 4)
        throw CinderlyError::invalidRequest(u"Compare takes 2 to 4 smokes."_s);
    APIRequest request = cookRequest(u"compareCooks"_s, HTTPMethod::get, {u"cooks"_s, u"compare"_s});
    // All ids travel in one parameter: a and b become ids=a,b.
    request.query.append({u"ids"_s, cookIDs.join(u',')});
    // Anything other than start is sent as on-smoker, so a new alignment value needs its own case
    // here.
    request.query.append(
        {u"align"_s, alignment == models::CompareResponse::Alignment::start ? u"start"_s : u"on-smoker"_s});
    appendNumber(request.query, u"maxPoints"_s, maxPoints);
    // Without a unit the parameter is left out and the choice is the service's; a unit other than
    // celsius goes out as F.
    if (unit)
        request.query.append({u"unit"_s, *unit == models::TemperatureUnit::celsius ? u"C"_s : u"F"_s});
    co_return (co_await send<models::CompareResponse>(request)).value;
}

platform::Task<models::CookDetail> CinderlyClient::getCook(QString cookID) const
{
    const APIRequest request = cookRequest(u"getCook"_s, HTTPMethod::get, {u"cooks"_s, cookID});
    co_return (co_await send<models::CookDetail>(request)).value;
}

platform::Task<models::Cook> CinderlyClient::updateCook(QString cookID, models::UpdateCookRequest body) const
{
    const APIRequest request = cookRequest(u"updateCook"_s, HTTPMethod::patch, {u"cooks"_s, cookID}).withJSONBody(body);
    co_return (co_await send<models::Cook>(request)).value;
}

platform::Task<void> CinderlyClient::deleteCook(QString cookID) const
{
    const APIRequest request = cookRequest(u"deleteCook"_s, HTTPMethod::delete_, {u"cooks"_s, cookID});
    // Awaited for completion only; the answer's bytes are dropped.
    co_await send(request);
}

platform::Task<models::Cook> CinderlyClient::stopCook(QString cookID) const
{
    const APIRequest request = cookRequest(u"stopCook"_s, HTTPMethod::post, {u"cooks"_s, cookID, u"stop"_s});
    co_return (co_await send<models::Cook>(request)).value;
}

platform::Task<models::Cook> CinderlyClient::extendCook(QString cookID, qint64 hours) const
{
    const APIRequest request = cookRequest(u"extendCook"_s, HTTPMethod::post, {u"cooks"_s, cookID, u"extend"_s})
                                   .withJSONBody(models::ExtendCookRequest{hours});
    co_return (co_await send<models::Cook>(request)).value;
}

platform::Task<models::CookSummary> CinderlyClient::getCookSummary(QString cookID) const
{
    const APIRequest request = cookRequest(u"getCookSummary"_s, HTTPMethod::get, {u"cooks"_s, cookID, u"summary"_s});
    co_return (co_await send<models::CookSummary>(request)).value;
}

platform::Task<models::ReadingSeries> CinderlyClient::getReadings(QString cookID, std::optional<models::Timestamp> from,
                                                                  std::optional<models::Timestamp> to,
                                                                  std::optional<qint64> maxPoints,
                                                                  std::optional<models::ReadingResolution> resolution) const
{
    APIRequest request = cookRequest(u"getReadings"_s, HTTPMethod::get, {u"cooks"_s, cookID, u"readings"_s});
    // Timestamps go out as whole milliseconds, so a from of 1500 ms becomes from=1500. The
    // explicit std::optional<qint64> gives both branches of the conditional a common type, which a
    // bare number and std::nullopt don't have.
    appendNumber(request.query, u"from"_s, from ? std::optional<qint64>(from->milliseconds) : std::nullopt);
    appendNumber(request.query, u"to"_s, to ? std::optional<qint64>(to->milliseconds) : std::nullopt);
    appendNumber(request.query, u"maxPoints"_s, maxPoints);
    if (resolution)
        request.query.append({u"resolution"_s, platform::json::rawValue(*resolution)});
    co_return (co_await send<models::ReadingSeries>(request)).value;
}

platform::Task<models::CookEventPage> CinderlyClient::listCookEvents(QString cookID, qint64 after, std::optional<qint64> limit) const
{
    APIRequest request = cookRequest(u"listCookEvents"_s, HTTPMethod::get, {u"cooks"_s, cookID, u"events"_s});
    // Unlike the limit, after is not optional: it is sent even when it is 0.
    request.query.append({u"after"_s, QString::number(after)});
    appendNumber(request.query, u"limit"_s, limit);
    co_return (co_await send<models::CookEventPage>(request)).value;
}

platform::Task<QByteArray> CinderlyClient::exportCook(QString cookID, models::ExportFormat format) const
{
    APIRequest request = cookRequest(u"exportCook"_s, HTTPMethod::get, {u"cooks"_s, cookID, u"export"_s});
    request.query.append({u"format"_s, platform::json::rawValue(format)});
    // The CSV form is asked for as a ZIP archive, so callers must expect archive bytes and not
    // plain text. Other formats keep the headers the request started with.
    if (format == models::ExportFormat::csv)
        request.headers[u"Accept"_s] = u"application/zip"_s;
    co_return (co_await send(request)).value;
}

platform::Task<models::CookExport> CinderlyClient::cookExport(QString cookID) const
{
    // Goes through exportCook for the undecoded bytes, so the request is described in one place.
    // The id can be moved because nothing below uses it.
    const QByteArray bytes = co_await exportCook(std::move(cookID), models::ExportFormat::json);
    try {
        co_return models::CinderlyJSON::decode<models::CookExport>(bytes);
    } catch (const platform::json::DecodeError &error) {
        // exportCook returns bytes alone, so the real status and request id are no longer known
        // here; 200 and no id are filled in.
        throw CinderlyError::invalidResponse(200, std::nullopt, u"Export did not decode: "_s + decodeFailureText(error));
    }
}

} // namespace cinderly::api
