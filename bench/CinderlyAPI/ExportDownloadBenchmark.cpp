// An account's export downloaded from the development service on loopback to a private file, as the
// client does it: throughput, and how much the process's peak memory grew while it ran. The
// argument is the file's size in MiB; the growth should stay the same from 20 MiB to 200 MiB.
//   build/<dir>/bench/CinderlyAPI/CinderlyAPIBenchmarks --benchmark_filter=ExportDownload

#include "CinderlyAPI/Core/AuthProviders.h"
#include "CinderlyAPI/Core/CinderlyClient.h"
#include "CinderlyAPI/Core/URLSessionTransport.h"
#include "CinderlyAPI/Operations/ExportFileDownload.h"

#include "DevServices/Cinderly/CinderlyDevService.h"
#include "DevServices/Cinderly/ExportsArea.h"
#include "DevServices/Tessel/TesselDevService.h"

#include "TesselCore/TesselLogger.h"
#include "TesselCore/TesselToken.h"

#include "bench/Support/EventLoop.h"
#include "bench/Support/ResidentMemory.h"
#include "bench/Support/ServiceThread.h"

#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qtemporarydir.h>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// Both development services, with the account the benchmark downloads for.
struct ExportServices
{
    devservices::TesselDevService tessel;
    devservices::CinderlyDevService cinderly{tessel};
    QString accountID = tessel.accounts().accountForAppleUser(u"dev.bench"_s, {}).accountID;
};

// Written a MiB at a time, so the file never sits in this process's memory.
bool writeExportFile(const QString &path, qint64 mebibytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(1024 * 1024, '\0');
    for (qint64 index = 0; index < mebibytes; ++index) {
        block.fill(char('a' + index % 26));
        if (file.write(block) != block.size())
            return false;
    }
    return true;
}

void BM_ExportDownloadToFile(benchmark::State &state)
{
    benchsupport::ensureCoreApplication();
    tessel::TesselLogger::setEchoesToConsole(false);
    const qint64 bytes = state.range(0) * 1024 * 1024;
    const QString session = tessel::TesselToken::random();
    benchsupport::ServiceThread<ExportServices> services;
    QTemporaryDir folder;
    const QString source = folder.filePath(u"source.zip"_s);
    if (!writeExportFile(source, state.range(0))) {
        state.SkipWithError("cannot write the export file");
        return;
    }
    QString exportID;
    services.run([&] {
        ExportServices &both = services.service();
        both.tessel.accounts().openSession(session, both.accountID);
        exportID = both.cinderly.area<devservices::ExportsArea>().addFileExport(both.accountID, source);
    });
    const cinderly::api::CinderlyClient client(
        {services.service().cinderly.baseURL(), {u"com.halvo.Cinderly"_s, u"1.0"_s, u"1"_s, u"direct"_s, u"macos"_s, cinderly::models::ClientKind::macos},
         u"BENCH-0123456789ABCDEF"_s, std::chrono::seconds(30), std::nullopt},
        std::make_shared<cinderly::api::TokenAuthProvider>(session), std::make_shared<cinderly::api::URLSessionTransport>(),
        [](const cinderly::api::DiagnosticEvent &event) { benchmark::DoNotOptimize(event.name); });

    qint64 progressCalls = 0;
    const qint64 peakBefore = benchsupport::peakResidentBytes();
    for (auto _ : state) {
        cinderly::api::ExportFileDownload download{folder.filePath(u"downloads"_s), u"export.zip"_s, bytes,
                                                   [&progressCalls](qint64) { ++progressCalls; }};
        const QString path = benchsupport::finish(client.downloadExportFile(exportID, std::move(download)));
        if (QFileInfo(path).size() != bytes)
            state.SkipWithError("the download is not whole");
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["peakGrowthMiB"] = double(benchsupport::peakResidentBytes() - peakBefore) / (1024.0 * 1024.0);
    state.counters["progressPerIteration"] = double(progressCalls) / double(state.iterations());
}
BENCHMARK(BM_ExportDownloadToFile)->Arg(20)->Arg(200)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
