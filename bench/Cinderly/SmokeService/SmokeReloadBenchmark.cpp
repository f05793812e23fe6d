// A full reload of an account's 599 smokes, six pages from the Cinderly development service on a
// thread of its own, with notes waiting in the journal outbox for some of them: the main thread's
// time per reload, the requests sent and the queued photo files read. Flat across the number of
// waiting notes, and photo reads equal to the waiting photos, mean the queue is read once per
// reload rather than once per smoke. A second argument of 1 has both sides send with the send
// delay, as they did before: each answer's last piece then waits for the client's delayed
// acknowledgement.
//   build/<dir>/bench/Cinderly/SmokeService/CinderlySmokeServiceBenchmarks

#include "Cinderly/LiveService/LiveService.h"
#include "Cinderly/SmokeService/SmokeService.h"

#include "CinderlyAPI/Core/AuthProviders.h"
#include "CinderlyAPI/Core/URLSessionTransport.h"
#include "CinderlyAPI/Outbox/InMemoryJournalOutboxStore.h"
#include "CinderlyAPI/Outbox/InMemoryMarkOutboxStore.h"
#include "CinderlyModels/Foundation/CookLists.h"
#include "CinderlyModels/Smokes/SmokeList.h"
#include "DevServices/Cinderly/CinderlyDevService.h"
#include "DevServices/Tessel/TesselDevService.h"
#include "TesselCore/TesselLogger.h"
#include "TesselCore/TesselToken.h"

#include "Platform/Tasks/Fetch.h"
#include "Platform/UserDefaults.h"

#include "bench/Cinderly/LiveService/IdleFleetStore.h"
#include "bench/Support/EventLoop.h"
#include "bench/Support/ServiceThread.h"
#include "tests/CinderlyTessel/FakeAccountSource.h"

#include <benchmark/benchmark.h>

#include <atomic>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// Times a full reload of the smoke list from the service's answer to the merged result.
// ReloadServices answers the paged route on its own thread, queueNotes fills a counting journal
// store, and BM_FullSmokeReload puts a live service and a smoke service over the two and runs
// listSmokes in the timed loop. The merged list lands in MergingStore, whose size is reported at
// the end. Request and photo-read figures are differences between counter values taken before and
// after the loop, so set-up has to be finished before the first sample.
constexpr int smokeCount = 599;
// In milliseconds, like the day and half-day steps taken from it below.
constexpr std::int64_t benchStart = 1'750'000'000'000;

// The account's smokes, served 99 on the first page and 100 on each further one: the sixth page
// brings the count past 500 and is the last a full reload asks for.
struct ReloadServices
{
    ReloadServices()
    {
        for (int index = 0; index < smokeCount; ++index) {
            models::SmokeListItem row;
            row.id = u"smoke-"_s + QString::number(index);
            row.title = u"Brisket "_s + QString::number(index);
            row.status = models::SmokeStatus::done;
            row.timeZone = u"America/Chicago"_s;
            // Each smoke starts one day (86'400'000 ms) before the row ahead of it, so the list
            // runs from newest to oldest. The LL suffix keeps the product in 64 bits: at index 598
            // it is 51'667'200'000, more than an int holds.
            row.startAt = models::Timestamp{benchStart - index * 86'400'000LL};
            // Twelve hours after the start. The duration and the headline state the same length,
            // so the three change together.
            row.endAt = models::Timestamp{benchStart - index * 86'400'000LL + 43'200'000};
            row.durationMs = 43'200'000;
            row.headline = u"Brisket · 12 h"_s;
            row.foodTypes = {u"brisket"_s};
            models::SmokeDevice device;
            // Device and cook ids differ from row to row, while all rows share one smoker.
            device.id = u"device-"_s + QString::number(index);
            device.kind = models::DeviceKind::smoker;
            device.smokerId = u"smoker-1"_s;
            device.cookId = u"cook-"_s + QString::number(index);
            device.state = models::DeviceState::stopped;
            row.devices = {device};
            rows.push_back(row);
        }
        // The handler captures this and reads rows on every call, so the struct must stay at the
        // address where it was built. The rows are complete before the route exists.
        cinderly.route("GET", u"api/v1/smokes"_s, devservices::CinderlyDevService::Access::signedIn,
                       [this](const devservices::CinderlyCall &call) {
                           // The cursor is the next row's offset as text. A first request without
                           // one gives an empty string, which converts to 0 and so selects the
                           // first page.
                           const qsizetype offset = call.request.query.queryItemValue(u"cursor"_s).toLongLong();
                           // Offsets run 0, 99, 199, 299, 399, 499. With 100 rows on the first
                           // page too, the count would be exactly 500 after five pages instead of
                           // 499, and the sixth request would no longer be certain.
                           const qsizetype size = offset == 0 ? 99 : 100;
                           models::Page<models::SmokeListItem> page;
                           // The bound is clamped to the row count, so an offset past the end
                           // gives an empty page rather than a read outside the vector.
                           for (qsizetype index = offset; index < std::min<qsizetype>(offset + size, qsizetype(rows.size())); ++index)
                               page.items.push_back(rows[std::size_t(index)]);
                           // No cursor marks the last page: at offset 499 the sum is 599, which is
                           // not below 599, so the field stays unset.
                           if (offset + size < qsizetype(rows.size()))
                               page.nextCursor = QString::number(offset + size);
                           ++listRequests;
                           return call.record(page);
                       });
    }

    // Declaration order matters: cinderly is built from tessel, and accountID is asked of tessel,
    // so tessel has to come first.
    devservices::TesselDevService tessel;
    devservices::CinderlyDevService cinderly{tessel};
    QString accountID = tessel.accounts().accountForAppleUser(u"dev.bench"_s, {}).accountID;
    std::vector<models::SmokeListItem> rows;
    // Raised by the route's handler on the service thread and read by the benchmark on its own,
    // hence atomic.
    std::atomic<int> listRequests{0};
};

// Counts the queued photo files the merge reads.
class CountingJournalStore final : public api::JournalOutboxStore
{
public:
    std::vector<api::PendingEntry> load() override { return m_store.load(); }
    void save(const std::vector<api::PendingEntry> &entries) override { m_store.save(entries); }
    void writeFile(const QByteArray &bytes, const QString &name) override { m_store.writeFile(bytes, name); }
    QByteArray readFile(const QString &name) override
    {
        // Counted before the lookup, so a read counts whatever the store returns. Loading the
        // entries is not counted.
        ++reads;
        return m_store.readFile(name);
    }
    void removeFile(const QString &name) override { m_store.removeFile(name); }
    void removeAll() override { m_store.removeAll(); }

    std::atomic<int> reads{0};

private:
    api::InMemoryJournalOutboxStore m_store;
};

// Queued notes, each with one photo, spread over the first smokes of the list.
void queueNotes(CountingJournalStore &store, int notes)
{
    std::vector<api::PendingEntry> entries;
    const QByteArray thumbnail(12 * 1024, 'j');
    for (int index = 0; index < notes; ++index) {
        api::PendingEntry entry;
        entry.key = api::IdempotencyKey::makeRandom();
        // The remainder keeps the notes on smoke-0 to smoke-39, all within the first page of 99.
        // 40 notes put one on each of them, 400 put ten on each.
        entry.smokeID = u"smoke-"_s + QString::number(index % 40);
        entry.request = models::CreateSmokeEntryRequest(u"Spritzed"_s, std::nullopt, models::Timestamp{benchStart},
                                                        models::Timestamp{benchStart});
        entry.queuedAt = models::Timestamp{benchStart};
        api::PendingPhoto photo;
        photo.key = api::IdempotencyKey::makeRandom();
        // Both names derive from the entry's key and the photo's key, so the keys must be set
        // first, and the files below must be written under these same names for the entry to find
        // them.
        photo.displayFile = api::PendingPhoto::displayFileName(entry.key, photo.key);
        photo.thumbFile = api::PendingPhoto::thumbFileName(entry.key, photo.key);
        photo.width = 1600;
        photo.height = 1200;
        photo.thumbWidth = 480;
        photo.thumbHeight = 360;
        store.writeFile(thumbnail, photo.thumbFile);
        store.writeFile(thumbnail, photo.displayFile);
        entry.photos = {photo};
        entries.push_back(entry);
    }
    store.save(entries);
}

// Keeps the merged list, as the fleet store does.
class MergingStore final : public benchlive::IdleFleetStore<SmokeStoreInterface>
{
public:
    using IdleFleetStore::apply;
    // Each merge replaces the list before it, so after the loop this holds the result of the last
    // one.
    void mergeSmokes(QList<Smoke> list, bool) override { merged = std::move(list); }
    void apply(const Smoke &) override {}
    void removeSmoke(const QString &) override {}
    std::optional<Smoke> smoke(const QString &) const override { return std::nullopt; }
    std::optional<Smoke> smokeForCook(const QString &) const override { return std::nullopt; }
    QList<Smoker> smokers() const override { return {}; }
    std::int64_t pendingNoteCount() const override { return 0; }
    void setPendingNoteCount(std::int64_t) override {}

    QList<Smoke> merged;
};

// With no fixed iteration count, the library may call this function several times while it settles
// on one. Each call builds its own services, stores and counters, so nothing adds up from one call
// to the next.
void BM_FullSmokeReload(benchmark::State &state)
{
    benchsupport::ensureCoreApplication();
    tessel::TesselLogger::setEchoesToConsole(false);
    const QString session = tessel::TesselToken::random();
    benchsupport::ServiceThread<ReloadServices> services;
    const bool withDelay = state.range(1) == 1;
    // The token opened here is the one given to both the client and the account source below, so
    // it must be open on the service before the first reload. The delay setting is applied to the
    // service here and to the client's fetch just after.
    services.run([&] {
        services.service().tessel.accounts().openSession(session, services.service().accountID);
        services.service().cinderly.setSendsWithoutDelay(!withDelay);
    });
    platform::setFetchSendsWithoutDelay(!withDelay);

    const api::CinderlyClient client(
        {services.service().cinderly.baseURL(),
         {u"com.halvo.Cinderly"_s, u"1.0"_s, u"1"_s, u"direct"_s, u"macos"_s, models::ClientKind::macos},
         u"BENCH-0123456789ABCDEF"_s, std::chrono::seconds(30), std::nullopt},
        std::make_shared<api::TokenAuthProvider>(session), std::make_shared<api::URLSessionTransport>(),
        [](const api::DiagnosticEvent &event) { benchmark::DoNotOptimize(event.name); });
    // Kept as a shared pointer to the counting type, because the live service gets the same store
    // and the benchmark still has to read its counter afterwards.
    auto journal = std::make_shared<CountingJournalStore>();
    queueNotes(*journal, int(state.range(0)));
    LiveService::Environment environment;
    environment.defaults = std::make_shared<platform::UserDefaults>();
    environment.watchTimeZone = false;
    environment.journalStore = journal;
    environment.markStore = std::make_shared<api::InMemoryMarkOutboxStore>();
    auto account = std::make_shared<tesseladapter::FakeAccountSource>();
    account->stored = tessel::StoredAccount{};
    account->stored->token = session;
    LiveService live(account, client, environment);
    // Declared before the smoke service, which is given its bare address, so that it is destroyed
    // after it.
    MergingStore store;
    SmokeService smokes(live, SmokeService::Environment{});
    smokes.setStore(&store);

    // Sampled once everything is built, so requests or photo reads made during set-up stay out of
    // the per-reload figures.
    const int requestsBefore = services.service().listRequests;
    const int readsBefore = journal->reads;
    for (auto _ : state)
        benchsupport::finish(smokes.listSmokes(true));
    const double reloads = double(state.iterations());
    state.counters["smokes"] = double(store.merged.size());
    // The total over all iterations divided by their number: 10 reloads of six pages make 60
    // requests and report 6.
    state.counters["requestsPerReload"] = double(services.service().listRequests - requestsBefore) / reloads;
    state.counters["photoReadsPerReload"] = double(journal->reads - readsBefore) / reloads;
    // A total, not divided by the reloads, so it grows with the iteration count.
    state.counters["serviceCpuSeconds"] = services.cpuSeconds();
    // The fetch setting belongs to the process, so it is put back to sending without delay for
    // whichever benchmark runs next.
    platform::setFetchSendsWithoutDelay(true);
}
// The pair with 0 notes differs only in the send delay. The runs with 0, 40 and 400 notes, all
// without delay, show what the waiting notes cost.
BENCHMARK(BM_FullSmokeReload)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({40, 0})
    ->Args({400, 0})
    ->ArgNames({"notes", "delay"})
    ->Unit(benchmark::kMillisecond);

} // namespace

} // namespace cinderly
