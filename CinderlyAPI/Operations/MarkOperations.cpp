/*
 * Turns the calls on a cook's marks and food items, and the read of the journal presets, into HTTP
 * requests, and the answers into models. Each operation builds an APIRequest from an operation
 * name, a method and encoded path segments, awaits send and returns the decoded value; the deletes
 * return nothing. The creates also carry the caller's idempotency key, the updates do not. The
 * presets read stands apart: it takes an optional etag and comes back as a Conditional.
 */
#include "CinderlyAPI/Core/APIPath.h"
#include "CinderlyAPI/Core/CinderlyClient.h"
#include "CinderlyAPI/Operations/ConditionalRead.h"
#include "CinderlyAPI/Operations/OperationTypeNames.h"
#include "CinderlyAPI/Operations/OutboxRequests.h"

#include "CinderlyModels/Smokes/JournalPresets.h"

using namespace Qt::StringLiterals;

namespace cinderly::api {

APIRequest createMarkRequest(const QString &cookID, const models::CreateMarkRequest &body, IdempotencyKey key)
{
    // The key is set on the request that withJSONBody hands back, so this local cannot be const.
    // For the cook "c1" the segments are cooks, c1 and marks.
    APIRequest request =
        APIRequest{u"createMark"_s, HTTPMethod::post, encodeAPIPath({u"cooks"_s, cookID, u"marks"_s})}.withJSONBody(body);
    request.idempotencyKey = std::move(key);
    return request;
}

// The parameters are taken by value because a coroutine can suspend: its frame owns them until the
// task ends, where a reference could dangle once the caller has moved on.
platform::Task<models::Mark> CinderlyClient::createMark(QString cookID, models::CreateMarkRequest body, IdempotencyKey key) const
{
    const APIRequest request = createMarkRequest(cookID, body, std::move(key));
    co_return (co_await send<models::Mark>(request)).value;
}

platform::Task<std::vector<models::Mark>> CinderlyClient::listMarks(QString cookID) const
{
    const APIRequest request{u"listMarks"_s, HTTPMethod::get, encodeAPIPath({u"cooks"_s, cookID, u"marks"_s})};
    // The list arrives wrapped in an ItemList; only its items go back, so an empty list gives an
    // empty vector.
    co_return (co_await send<models::ItemList<models::Mark>>(request)).value.items;
}

platform::Task<models::Mark> CinderlyClient::updateMark(QString cookID, QString markID, models::UpdateMarkRequest body) const
{
    const APIRequest request =
        APIRequest{u"updateMark"_s, HTTPMethod::patch, encodeAPIPath({u"cooks"_s, cookID, u"marks"_s, markID})}.withJSONBody(body);
    co_return (co_await send<models::Mark>(request)).value;
}

platform::Task<void> CinderlyClient::deleteMark(QString cookID, QString markID) const
{
    const APIRequest request{u"deleteMark"_s, HTTPMethod::delete_, encodeAPIPath({u"cooks"_s, cookID, u"marks"_s, markID})};
    // No type argument, so no model is decoded. The result is dropped, and a failure thrown by
    // send reaches whoever awaits this task.
    co_await send(request);
}

platform::Task<models::FoodItemResult> CinderlyClient::createFoodItem(QString cookID, models::FoodItemInput body,
                                                                      IdempotencyKey key) const
{
    APIRequest request =
        APIRequest{u"createFoodItem"_s, HTTPMethod::post, encodeAPIPath({u"cooks"_s, cookID, u"food-items"_s})}.withJSONBody(body);
    request.idempotencyKey = std::move(key);
    co_return (co_await send<models::FoodItemResult>(request)).value;
}

platform::Task<models::FoodItemResult> CinderlyClient::updateFoodItem(QString cookID, QString foodItemID,
                                                                      models::FoodItemUpdate body) const
{
    const APIRequest request = APIRequest{u"updateFoodItem"_s, HTTPMethod::patch,
                                          encodeAPIPath({u"cooks"_s, cookID, u"food-items"_s, foodItemID})}
                                   .withJSONBody(body);
    co_return (co_await send<models::FoodItemResult>(request)).value;
}

platform::Task<void> CinderlyClient::deleteFoodItem(QString cookID, QString foodItemID) const
{
    const APIRequest request{u"deleteFoodItem"_s, HTTPMethod::delete_,
                             encodeAPIPath({u"cooks"_s, cookID, u"food-items"_s, foodItemID})};
    co_await send(request);
}

platform::Task<Conditional<models::JournalPresets>> CinderlyClient::getJournalPresets(std::optional<QString> etag) const
{
    APIRequest request{u"getJournalPresets"_s, HTTPMethod::get, encodeAPIPath({u"journal"_s, u"presets"_s})};
    setIfNoneMatch(request, etag);
    // Fetched as raw bytes, because whether there is a body to decode depends on the answer;
    // conditionalAnswer gets the whole response to settle that.
    APIResponse<QByteArray> answer = co_await send(request);
    co_return conditionalAnswer<models::JournalPresets>(std::move(answer), u"Presets did not decode: "_s);
}

} // namespace cinderly::api
