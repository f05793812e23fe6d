// Decoding and encoding the two largest answers of the cook calls: a page of 1,000 cook list rows
// and a cook detail with 1,000 marks. Each is set against simdjson's bare DOM parse of the same
// bytes (the floor for decoding) and against QJsonDocument (what Qt alone would cost).
//
// The process tunes the allocator as the application does; set CINDERLY_UNTUNED_MALLOC=1 to
// see glibc's own heap thresholds instead. "Decode" reads bytes with no room behind them, which
// the codec copies before parsing; "DecodeReceived" reads them as a network reply leaves them.
// "DecodeWithLongInteger" and "DecodeIntegralDoubles" show what numbers that a 64-bit integer
// does not hold, or that are written as doubles, cost beside the plain page.

#include "CodingBenchmarks.h"

#include "CinderlyModels/Foundation/CinderlyJSON.h"
#include "CinderlyModels/Foundation/CookLists.h"
#include "CinderlyModels/Foundation/Cooks.h"

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using namespace cinderly::models;
using namespace cinderly::bench;

namespace {

// Before main, so that every benchmark of this program runs on the same heap settings.
[[maybe_unused]] const bool allocatorTuned = (tuneAllocatorUnlessAsked(), true);

constexpr int count = 1000;

CookListItem listItem(int i)
{
    CookFacts facts{TemperatureUnit::fahrenheit, 43'200'000 + i, 30'000'000, 5'400'000, 165.5, 203.0, 249.75};
    return CookListItem{
        u"cook_%1"_s.arg(i, 8, 10, QChar(u'0')), u"smoker_0042"_s, u"Backyard Pit Boss"_s, u"Brisket for the block party #%1"_s.arg(i),
        i % 3 ? CookState::stopped : CookState::live, Timestamp{1'700'000'000'000 + i * 60'000LL},
        Timestamp{1'700'043'200'000 + i * 60'000LL}, 43'200'000, {u"brisket"_s, u"pork-butt"_s},
        u"Brisket 14.2 lb, pork butt 9 lb"_s, i % 5 + 1, 12, u"Wrapped at 165°F in butcher paper, rested 2 h."_s, facts,
        std::nullopt, u"smoke_%1"_s.arg(i / 4)};
}

Mark mark(int i)
{
    return Mark{u"mark_%1"_s.arg(i, 8, 10, QChar(u'0')), u"cook_00000001"_s, Timestamp{1'700'000'000'000 + i * 30'000LL},
                i % 2 ? MarkKind::setpointChanged : MarkKind::note, i % 2 ? QString() : u"Spritzed with apple cider vinegar"_s,
                i % 4 ? std::nullopt : std::optional<QString>(u"food_1"_s), i % 2 ? MarkSource::automatic : MarkSource::person,
                std::nullopt, Timestamp{1'700'000'000'000 + i * 30'000LL}, Timestamp{1'700'000'000'500 + i * 30'000LL},
                Timestamp{1'700'000'000'500 + i * 30'000LL}};
}

const QByteArray &pageBytes()
{
    static const QByteArray bytes = [] {
        Page<CookListItem> page;
        for (int i = 0; i < count; ++i)
            page.items.push_back(listItem(i));
        page.nextCursor = u"cursor/after/cook_00000999"_s;
        return CinderlyJSON::encode(page);
    }();
    return bytes;
}

const QByteArray &detailBytes()
{
    static const QByteArray bytes = [] {
        CookDetail detail;
        detail.cook = Cook{u"cook_00000001"_s, u"smoker_0042"_s, u"Backyard Pit Boss"_s, u"Brisket"_s, u"Low and slow"_s, 5,
                           CookState::live, StreamState::held, Timestamp{1'700'000'000'000}, u"account_7"_s,
                           Timestamp{1'700'086'400'000}, 24, Timestamp{1'700'030'000'000}, std::nullopt, std::nullopt,
                           TemperatureUnit::fahrenheit, true, true, Timestamp{1'700'000'000'000}, Timestamp{1'700'030'000'000}};
        for (int i = 0; i < count; ++i)
            detail.marks.push_back(mark(i));
        return CinderlyJSON::encode(detail);
    }();
    return bytes;
}

// The same page with a counter past every 64-bit integer under a key the page skips: the parser
// refuses such a number, so the text is rewritten and parsed a second time.
const QByteArray &pageWithLongIntegerBytes()
{
    static const QByteArray bytes = QByteArray(pageBytes()).insert(1, R"("total":18446744073709551616,)");
    return bytes;
}

// The same page with every duration written as a double ("43200000.0"): integer fields then read
// the number's text.
const QByteArray &pageWithIntegralDoublesBytes()
{
    static const QByteArray bytes = [] {
        QByteArray text = pageBytes();
        for (qsizetype at = text.indexOf("\"durationMs\":"); at >= 0; at = text.indexOf("\"durationMs\":", at + 1)) {
            const qsizetype end = text.indexOf(',', at);
            text.insert(end, ".0");
        }
        return text;
    }();
    return bytes;
}

void BM_CookPage_Decode(benchmark::State &state) { decodeRecords<Page<CookListItem>>(state, pageBytes()); }
void BM_CookPage_DecodeWithLongInteger(benchmark::State &state) { decodeRecords<Page<CookListItem>>(state, pageWithLongIntegerBytes()); }
void BM_CookPage_DecodeIntegralDoubles(benchmark::State &state)
{
    decodeRecords<Page<CookListItem>>(state, pageWithIntegralDoublesBytes());
}
void BM_CookPage_DecodeReceived(benchmark::State &state) { decodeReceived<Page<CookListItem>>(state, pageBytes()); }
void BM_CookPage_SimdjsonParse(benchmark::State &state) { simdjsonParse(state, pageBytes()); }
void BM_CookPage_SimdjsonParseAndStrings(benchmark::State &state) { simdjsonParseAndStrings(state, pageBytes()); }
void BM_CookPage_QJsonFromJson(benchmark::State &state) { qtFromJson(state, pageBytes()); }
void BM_CookPage_Encode(benchmark::State &state) { encodeRecords<Page<CookListItem>>(state, pageBytes()); }
void BM_CookPage_QJsonToJson(benchmark::State &state) { qtToJson(state, pageBytes()); }

void BM_CookDetail_Decode(benchmark::State &state) { decodeRecords<CookDetail>(state, detailBytes()); }
void BM_CookDetail_DecodeReceived(benchmark::State &state) { decodeReceived<CookDetail>(state, detailBytes()); }
void BM_CookDetail_SimdjsonParse(benchmark::State &state) { simdjsonParse(state, detailBytes()); }
void BM_CookDetail_SimdjsonParseAndStrings(benchmark::State &state) { simdjsonParseAndStrings(state, detailBytes()); }
void BM_CookDetail_QJsonFromJson(benchmark::State &state) { qtFromJson(state, detailBytes()); }
void BM_CookDetail_Encode(benchmark::State &state) { encodeRecords<CookDetail>(state, detailBytes()); }
void BM_CookDetail_QJsonToJson(benchmark::State &state) { qtToJson(state, detailBytes()); }

} // namespace

BENCHMARK(BM_CookPage_Decode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CookPage_DecodeWithLongInteger)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CookPage_DecodeIntegralDoubles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CookPage_DecodeReceived)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CookPage_SimdjsonParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CookPage_SimdjsonParseAndStrings)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CookPage_QJsonFromJson)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CookPage_Encode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CookPage_QJsonToJson)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CookDetail_Decode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CookDetail_DecodeReceived)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CookDetail_SimdjsonParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CookDetail_SimdjsonParseAndStrings)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CookDetail_QJsonFromJson)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CookDetail_Encode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CookDetail_QJsonToJson)->Unit(benchmark::kMicrosecond);
