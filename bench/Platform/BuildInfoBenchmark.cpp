#include "Platform/BuildInfo.h"

#include <benchmark/benchmark.h>

// Looking up an Info value the way the identity headers are built on every request.
static void BM_InfoDictionaryLookup(benchmark::State &state)
{
    for (auto _ : state) {
        const QVariantMap info = platform::BuildInfo::infoDictionary();
        benchmark::DoNotOptimize(info.value(QStringLiteral("CFBundleShortVersionString")));
    }
}
BENCHMARK(BM_InfoDictionaryLookup);
