// Decoding a 72-hour reading series (17,280 points of the grill and four probes, about 1.8 MB),
// set against simdjson's bare DOM parse of the same bytes, the floor for any decode, and against
// QJsonDocument::fromJson, what Qt alone would cost. The memory benchmarks report bytes: the
// most held at once during one decode above what was held before, and what the result keeps.
// The process tunes the allocator as the application does, unless CINDERLY_UNTUNED_MALLOC is set.

#include "AllocationCounter.h"
#include "LiveSamples.h"

#include "CodingBenchmarks.h"

#include "CinderlyModels/Foundation/CinderlyJSON.h"
#include "CinderlyModels/Live/ReadingSeries.h"

#include <QtCore/qjsondocument.h>

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <optional>
#include <thread>

using namespace cinderly::models;
using namespace cinderly::bench;

namespace {

// Before main, so that every benchmark of this program runs on the same heap settings.
[[maybe_unused]] const bool allocatorTuned = (tuneAllocatorUnlessAsked(), true);

void sizeCounters(benchmark::State &state, const QByteArray &bytes)
{
    state.counters["points"] = samples::seriesPoints;
    state.counters["input"] = benchmark::Counter(double(bytes.size()), benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
}

void ReadingSeriesDecode(benchmark::State &state)
{
    decodeRecords<ReadingSeries>(state, samples::readingSeries72Hours());
    sizeCounters(state, samples::readingSeries72Hours());
}
BENCHMARK(ReadingSeriesDecode)->Unit(benchmark::kMillisecond);

void ReadingSeriesDecodeReceived(benchmark::State &state)
{
    decodeReceived<ReadingSeries>(state, samples::readingSeries72Hours());
    sizeCounters(state, samples::readingSeries72Hours());
}
BENCHMARK(ReadingSeriesDecodeReceived)->Unit(benchmark::kMillisecond);

void ReadingSeriesSimdjsonDom(benchmark::State &state)
{
    simdjsonParse(state, samples::readingSeries72Hours());
    sizeCounters(state, samples::readingSeries72Hours());
}
BENCHMARK(ReadingSeriesSimdjsonDom)->Unit(benchmark::kMillisecond);

void ReadingSeriesQJsonDocument(benchmark::State &state)
{
    qtFromJson(state, samples::readingSeries72Hours());
    sizeCounters(state, samples::readingSeries72Hours());
}
BENCHMARK(ReadingSeriesQJsonDocument)->Unit(benchmark::kMillisecond);

// Peak and retained bytes of one call of work, which returns what it keeps.
template<class Work>
void memoryCounters(benchmark::State &state, const char *prefix, Work work)
{
    allocations::start();
    auto kept = work();
    const std::int64_t peak = allocations::peak();
    const std::int64_t retained = allocations::current();
    allocations::stop();
    benchmark::DoNotOptimize(kept);
    using benchmark::Counter;
    state.counters[std::string(prefix) + "peak"] = Counter(double(peak), Counter::kDefaults, Counter::kIs1024);
    state.counters[std::string(prefix) + "retained"] = Counter(double(retained), Counter::kDefaults, Counter::kIs1024);
}

// The codec parses with one parser per thread, which keeps its buffers for the next document
// only while they are small: a series is large enough that every decode allocates them, first
// ("cold") and later ("warm") alike, and nothing of them is retained.
void ReadingSeriesDecodeMemory(benchmark::State &state)
{
    const QByteArray &bytes = samples::readingSeries72Hours();
    for (auto _ : state) {
        std::thread([&] {
            memoryCounters(state, "cold_", [&] { return CinderlyJSON::decode<ReadingSeries>(bytes); });
            memoryCounters(state, "warm_", [&] { return CinderlyJSON::decode<ReadingSeries>(bytes); });
        }).join();
    }
}
BENCHMARK(ReadingSeriesDecodeMemory)->Iterations(1);

void ReadingSeriesQJsonDocumentMemory(benchmark::State &state)
{
    const QByteArray &bytes = samples::readingSeries72Hours();
    for (auto _ : state)
        memoryCounters(state, "", [&] { return QJsonDocument::fromJson(bytes); });
}
BENCHMARK(ReadingSeriesQJsonDocumentMemory)->Iterations(1);

void ReadingSeriesSimdjsonDomMemory(benchmark::State &state)
{
    const QByteArray &bytes = samples::readingSeries72Hours();
    for (auto _ : state) {
        memoryCounters(state, "", [&] {
            auto parser = std::make_unique<simdjson::dom::parser>();
            simdjson::dom::element root;
            if (parser->parse(bytes.constData(), std::size_t(bytes.size()), true).get(root) != simdjson::SUCCESS)
                state.SkipWithError("simdjson refused the series");
            return parser;
        });
    }
}
BENCHMARK(ReadingSeriesSimdjsonDomMemory)->Iterations(1);

} // namespace
