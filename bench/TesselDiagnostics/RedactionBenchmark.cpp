// Redaction of a realistic log, and of texts made of the pieces that start a rule without
// completing it, at 16 KiB and at 256 KiB: a step that read ahead more than once would show as a
// lower rate on the longer text.

#include "TesselDiagnostics/DiagnosticRedaction.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

using namespace Qt::StringLiterals;

namespace {

// Large buffers stay in the heap between iterations, so that the figures show the scan rather than
// the kernel handing the same pages back and forth, which on a virtual machine costs more than the
// scan itself.
const bool heapKept = [] {
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    return true;
}();

QString repeatedTo(qsizetype size, const QString &piece)
{
    QString text;
    text.reserve(size + piece.size());
    while (text.size() < size)
        text += piece;
    return text;
}

void redact(benchmark::State &state, const QString &piece)
{
    const QString text = repeatedTo(state.range(0) * 1024, piece);
    for (auto _ : state)
        benchmark::DoNotOptimize(tessel::DiagnosticRedaction::redact(text));
    state.SetBytesProcessed(state.iterations() * text.toUtf8().size());
}

const QString logLines = uR"([INFO] [tessel.transport] 2026-03-01 14:05:09.250000+0000 GET https://tessel.example.com/cinderly/v1/spaces/s1?device=d1 answered 200 in 41 ms
[DEBUG] [cinderly.live] 2026-03-01 14:05:09.300000+0000 {"smokerID":"a1","probe":1,"temperature":225.5,"token":"abc"} from api.example.com/v2/cooks?page=2
[NOTICE] [tessel.account] 2026-03-01 14:05:10.000000+0000 signed in; Authorization: Bearer eyJhbGciOiJFUzI1NiJ9.eyJzdWIiOiIxMjMifQ.c2ln
[INFO] [cinderly.app] 2026-03-01 14:05:11.000000+0000 The grill reached 225F; probe 1: 160F, ratio 3:2, see notes/today.md.
)"_s;

BENCHMARK_CAPTURE(redact, log, logLines)->Arg(16)->Arg(256);
BENCHMARK_CAPTURE(redact, prose, u"Smoked the brisket for 12 hours at 225F; rested it, then served. "_s)->Arg(16)->Arg(256);
BENCHMARK_CAPTURE(redact, separators, u"a=b:c "_s)->Arg(16)->Arg(256);
BENCHMARK_CAPTURE(redact, blanksBeforeSeparators, u"token  \t = "_s)->Arg(16)->Arg(256);
BENCHMARK_CAPTURE(redact, backslashesAndQuotes, uR"(\\\"token\":\"\\\\\")"_s)->Arg(16)->Arg(256);
BENCHMARK_CAPTURE(redact, schemeWithoutSlashes, u"abc.def+ghi:/"_s)->Arg(16)->Arg(256);
BENCHMARK_CAPTURE(redact, hostNamesWithoutPaths, u" tessel.example.com:99x"_s)->Arg(16)->Arg(256);
BENCHMARK_CAPTURE(redact, unfinishedWebTokens, u" eyJhbGciOi.eyJz"_s)->Arg(16)->Arg(256);
BENCHMARK_CAPTURE(redact, bearerProse, u" Bearer bearer Basic basic"_s)->Arg(16)->Arg(256);
BENCHMARK_CAPTURE(redact, keyHeadersWithoutPrivate, u"-----BEGIN CERTIFICATE-----"_s)->Arg(16)->Arg(256);
BENCHMARK_CAPTURE(redact, encodedSeparators, u"%22key%22%3A%22v"_s)->Arg(16)->Arg(256);
BENCHMARK_CAPTURE(redact, unclosedObject, u"{\"credentials\":{\"a\":[\"b\""_s)->Arg(16)->Arg(256);

} // namespace
