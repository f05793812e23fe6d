/*
 * Keeps smokes and their journal photos in memory and builds the full answer for a smoke from the
 * stored parts each time it is asked for. Routes are registered through route, which counts each
 * call other than GET in m_revision, and those on one smoke through onSmoke, which finds it for
 * the caller. Changes made directly by addSmoke, removeSmoke or the writable photo count
 * themselves. registerRoutes must run before detail meets a smoke with devices, because detail
 * reaches the cooks through m_service.
 */
#include "DevServices/Cinderly/SmokesArea.h"
#include "DevServices/Cinderly/CooksArea.h"

#include "CinderlyModels/Presentation/SmokePlanner.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using cinderly::models::Timestamp;

namespace devservices {

namespace {

// Turns the stored phases into the planner's form, in the same order, so that detail can give one
// list to the schedule, the copy plan and the status.
std::vector<cinderly::models::PlannerPhase> plannerPhasesOf(const std::vector<cinderly::models::SmokePhase> &phases)
{
    std::vector<cinderly::models::PlannerPhase> planned;
    planned.reserve(phases.size());
    for (const cinderly::models::SmokePhase &phase : phases)
        planned.push_back(cinderly::models::PlannerPhase::from(phase));
    return planned;
}

} // namespace

void SmokesArea::registerRoutes(CinderlyDevService &service)
{
    m_service = &service;
    route(service, "GET", u"api/v1/smokes/{}"_s, CinderlyDevService::Access::signedIn,
                  onSmoke([this](const CinderlyCall &call, StoredSmoke &stored) { return call.record(detail(stored)); }));
    registerJournalRoutes(service);
    registerPlanRoutes(service);
    registerPartRoutes(service);
}

// Hides the service's own route call so that a change can't go uncounted. GET handlers are passed
// on as they are. Any other method raises the revision first, so even a call that ends in a
// refusal counts as a change.
void SmokesArea::route(CinderlyDevService &service, const QByteArray &method, const QString &pattern,
                       CinderlyDevService::Access access, CinderlyDevService::Handler handler)
{
    if (method == "GET") {
        service.route(method, pattern, access, std::move(handler));
        return;
    }
    service.route(method, pattern, access, [this, handler = std::move(handler)](const CinderlyCall &call) {
        // Counted before the handler changes anything, however it ends.
        ++m_revision;
        return handler(call);
    });
}

// Wraps a handler so that it gets the smoke itself. The reference leads into m_smokes, so a
// handler that adds or removes smokes must not use it afterwards.
CinderlyDevService::Handler SmokesArea::onSmoke(SmokeHandler handler)
{
    return [this, handler = std::move(handler)](const CinderlyCall &call) {
        StoredSmoke *stored = find(call.accountID, call.request.captures.at(0));
        if (!stored)
            return call.refuse(404, u"not_found"_s, u"No such smoke."_s);
        return handler(call, *stored);
    };
}

// One counter serves all prefixes, so numbers are not consecutive within a kind: the first
// addSmoke on a new area makes smoke-1 and phase-2.
QString SmokesArea::nextID(const QString &prefix)
{
    return prefix + u'-' + QString::number(m_next++);
}

// The returned reference leads into m_smokes and may be invalidated when another smoke is added.
SmokesArea::StoredSmoke &SmokesArea::addSmoke(const QString &accountID, const QString &title)
{
    StoredSmoke stored;
    stored.accountID = accountID;
    cinderly::models::Smoke &smoke = stored.smoke;
    smoke.id = nextID(u"smoke"_s);
    smoke.ownerAccountId = accountID;
    smoke.title = title;
    smoke.timeZone = u"UTC"_s;
    smoke.anchor = cinderly::models::ScheduleAnchor::start;
    smoke.createdAt = smoke.updatedAt = Timestamp::now();
    smoke.anchorAt = smoke.createdAt.advanced(std::chrono::hours(1));
    smoke.reminders = cinderly::models::SmokeReminders::all;
    smoke.canEdit = smoke.canDelete = true;
    // Counted by hand, because this call does not come through a route.
    ++m_revision;
    cinderly::models::SmokePhase phase;
    phase.id = nextID(u"phase"_s);
    phase.kind = cinderly::models::PhaseKind::smoke;
    phase.name = u"Smoke"_s;
    // In milliseconds: 4 times 3,600,000 is 14,400,000, or four hours.
    phase.plannedMs = 4 * 3'600'000;
    stored.phases.push_back(phase);
    m_smokes.push_back(std::move(stored));
    return m_smokes.back();
}

// A smoke of another account is treated like an unknown id: both give null.
SmokesArea::StoredSmoke *SmokesArea::find(const QString &accountID, const QString &smokeID)
{
    for (StoredSmoke &stored : m_smokes) {
        if (stored.smoke.id == smokeID && stored.accountID == accountID)
            return &stored;
    }
    return nullptr;
}

const SmokesArea::StoredSmoke *SmokesArea::find(const QString &accountID, const QString &smokeID) const
{
    // The other overload only reads, so dropping const here changes nothing, and the result is
    // const again for the caller.
    return const_cast<SmokesArea *>(this)->find(accountID, smokeID);
}

void SmokesArea::removeSmoke(const QString &accountID, const QString &smokeID)
{
    const StoredSmoke *stored = find(accountID, smokeID);
    if (!stored)
        return;
    ++m_revision;
    // The photos live in a map of their own and are reached through the entries, so they go first.
    // Once the smoke is erased, stored no longer points to it.
    for (const cinderly::models::SmokeEntry &entry : stored->entries)
        dropPhotos(entry);
    std::erase_if(m_smokes, [&](const StoredSmoke &each) { return each.smoke.id == smokeID && each.accountID == accountID; });
}

// Counts as a change on each call that finds the photo, even if the caller only reads. With
// m_revision at 7, both it and the photo's revision become 8. Use the const overload just to look.
SmokesArea::StoredPhoto *SmokesArea::photo(const QString &photoID)
{
    const auto found = m_photos.find(photoID);
    if (found == m_photos.end())
        return nullptr;
    // The caller may change it.
    found->revision = ++m_revision;
    return &*found;
}

const SmokesArea::StoredPhoto *SmokesArea::photo(const QString &photoID) const
{
    // constFind leaves the hash undetached, and no revision moves.
    const auto found = m_photos.constFind(photoID);
    return found == m_photos.cend() ? nullptr : &*found;
}

// An id without a stored photo is passed over, as QHash::remove does nothing for a missing key.
void SmokesArea::dropPhotos(const cinderly::models::SmokeEntry &entry)
{
    for (const cinderly::models::SmokePhoto &each : entry.photos)
        m_photos.remove(each.id);
}

cinderly::models::SmokeDetail SmokesArea::detail(const StoredSmoke &stored) const
{
    namespace Planner = cinderly::models::SmokePlanner;
    const std::vector<cinderly::models::PlannerPhase> planned = plannerPhasesOf(stored.phases);

    cinderly::models::SmokeDetail detail;
    // Everything is copied, so the derived fields set below never reach the stored smoke.
    detail.smoke = stored.smoke;
    detail.foods = stored.foods;
    detail.phases = stored.phases;
    detail.entries = stored.entries;
    // Depends on the current time, so two answers for an unchanged smoke may differ. It has to
    // come before the copy plan, which is worked out from it.
    detail.schedule = Planner::schedule(planned, stored.smoke.anchor, stored.smoke.anchorAt, stored.finishedAt, Timestamp::now());
    detail.copyPlan = Planner::copyInputs(planned, detail.schedule);
    detail.smoke.status = Planner::status(planned, stored.finishedAt);
    detail.smoke.entryCount = qint64(stored.entries.size());
    detail.smoke.photoCount = qint64(detail.allPhotos().size());
    // Rebuilt from the foods with each type once, in order of first appearance: foods of types A,
    // B, A give A, B.
    detail.smoke.foodTypes.clear();
    for (const cinderly::models::SmokeFood &food : stored.foods) {
        if (std::find(detail.smoke.foodTypes.begin(), detail.smoke.foodTypes.end(), food.foodType) == detail.smoke.foodTypes.end())
            detail.smoke.foodTypes.push_back(food.foodType);
    }
    CooksArea &cooks = m_service->area<CooksArea>();
    for (const cinderly::models::SmokeDevice &device : stored.smoke.devices) {
        // A device with no cook id, or whose cook is not found for this account, adds nothing to
        // the answer.
        if (const CooksArea::StoredCook *cook = device.cookId ? cooks.find(stored.accountID, *device.cookId) : nullptr) {
            detail.cooks.push_back(CooksArea::listItem(*cook));
            // Set on the entry just added to the answer, so it has to follow the push_back
            // directly.
            detail.cooks.back().smokeId = stored.smoke.id;
            detail.cookMarks.insert(detail.cookMarks.end(), cook->marks.begin(), cook->marks.end());
        }
    }
    // The source is named only while it still exists under the same account. After its deletion
    // the smoke keeps the id but the answer has no source.
    if (stored.smoke.sourceSmokeId) {
        for (const StoredSmoke &source : m_smokes) {
            if (source.smoke.id == *stored.smoke.sourceSmokeId && source.accountID == stored.accountID)
                detail.source = cinderly::models::SmokeSource{source.smoke.id, source.smoke.title, source.smoke.anchorAt};
        }
    }
    return detail;
}

} // namespace devservices
