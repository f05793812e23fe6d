// A smoke's details, phases and foods changed, a phase started, the smoke finished or deleted.

#include "Cinderly/SmokeService/SmokeService.h"

#include "Cinderly/LiveService/LiveService.h"
#include "Cinderly/LiveService/ServiceFailures.h"
#include "Cinderly/SmokeService/SmokeConversions.h"

#include "CinderlyAPI/Core/CinderlyClient.h"
#include "CinderlyMedia/PhotoCache.h"
#include "CinderlyModels/Presentation/TextClipping.h"
#include "CinderlyModels/Smokes/Smoke.h"

#include "Platform/Json/RawValues.h"
#include "Platform/Tasks/TaskErrors.h"

#include <QtCore/qset.h>

namespace cinderly {

namespace {

models::Timestamp changeTimestamp(Date date)
{
    return models::Timestamp{millisecondsSince1970(date)};
}

// An unset change leaves its request field unset. Fields that can be cleared carry a second
// optional inside: an unset rating is not mentioned, a rating set to none is sent as null, and a
// rating set to 4 is sent as 4.
models::UpdateSmokeRequest updateRequest(const SmokeChanges &changes)
{
    models::UpdateSmokeRequest request;
    if (changes.title)
        request.title = models::clipText(*changes.title, 100);
    if (changes.notes)
        request.notes = models::clipText(*changes.notes, 10000);
    if (changes.rating)
        request.rating = models::Nullable<std::int64_t>::fromOptional(*changes.rating);
    request.timeZone = changes.timeZoneID;
    if (changes.anchor)
        request.anchor = *changes.anchor == ScheduleAnchor::start ? models::ScheduleAnchor::start : models::ScheduleAnchor::end;
    if (changes.anchorAt)
        request.anchorAt = changeTimestamp(*changes.anchorAt);
    // A string that names no known reminder setting converts to none, so the field stays unset and
    // the other changes are still sent.
    if (changes.reminders)
        request.reminders = platform::json::fromRawValue<models::SmokeReminders>(platform::json::rawValueView(*changes.reminders));
    if (changes.finishedAt) {
        // The inner date has to be converted to a timestamp first, so it cannot be handed on
        // directly as the rating is. When it is empty, finished stays empty and goes out as null,
        // which takes the finish time away.
        std::optional<models::Timestamp> finished;
        if (*changes.finishedAt)
            finished = changeTimestamp(**changes.finishedAt);
        request.finishedAt = models::Nullable<models::Timestamp>::fromOptional(finished);
    }
    if (changes.coverPhotoID)
        request.coverPhotoId = models::Nullable<QString>::fromOptional(*changes.coverPhotoID);
    return request;
}

models::SmokeFoodUpdate foodUpdate(const FoodItem &food)
{
    models::SmokeFoodUpdate update;
    update.foodType = food.foodType;
    update.customType = food.customType;
    update.label = food.label;
    if (food.weight)
        update.weight = models::Nullable<models::Weight>(
            models::Weight{*food.weight, food.weightUnit == WeightUnit::kg ? models::Weight::Unit::kg : models::Weight::Unit::lb});
    update.notes = food.notes;
    return update;
}

} // namespace

platform::Task<void> SmokeService::updateSmoke(QString smokeID, SmokeChanges changes)
{
    const api::CinderlyClient client = requireClient();
    const models::UpdateSmokeRequest request = updateRequest(changes);
    std::optional<models::SmokeDetail> detail;
    try {
        detail = co_await client.updateSmoke(smokeID, request);
    } catch (...) {
        rethrowAsServiceError(std::current_exception());
    }
    // The store changes only from the service's answer, never ahead of it, so after a failure it
    // still shows the last known state and nothing has to be rolled back.
    applySmokeDetail(*detail);
}

platform::Task<void> SmokeService::replacePhases(QString smokeID, QList<SmokePhase> phases)
{
    const api::CinderlyClient client = requireClient();
    models::ReplaceSmokePhasesRequest request;
    // Each phase goes into the request in list order, changed or not, because the request replaces
    // the list instead of editing one phase.
    for (const SmokePhase &phase : phases)
        request.phases.push_back(makePhaseInput(phase));
    std::optional<models::SmokeDetail> detail;
    try {
        detail = co_await client.replaceSmokePhases(smokeID, request);
    } catch (...) {
        rethrowAsServiceError(std::current_exception());
    }
    applySmokeDetail(*detail);
}

platform::Task<void> SmokeService::saveFoods(QString smokeID, QList<FoodItem> foods)
{
    const api::CinderlyClient client = requireClient();
    // The failure is carried out of the handler because C++ does not allow co_await inside a catch
    // block, and the reload below has to be awaited.
    std::exception_ptr failure;
    try {
        co_await saveFoodSteps(client, smokeID, std::move(foods));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    // A cancelled save ends at once, without the reload, and keeps its own exception type.
    if (isCancellation(failure))
        std::rethrow_exception(failure);
    // What was saved before the failure stays on the service; show it.
    try {
        co_await loadSmoke(smokeID);
    } catch (const platform::CancellationError &) {
        // Only a cancellation of the reload takes the place of the first failure. Any other reload
        // error is dropped, so the caller learns why the save failed and not why the refresh did.
        throw;
    } catch (...) {
    }
    rethrowAsServiceError(failure);
}

platform::Task<void> SmokeService::saveFoodSteps(api::CinderlyClient client, QString smokeID, QList<FoodItem> foods)
{
    // The service's items must be known before anything is sent: an item it holds would
    // otherwise be created a second time. A smoke the store lacks, or holds from the list only,
    // is read first; its items that the list leaves out are kept, since the list was not made
    // from them.
    std::optional<Smoke> current = storedSmoke(smokeID);
    // A row from the smoke list is not enough, since it comes without the loaded details; only a
    // loaded smoke can tell which foods the user has removed.
    const bool known = current && current->isLoaded;
    if (!known) {
        const models::SmokeDetail detail = co_await client.getSmoke(smokeID);
        applySmokeDetail(detail);
        // Built from the answer and not read back from the store, so the steps below also work
        // when no store is set.
        current = makeSmoke(detail);
    }
    QSet<QString> serviceIDs;
    for (const FoodItem &item : current->foods)
        serviceIDs.insert(item.id);
    QSet<QString> givenIDs;
    // With A and B on the service and B and C in the list, B is updated, C is created and, if the
    // smoke was known, A is deleted afterwards. If it had to be read first, A stays.
    for (const FoodItem &food : foods) {
        givenIDs.insert(food.id);
        if (serviceIDs.contains(food.id)) {
            const models::SmokeFoodUpdate update = foodUpdate(food);
            co_await client.updateSmokeFood(smokeID, food.id, update);
        } else {
            const models::SmokeFoodInput input = makeSmokeFoodInput(food);
            co_await client.createSmokeFood(smokeID, input, api::IdempotencyKey::makeRandom());
        }
    }
    if (known) {
        // Deletes come last: a failed update or create leaves the loop above by exception, before
        // any food has been removed.
        for (const FoodItem &item : current->foods) {
            if (!givenIDs.contains(item.id))
                co_await client.deleteSmokeFood(smokeID, item.id);
        }
    }
    // The answers of the single food requests are not used, so this load is what brings the store
    // up to date.
    co_await loadSmoke(smokeID);
}

platform::Task<void> SmokeService::startPhase(QString smokeID, QString phaseID, std::optional<Date> at)
{
    const api::CinderlyClient client = requireClient();
    models::StartSmokePhaseRequest request;
    // Without a time the field stays unset; the device's own clock is not put in its place.
    if (at)
        request.at = changeTimestamp(*at);
    std::optional<models::SmokeDetail> detail;
    try {
        // The key is made for this call and not kept, so calling again counts as a new request,
        // unlike a repeated create or copy of a smoke.
        detail = co_await client.startSmokePhase(smokeID, phaseID, request, api::IdempotencyKey::makeRandom());
    } catch (...) {
        rethrowAsServiceError(std::current_exception());
    }
    applySmokeDetail(*detail);
}

platform::Task<void> SmokeService::finishSmoke(QString smokeID, std::optional<Date> at)
{
    const api::CinderlyClient client = requireClient();
    models::FinishSmokeRequest request;
    if (at)
        request.at = changeTimestamp(*at);
    std::optional<models::SmokeDetail> detail;
    try {
        detail = co_await client.finishSmoke(smokeID, request, api::IdempotencyKey::makeRandom());
    } catch (...) {
        rethrowAsServiceError(std::current_exception());
    }
    applySmokeDetail(*detail);
}

platform::Task<void> SmokeService::deleteSmoke(QString smokeID)
{
    const api::CinderlyClient client = requireClient();
    try {
        co_await client.deleteSmoke(smokeID);
    } catch (...) {
        rethrowAsServiceError(std::current_exception());
    }
    // Reached only after the service has accepted the delete; a refusal leaves the store and the
    // cached photos alone. The photos are removed even when there is no store.
    if (SmokeStoreInterface *store = m_store.data())
        store->removeSmoke(smokeID);
    photoCache().removePhotos(smokeID);
}

} // namespace cinderly
