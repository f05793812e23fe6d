// Decoding the two largest answers of the smoke calls: a page of 200 smoke list rows and a smoke
// detail with 40 journal entries holding 100 photos. Each is set against simdjson's bare DOM
// parse of the same bytes, and against that parse plus one QString per JSON string: these
// records are mostly short strings, so the second is the floor that a decoder into Qt types
// cannot go below. "DecodeReceived" reads the bytes as a network reply leaves them, with room
// behind them that spares the codec a copy.

#include "CodingBenchmarks.h"

#include "CinderlyModels/Foundation/CinderlyJSON.h"
#include "CinderlyModels/Foundation/CookLists.h"
#include "CinderlyModels/Smokes/Smoke.h"
#include "CinderlyModels/Smokes/SmokeList.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace Qt::StringLiterals;
using namespace cinderly::models;
using namespace cinderly::bench;

namespace {

// The page fixture loops up to this, but its cursor below is a written-out string ending in 199,
// the last row's index, so the two must change together.
constexpr int rowCount = 200;
// This and photoCount feed both the totals stored in the smoke and the loop that makes the entries
// and their photos, so the stated counts match the lists.
constexpr int entryCount = 40;
constexpr int photoCount = 100;
// A fixed base in milliseconds instead of the clock: every time in the fixtures is an offset from
// it, so the records hold the same values on each run.
constexpr std::int64_t start = 1'700'000'000'000;

QString numbered(const QString &prefix, int i)
{
    // Pads to eight digits, so 7 with "photo_" gives photo_00000007 and ids of one kind keep one
    // length. A longer number would be kept whole, not cut.
    return prefix + QString::number(i).rightJustified(8, u'0');
}

SmokeDevice device(int smoke, int i)
{
    // Doubling the smoke's index leaves room for its two devices, i being 0 or 1: smoke 3 gets
    // device_00000006 and device_00000007, and no other smoke repeats them. The smoker id depends
    // on i alone and does recur. Device 0 is recording without a phase, device 1 is scheduled on
    // phase_rest, so both the empty and the filled optional occur.
    return SmokeDevice{numbered(u"device_"_s, smoke * 2 + i), i, DeviceKind::smoker, u"Backyard Pit Boss %1"_s.arg(i + 1),
                       u"Smoker"_s, numbered(u"smoker_"_s, i), numbered(u"cook_"_s, smoke * 2 + i), std::nullopt,
                       i ? std::optional<QString>(u"phase_rest"_s) : std::nullopt,
                       i ? DeviceState::scheduled : DeviceState::recording, std::nullopt, Timestamp{start + smoke * 60'000LL},
                       std::nullopt};
}

SmokePhotoRef cover(int i)
{
    // The id and thumbnail path are formed as in photo(), so cover(0) in the detail names the same
    // picture as its first journal photo.
    return SmokePhotoRef{numbered(u"photo_"_s, i), u"/api/v1/photos/%1/thumb"_s.arg(numbered(u"photo_"_s, i)), 320, 240};
}

// Different remainders of i switch the optional parts on and off, so the rows of a page differ in
// shape and not only in their values.
SmokeListItem row(int i)
{
    SmokeListItem item;
    item.id = numbered(u"smoke_"_s, i);
    item.title = u"Brisket and ribs for the block party #%1"_s.arg(i);
    // Every third row from 0 is active, 67 of the 200; only those get the two phases below.
    item.status = i % 3 ? SmokeStatus::done : SmokeStatus::active;
    item.headline = u"14.2 lb brisket · 2 racks of spare ribs"_s;
    item.foodTypes = {u"brisket"_s, u"spare-ribs"_s};
    item.foodSummary = u"Brisket 14.2 lb, spare ribs 2 racks"_s;
    item.timeZone = u"America/Chicago"_s;
    // One day per row. The LL suffix makes the product 64-bit; in a 32-bit int it would overflow
    // from row 25 on (2,160,000,000).
    item.startAt = Timestamp{start + i * 86'400'000LL};
    item.endAt = Timestamp{start + i * 86'400'000LL + 50'400'000};
    // 14 hours, the same span that endAt adds to startAt; change both together.
    item.durationMs = 50'400'000;
    if (item.status == SmokeStatus::active) {
        // The active phase ends 8 hours after the start, and the next one begins at that same
        // moment.
        item.activePhase = SmokeListItem::ActivePhase{u"phase_smoke"_s, PhaseKind::smoke, u"Smoke"_s, item.startAt,
                                                      Timestamp{item.startAt.milliseconds + 28'800'000}};
        item.nextPhase = SmokeListItem::NextPhase{u"phase_wrap"_s, PhaseKind::tenderize, u"Wrap"_s,
                                                  Timestamp{item.startAt.milliseconds + 28'800'000}};
    }
    if (i % 2)
        item.cover = cover(i);
    item.photoCount = i % 7;
    item.entryCount = i % 11;
    // Rows divisible by 4 stay unrated. The others get 1 to 5: row 5 gives 1, row 9 gives 5.
    if (i % 4)
        item.rating = i % 5 + 1;
    item.devices = {device(i, 0), device(i, 1)};
    return item;
}

SmokePhoto photo(int i, const QString &entryId)
{
    const QString id = numbered(u"photo_"_s, i);
    // The smoke id is the one detail() uses, and the caller passes the entry's id, so each photo
    // points back to the records that hold it.
    return SmokePhoto{id, u"smoke_00000001"_s, entryId, 4032, 3024, 320, 240, 2'400'000 + i,
                      u"/api/v1/photos/%1/display"_s.arg(id), u"/api/v1/photos/%1/thumb"_s.arg(id), u"account_7"_s,
                      Timestamp{start + i * 60'000LL}};
}

SmokeDetail detail()
{
    SmokeDetail detail;
    // A reference into the result, not a copy: it must be filled before the loops below, which
    // read smoke.id from it.
    Smoke &smoke = detail.smoke;
    smoke = Smoke{u"smoke_00000001"_s, u"account_7"_s, u"Brisket for the block party"_s, u"Post oak, 250°F, wrapped at 165°F."_s, 5,
                  SmokeStatus::done, u"14.2 lb brisket"_s, {u"brisket"_s}, u"America/Chicago"_s, ScheduleAnchor::end,
                  Timestamp{start + 50'400'000}, SmokeReminders::all, {device(0, 0), device(0, 1)}, std::nullopt, cover(0),
                  photoCount, entryCount, true, true, Timestamp{start}, Timestamp{start + 50'400'000}};
    for (int i = 0; i < 3; ++i) {
        detail.foods.push_back(SmokeFood{numbered(u"food_"_s, i), smoke.id, u"brisket"_s, QString(), u"Point %1"_s.arg(i), Weight{4.7, Weight::Unit::lb},
                                         u"Trimmed the night before"_s, i, Timestamp{start}, Timestamp{start}});
    }
    const PhaseKind kinds[] = {PhaseKind::preheat, PhaseKind::smoke, PhaseKind::tenderize, PhaseKind::rest};
    // Assigned whole with an empty phase list, which the next loop fills. Moved after that loop,
    // this would wipe the phases.
    detail.schedule = SmokeSchedule{Timestamp{start + 50'400'000}, Timestamp{start}, Timestamp{start + 50'400'000}, 50'400'000,
                                    Timestamp{start}, Timestamp{start + 50'400'000}, Timestamp{start + 50'400'000}, 0,
                                    std::nullopt, std::nullopt, {}};
    // One pass fills three parallel lists, so phase, schedule and copy plan agree on order, kind
    // and length. The bound of 4 must match the size of kinds.
    for (int i = 0; i < 4; ++i) {
        const QString id = numbered(u"phase_"_s, i);
        // Phases follow each other without a gap, 3.5 hours each: the last starts at 37,800,000
        // and ends at 50,400,000, exactly the schedule's end.
        const Timestamp begins{start + i * 12'600'000LL};
        const Timestamp ends{begins.milliseconds + 12'600'000};
        detail.phases.push_back(SmokePhase{id, i, kinds[i], u"Phase %1"_s.arg(i + 1), 12'600'000, begins});
        detail.schedule.phases.push_back(PhaseSchedule{id, PhaseStatus::done, begins, ends, begins, ends, 12'600'000, std::nullopt,
                                                       std::nullopt, 12'600'000});
        detail.copyPlan.push_back(PhaseInput{std::nullopt, kinds[i], u"Phase %1"_s.arg(i + 1), 12'600'000, std::nullopt});
    }
    for (int i = 0; i < entryCount; ++i) {
        // The photo ranges below multiply before they divide: entry 0 takes photos 0 and 1, entry
        // 1 takes 2 to 4, entry 39 takes 97 to 99. Each range starts where the previous one ended,
        // so no photo is skipped or repeated.
        SmokeEntry entry{numbered(u"entry_"_s, i), smoke.id, Timestamp{start + i * 1'200'000LL},
                         u"Spritzed with apple cider vinegar, bark setting up nicely."_s,
                         i % 3 ? std::optional<MarkKind>(MarkKind::spritzed) : std::nullopt, {}, u"account_7"_s,
                         Timestamp{start + i * 1'200'000LL}, Timestamp{start + i * 1'200'000LL + 500}, Timestamp{start + i * 1'200'000LL + 500}};
        // 100 photos over 40 entries: two or three each.
        for (int p = i * photoCount / entryCount; p < (i + 1) * photoCount / entryCount; ++p)
            entry.photos.push_back(photo(p, entry.id));
        // Moved only after the photo loop, which still reads entry.id.
        detail.entries.push_back(std::move(entry));
    }
    for (int i = 0; i < 20; ++i) {
        // Kind and source alternate together: odd marks are automatic setpoint changes, even ones
        // are wraps made by a person. All hang on the first of the two cooks below.
        detail.cookMarks.push_back(Mark{numbered(u"mark_"_s, i), u"cook_00000000"_s, Timestamp{start + i * 600'000LL},
                                        i % 2 ? MarkKind::setpointChanged : MarkKind::wrapped, QString(), std::nullopt,
                                        i % 2 ? MarkSource::automatic : MarkSource::person, std::nullopt, std::nullopt,
                                        Timestamp{start + i * 600'000LL}, Timestamp{start + i * 600'000LL}});
    }
    for (int i = 0; i < 2; ++i) {
        // The cook and smoker ids equal those that device(0, 0) and device(0, 1) carry, so the
        // detail's devices and cooks refer to each other.
        detail.cooks.push_back(CookListItem{numbered(u"cook_"_s, i), numbered(u"smoker_"_s, i), u"Backyard Pit Boss"_s, u"Brisket"_s,
                                            CookState::stopped, Timestamp{start}, Timestamp{start + 50'400'000}, 50'400'000,
                                            {u"brisket"_s}, u"Brisket 14.2 lb"_s, 5, 10, u"Wrapped at 165°F."_s, std::nullopt,
                                            std::nullopt, smoke.id});
    }
    return detail;
}

const QByteArray &pageBytes()
{
    // Built and encoded once, on the first call. Later calls return the same buffer, so the page's
    // benchmarks all read identical bytes.
    static const QByteArray bytes = [] {
        Page<SmokeListItem> page;
        for (int i = 0; i < rowCount; ++i)
            page.items.push_back(row(i));
        page.nextCursor = u"cursor/after/smoke_00000199"_s;
        return CinderlyJSON::encode(page);
    }();
    return bytes;
}

const QByteArray &detailBytes()
{
    static const QByteArray bytes = [] {
        const SmokeDetail value = detail();
        // Stops the run if the split over the entries did not yield 100 photos, since the figures
        // would then describe another payload. Unlike assert, this also holds in builds with
        // NDEBUG.
        if (value.allPhotos().size() != std::size_t(photoCount))
            std::abort();
        return CinderlyJSON::encode(value);
    }();
    return bytes;
}

// The bytes are an argument, so they are made before the helper starts and their encoding stays
// out of what it times.
void BM_SmokePage_Decode(benchmark::State &state) { decodeRecords<Page<SmokeListItem>>(state, pageBytes()); }
void BM_SmokePage_DecodeReceived(benchmark::State &state) { decodeReceived<Page<SmokeListItem>>(state, pageBytes()); }
void BM_SmokePage_SimdjsonParse(benchmark::State &state) { simdjsonParse(state, pageBytes()); }
void BM_SmokePage_SimdjsonParseAndStrings(benchmark::State &state) { simdjsonParseAndStrings(state, pageBytes()); }
void BM_SmokeDetail_Decode(benchmark::State &state) { decodeRecords<SmokeDetail>(state, detailBytes()); }
void BM_SmokeDetail_DecodeReceived(benchmark::State &state) { decodeReceived<SmokeDetail>(state, detailBytes()); }
void BM_SmokeDetail_SimdjsonParse(benchmark::State &state) { simdjsonParse(state, detailBytes()); }
void BM_SmokeDetail_SimdjsonParseAndStrings(benchmark::State &state) { simdjsonParseAndStrings(state, detailBytes()); }

} // namespace

// All eight report in microseconds, so a decode can be set directly against the parse of the same
// payload.
BENCHMARK(BM_SmokePage_Decode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SmokePage_DecodeReceived)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SmokePage_SimdjsonParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SmokePage_SimdjsonParseAndStrings)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SmokeDetail_Decode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SmokeDetail_DecodeReceived)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SmokeDetail_SimdjsonParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SmokeDetail_SimdjsonParseAndStrings)->Unit(benchmark::kMicrosecond);
