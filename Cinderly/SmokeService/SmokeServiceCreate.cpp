// New smokes from the new-smoke editor's draft and copies of existing smokes, each under an
// idempotency key that a retry of the same request reuses while the first try stays unanswered.

#include "Cinderly/SmokeService/SmokeService.h"

#include "Cinderly/LiveService/LiveService.h"
#include "Cinderly/LiveService/ServiceFailures.h"
#include "Cinderly/SmokeService/SmokeConversions.h"
#include "Cinderly/SmokeService/SmokeTimingLog.h"

#include "CinderlyAPI/Core/CinderlyClient.h"
#include "CinderlyAPI/Core/CinderlyError.h"
#include "CinderlyModels/Presentation/TextClipping.h"
#include "CinderlyModels/Smokes/Smoke.h"
#include "TesselCore/LogSafeText.h"
#include "TesselCore/TesselLogger.h"

#include "Platform/Json/RawValues.h"

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

models::Timestamp createTimestamp(Date date)
{
    return models::Timestamp{millisecondsSince1970(date)};
}

models::CreateSmokeRequest createRequest(const SmokeDraft &draft)
{
    // Decides three things below: phase start times and the finish time are sent only for a smoke
    // that already happened, and its reminders are off. Such times left in a draft of another kind
    // are ignored.
    const bool happened = draft.when == SmokeDraft::When::alreadyHappened;
    models::CreateSmokeRequest request;

    std::vector<models::PhaseInput> phases;
    for (const SmokePhase &phase : draft.phases) {
        // The phase's local id is not copied, since to the service all phases of a new smoke are
        // new. A kind it does not know becomes custom.
        models::PhaseInput input;
        input.kind = platform::json::fromRawValue<models::PhaseKind>(platform::json::rawValueView(phase.kind))
                         .value_or(models::PhaseKind::custom);
        input.name = phase.name;
        // The wire counts whole milliseconds: a phase of 90 minutes is sent as 5400000.
        input.plannedMs = models::wholeMilliseconds(std::chrono::duration<double>(phase.plannedDuration));
        if (happened && phase.startedAt)
            input.startedAt = models::Nullable<models::Timestamp>(createTimestamp(*phase.startedAt));
        phases.push_back(std::move(input));
    }
    request.phases = std::move(phases);

    // An empty title or empty notes leave the field out of the request instead of sending an empty
    // string.
    if (!draft.title.isEmpty())
        request.title = models::clipText(draft.title, 100);
    if (!draft.notes.isEmpty())
        request.notes = models::clipText(draft.notes, 10000);
    request.rating = draft.rating;
    request.timeZone = draft.timeZoneID;
    request.anchor = draft.anchor == ScheduleAnchor::start ? models::ScheduleAnchor::start : models::ScheduleAnchor::end;
    request.anchorAt = createTimestamp(draft.anchorAt);
    // The draft's choice counts only for a smoke still to come; there, an unknown string falls
    // back to all reminders.
    request.reminders = happened ? models::SmokeReminders::off
                                 : platform::json::fromRawValue<models::SmokeReminders>(
                                       platform::json::rawValueView(draft.reminders))
                                       .value_or(models::SmokeReminders::all);

    std::vector<models::SmokeFoodInput> foods;
    for (const FoodItem &food : draft.foods)
        foods.push_back(makeSmokeFoodInput(food));
    request.foods = std::move(foods);
    if (happened && draft.finishedAt)
        request.finishedAt = createTimestamp(*draft.finishedAt);

    std::vector<models::SmokeDeviceInput> devices;
    for (const DeviceDraft &slot : draft.devices) {
        // A slot where no smoker was picked is skipped, so the request can hold fewer devices than
        // the draft has slots.
        if (slot.smokerID)
            devices.push_back(models::SmokeDeviceInput{models::DeviceKind::smoker, slot.smokerID, std::nullopt, std::nullopt});
    }
    request.devices = std::move(devices);
    if (draft.when == SmokeDraft::When::now)
        request.when = models::CreateSmokeRequest::When::now;
    request.sourceSmokeId = draft.sourceSmokeID;
    return request;
}

// The service refused the request because of the smoke it was to be made from.
bool refusesSourceSmoke(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const api::CinderlyError &failure) {
        // The pointer is null when the failure carries no answer from the service, so it is tested
        // before the field messages are read.
        const api::APIError *refusal = failure.apiError();
        return refusal && refusal->fieldMessages().contains(u"sourceSmokeId"_s);
    } catch (...) {
    }
    return false;
}

} // namespace

platform::Task<QString> SmokeService::createSmoke(SmokeDraft draft)
{
    const api::CinderlyClient client = requireClient();
    models::CreateSmokeRequest request = createRequest(draft);
    // Written before the request goes out, so the times asked for are on record even if no answer
    // comes.
    smokesLog().notice(u"Create smoke request mode="_s + platform::json::rawValue(draft.when) + u" zone="_s
                       + tessel::logSafeText(draft.timeZoneID) + u" anchor="_s + platform::json::rawValue(draft.anchor)
                       + u" anchorAt="_s + iso8601UTCText(draft.anchorAt) + u' '
                       + phaseTimingSummary(draft.phases, draft.finishedAt));

    std::optional<models::SmokeDetail> detail;
    std::exception_ptr failure;
    try {
        detail = co_await sendCreate(client, request);
    } catch (...) {
        failure = std::current_exception();
    }
    // The draft's phases and foods are already in the request, so dropping the source id loses
    // only the link to the earlier smoke. This runs at most once, and outside the handler because
    // it awaits.
    if (failure && request.sourceSmokeId && refusesSourceSmoke(failure)) {
        request.sourceSmokeId.reset();
        // Cleared before the second try; otherwise a create that then succeeds would still be
        // reported as failed.
        failure = nullptr;
        try {
            detail = co_await sendCreate(client, request);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (failure) {
        if (!isCancellation(failure))
            smokesLog().error(u"Creating smoke failed."_s, failure);
        rethrowAsServiceError(failure);
    }
    logSmokeTiming(*detail, u"created"_s);
    // Stored before the id is returned, so a caller that opens the new smoke at once can find it
    // in the store.
    applySmokeDetail(*detail);
    co_return detail->id();
}

platform::Task<models::SmokeDetail> SmokeService::sendCreate(api::CinderlyClient client, models::CreateSmokeRequest request)
{
    // The same matching value has to go to attempt and to finish, since it is how the outcome
    // finds the attempt it belongs to.
    const models::CreateSmokeRequest matching = createMatchingKey(request);
    // The clock value is what ages an unanswered attempt: with a lifetime of 3600 seconds, the
    // same create repeated after 40 minutes carries the old key, and after 61 minutes a new one.
    const auto attempt = m_createAttempts.attempt(request, m_live.now(), matching);
    std::optional<models::SmokeDetail> detail;
    std::exception_ptr failure;
    try {
        // Sends the request the attempt returned, not the parameter, because an idempotency key
        // stands for one particular request and the two must stay paired.
        detail = co_await client.createSmoke(attempt.request, attempt.key);
    } catch (...) {
        failure = std::current_exception();
    }
    // Called on success too, with a null failure, and before the rethrow; an attempt that is never
    // finished would stay counted as unanswered.
    m_createAttempts.finish(matching, failure);
    if (failure)
        std::rethrow_exception(failure);
    co_return std::move(*detail);
}

platform::Task<QString> SmokeService::copySmoke(QString smokeID, ScheduleAnchor anchor, Date at, QString timeZoneID)
{
    const api::CinderlyClient client = requireClient();
    CopyAttempt copy;
    // The request itself holds only anchor, time and zone. Without the smoke id in the attempt,
    // copies of two different smokes to the same time would look like one request repeated.
    copy.smokeID = smokeID;
    copy.request.anchor = anchor == ScheduleAnchor::start ? models::ScheduleAnchor::start : models::ScheduleAnchor::end;
    copy.request.anchorAt = createTimestamp(at);
    copy.request.timeZone = timeZoneID;
    const auto attempt = m_copyAttempts.attempt(copy, m_live.now());
    std::optional<models::SmokeDetail> detail;
    std::exception_ptr failure;
    try {
        detail = co_await client.copySmoke(smokeID, attempt.request.request, attempt.key);
    } catch (...) {
        failure = std::current_exception();
    }
    m_copyAttempts.finish(copy, failure);
    if (failure)
        rethrowAsServiceError(failure);
    applySmokeDetail(*detail);
    co_return detail->id();
}

} // namespace cinderly
