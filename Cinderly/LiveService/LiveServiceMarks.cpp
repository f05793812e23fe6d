// Marks deleted from a cook, and a cook the application edited saved with its food items.

#include "Cinderly/LiveService/LiveService.h"

#include "Cinderly/LiveService/RecordConversions.h"
#include "Cinderly/LiveService/ServiceFailures.h"

#include "CinderlyAPI/Core/IdempotencyKey.h"
#include "CinderlyAPI/Outbox/MarkOutbox.h"
#include "CinderlyModels/Foundation/Cooks.h"
#include "CinderlyModels/Smokes/FoodItem.h"
#include "CinderlyModels/Smokes/FoodItemRequests.h"

#include "Platform/Tasks/TaskErrors.h"

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// Must equal the prefix that makePendingMark puts before the key, as deleteMark tells queued marks
// from the service's marks by it alone.
const QString pendingMarkPrefix = u"pending-"_s;

models::Weight wireWeight(double value, WeightUnit unit)
{
    return models::Weight{value, unit == WeightUnit::kg ? models::Weight::Unit::kg : models::Weight::Unit::lb};
}

// Builds the change for an item the service already has. Weight, probe and target are set to an
// explicit null when the item has none, so that clearing one in the editor is sent as a change and
// not passed over.
models::FoodItemUpdate foodItemUpdate(const FoodItem &item, const models::Smoker *smoker)
{
    models::FoodItemUpdate update;
    update.foodType = item.foodType;
    update.customType = item.customType;
    update.label = item.label;
    update.notes = item.notes;
    update.weight = item.weight ? models::Nullable<models::Weight>(wireWeight(*item.weight, item.weightUnit))
                                : models::Nullable<models::Weight>(models::null);
    update.probeChannel = item.probeIndex ? models::Nullable<QString>(channelID(*item.probeIndex, smoker))
                                          : models::Nullable<QString>(models::null);
    update.target = item.target
        ? models::Nullable<models::ProbeTarget>(models::ProbeTarget{*item.target, models::TemperatureUnit::fahrenheit})
        : models::Nullable<models::ProbeTarget>(models::null);
    return update;
}

// Builds a new item, where empty fields are simply left out because there is no earlier value to
// clear. An item with neither a food type nor a custom type goes out as "custom" with the custom
// type "Food"; one with the type "brisket" keeps it and gets no made-up custom type.
models::FoodItemInput foodItemInput(const FoodItem &item, const models::Smoker *smoker)
{
    models::FoodItemInput input;
    input.foodType = item.foodType.isEmpty() ? u"custom"_s : item.foodType;
    if (item.customType)
        input.customType = item.customType;
    else if (item.foodType.isEmpty())
        input.customType = u"Food"_s;
    if (!item.label.isEmpty())
        input.label = item.label;
    if (!item.notes.isEmpty())
        input.notes = item.notes;
    if (item.weight)
        input.weight = wireWeight(*item.weight, item.weightUnit);
    if (item.probeIndex)
        input.probeChannel = channelID(*item.probeIndex, smoker);
    if (item.target)
        input.target = models::ProbeTarget{*item.target, models::TemperatureUnit::fahrenheit};
    return input;
}

} // namespace

// The one path by which these methods change a held cook's marks: it removes one id, adds one
// mark, or does both, then publishes once. A cook that is not held is left alone, so a late answer
// for it has no effect here.
void LiveService::replaceMark(const QString &cookID, const std::optional<QString> &removing, const std::optional<Mark> &mark)
{
    const auto held = m_cooks.constFind(cookID);
    if (held == m_cooks.cend())
        return;
    // The changes are made on a copy, and the held cook stays untouched until publish receives the
    // finished version.
    Cook cook = *held;
    if (removing)
        cook.marks.removeIf([&](const Mark &each) { return each.id == *removing; });
    if (mark) {
        // Drops a mark with the same id first, so that one delivered twice appears once, with the
        // newer content.
        cook.marks.removeIf([&](const Mark &each) { return each.id == mark->id; });
        cook.marks.append(*mark);
        sortMarks(cook.marks);
    }
    publish(cook);
}

// The id decides the route: a pending mark is dropped from the outbox without a connection, while
// any other needs a client and the service's agreement.
platform::Task<void> LiveService::deleteMark(QString cookID, QString markID)
{
    if (markID.startsWith(pendingMarkPrefix)) {
        // Still queued on this device: nothing to ask the service.
        if (m_markOutbox) {
            // For "pending-k1" the part after the prefix is "k1". If that part is not a valid key
            // there is nothing to discard, but the mark still leaves the cook below.
            if (const auto key = api::IdempotencyKey::fromRawValue(markID.mid(pendingMarkPrefix.size())))
                m_markOutbox->discard(*key);
        }
        replaceMark(cookID, markID, std::nullopt);
        publishUnsentMarkCount();
        co_return;
    }
    const api::CinderlyClient client = requireClient();
    try {
        co_await client.deleteMark(cookID, markID);
    } catch (...) {
        rethrowAsServiceError(std::current_exception());
    }
    // Reached only once the service has deleted the mark; after a failure the mark stays visible.
    replaceMark(cookID, markID, std::nullopt);
}

// Saves in a fixed order: the cook's own fields, then updated and created food items, then
// deletions, then a reload. These are separate calls, so a failure part way leaves the earlier
// ones in force, and the edited cook can be saved again.
platform::Task<void> LiveService::saveCook(Cook edited)
{
    const api::CinderlyClient client = requireClient();
    try {
        // The smoker is copied because m_smokers may change while the calls below are awaited,
        // which would leave a pointer into it dangling.
        const std::optional<models::Smoker> smoker = [&]() -> std::optional<models::Smoker> {
            const models::Smoker *found = findSmoker(m_smokers, edited.smokerID);
            return found ? std::optional<models::Smoker>(*found) : std::nullopt;
        }();
        const models::Smoker *owner = smoker ? &*smoker : nullptr;

        models::UpdateCookRequest patch;
        patch.title = edited.title;
        patch.notes = edited.notes;
        patch.rating = edited.rating ? models::Nullable<std::int64_t>(*edited.rating) : models::Nullable<std::int64_t>(models::null);
        co_await client.updateCook(edited.id, patch);

        // The held cook is the baseline for telling new items from known ones. If the cook is not
        // held, the list is empty, so each edited item is created and none is deleted.
        const QList<FoodItem> old = m_cooks.value(edited.id).foodItems;
        const auto hadID = [&](const QString &id) {
            return std::any_of(old.cbegin(), old.cend(), [&](const FoodItem &item) { return item.id == id; });
        };
        for (const FoodItem &item : edited.foodItems) {
            if (hadID(item.id)) {
                const models::FoodItemUpdate update = foodItemUpdate(item, owner);
                co_await client.updateFoodItem(edited.id, item.id, update);
                continue;
            }
            // One key per item until the service's id replaces the local one, so that a save
            // tried again after a failure further on does not create the item twice.
            const QString keyName = edited.id + u'/' + item.id;
            const auto known = m_foodItemKeys.constFind(keyName);
            const api::IdempotencyKey key = known != m_foodItemKeys.cend() ? *known : api::IdempotencyKey::makeRandom();
            // Stored before the call, so the key is still there for the next attempt if the call
            // fails.
            m_foodItemKeys.insert(keyName, key);
            const models::FoodItemInput input = foodItemInput(item, owner);
            co_await client.createFoodItem(edited.id, input, key);
        }
        // With old items A and B and edited items B and C, B is updated and C created above, and A
        // is deleted here.
        for (const FoodItem &item : old) {
            const bool kept = std::any_of(edited.foodItems.cbegin(), edited.foodItems.cend(),
                                          [&](const FoodItem &each) { return each.id == item.id; });
            if (!kept)
                co_await client.deleteFoodItem(edited.id, item.id);
        }
    } catch (...) {
        rethrowAsServiceError(std::current_exception());
    }
    // If the reload throws, the keys below are kept, because the cook still carries the local ids
    // they belong to.
    co_await loadCook(edited.id);
    // The cook now carries the service's ids for the items created above.
    m_foodItemKeys.removeIf([&](const auto &entry) { return entry.key().startsWith(edited.id + u'/'); });
}

} // namespace cinderly
