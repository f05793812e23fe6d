// The fleet load: the account, smokers and recent cooks at once, the live state of recording
// smokers, then the follow-ups that keep the rest in step.

#include "Cinderly/LiveService/LiveService.h"

#include "Cinderly/Domain/GrillErrors.h"
#include "Cinderly/LiveService/CookConversions.h"
#include "Cinderly/LiveService/FleetConversions.h"
#include "Cinderly/LiveService/LiveFeed.h"
#include "Cinderly/LiveService/RecordConversions.h"
#include "Cinderly/LiveService/ServiceFailures.h"
#include "Cinderly/LiveService/SmokeServiceHooks.h"

#include "CinderlyModels/Foundation/Alerts.h"
#include "CinderlyModels/Foundation/CookLists.h"
#include "CinderlyModels/Live/LiveSnapshot.h"
#include "CinderlyModels/Presentation/AlertCopy.h"
#include "CinderlyModels/Presentation/LocaleText.h"
#include "CinderlyModels/Smokers/Me.h"
#include "CinderlyModels/Smokers/Smoker.h"
#include "CinderlyModels/Smokers/VendorAccount.h"

#include "Platform/Tasks/TaskErrors.h"
#include "Platform/Tasks/TaskGroup.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qlocale.h>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

// "45 min", "3 h", "3 h 20 min"; a negative duration as 0.
QString fleetDurationText(std::int64_t milliseconds)
{
    // Part minutes are dropped: 59,999 ms gives "0 min", and 12,000,000 ms gives 200 minutes,
    // shown as "3 h 20 min".
    const std::int64_t minutes = std::max<std::int64_t>(milliseconds, 0) / 60'000;
    const std::int64_t hours = minutes / 60;
    const std::int64_t rest = minutes % 60;
    if (hours == 0)
        return QString::number(rest) + u" min"_s;
    if (rest == 0)
        return QString::number(hours) + u" h"_s;
    return QString::number(hours) + u" h "_s + QString::number(rest) + u" min"_s;
}

// Converts to this computer's time zone before taking the time, and formats it for the user's
// locale.
QString fleetClockText(models::Timestamp at)
{
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(at.milliseconds).toLocalTime();
    return models::localeText::shortTime(local.time(), QLocale());
}

} // namespace

platform::Task<void> LiveService::refresh(bool force)
{
    // Named first: GCC 12 destroys a capturing lambda made inside a co_await expression twice.
    auto load = [this, force] { return loadFleet(force); };
    co_await m_listLoads.load(force, std::move(load));
}

// Fetches the main lists into locals before it changes any member, so a failure there leaves the
// fleet as it was. The steps after that build on each other: cooks, alerts, store, feeds, then
// smokes and notes.
platform::Task<void> LiveService::loadFleet(bool force)
{
    const api::CinderlyClient client = requireClient();
    std::optional<models::Me> me;
    std::vector<models::Smoker> smokers;
    std::vector<models::VendorAccount> vendorAccounts;
    models::Page<models::CookListItem> cookPage;
    try {
        // The four requests run together and write into the locals above by reference, so those
        // are read only after all() has returned.
        platform::TaskGroup<void> group;
        group.add([&]() -> platform::Task<void> { me = co_await client.getMe(); });
        group.add([&]() -> platform::Task<void> { smokers = co_await client.listSmokers(); });
        group.add([&]() -> platform::Task<void> { vendorAccounts = co_await client.listVendorAccounts(); });
        group.add([&]() -> platform::Task<void> {
            const models::CookQuery everything;
            // Only the first page of 50 cooks is asked for; cooks beyond it are neither added nor
            // updated by this load.
            const api::PageRequest firstPage{50, std::nullopt};
            cookPage = co_await client.listCooks(everything, firstPage);
        });
        co_await group.all();
    } catch (...) {
        // A cancelled load says nothing about the network, so it leaves before the offline state
        // could be set.
        if (isCancellation(std::current_exception()))
            throw;
        const ServiceError mapped = serviceError(std::current_exception());
        if (mapped.kind() == ServiceError::Kind::offline && m_store)
            m_store->setConnection(FleetStoreInterface::ClientConnection::offline(now()));
        throw mapped;
    }

    m_smokers = std::move(smokers);
    m_vendorAccounts = std::move(vendorAccounts);
    for (const models::CookListItem &row : cookPage.items) {
        if (row.smokeId)
            m_cookSmokeIDs.insert(row.id, *row.smokeId);
    }
    // An unknown cook is added, and one no longer recording is rebuilt from its row, with the held
    // copy passed along. A held cook that is still recording is replaced only if the row says
    // stopped and no feed follows it.
    for (const models::CookListItem &row : cookPage.items) {
        const auto held = m_cooks.constFind(row.id);
        if (held == m_cooks.cend())
            m_cooks.insert(row.id, makeCook(row, m_smokers, std::nullopt));
        else if (!isMonitoring(held->state) || (row.state == models::CookState::stopped && !feedFollows(*held)))
            m_cooks.insert(row.id, makeCook(row, m_smokers, *held));
        // A cook being recorded is kept current by its feed or its snapshot; one that stopped
        // while no feed followed it would otherwise stay live for good.
    }

    QList<ActiveAlert> alerts;
    // A copy, because the loop awaits, and m_smokers may be replaced while it is suspended.
    const std::vector<models::Smoker> recording = m_smokers;
    for (const models::Smoker &smoker : recording) {
        if (!smoker.activeCookId)
            continue;
        // A feed that has its state supplies the alerts without a request. One still loading has
        // none to offer yet, so that smoker falls through to the snapshot request.
        if (const auto feed = m_feeds.find(smoker.id); feed != m_feeds.end() && !feed->second->state.isLoading) {
            const live::LiveState &state = feed->second->state;
            // Alerts are worded from the cook, so a feed without a cook, or with one not in the
            // cache, adds none.
            const auto held = state.cook ? m_cooks.constFind(state.cook->id) : m_cooks.cend();
            if (held == m_cooks.cend())
                continue;
            const bool celsius = m_displayUnit() == TemperatureUnit::celsius;
            for (const models::Alert &alert : state.activeAlerts) {
                if (!alert.clearedAt)
                    alerts.append(makeActiveAlert(alert, *held, celsius));
            }
            continue;
        }
        // One after another: a load costs one snapshot per recording smoker without a feed.
        try {
            const api::Conditional<models::LiveSnapshot> answer = co_await client.getLiveSnapshot(smoker.id, std::nullopt);
            // An answer without a value adds no alerts and leaves the cook unchanged.
            if (const std::optional<models::LiveSnapshot> snapshot = answer.value())
                alerts.append(apply(*snapshot, smoker));
        } catch (const platform::CancellationError &) {
            throw;
        } catch (...) {
            // That smoker shows no alerts this time.
        }
    }

    // Noted only after the main lists have arrived, so a failed load doesn't count as a refresh.
    m_lastListRefresh = m_clock->now();
    // Dereferencing me is valid here because a failed getMe would have thrown out of the group.
    co_await sendTimeZone(me->settings.timeZone);

    // Checked again after the awaits above, since the store can go away while this is suspended.
    if (m_store) {
        QList<Smoker> converted;
        for (const models::Smoker &smoker : m_smokers)
            converted.append(makeSmoker(smoker));
        QList<VendorAccount> accounts;
        for (const models::VendorAccount &account : m_vendorAccounts)
            accounts.append(makeVendorAccount(account));
        // Cooks come from the whole cache, not just the loaded page, so older ones already held
        // stay in the store.
        m_store->applyLoaded(std::move(converted), m_cooks.values(), std::move(alerts), std::move(accounts), accountState(*me));
        m_store->setConnection(FleetStoreInterface::ClientConnection::online());
        m_store->setNow(now());
    }
    publishUnsentMarkCount();
    // Runs once m_smokers is replaced, as it compares the feeds with that list. A failure to load
    // the smokes below doesn't hold the feeds back.
    syncFeeds();
    if (m_smokes) {
        try {
            co_await m_smokes->loadSmokes(force);
            // Stays set after the first success, so a later failed reload reports no load problem
            // and the earlier list remains.
            m_smokesListed = true;
        } catch (const platform::CancellationError &) {
            throw;
        } catch (...) {
            // The smoke list has its own reload; the fleet is loaded. A list that never loaded says
            // why, where it would otherwise show as loading for ever.
            if (!m_smokesListed && m_store)
                m_store->setLoadProblem(serviceError(std::current_exception()).errorDescription());
        }
    }
    co_await checkForNewGrills();
    if (m_smokes) {
        const bool notesWaiting = co_await m_smokes->hasPendingNotes();
        if (notesWaiting && m_store) {
            const PendingNotesReport report = co_await m_smokes->flushNotes();
            // The store is tested again because sending the notes suspends. Without one, the notes
            // are still sent but the report is dropped.
            if (m_store)
                m_store->report(report);
        }
    }
}

// Merges a snapshot into the cook cache and returns its uncleared alerts. It doesn't pass the cook
// on to the store: receiveSnapshot and loadFleet do that. A snapshot without a cook changes
// nothing and gives no alerts.
QList<ActiveAlert> LiveService::apply(const models::LiveSnapshot &snapshot, const models::Smoker &smoker)
{
    if (!snapshot.cook)
        return {};
    const models::Cook &serviceCook = *snapshot.cook;
    const auto held = m_cooks.constFind(serviceCook.id);
    // Builds on the cached cook so that readings and marks gathered earlier survive the merge.
    Cook cook = held != m_cooks.cend() ? *held : makeCook(serviceCook, &smoker);
    cook.state = cookState(serviceCook.state);
    cook.streamContested = isContested(serviceCook.streamState);
    cook.title = serviceCook.title;
    cook.autoStopHours = serviceCook.autoStopHours;
    cook.stoppedAt = serviceCook.stoppedAt ? std::optional<Date>(serviceCook.stoppedAt->date()) : std::nullopt;
    if (snapshot.foodItems) {
        cook.foodItems.clear();
        for (const models::FoodItem &item : *snapshot.foodItems)
            cook.foodItems.append(foodItem(item, &smoker));
    }
    // The snapshot holds recent marks only, so a missing one is no sign of deletion. Unknown IDs
    // are added, and marks already held stay as they are.
    for (const models::Mark &mark : snapshot.recentMarks) {
        const bool known = std::any_of(cook.marks.cbegin(), cook.marks.cend(), [&](const Mark &each) { return each.id == mark.id; });
        if (!known)
            cook.marks.append(makeMark(mark));
    }
    sortMarks(cook.marks);
    if (snapshot.latest) {
        const Reading *last = cook.latestReading();
        // Skips a reading already held, since a snapshot often repeats the last one the feed
        // delivered.
        if (!last || snapshot.latest->receivedAt.date() > last->time)
            cook.readings.append(makeReading(*snapshot.latest, &smoker));
    }
    // A cook with no reading or just one has its readings reloaded; from two on, the held ones are
    // kept and extended.
    if (cook.readings.size() < 2)
        startReadingsReload(cook.id, &smoker);
    m_cooks.insert(cook.id, cook);

    const bool celsius = m_displayUnit() == TemperatureUnit::celsius;
    QList<ActiveAlert> alerts;
    for (const models::Alert &alert : snapshot.activeAlerts) {
        if (!alert.clearedAt)
            alerts.append(makeActiveAlert(alert, cook, celsius));
    }
    return alerts;
}

// Compares the cook as well as the smoker: a feed that has moved on to the smoker's next cook
// doesn't follow the previous one. A feed that has no cook yet follows none.
bool LiveService::feedFollows(const Cook &cook) const
{
    const auto feed = m_feeds.find(cook.smokerID);
    return feed != m_feeds.end() && feed->second->state.cook && feed->second->state.cook->id == cook.id;
}

// Words an alert for display from the alert's values and the cook it concerns. Needs the cook's
// current foods, which is why callers update the cook first.
ActiveAlert LiveService::makeActiveAlert(const models::Alert &alert, const Cook &cook, bool celsius) const
{
    std::optional<QString> itemName;
    if (alert.foodItemId) {
        // If the food is no longer part of the cook, the name stays unset and the alert is worded
        // without it.
        const auto item = std::find_if(cook.foodItems.cbegin(), cook.foodItems.cend(),
                                       [&](const FoodItem &each) { return each.id == *alert.foodItemId; });
        if (item != cook.foodItems.cend()) {
            itemName = item->displayName();
            // Two foods of the cook named alike would give alerts that read the same: the probe
            // tells them apart.
            const bool alike = std::any_of(cook.foodItems.cbegin(), cook.foodItems.cend(), [&](const FoodItem &other) {
                return other.id != item->id && other.displayName() == *itemName;
            });
            // Probe indexes count from 0 but are shown from 1: of two foods called Brisket, the
            // one on index 0 reads "Brisket (probe 1)". A food without a probe keeps its plain
            // name.
            if (alike && item->probeIndex)
                *itemName += u" (probe %1)"_s.arg(*item->probeIndex + 1);
        }
    }
    const TemperatureUnit unit = celsius ? TemperatureUnit::celsius : TemperatureUnit::fahrenheit;
    models::AlertCopy::Context context;
    context.smokerName = cook.smokerName;
    context.smokeTitle = cook.title;
    context.itemName = itemName;
    // Start time plus the auto-stop hours in milliseconds: 12 hours add 43,200,000. Computed in
    // double so that an extreme value can't overflow an integer.
    const double autoStop = double(millisecondsSince1970(cook.startedAt)) + double(cook.autoStopHours) * 3'600'000.0;
    // Converting a NaN or an out-of-range double to int64 is undefined. The bound lies just under
    // the type's limit of about 9.22e18, and a value beyond it leaves the time unset.
    if (std::isfinite(autoStop) && std::abs(autoStop) < 9e18)
        context.autoStopAt = models::Timestamp{std::int64_t(std::round(autoStop))};
    // Captures the unit by value, so the stored function doesn't depend on a local variable.
    context.temperature = [unit](std::optional<double> value, std::optional<models::TemperatureUnit> valueUnit) {
        return alertTemperatureText(value, valueUnit, unit);
    };
    context.clock = fleetClockText;
    context.duration = fleetDurationText;
    context.grillError = [](const QString &code) { return grillErrorTitle(code); };
    const models::AlertCopy::Words words = models::AlertCopy::words(alert.kind, alert.values, alert.firedAt, context);

    ActiveAlert active;
    active.id = alert.id;
    active.kind = alert.kind.rawValue;
    // An alert that names no smoker takes the cook's. The cook ID below has no such fallback and
    // may stay empty.
    active.smokerID = alert.smokerId ? alert.smokerId : std::optional<QString>(cook.smokerID);
    active.cookID = alert.cookId;
    active.title = words.title;
    active.body = words.body;
    // Converted by number, so both level enums must keep the same values in the same order.
    active.level = AlertLevel(int(words.level));
    active.symbol = words.symbol;
    active.firedAt = alert.firedAt.date();
    return active;
}

} // namespace cinderly
