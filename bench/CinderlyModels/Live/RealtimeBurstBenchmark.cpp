// A burst of 10,000 frames of one smoker's live socket, each decoded on its own from its text as
// the live session receives it. items_per_second is messages decoded per second.

#include "LiveSamples.h"

#include "CinderlyModels/Live/RealtimeMessage.h"

#include <benchmark/benchmark.h>
#include <simdjson.h>

using namespace cinderly::models;

namespace {

constexpr int burst = 10'000;

const QList<QString> &frames()
{
    static const QList<QString> all = samples::realtimeBurst(burst);
    return all;
}

void RealtimeBurstDecode(benchmark::State &state)
{
    const QList<QString> &texts = frames();
    for (auto _ : state) {
        for (const QString &text : texts)
            benchmark::DoNotOptimize(RealtimeMessage::decode(text));
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(RealtimeBurstDecode)->Unit(benchmark::kMillisecond);

// The floor: the same texts turned into UTF-8 and parsed by simdjson, nothing read from them.
void RealtimeBurstSimdjsonDom(benchmark::State &state)
{
    const QList<QString> &texts = frames();
    simdjson::dom::parser parser;
    for (auto _ : state) {
        for (const QString &text : texts) {
            const QByteArray utf8 = text.toUtf8();
            simdjson::dom::element root;
            if (parser.parse(utf8.constData(), std::size_t(utf8.size()), true).get(root) != simdjson::SUCCESS)
                state.SkipWithError("simdjson refused a frame");
            benchmark::DoNotOptimize(root);
        }
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(RealtimeBurstSimdjsonDom)->Unit(benchmark::kMillisecond);

} // namespace
