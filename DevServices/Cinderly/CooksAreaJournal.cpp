/*
 * Serves the journal of a cook: the presets to choose from, and the marks and food items held on a
 * stored cook. Routes under a cook go through onCook, which finds the caller's cook first, so a
 * handler gets a StoredCook it can change in place. A change checks the request, alters the cook's
 * list, publishes to followers of the smoker and then answers. Marks are published one by one with
 * an action, while food is published from the cook as it then stands, so the list must be changed
 * before publishing.
 */
#include "DevServices/Cinderly/CooksArea.h"

#include "DevServices/Cinderly/LiveSocketArea.h"

#include "CinderlyModels/Foundation/CookLists.h"
#include "CinderlyModels/Smokes/FoodItemRequests.h"
#include "CinderlyModels/Smokes/JournalCatalog.h"

using namespace Qt::StringLiterals;
using cinderly::models::Timestamp;

namespace devservices {

namespace {

// The presets the service publishes: the application's own catalogue.
cinderly::models::JournalPresets publishedPresets()
{
    // Built anew for each request. The four lists come from the built-in catalog, so a change
    // there reaches this route without an edit here.
    const cinderly::models::JournalCatalog &catalog = cinderly::models::JournalCatalog::builtIn();
    return {u"dev-1"_s, catalog.markPresets, catalog.foodTypes, catalog.automaticMarkKinds, catalog.phaseKinds};
}

// Applies a patch field that can be cleared. An absent patch keeps the stored value, a null one
// empties it and a value replaces it: with a stored weight of 8 lb, no weight in the patch leaves
// 8 lb and a null weight leaves none. Patch and Value are separate parameters, so the two types
// need only be assignable.
template<class Patch, class Value>
void applyNullable(std::optional<Value> &stored, const std::optional<cinderly::models::Nullable<Patch>> &patch)
{
    if (patch)
        stored = patch->optionalValue();
}

} // namespace

// Shared by the POST route and by code that adds food directly. The returned reference points into
// the cook's vector, so it holds only until food is next added or removed; copy the item to keep
// it longer.
const cinderly::models::FoodItem &CooksArea::addFoodItem(StoredCook &stored, const cinderly::models::FoodItemInput &input)
{
    cinderly::models::FoodItem item;
    // Marks draw on the same counter, so numbers are not consecutive within one kind: food-1 may
    // be followed by mark-2 and then food-3.
    item.id = u"food-"_s + QString::number(m_nextJournal++);
    item.cookId = stored.cook.id;
    item.foodType = input.foodType;
    item.customType = input.customType.value_or(QString());
    item.label = input.label.value_or(QString());
    item.weight = input.weight;
    item.probeChannel = input.probeChannel;
    item.target = input.target;
    item.notes = input.notes.value_or(QString());
    // Taken before the item is appended, so positions count from zero: with two items already
    // stored, the new one gets 2.
    item.position = qint64(stored.foodItems.size());
    item.createdAt = item.updatedAt = Timestamp::now();
    stored.foodItems.push_back(std::move(item));
    // Followers of the smoker learn the food on the cook, its targets with it, as from the service.
    publishFoodItems(stored);
    return stored.foodItems.back();
}

void CooksArea::registerJournalRoutes(CinderlyDevService &service)
{
    using Access = CinderlyDevService::Access;
    // Serves both marks and food items. It gives an iterator, which erase needs, and the list's
    // end when no entry has the id, so callers compare with end before using it.
    const auto findIn = [](auto &list, const QString &id) {
        return std::find_if(list.begin(), list.end(), [&](const auto &each) { return each.id == id; });
    };

    service.route("GET", u"api/v1/journal/presets"_s, Access::signedIn,
                  [](const CinderlyCall &call) { return call.record(publishedPresets()); });
    // An unreadable body and an empty kind get the same 422 here, unlike the PATCH routes, which
    // answer 400 to a body they can't read.
    service.route("POST", u"api/v1/cooks/{}/marks"_s, Access::signedIn, onCook([this](const CinderlyCall &call, StoredCook &stored) {
        const auto body = call.request.bodyAs<cinderly::models::CreateMarkRequest>();
        if (!body || body->kind.rawValue.isEmpty())
            return call.refuse(422, u"validation_failed"_s, u"A mark needs a kind."_s);
        cinderly::models::Mark mark;
        mark.id = u"mark-"_s + QString::number(m_nextJournal++);
        mark.cookId = stored.cook.id;
        mark.createdAt = mark.updatedAt = Timestamp::now();
        // A mark sent without a time is placed at the moment it was created; one sent with a time
        // may lie elsewhere in the cook, while createdAt still tells when it arrived.
        mark.at = body->at.value_or(mark.createdAt);
        mark.kind = body->kind;
        mark.text = body->text.value_or(QString());
        mark.foodItemId = body->foodItemId;
        mark.source = cinderly::models::MarkSource::person;
        mark.authorAccountId = call.accountID;
        mark.clientCreatedAt = body->clientCreatedAt;
        stored.marks.push_back(mark);
        publishMark(stored, cinderly::models::RealtimeMark::Action::created, mark);
        return call.record(mark, 201);
    }));
    service.route("GET", u"api/v1/cooks/{}/marks"_s, Access::signedIn, onCook([](const CinderlyCall &call, StoredCook &stored) {
        return call.record(cinderly::models::ItemList<cinderly::models::Mark>{stored.marks});
    }));
    // Capture 0 is the cook, which onCook has dealt with, so the entry's id is capture 1. The
    // entry is looked up before the body is judged: an unknown mark gives 404 even when the body
    // is unreadable too.
    service.route("PATCH", u"api/v1/cooks/{}/marks/{}"_s, Access::signedIn, onCook([this, findIn](const CinderlyCall &call, StoredCook &stored) {
        const auto update = call.request.bodyAs<cinderly::models::UpdateMarkRequest>();
        const auto mark = findIn(stored.marks, call.request.captures.at(1));
        if (mark == stored.marks.end())
            return call.refuse(404, u"not_found"_s, u"No such mark."_s);
        if (!update)
            return call.refuse(400, u"bad_request"_s, u"The body is not a mark update."_s);
        if (update->kind)
            mark->kind = *update->kind;
        if (update->text)
            mark->text = *update->text;
        if (update->at)
            mark->at = *update->at;
        // Null is meaningful here: it detaches the mark from its food item, while leaving the
        // field out keeps the link.
        applyNullable(mark->foodItemId, update->foodItemId);
        mark->updatedAt = Timestamp::now();
        publishMark(stored, cinderly::models::RealtimeMark::Action::updated, *mark);
        return call.record(*mark);
    }));
    service.route("DELETE", u"api/v1/cooks/{}/marks/{}"_s, Access::signedIn, onCook([this, findIn](const CinderlyCall &call, StoredCook &stored) {
        const auto mark = findIn(stored.marks, call.request.captures.at(1));
        if (mark == stored.marks.end())
            return call.refuse(404, u"not_found"_s, u"No such mark."_s);
        // Copied first because erase ends the iterator's validity, and followers still have to be
        // told which mark went.
        const cinderly::models::Mark deleted = *mark;
        stored.marks.erase(mark);
        publishMark(stored, cinderly::models::RealtimeMark::Action::deleted, deleted);
        return call.noContent();
    }));
    service.route("POST", u"api/v1/cooks/{}/food-items"_s, Access::signedIn, onCook([this](const CinderlyCall &call, StoredCook &stored) {
        const auto body = call.request.bodyAs<cinderly::models::FoodItemInput>();
        if (!body || body->foodType.isEmpty())
            return call.refuse(422, u"validation_failed"_s, u"A food item needs a food type."_s);
        return call.record(cinderly::models::FoodItemResult{addFoodItem(stored, *body), std::nullopt}, 201);
    }));
    service.route("PATCH", u"api/v1/cooks/{}/food-items/{}"_s, Access::signedIn,
                  onCook([this, findIn](const CinderlyCall &call, StoredCook &stored) {
                      const auto update = call.request.bodyAs<cinderly::models::FoodItemUpdate>();
                      const auto item = findIn(stored.foodItems, call.request.captures.at(1));
                      if (item == stored.foodItems.end())
                          return call.refuse(404, u"not_found"_s, u"No such food item."_s);
                      if (!update)
                          return call.refuse(400, u"bad_request"_s, u"The body is not a food item update."_s);
                      if (update->foodType)
                          item->foodType = *update->foodType;
                      if (update->customType)
                          item->customType = *update->customType;
                      if (update->label)
                          item->label = *update->label;
                      // Weight, probe channel and target can be cleared with null. The text fields
                      // can't; they are blanked by sending an empty string.
                      applyNullable(item->weight, update->weight);
                      applyNullable(item->probeChannel, update->probeChannel);
                      applyNullable(item->target, update->target);
                      if (update->notes)
                          item->notes = *update->notes;
                      if (update->position)
                          item->position = *update->position;
                      item->updatedAt = Timestamp::now();
                      publishFoodItems(stored);
                      return call.record(cinderly::models::FoodItemResult{*item, std::nullopt});
                  }));
    service.route("DELETE", u"api/v1/cooks/{}/food-items/{}"_s, Access::signedIn,
                  onCook([this, findIn](const CinderlyCall &call, StoredCook &stored) {
                      const auto item = findIn(stored.foodItems, call.request.captures.at(1));
                      if (item == stored.foodItems.end())
                          return call.refuse(404, u"not_found"_s, u"No such food item."_s);
                      stored.foodItems.erase(item);
                      // No deleted item is passed along: followers learn of the removal from the
                      // food that remains on the cook.
                      publishFoodItems(stored);
                      return call.noContent();
                  }));
}

} // namespace devservices
