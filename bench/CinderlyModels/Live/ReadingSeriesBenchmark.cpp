// Decoding a 72-hour reading series (17,280 points of the grill and four probes, about 1.8 MB),
// set against simdjson's bare DOM parse of the same bytes, the floor for any decode, and against
// QJsonDocument::fromJson, what Qt alone would cost. The memory benchmarks report bytes: the
// most held at once during one decode above what was held before, and what the result keeps.
// The same cook at one reading a second (259,200 points, about 25 MB) is decoded in pieces
// ("BySecond"): beside it the plain coders over the whole text ("Whole"), and the bare parses of
// simdjson's DOM and on-demand parsers; its memory goal is a peak under three times the text.
// The process tunes the allocator as the application does, unless CINDERLY_UNTUNED_MALLOC is set.

#include "AllocationCounter.h"
#include "LiveSamples.h"

#include "CodingBenchmarks.h"

#include "CinderlyModels/Foundation/CinderlyJSON.h"
#include "CinderlyModels/Live/ReadingSeries.h"

#include "Platform/Json/Json.h"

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

void bySecondCounters(benchmark::State &state)
{
    const QByteArray &bytes = samples::readingSeries72HoursBySecond();
    state.counters["points"] = samples::secondPoints;
    state.counters["input"] = benchmark::Counter(double(bytes.size()), benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
}

ReadingSeries decodeWholeText(const QByteArray &bytes)
{
    const platform::json::Document document(bytes);
    ReadingSeries series{};
    platform::json::decodeValue(document.root(), series);
    return series;
}

void ReadingSeriesBySecondDecode(benchmark::State &state)
{
    decodeRecords<ReadingSeries>(state, samples::readingSeries72HoursBySecond());
    bySecondCounters(state);
}
BENCHMARK(ReadingSeriesBySecondDecode)->Unit(benchmark::kMillisecond);

void ReadingSeriesBySecondDecodeWhole(benchmark::State &state)
{
    const QByteArray &bytes = samples::readingSeries72HoursBySecond();
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeWholeText(bytes));
    bySecondCounters(state);
}
BENCHMARK(ReadingSeriesBySecondDecodeWhole)->Unit(benchmark::kMillisecond);

void ReadingSeriesBySecondSimdjsonDom(benchmark::State &state)
{
    simdjsonParse(state, samples::readingSeries72HoursBySecond());
    bySecondCounters(state);
}
BENCHMARK(ReadingSeriesBySecondSimdjsonDom)->Unit(benchmark::kMillisecond);

// On demand, a bare parse reads nothing: this one walks every value once, the least any decode does.
void ReadingSeriesBySecondSimdjsonOnDemand(benchmark::State &state)
{
    const QByteArray &bytes = samples::readingSeries72HoursBySecond();
    const simdjson::padded_string padded(bytes.constData(), std::size_t(bytes.size()));
    simdjson::ondemand::parser parser;
    for (auto _ : state) {
        simdjson::ondemand::document document;
        double sum = 0;
        if (parser.iterate(padded).get(document) != simdjson::SUCCESS)
            state.SkipWithError("simdjson refused the series");
        for (auto point : document["points"].get_array()) {
            for (auto field : point.get_object()) {
                simdjson::ondemand::value value = field.value();
                if (value.type() == simdjson::ondemand::json_type::number)
                    sum += double(value.get_double());
                else if (value.type() == simdjson::ondemand::json_type::array)
                    for (auto probe : value.get_array())
                        sum += probe.is_null() ? 0.0 : double(probe.get_double());
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    bySecondCounters(state);
}
BENCHMARK(ReadingSeriesBySecondSimdjsonOnDemand)->Unit(benchmark::kMillisecond);

void ReadingSeriesBySecondDecodeMemory(benchmark::State &state)
{
    const QByteArray &bytes = samples::readingSeries72HoursBySecond();
    for (auto _ : state) {
        std::thread([&] {
            memoryCounters(state, "", [&] { return CinderlyJSON::decode<ReadingSeries>(bytes); });
            memoryCounters(state, "whole_", [&] { return decodeWholeText(bytes); });
        }).join();
    }
    const double size = double(bytes.size());
    state.counters["peak_per_input"] = state.counters["peak"].value / size;
    state.counters["whole_peak_per_input"] = state.counters["whole_peak"].value / size;
    bySecondCounters(state);
}
BENCHMARK(ReadingSeriesBySecondDecodeMemory)->Iterations(1);

} // namespace
