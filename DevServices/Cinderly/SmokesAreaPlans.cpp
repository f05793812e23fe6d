/*
 * Lists, creates, changes, copies, finishes and exports smokes, and replaces or starts their
 * phases. Handlers work on the smokes held in m_smokes and build most answers from detail, the
 * full view of one smoke. A phase list passes phaseProblem, which checks its length and durations,
 * before phasesFrom turns it into phases. Changes to phases or to the finish time are followed by
 * refreshDevices, which starts and stops recordings, and only then by detail, so that the answer
 * shows the devices' new states. Listing condenses each detail into an item, then filters, sorts
 * and pages the items.
 */
#include "DevServices/Cinderly/SmokesArea.h"
#include "DevServices/Cinderly/SmokersArea.h"

#include "CinderlyModels/Presentation/SmokePlanner.h"
#include "CinderlyModels/Smokes/SmokeExport.h"
#include "CinderlyModels/Smokes/SmokeList.h"
#include "CinderlyModels/Smokes/SmokeRequests.h"

#include <algorithm>
#include <stdexcept>

using namespace Qt::StringLiterals;
using cinderly::models::PhaseInput;
using cinderly::models::SmokeListItem;
using cinderly::models::Timestamp;

namespace devservices {

namespace {

// The longest page of smokes the service hands out, and its size when none is asked.
constexpr qsizetype maxSmokePage = 100;
// Holds only when no limit is sent. A request for 500 is cut to maxSmokePage, not refused.
constexpr qsizetype defaultSmokePage = 50;

// The part of a smoke that a search matched: title, notes or a note's text.
std::optional<QString> searchMatch(const cinderly::models::SmokeDetail &detail, const QString &text)
{
    // The order decides which text is shown when several match: the title before the notes, the
    // notes before the journal. The whole field comes back, not just the part around the hit. An
    // empty search text is contained in any string and so matches the title.
    if (detail->title.contains(text, Qt::CaseInsensitive))
        return detail->title;
    if (detail->notes.contains(text, Qt::CaseInsensitive))
        return detail->notes;
    for (const cinderly::models::SmokeEntry &entry : detail.entries) {
        if (entry.text.contains(text, Qt::CaseInsensitive))
            return entry.text;
    }
    return std::nullopt;
}

// Condenses a detail into one row of the list, preferring what happened to what was planned.
// matchesQuery reads the status, the start, the food types and the rating from this item, so they
// have to be filled in first.
SmokeListItem listItemOf(const cinderly::models::SmokeDetail &detail)
{
    const cinderly::models::SmokeSchedule &schedule = detail.schedule;
    SmokeListItem item;
    item.id = detail->id;
    item.title = detail->title;
    item.status = detail->status;
    item.headline = detail->headline;
    item.foodTypes = detail->foodTypes;
    QStringList foods;
    // A food goes by its label, or by its type when the label is empty: an unlabelled brisket and
    // a food labelled Ribs give "brisket, Ribs".
    for (const cinderly::models::SmokeFood &food : detail.foods)
        foods.append(food.label.isEmpty() ? food.foodType : food.label);
    item.foodSummary = foods.join(u", "_s);
    item.timeZone = detail->timeZone;
    // The real start counts if there is one, otherwise the planned one; the end falls back to the
    // projection. A smoke planned for 08:00 that began at 08:30 and is projected to end at 16:30
    // lasts 8 hours, or 28800000 ms.
    item.startAt = schedule.actualStartAt.value_or(schedule.plannedStartAt);
    item.endAt = schedule.actualEndAt.value_or(schedule.projectedEndAt);
    item.durationMs = item.endAt.milliseconds - item.startAt.milliseconds;
    const auto phaseOf = [&detail](const QString &id) {
        return std::find_if(detail.phases.begin(), detail.phases.end(), [&](const auto &phase) { return phase.id == id; });
    };
    // A phase is spread over two places: its kind and name are in phases, its times in the
    // schedule. The item gets an active phase only when both are found and otherwise goes without
    // one.
    if (schedule.activePhaseId) {
        const auto phase = phaseOf(*schedule.activePhaseId);
        const cinderly::models::PhaseSchedule *planned = schedule.phase(*schedule.activePhaseId);
        if (phase != detail.phases.end() && planned)
            item.activePhase = SmokeListItem::ActivePhase{phase->id, phase->kind, phase->name,
                                                          planned->actualStartAt.value_or(planned->plannedStartAt),
                                                          planned->projectedEndAt.value_or(planned->plannedEndAt)};
    }
    // The same double lookup for the phase to come, which carries a start but no end; the
    // projected start goes before the planned one.
    if (schedule.nextPhaseId) {
        const auto phase = phaseOf(*schedule.nextPhaseId);
        const cinderly::models::PhaseSchedule *planned = schedule.phase(*schedule.nextPhaseId);
        if (phase != detail.phases.end() && planned)
            item.nextPhase = SmokeListItem::NextPhase{phase->id, phase->kind, phase->name,
                                                      planned->projectedStartAt.value_or(planned->plannedStartAt)};
    }
    item.cover = detail->cover;
    item.photoCount = detail->photoCount;
    item.entryCount = detail->entryCount;
    item.rating = detail->rating;
    item.devices = detail->devices;
    return item;
}

// A filter applies only if its name is in the query, and the smoke has to pass each one that
// applies. The caller passes now in, so that one listing judges its smokes by the same moment.
bool matchesQuery(const SmokeListItem &item, const cinderly::models::SmokeDetail &detail, const QUrlQuery &query, Timestamp now)
{
    using Status = cinderly::models::SmokeStatus;
    // One matching food type among several is enough, but it has to match exactly, case included.
    if (query.hasQueryItem(u"foodType"_s)
        && std::find(item.foodTypes.begin(), item.foodTypes.end(), query.queryItemValue(u"foodType"_s)) == item.foodTypes.end())
        return false;
    if (query.hasQueryItem(u"status"_s)) {
        const QString status = query.queryItemValue(u"status"_s);
        // Upcoming is not a status of its own but a planned smoke whose start still lies ahead. A
        // status word other than the four below fails none of the tests and so filters nothing
        // out.
        const bool upcoming = item.status == Status::planned && item.startAt > now;
        if ((status == u"planned"_s && item.status != Status::planned) || (status == u"active"_s && item.status != Status::active)
            || (status == u"done"_s && item.status != Status::done) || (status == u"upcoming"_s && !upcoming))
            return false;
    }
    if (query.hasQueryItem(u"monitored"_s)) {
        // One device tied to a smoker makes the smoke monitored. Any value other than true asks
        // for the unmonitored ones, so false and no give the same list.
        const bool monitored = std::any_of(detail->devices.begin(), detail->devices.end(),
                                           [](const auto &device) { return device.smokerId.has_value(); });
        if (monitored != (query.queryItemValue(u"monitored"_s) == u"true"_s))
            return false;
    }
    // An unrated smoke counts as 0 and drops out once a minimum of 1 is asked for. A value that is
    // not a number also reads as 0.
    if (query.hasQueryItem(u"minRating"_s) && item.rating.value_or(0) < query.queryItemValue(u"minRating"_s).toLongLong())
        return false;
    // Both bounds are milliseconds, are included in the range and look at the start alone: with
    // from at 2000, a smoke starting at 2000 stays, while one that started at 1999 is left out
    // even if it is still running.
    if (query.hasQueryItem(u"from"_s) && item.startAt.milliseconds < query.queryItemValue(u"from"_s).toLongLong())
        return false;
    if (query.hasQueryItem(u"to"_s) && item.startAt.milliseconds > query.queryItemValue(u"to"_s).toLongLong())
        return false;
    return true;
}

} // namespace

// Gives the sentence for the refusal, or nothing when the list will do. Since an empty list is
// refused, createSmoke can use the first phase without a test. The limits come from SmokePlanner
// but the texts spell the numbers out, so the two have to be changed together.
std::optional<QString> SmokesArea::phaseProblem(const std::vector<PhaseInput> &inputs)
{
    namespace Planner = cinderly::models::SmokePlanner;
    if (inputs.empty() || inputs.size() > std::size_t(Planner::maxPhases))
        return u"A smoke has 1 to 12 phases."_s;
    for (const PhaseInput &input : inputs) {
        if (input.plannedMs < Planner::minPhaseMs || input.plannedMs > Planner::maxPhaseMs)
            return u"A phase lasts a minute to 72 hours."_s;
    }
    return std::nullopt;
}

// Builds the phases in the order of the inputs. An input with an id continues the phase of that id
// in kept, one without becomes a new phase. An id that is not in kept ends the call with nothing;
// kept itself is not changed, so the caller can still refuse.
std::optional<std::vector<cinderly::models::SmokePhase>> SmokesArea::phasesFrom(const std::vector<PhaseInput> &inputs,
                                                                                const std::vector<cinderly::models::SmokePhase> &kept)
{
    std::vector<cinderly::models::SmokePhase> phases;
    for (const PhaseInput &input : inputs) {
        cinderly::models::SmokePhase phase;
        if (input.id) {
            const auto old = std::find_if(kept.begin(), kept.end(), [&](const auto &each) { return each.id == *input.id; });
            if (old == kept.end())
                return std::nullopt;
            // The whole old phase is copied first, so what the input leaves out survives.
            phase = *old;
        } else {
            phase.id = nextID(u"phase"_s);
        }
        // The position follows from the place in the new list, whatever it was before: inputs B, A
        // give B 0 and A 1.
        phase.position = qint64(phases.size());
        phase.kind = input.kind;
        phase.name = input.name.value_or(phase.name);
        phase.plannedMs = input.plannedMs;
        // Without this test, an edit of the plan that doesn't mention the start would wipe the
        // time copied from the old phase, and a running phase would look as if it had not begun.
        if (input.startedAt)
            phase.startedAt = input.startedAtValue();
        phases.push_back(std::move(phase));
    }
    return phases;
}

void SmokesArea::registerPlanRoutes(CinderlyDevService &service)
{
    using Access = CinderlyDevService::Access;

    // Neither of these two paths names a smoke, so they go without onSmoke and rely on the account
    // in the call.
    route(service, "GET", u"api/v1/smokes"_s, Access::signedIn, [this](const CinderlyCall &call) { return listSmokes(call); });
    route(service, "POST", u"api/v1/smokes"_s, Access::signedIn, [this](const CinderlyCall &call) { return createSmoke(call); });
    route(service, "PATCH", u"api/v1/smokes/{}"_s, Access::signedIn, onSmoke([this](const CinderlyCall &call, StoredSmoke &stored) {
        const auto update = call.request.bodyAs<cinderly::models::UpdateSmokeRequest>();
        if (!update)
            return call.refuse(400, u"bad_request"_s, u"The body is not a smoke update."_s);
        if (const auto refused = FieldChecks(call)
                                     .text(u"title"_s, update->title, textLimits::smokeTitle)
                                     .text(u"notes"_s, update->notes, textLimits::smokeNotes)
                                     .timeZone(u"timeZone"_s, update->timeZone)
                                     .refusal())
            return *refused;
        cinderly::models::Smoke &smoke = stored.smoke;
        // The cover comes before the other fields because it can still be refused, and at this
        // point nothing has been assigned. A value sets it, an explicit null clears it, and an
        // absent field leaves it alone.
        if (update->coverPhotoId && !update->coverPhotoId->isNull()) {
            const cinderly::models::SmokeDetail current = detail(stored);
            // Only this smoke's photos are searched, so the id of another smoke's photo is
            // refused.
            const std::vector<cinderly::models::SmokePhoto> photos = current.allPhotos();
            const auto cover = std::find_if(photos.begin(), photos.end(),
                                            [&](const auto &photo) { return photo.id == update->coverPhotoId->value(); });
            if (cover == photos.end())
                return call.refuse(422, u"validation_failed"_s, u"The cover is not a photo of this smoke."_s);
            // Takes over the thumbnail's path and size along with the id. The route that deletes
            // photos compares this id to clear the cover.
            smoke.cover = cinderly::models::SmokePhotoRef{cover->id, cover->thumbPath, cover->thumbWidth, cover->thumbHeight};
        } else if (update->coverPhotoId) {
            smoke.cover.reset();
        }
        if (update->title)
            smoke.title = *update->title;
        if (update->notes)
            smoke.notes = *update->notes;
        if (update->rating)
            smoke.rating = update->rating->optionalValue();
        if (update->timeZone)
            smoke.timeZone = *update->timeZone;
        if (update->anchor)
            smoke.anchor = *update->anchor;
        if (update->anchorAt)
            smoke.anchorAt = *update->anchorAt;
        if (update->reminders)
            smoke.reminders = *update->reminders;
        // A null reopens the smoke, so that its phases can be started again. Devices that were
        // stopped stay stopped, since refreshDevices starts only scheduled ones.
        if (update->finishedAt)
            stored.finishedAt = update->finishedAt->optionalValue();
        smoke.updatedAt = Timestamp::now();
        // Has to follow the new finishedAt, which may end recordings.
        refreshDevices(stored);
        return call.record(detail(stored));
    }));
    route(service, "DELETE", u"api/v1/smokes/{}"_s, Access::signedIn, onSmoke([this](const CinderlyCall &call, StoredSmoke &stored) {
        if (!stored.smoke.canDelete)
            return call.refuse(403, u"forbidden"_s, u"You can't delete this smoke."_s);
        // The smoke that stored refers to is gone after this call, so nothing may be read from it
        // below.
        removeSmoke(stored.accountID, stored.smoke.id);
        return call.noContent();
    }));
    route(service, "POST", u"api/v1/smokes/{}/copy"_s, Access::signedIn, onSmoke([this](const CinderlyCall &call, StoredSmoke &source) {
        const auto body = call.request.bodyAs<cinderly::models::CopySmokeRequest>();
        if (!body || body->timeZone.isEmpty() || body->anchor == cinderly::models::ScheduleAnchor::unrecognized)
            return call.refuse(422, u"validation_failed"_s, u"A copy needs a time zone and an anchor."_s);
        if (const auto refused = FieldChecks(call)
                                     .text(u"title"_s, body->title, textLimits::smokeTitle)
                                     .timeZone(u"timeZone"_s, body->timeZone)
                                     .refusal())
            return *refused;
        // What the copy needs is taken out of the source by value, because the source must not be
        // read once addSmoke has run. Journal, devices and rating are not carried over here.
        const std::vector<PhaseInput> plan = detail(source).copyPlan;
        const std::vector<cinderly::models::SmokeFood> foods = source.foods;
        const QString sourceID = source.smoke.id;
        const QString title = body->title.value_or(source.smoke.title);
        StoredSmoke &copy = addSmoke(call.accountID, title);   // may move `source`
        // With no kept phases to continue, the phases of the copy get new ids of their own.
        copy.phases = *phasesFrom(plan, {});
        copy.smoke.anchor = body->anchor;
        copy.smoke.anchorAt = body->anchorAt;
        copy.smoke.timeZone = body->timeZone;
        copy.smoke.reminders = body->reminders.value_or(cinderly::models::SmokeReminders::all);
        copy.smoke.sourceSmokeId = sourceID;
        // The loop variable is a copy of its own, so it can be changed and moved. It gets a new id
        // and the new smoke's id; its texts, weight and position stay those of the source.
        for (cinderly::models::SmokeFood food : foods) {
            food.id = nextID(u"smokefood"_s);
            food.smokeId = copy.smoke.id;
            copy.foods.push_back(std::move(food));
        }
        return call.record(detail(copy), 201);
    }));
    route(service, "PUT", u"api/v1/smokes/{}/phases"_s, Access::signedIn, onSmoke([this](const CinderlyCall &call, StoredSmoke &stored) {
        const auto body = call.request.bodyAs<cinderly::models::ReplaceSmokePhasesRequest>();
        if (!body)
            return call.refuse(400, u"bad_request"_s, u"The body is not a phase list."_s);
        if (const std::optional<QString> problem = phaseProblem(body->phases))
            return call.refuse(422, u"validation_failed"_s, *problem);
        // The new list is built beside the old one, so an unknown id leaves the stored phases
        // untouched. Phases that the request doesn't name are dropped: with A, B and C stored, a
        // request for C, a new phase and A gives them positions 0, 1 and 2, and B is gone.
        std::optional<std::vector<cinderly::models::SmokePhase>> phases = phasesFrom(body->phases, stored.phases);
        if (!phases)
            return call.refuse(422, u"validation_failed"_s, u"A phase id is not a phase of this smoke."_s);
        stored.phases = std::move(*phases);
        // Devices lose a start or stop phase that is gone.
        for (cinderly::models::SmokeDevice &device : stored.smoke.devices) {
            // This has to happen before refreshDevices, which would take a missing phase for one
            // that has not begun. Without a start phase the device goes by the earliest start in
            // the smoke; without a stop phase it records until the finish or a stop request.
            if (device.startPhaseId && !phaseIndex(stored, *device.startPhaseId))
                device.startPhaseId.reset();
            if (device.stopPhaseId && !phaseIndex(stored, *device.stopPhaseId))
                device.stopPhaseId.reset();
        }
        stored.smoke.updatedAt = Timestamp::now();
        refreshDevices(stored);
        return call.record(detail(stored));
    }));
    route(service, "POST", u"api/v1/smokes/{}/phases/{}/start"_s, Access::signedIn,
                  onSmoke([this](const CinderlyCall &call, StoredSmoke &stored) {
                      const std::optional<std::size_t> index = phaseIndex(stored, call.request.captures.at(1));
                      if (!index)
                          return call.refuse(404, u"not_found"_s, u"No such phase."_s);
                      // A finished smoke takes no further start. Its finish has to be cleared
                      // through the PATCH route first.
                      if (stored.finishedAt)
                          return call.refuse(409, u"smoke_finished"_s, u"The smoke is finished."_s);
                      const auto body = call.request.bodyAs<cinderly::models::StartSmokePhaseRequest>();
                      // The body may be missing, or may come without a time; both mean now.
                      // Starting a phase again replaces its earlier start.
                      stored.phases[*index].startedAt = (body ? body->at : std::nullopt).value_or(Timestamp::now());
                      stored.smoke.updatedAt = Timestamp::now();
                      // Starts the scheduled devices that wait for this phase and stops the
                      // recording ones that have it as their stop phase.
                      refreshDevices(stored);
                      return call.record(detail(stored));
                  }));
    route(service, "POST", u"api/v1/smokes/{}/finish"_s, Access::signedIn, onSmoke([this](const CinderlyCall &call, StoredSmoke &stored) {
        const auto body = call.request.bodyAs<cinderly::models::FinishSmokeRequest>();
        // As with a phase start, no body or no time means now. A repeated finish moves finishedAt,
        // but devices already stopped keep the time of their first stop.
        stored.finishedAt = (body ? body->at : std::nullopt).value_or(Timestamp::now());
        stored.smoke.updatedAt = Timestamp::now();
        refreshDevices(stored);
        return call.record(detail(stored));
    }));
    route(service, "GET", u"api/v1/smokes/{}/export"_s, Access::signedIn, onSmoke([this](const CinderlyCall &call, StoredSmoke &stored) {
        cinderly::models::SmokeExport exported;
        exported.format = u"cinderly-smoke"_s;
        exported.exportedAt = Timestamp::now();
        exported.smoke = detail(stored);
        // The export names the image files but does not carry their bytes. A photo with the id x
        // is listed under x as x-display.jpg and x-thumb.jpg.
        for (const cinderly::models::SmokePhoto &photo : exported.smoke.allPhotos())
            exported.photoFiles[photo.id] = {photo.id + u"-display.jpg"_s, photo.id + u"-thumb.jpg"_s};
        return call.record(exported);
    }));
}

// Builds and sorts the matching items anew for each request and cuts one page out of them. The
// cursor is the letter c and an offset, so nothing has to be remembered between pages.
DevResponse SmokesArea::listSmokes(const CinderlyCall &call) const
{
    const QUrlQuery &query = call.request.query;
    qsizetype limit = defaultSmokePage;
    if (query.hasQueryItem(u"limit"_s)) {
        bool number = false;
        limit = query.queryItemValue(u"limit"_s).toLongLong(&number);
        // The flag is needed besides the value to catch text that isn't a number. Zero and
        // negative limits are refused, while too large ones are only cut down.
        if (!number || limit < 1)
            return call.refuse(400, u"bad_request"_s, u"The limit is not a positive number."_s);
        limit = std::min(limit, maxSmokePage);
    }
    qsizetype offset = 0;
    if (query.hasQueryItem(u"cursor"_s)) {
        bool number = false;
        // Drops the leading letter before reading the number, so c50 gives 50. The letter itself
        // is tested below: a bare 50 would read as 0 here and is refused for lacking it.
        offset = query.queryItemValue(u"cursor"_s).mid(1).toLongLong(&number);
        if (!number || offset < 0 || !query.queryItemValue(u"cursor"_s).startsWith(u'c'))
            return call.refuse(400, u"invalid_cursor"_s, u"The cursor is not one of ours."_s);
    }

    const Timestamp now = Timestamp::now();
    // Full decoding turns percent escapes back into characters, so that the text can be compared
    // with titles and notes.
    const std::optional<QString> text =
        query.hasQueryItem(u"q"_s) ? std::optional(query.queryItemValue(u"q"_s, QUrl::FullyDecoded)) : std::nullopt;
    std::vector<SmokeListItem> items;
    for (const StoredSmoke &stored : m_smokes) {
        // Other accounts' smokes are passed over before a detail is built for them.
        if (stored.accountID != call.accountID)
            continue;
        const cinderly::models::SmokeDetail whole = detail(stored);
        SmokeListItem item = listItemOf(whole);
        if (!matchesQuery(item, whole, query, now))
            continue;
        if (text) {
            // The search runs last, on smokes that passed the filters. The matched text goes into
            // the item, and a smoke without a match is dropped.
            item.match = searchMatch(whole, *text);
            if (!item.match)
                continue;
        }
        items.push_back(std::move(item));
    }
    // Newest first; the order of creation breaks ties so pages never overlap.
    std::stable_sort(items.begin(), items.end(), [](const auto &a, const auto &b) { return a.startAt > b.startAt; });

    cinderly::models::Page<SmokeListItem> page;
    // An offset past the end gives an empty page, not an error.
    for (qsizetype index = offset; index < qsizetype(items.size()) && qsizetype(page.items.size()) < limit; ++index)
        page.items.push_back(items[std::size_t(index)]);
    // There is a cursor only while items are left. With 120 smokes and a limit of 50 the pages
    // give c50, then c100, and the last one, with 20 items, gives none.
    if (offset + limit < qsizetype(items.size()))
        page.nextCursor = u'c' + QString::number(offset + limit);
    return call.record(page);
}

// Makes a smoke for callers inside the program, by sending the encoded request through the handler
// below. A refusal becomes an exception that carries the answer's body. The reference leads into
// m_smokes and should not be kept across changes to that list.
SmokesArea::StoredSmoke &SmokesArea::createSmoke(const QString &accountID, const cinderly::models::CreateSmokeRequest &request)
{
    // Through the route's own handler, so a seeded smoke is checked and made as a client's is.
    ++m_revision;
    DevRequest posted;
    posted.method = "POST";
    posted.path = posted.route = u"api/v1/smokes"_s;
    posted.body = cinderly::models::CinderlyJSON::encode(request);
    const DevResponse answer = createSmoke(CinderlyCall{.request = posted, .accountID = accountID});
    // Only a 201 means that a smoke was added. After any other answer, back() would give an older
    // smoke, or there would be none to give.
    if (answer.status != 201)
        throw std::invalid_argument("the service refuses the smoke: " + answer.body.toStdString());
    return m_smokes.back();
}

// Puts the smoke together in a local StoredSmoke and appends it at the very end, so a refusal on
// the way leaves m_smokes as it was.
DevResponse SmokesArea::createSmoke(const CinderlyCall &call)
{
    const auto body = call.request.bodyAs<cinderly::models::CreateSmokeRequest>();
    if (!body)
        return call.refuse(400, u"bad_request"_s, u"The body is not a smoke."_s);
    if (body->timeZone.isEmpty() || body->anchor == cinderly::models::ScheduleAnchor::unrecognized)
        return call.refuse(422, u"validation_failed"_s, u"A smoke needs a time zone and an anchor."_s);
    // The checks on the smoke and its foods are gathered in one object, and the refusal is asked
    // for once, after the loop.
    FieldChecks checks(call);
    checks.text(u"title"_s, body->title, textLimits::smokeTitle)
        .text(u"notes"_s, body->notes, textLimits::smokeNotes)
        .timeZone(u"timeZone"_s, body->timeZone);
    const auto foods = body->foods.value_or(std::vector<cinderly::models::SmokeFoodInput>{});
    for (std::size_t i = 0; i < foods.size(); ++i) {
        // The index goes into the field's name, so a refusal can point at one food: the label of
        // the first is foods[0].label.
        const QString food = u"foods[%1]."_s.arg(i);
        checks.text(food + u"label"_s, foods[i].label, textLimits::foodLabel)
            .text(food + u"notes"_s, foods[i].notes, textLimits::foodNotes);
    }
    if (const auto refused = checks.refusal())
        return *refused;
    // A missing list becomes an empty one, which phaseProblem refuses, so from here on there is at
    // least one phase.
    const std::vector<PhaseInput> inputs = body->phases.value_or(std::vector<PhaseInput>{});
    if (const std::optional<QString> problem = phaseProblem(inputs))
        return call.refuse(422, u"validation_failed"_s, *problem);
    const Timestamp now = Timestamp::now();

    StoredSmoke stored;
    stored.accountID = call.accountID;
    cinderly::models::Smoke &smoke = stored.smoke;
    smoke.id = nextID(u"smoke"_s);
    smoke.ownerAccountId = call.accountID;
    smoke.title = body->title.value_or(u"Smoke"_s);
    smoke.notes = body->notes.value_or(QString());
    smoke.rating = body->rating;
    smoke.timeZone = body->timeZone;
    smoke.anchor = body->anchor;
    smoke.anchorAt = body->anchorAt;
    smoke.reminders = body->reminders.value_or(cinderly::models::SmokeReminders::all);
    // The routes that delete a smoke or a note read these flags and refuse when they are not set.
    smoke.canEdit = smoke.canDelete = true;
    smoke.createdAt = smoke.updatedAt = now;
    stored.phases = *phasesFrom(inputs, {});
    // Only the presence of this field counts; its value is not read. It overrides the anchor and
    // time taken from the body above, but a first phase that came with its own start keeps it.
    if (body->when) {
        // Started now: the plan runs forward from this moment.
        smoke.anchor = cinderly::models::ScheduleAnchor::start;
        smoke.anchorAt = now;
        if (!stored.phases.front().startedAt)
            stored.phases.front().startedAt = now;
    }
    // A smoke may be created already finished. Its devices then stay scheduled and no cook is
    // started for them, because refreshDevices finds a stop time.
    stored.finishedAt = body->finishedAt;
    // The source is noted only if this account has such a smoke. Otherwise the id is left out
    // without a refusal.
    if (body->sourceSmokeId && find(call.accountID, *body->sourceSmokeId))
        smoke.sourceSmokeId = body->sourceSmokeId;
    for (const cinderly::models::SmokeFoodInput &input : body->foods.value_or(std::vector<cinderly::models::SmokeFoodInput>{})) {
        // The checks above covered label and notes only. Refusing this late does no harm to the
        // list, as the foods added so far go away with the local smoke.
        if (input.foodType.isEmpty())
            return call.refuse(422, u"validation_failed"_s, u"A food needs a food type."_s);
        stored.foods.push_back(makeFood(smoke.id, input, qint64(stored.foods.size())));
    }
    for (const cinderly::models::SmokeDeviceInput &input : body->devices.value_or(std::vector<cinderly::models::SmokeDeviceInput>{})) {
        // The request names phases by index, because their ids were made only a moment ago. The
        // outer optional is empty for an index out of range, the inner one when no phase was asked
        // for. With two phases, index 1 gives the id of the second, 2 is refused, and no index
        // gives a device without that phase.
        const auto phaseAt = [&stored](std::optional<qint64> index) -> std::optional<std::optional<QString>> {
            if (!index)
                return std::optional<QString>();
            if (*index < 0 || std::size_t(*index) >= stored.phases.size())
                return std::nullopt;
            return std::optional(stored.phases[std::size_t(*index)].id);
        };
        const auto start = phaseAt(input.startPhaseIndex);
        const auto stop = phaseAt(input.stopPhaseIndex);
        if (!start || !stop)
            return call.refuse(422, u"validation_failed"_s, u"A device's phase is not one of the smoke's phases."_s);
        std::optional<cinderly::models::SmokeDevice> device = makeDevice(call.accountID, input.kind, input.smokerId, *start, *stop);
        if (!device)
            return call.refuse(422, u"smoker_unavailable"_s, u"That smoker is not one of this account's."_s);
        device->position = qint64(smoke.devices.size());
        smoke.devices.push_back(std::move(*device));
    }
    // Placed after the last refusal, because it may start cooks in CooksArea, which dropping the
    // local smoke would not undo.
    refreshDevices(stored);
    m_smokes.push_back(std::move(stored));
    // The local smoke has been moved from, so the answer is read from the list. The other
    // createSmoke also relies on the new smoke being the last one.
    return call.record(detail(m_smokes.back()), 201);
}

} // namespace devservices
