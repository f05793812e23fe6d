// Smokes listed into the store, one smoke loaded at a time per id, the smoke of a cook, searches
// and earlier smokes of a food; the hooks the live service's loads call.

#include "Cinderly/SmokeService/SmokeService.h"

#include "Cinderly/Domain/TextRules.h"
#include "Cinderly/LiveService/LiveService.h"
#include "Cinderly/LiveService/ServiceFailures.h"
#include "Cinderly/SmokeService/SmokeConversions.h"
#include "Cinderly/SmokeService/SmokeTimingLog.h"

#include "CinderlyAPI/Core/CinderlyClient.h"
#include "CinderlyAPI/Outbox/JournalOutbox.h"
#include "CinderlyMedia/PhotoCache.h"
#include "CinderlyModels/Foundation/CookLists.h"
#include "CinderlyModels/Foundation/Cooks.h"
#include "CinderlyModels/Smokes/Smoke.h"
#include "CinderlyModels/Smokes/SmokeList.h"
#include "TesselCore/LogSafeText.h"
#include "TesselCore/TesselLogger.h"

#include "Platform/Tasks/TaskErrors.h"

#include <QtCore/qhash.h>
#include <QtCore/qset.h>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// The rows of the account's smokes: the first page only, or pages of 100 until one brings the
// count to the limit. A page that adds nothing or a cursor sent before ends the walk, so a
// service that never ends its list cannot keep it going.
platform::Task<std::vector<models::SmokeListItem>> collectSmokeRows(api::CinderlyClient client, bool all)
{
    auto walk = client.smokePages(models::SmokeQuery{}, SmokeService::listPageSize).makeAsyncIterator();
    std::vector<models::SmokeListItem> rows;
    QSet<QString> cursorsSent;
    std::optional<models::Page<models::SmokeListItem>> page;
    while ((page = co_await walk.next())) {
        rows.insert(rows.end(), std::make_move_iterator(page->items.begin()), std::make_move_iterator(page->items.end()));
        // The limit is tested after the whole page has been added, so the list is never cut inside
        // a page: rows at 450 plus a page of 100 end the walk with 550. The cursor test here also
        // guards the two dereferences below.
        if (!all || qsizetype(rows.size()) >= SmokeService::listLimit || !walk.cursor() || page->items.empty())
            break;
        // The rows of the page that brought the repeated cursor stay in the list; only the next
        // request is left out.
        if (cursorsSent.contains(*walk.cursor()))
            break;
        cursorsSent.insert(*walk.cursor());
    }
    co_return rows;
}

} // namespace

// The live service is held by reference and the photo cache by plain pointer, so both have to
// outlive this object. Neither is deleted here.
SmokeService::SmokeService(LiveService &live, Environment environment, QObject *parent)
    : QObject(parent)
    , m_live(live)
    , m_photoCache(environment.photoCache)
    , m_exportFolder(std::move(environment.exportFolder))
{
}

SmokeService::~SmokeService() = default;

api::JournalOutbox *SmokeService::outbox() const
{
    return m_live.journalOutbox();
}

// The reference leads into what the live service holds at this moment. Coroutines copy the client
// into a local before they first suspend, so a request under way does not depend on the live
// service still holding the same one.
const api::CinderlyClient &SmokeService::requireClient() const
{
    if (!m_live.client())
        throw ServiceError::notConnected();
    return *m_live.client();
}

std::optional<Smoke> SmokeService::storedSmoke(const QString &id) const
{
    // The QPointer reads null before a store is set and again once the store is destroyed, so each
    // use fetches it anew and tests it. A pointer kept across a co_await could dangle.
    if (SmokeStoreInterface *store = m_store.data())
        return store->smoke(id);
    return std::nullopt;
}

media::PhotoCache &SmokeService::photoCache() const
{
    return m_photoCache ? *m_photoCache : media::PhotoCache::shared();
}

platform::Task<void> SmokeService::loadSmokes(bool force)
{
    // An unforced load reads one page and merges it as a partial list; a forced one walks the
    // pages and merges the result as the full list.
    co_await listSmokes(force);
}

void SmokeService::showNoSmokes()
{
    if (SmokeStoreInterface *store = m_store.data())
        store->mergeSmokes({}, true);
}

platform::Task<bool> SmokeService::hasPendingNotes()
{
    co_return outbox() && !outbox()->pending().empty();
}

platform::Task<void> SmokeService::listSmokes(bool all)
{
    const api::CinderlyClient client = requireClient();
    std::vector<models::SmokeListItem> rows;
    try {
        // Rows are gathered completely before the store is touched: a failure on the third page
        // throws away the first two and leaves the shown list as it was.
        rows = co_await collectSmokeRows(client, all);
    } catch (...) {
        rethrowAsServiceError(std::current_exception());
    }

    // The queue is read once for the whole list, not once per smoke.
    QHash<QString, std::vector<api::PendingEntry>> pendingBySmoke;
    // Read after the rows have arrived, so a note written during the request is counted in.
    // Nothing suspends between here and the merge, so the queue and the list belong to the same
    // moment.
    if (outbox()) {
        for (const api::PendingEntry &entry : outbox()->pending())
            pendingBySmoke[entry.smokeID].push_back(entry);
    }
    QList<Smoke> smokes;
    smokes.reserve(qsizetype(rows.size()));
    for (const models::SmokeListItem &row : rows) {
        Smoke smoke = makeSmoke(row);
        if (const auto waiting = pendingBySmoke.constFind(smoke.id); waiting != pendingBySmoke.cend())
            smoke = withPendingNotes(std::move(smoke), *waiting);
        smokes.append(std::move(smoke));
    }
    if (SmokeStoreInterface *store = m_store.data())
        store->mergeSmokes(std::move(smokes), all);
}

platform::Task<void> SmokeService::loadSmoke(QString id)
{
    // The lambda keeps its own copy of the id, and fetchSmoke takes another by value, so a load
    // shared by several callers does not hang on the first caller's string.
    auto load = [this, id] { return fetchSmoke(id); };
    co_await m_smokeLoads.load(id, std::move(load));
}

platform::Task<void> SmokeService::fetchSmoke(QString id)
{
    const api::CinderlyClient client = requireClient();
    std::optional<models::SmokeDetail> detail;
    try {
        detail = co_await client.getSmoke(id);
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        // A cancelled load is a normal end and is not logged as an error, but it still leaves
        // through the rethrow. That call must not return, because detail is empty on this path and
        // is dereferenced below.
        if (!isCancellation(failure))
            smokesLog().error(u"Loading smoke failed id="_s + tessel::logSafeText(id) + u"."_s, failure);
        rethrowAsServiceError(failure);
    }
    logSmokeTiming(*detail, u"loaded"_s);
    applySmokeDetail(*detail);
}

platform::Task<std::optional<QString>> SmokeService::smokeID(QString cookID)
{
    // Goes from the cheapest source to the dearest: the store, the ids the live service remembers,
    // then a request for the cook. Only the last one suspends.
    if (SmokeStoreInterface *store = m_store.data()) {
        if (const std::optional<Smoke> smoke = store->smokeForCook(cookID))
            co_return smoke->id;
    }
    if (const auto cached = m_live.cookSmokeIDs().constFind(cookID); cached != m_live.cookSmokeIDs().cend())
        co_return *cached;
    // Tested here instead of through requireClient, which would throw: without a client the answer
    // is simply none.
    if (!m_live.client())
        co_return std::nullopt;
    const api::CinderlyClient client = *m_live.client();
    std::optional<models::CookDetail> detail;
    try {
        detail = co_await client.getCook(cookID);
    } catch (const platform::CancellationError &) {
        // Cancellation passes through so that the waiting task ends; every other failure of the
        // request becomes none.
        throw;
    } catch (...) {
        co_return std::nullopt;
    }
    if (!detail->smokeId)
        co_return std::nullopt;
    // Remembered so that the next question about this cook is answered without a request. A cook
    // without a smoke is not remembered and is asked for again each time.
    m_live.rememberSmokeOfCook(cookID, *detail->smokeId);
    co_return detail->smokeId;
}

platform::Task<QList<QString>> SmokeService::smokeIDs(QString matching)
{
    static constexpr qsizetype searchCharacters = 50;
    const api::CinderlyClient client = requireClient();
    models::SmokeQuery query;
    query.text = firstCharacters(matching, searchCharacters);
    std::optional<models::Page<models::SmokeListItem>> page;
    try {
        // One request without a cursor: matches beyond the first 100 rows are not fetched.
        page = co_await client.listSmokes(query, api::PageRequest{listPageSize, std::nullopt});
    } catch (...) {
        rethrowAsServiceError(std::current_exception());
    }
    QList<QString> ids;
    for (const models::SmokeListItem &row : page->items)
        ids.append(row.id);
    co_return ids;
}

platform::Task<QList<PreviousSmoke>> SmokeService::previousSmokes(QString foodType, std::optional<QString> excludingCookID)
{
    // Ten are requested while three is the limit given to latestDistinct, so it has more
    // candidates than places to fill.
    static constexpr qint64 previousLimit = 10;
    static constexpr qsizetype shownLimit = 3;
    const api::CinderlyClient client = requireClient();
    std::optional<models::PreviousCooks> answer;
    try {
        answer = co_await client.listPreviousCooks(foodType, excludingCookID, previousLimit);
    } catch (...) {
        rethrowAsServiceError(std::current_exception());
    }
    QList<PreviousSmoke> smokes;
    for (const models::PreviousCook &cook : answer->items)
        smokes.append(makePreviousSmoke(cook));
    co_return PreviousSmoke::latestDistinct(smokes, shownLimit);
}

void SmokeService::publishPendingNoteCount()
{
    SmokeStoreInterface *store = m_store.data();
    if (!store)
        return;
    // Counts the queue's entries across all smokes; without an outbox the count is zero, which
    // also resets a number left from before.
    const std::int64_t count = outbox() ? std::int64_t(outbox()->pending().size()) : 0;
    // An unchanged count is not written again, so this can be called after any step that might
    // have touched the queue.
    if (store->pendingNoteCount() != count)
        store->setPendingNoteCount(count);
}

} // namespace cinderly
