// Notes still waiting in the journal outbox merged into a smoke, and a smoke's detail answer
// applied to the live service and the fleet store.

#include "Cinderly/SmokeService/SmokeService.h"

#include "Cinderly/LiveService/CookConversions.h"
#include "Cinderly/LiveService/LiveService.h"
#include "Cinderly/SmokeService/SmokeConversions.h"

#include "CinderlyAPI/Outbox/JournalOutbox.h"
#include "CinderlyModels/Foundation/CookLists.h"
#include "CinderlyModels/Smokes/Smoke.h"

#include "Platform/Tasks/TaskErrors.h"
#include "Platform/Tasks/TaskHandle.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace cinderly {

// Without an outbox nothing can be waiting, so the smoke comes back as it was given.
Smoke SmokeService::withPendingNotes(Smoke smoke) const
{
    if (!outbox())
        return smoke;
    return withPendingNotes(std::move(smoke), outbox()->pending());
}

// Works on its own copy of the smoke and only ever adds to it, so merging the same queue twice
// would show each waiting note twice. A smoke taken back from the store goes through
// withoutPendingNotes first.
Smoke SmokeService::withPendingNotes(Smoke smoke, const std::vector<api::PendingEntry> &pending) const
{
    bool merged = false;
    for (const api::PendingEntry &entry : pending) {
        if (entry.smokeID != smoke.id)
            continue;
        merged = true;
        const Date queuedAt = entry.queuedAt.date();
        QList<SmokePhoto> photos;
        for (const api::PendingPhoto &waiting : entry.photos) {
            SmokePhoto photo;
            // The prefix marks what exists on this device alone: deletePhoto cuts it off to get
            // the outbox key back, and loadPhoto asks the service for no such id.
            photo.id = u"pending-"_s + waiting.key.rawValue();
            photo.noteID = entry.key.rawValue();
            photo.width = waiting.width;
            photo.height = waiting.height;
            photo.thumbWidth = waiting.thumbWidth;
            photo.thumbHeight = waiting.thumbHeight;
            photo.createdAt = queuedAt;
            // Present even when unreadable, so the photo still counts as waiting.
            photo.pendingThumbnail = outbox() ? outbox()->photoData(waiting, true).value_or(QByteArray())
                                              : QByteArray();
            photos.append(photo);
        }
        // An entry with an entryID carries photos for a note the service already has, so they join
        // that note and no new one is made. If the smoke lacks that note, they are left out here
        // but stay queued.
        if (entry.entryID) {
            const auto note = std::find_if(smoke.smokeNotes.begin(), smoke.smokeNotes.end(),
                                           [&](const SmokeNote &each) { return each.id == *entry.entryID; });
            if (note != smoke.smokeNotes.end())
                note->photos.append(photos);
            continue;
        }
        SmokeNote note;
        note.id = u"pending-"_s + entry.key.rawValue();
        note.time = entry.request.at ? entry.request.at->date() : queuedAt;
        note.text = entry.request.text.value_or(QString());
        if (entry.request.preset)
            note.preset = markPreset(entry.request.preset->rawValue);
        note.photos = std::move(photos);
        note.isPending = true;
        smoke.smokeNotes.append(std::move(note));
    }
    // Waiting notes were appended at the end, so they are moved to their time: one at 10:05 lands
    // between notes at 10:00 and 10:10. The sort is stable, so at equal times a waiting note stays
    // after those already there.
    if (merged) {
        std::stable_sort(smoke.smokeNotes.begin(), smoke.smokeNotes.end(),
                         [](const SmokeNote &a, const SmokeNote &b) { return a.time < b.time; });
    }
    return smoke;
}

void SmokeService::applySmokeDetail(const models::SmokeDetail &detail)
{
    for (const models::CookListItem &row : detail.cooks) {
        m_live.rememberSmokeOfCook(row.id, detail.id());
        const auto held = m_live.cooks().constFind(row.id);
        const std::optional<Cook> previous = held != m_live.cooks().cend() ? std::optional<Cook>(*held) : std::nullopt;
        m_live.publish(makeCook(row, m_live.smokers(), previous));
    }
    // The smoke is built fresh from the answer, so it holds no earlier merge to strip. With the
    // store gone this step is skipped, while the cooks are still published and loaded.
    if (SmokeStoreInterface *store = m_store.data())
        store->apply(withPendingNotes(makeSmoke(detail)));
    // A cook known only from rows has no readings yet: load it in the background. Loads of one
    // cook share a request; a failure changes nothing.
    for (const models::CookListItem &row : detail.cooks) {
        const auto held = m_live.cooks().constFind(row.id);
        // Zero or one reading counts as not loaded; from two on the cook is left alone.
        if (held == m_live.cooks().cend() || held->readings.size() > 1)
            continue;
        LiveService *live = &m_live;
        // Copied because row belongs to the caller's detail, which the background load may
        // outlive.
        const QString cookID = row.id;
        platform::launch(live, [live, cookID]() -> platform::Task<void> {
            try {
                co_await live->loadCook(cookID);
            } catch (const platform::CancellationError &) {
                throw;
            } catch (...) {
            }
        });
    }
}

} // namespace cinderly
