// A cook loaded with its food and marks, its reading history merged with the newest live reading,
// and a cook stopped or its auto-stop changed.

#include "Cinderly/LiveService/LiveService.h"

#include "Cinderly/LiveService/CookConversions.h"
#include "Cinderly/LiveService/RecordConversions.h"
#include "Cinderly/LiveService/ServiceFailures.h"

#include "Cinderly/LiveService/LiveServiceLog.h"

#include "CinderlyModels/Foundation/Cooks.h"
#include "CinderlyModels/Live/CookEvent.h"
#include "CinderlyModels/Live/ReadingSeries.h"
#include "CinderlyModels/Smokers/Smoker.h"

#include "Platform/Tasks/TaskErrors.h"
#include "TesselCore/TesselLogger.h"

namespace cinderly {

namespace {

// Events asked for at once from a recorded cook's log, and the most pages read of it: far more
// than any recording logs.
constexpr qint64 eventPageSize = 500;
constexpr int eventPageLimit = 40;

// The stalls a recorded cook's event log tells of; none when the log could not be read. The live
// stream fills a running cook's stalls, and told this run nothing of a cook recorded before it.
platform::Task<std::optional<QList<Stall>>> recordedStalls(api::CinderlyClient client, QString cookID,
                                                           std::optional<models::Smoker> smoker)
{
    Cook stalled;
    qint64 after = 0;
    try {
        for (int page = 0; page < eventPageLimit; ++page) {
            const models::CookEventPage events = co_await client.listCookEvents(cookID, after, eventPageSize);
            for (const models::CookEvent &event : events.items) {
                if (event.type == models::CookEventType::stallStarted || event.type == models::CookEventType::stallEnded)
                    apply(event, stalled, smoker ? &*smoker : nullptr);
            }
            // A page that does not move on ends the log as surely as its last page.
            if (!events.nextAfter || *events.nextAfter <= after)
                break;
            after = *events.nextAfter;
        }
    } catch (const platform::CancellationError &) {
        throw;
    } catch (const std::exception &error) {
        liveservicelog::data().error(u"Reading a recorded cook's events failed; its stalls stay as they were."_s, error);
        co_return std::nullopt;
    }
    co_return stalled.stalls;
}

} // namespace

platform::Task<void> LiveService::loadCook(QString id)
{
    auto load = [this, id] { return fetchCook(id); };
    co_await m_cookLoads.load(id, std::move(load));
}

platform::Task<void> LiveService::fetchCook(QString id)
{
    const api::CinderlyClient client = requireClient();
    const models::CookDetail detail = co_await answerOrServiceError(client.getCook(id));
    QList<Mark> marks;
    for (const models::Mark &mark : detail.marks)
        marks.append(makeMark(mark));
    marks.append(pendingMarks(id));
    sortMarks(marks);
    // Taken after every wait: live events may have changed the cook meanwhile (readings, state,
    // stalls), and only what this load owns is replaced.
    const models::Smoker *smoker = findSmoker(m_smokers, detail.cook.smokerId);
    const auto held = m_cooks.constFind(id);
    Cook cook = held != m_cooks.cend() ? *held : makeCook(detail.cook, smoker);
    cook.title = detail.cook.title;
    cook.notes = detail.cook.notes;
    cook.rating = detail.cook.rating;
    cook.foodItems.clear();
    for (const models::FoodItem &item : detail.foodItems)
        cook.foodItems.append(foodItem(item, smoker));
    cook.marks = std::move(marks);
    publish(cook);
    if (cook.readings.size() <= 1)
        startReadingsReload(id, smoker);
}

void LiveService::startReadingsReload(const QString &cookID, const models::Smoker *smoker)
{
    std::optional<models::Smoker> owner = smoker ? std::optional<models::Smoker>(*smoker) : std::nullopt;
    platform::launch(this, [this, cookID, owner]() -> platform::Task<void> {
        co_await reloadReadings(cookID, owner);
    });
}

platform::Task<bool> LiveService::reloadReadings(QString cookID, std::optional<models::Smoker> smoker)
{
    bool failed = false;
    try {
        auto load = [this, cookID, smoker] { return fetchReadings(cookID, smoker); };
        co_await m_seriesLoads.load(cookID, std::move(load));
    } catch (const platform::CancellationError &) {
        throw;
    } catch (...) {
        // The cook keeps the readings it has.
        failed = true;
    }
    co_return failed;
}

platform::Task<void> LiveService::fetchReadings(QString cookID, std::optional<models::Smoker> smoker)
{
    if (!m_client)
        co_return;
    const api::CinderlyClient client = *m_client;
    const models::ReadingSeries series = co_await client.getReadings(cookID, std::nullopt, std::nullopt, 500, std::nullopt);
    std::optional<QList<Stall>> stalls;
    if (const auto recorded = m_cooks.constFind(cookID); recorded != m_cooks.cend() && !isMonitoring(recorded->state))
        stalls = co_await recordedStalls(client, cookID, smoker);
    const auto held = m_cooks.constFind(cookID);
    if (held == m_cooks.cend())
        co_return;
    Cook cook = *held;
    if (stalls && !isMonitoring(cook.state))
        cook.stalls = std::move(*stalls);
    const std::optional<Reading> newestLive = cook.readings.isEmpty() ? std::nullopt : std::optional<Reading>(cook.readings.back());
    const QList<Reading> history = readings(series, smoker ? &*smoker : nullptr, cook.probeLabels.size());
    ReadingList merged(history.cbegin(), history.cend());
    // The newest live reading stays when the history ends before it.
    if (newestLive && (merged.isEmpty() || newestLive->time > merged.back().time))
        merged.append(*newestLive);
    cook.readings = std::move(merged);
    // The service thins a long history: what counts as a silence between its points follows.
    cook.historyResolutionMs = std::max<std::int64_t>(series.resolutionMs, 0);
    cook.historyEnd = series.to.date();
    cook.gaps.clear();
    for (const models::Gap &gap : series.gaps) {
        if (gap.to)
            cook.gaps.append(DateInterval{gap.from.date(), std::max(gap.from.date(), gap.to->date())});
    }
    publish(cook);
}

platform::Task<void> LiveService::stopCook(QString id)
{
    const api::CinderlyClient client = requireClient();
    const models::Cook stopped = co_await answerOrServiceError(client.stopCook(id));
    if (const auto held = m_cooks.constFind(id); held != m_cooks.cend()) {
        Cook cook = *held;
        cook.state = CookState::stopped;
        cook.stoppedAt = stopped.stoppedAt ? stopped.stoppedAt->date() : now();
        cook.stopReason = StopReason::person;
        publish(cook);
    }
    try {
        co_await refresh(true);
    } catch (const platform::CancellationError &) {
        throw;
    } catch (...) {
        // The stop itself succeeded.
    }
}

platform::Task<void> LiveService::setAutoStopHours(QString cookID, std::int64_t hours)
{
    const api::CinderlyClient client = requireClient();
    models::UpdateCookRequest request;
    request.autoStopHours = hours;
    const models::Cook updated = co_await answerOrServiceError(client.updateCook(cookID, request));
    if (const auto held = m_cooks.constFind(cookID); held != m_cooks.cend()) {
        Cook cook = *held;
        cook.autoStopHours = updated.autoStopHours;
        publish(cook);
    }
}

} // namespace cinderly
