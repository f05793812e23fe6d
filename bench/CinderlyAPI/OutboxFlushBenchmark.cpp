// A flush of 100 queued notes, each with one photo (a display rendition of about 100 KB and a
// thumbnail), from the file store to the Cinderly development service on loopback: the queue is
// read, each note created and its photo uploaded as a form, and the queue written after every
// step (each write replaced whole and synced to disk). Notes per second, with the file store and
// with the store in memory; and, as a second argument of 1, with both sides sending with the send
// delay, as they did before (each piece of a photo then waits for the peer's delayed
// acknowledgement of the piece before).
//   build/<dir>/bench/CinderlyAPI/CinderlyAPIBenchmarks --benchmark_filter=Outbox

#include "CinderlyAPI/Core/AuthProviders.h"
#include "CinderlyAPI/Core/CinderlyClient.h"
#include "CinderlyAPI/Core/URLSessionTransport.h"
#include "CinderlyAPI/Outbox/FileJournalOutboxStore.h"
#include "CinderlyAPI/Outbox/InMemoryJournalOutboxStore.h"
#include "CinderlyAPI/Outbox/JournalOutbox.h"

#include "DevServices/Cinderly/CinderlyDevService.h"
#include "DevServices/Cinderly/SmokesArea.h"
#include "DevServices/Tessel/TesselDevService.h"

#include "Platform/Tasks/Fetch.h"
#include "TesselCore/TesselLogger.h"
#include "TesselCore/TesselToken.h"

#include "bench/Support/EventLoop.h"

#include <QtCore/qbuffer.h>
#include <QtCore/qrandom.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qimage.h>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int flushedNotes = 100;

QByteArray benchJPEG(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb((x * 3 + y) % 256, (y * 2) % 256, int(random.bounded(64)) + 96);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

void BM_OutboxFlushOfQueuedNotes(benchmark::State &state)
{
    benchsupport::ensureCoreApplication();
    tessel::TesselLogger::setEchoesToConsole(false);
    devservices::TesselDevService tessel;
    const QString session = tessel::TesselToken::random();
    const QString account = tessel.accounts().accountForAppleUser(u"dev.bench"_s, {}).accountID;
    tessel.accounts().openSession(session, account);
    devservices::CinderlyDevService service(tessel);
    const bool withDelay = state.range(1) == 1;
    service.setSendsWithoutDelay(!withDelay);
    platform::setFetchSendsWithoutDelay(!withDelay);
    const QString smokeID = service.area<devservices::SmokesArea>().addSmoke(account, u"Brisket"_s).smoke.id;
    const cinderly::api::CinderlyClient client(
        {service.baseURL(), {u"com.halvo.Cinderly"_s, u"1.0"_s, u"1"_s, u"direct"_s, u"macos"_s, cinderly::models::ClientKind::macos},
         u"BENCH-0123456789ABCDEF"_s, std::chrono::seconds(30), std::nullopt},
        std::make_shared<cinderly::api::TokenAuthProvider>(session), std::make_shared<cinderly::api::URLSessionTransport>(),
        [](const cinderly::api::DiagnosticEvent &event) { benchmark::DoNotOptimize(event.name); });
    const cinderly::api::OutboxPhoto photo{benchJPEG(640, 480), benchJPEG(160, 120), 640, 480, 160, 120};
    state.counters["display_kb"] = double(photo.display.size()) / 1024.0;

    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder;
        // Argument 0: the file store the application uses; 1: the store in memory, which leaves the
        // service and the client alone in the figure.
        std::shared_ptr<cinderly::api::JournalOutboxStore> store;
        if (state.range(0) == 0)
            store = std::make_shared<cinderly::api::FileJournalOutboxStore>(folder.filePath(u"JournalOutbox"_s));
        else
            store = std::make_shared<cinderly::api::InMemoryJournalOutboxStore>();
        {
            cinderly::api::JournalOutbox filling(client, store);
            for (int index = 0; index < flushedNotes; ++index) {
                cinderly::api::PendingEntry note{cinderly::api::IdempotencyKey::makeRandom(), smokeID,
                                                 cinderly::models::CreateSmokeEntryRequest(
                                                     u"Note %1"_s.arg(index), std::nullopt, cinderly::models::Timestamp::now(),
                                                     cinderly::models::Timestamp::now()),
                                                 {}, std::nullopt, cinderly::models::Timestamp::now(), std::nullopt};
                filling.storeEntry(note, {photo});
            }
            filling.save();
        }
        state.ResumeTiming();

        cinderly::api::JournalOutbox outbox(client, store);
        const cinderly::api::JournalFlushReport report = benchsupport::finish(outbox.flush());
        if (report.sent.size() != std::size_t(flushedNotes))
            state.SkipWithError("not every note was sent");
    }
    state.SetItemsProcessed(state.iterations() * flushedNotes);
    platform::setFetchSendsWithoutDelay(true);
}
BENCHMARK(BM_OutboxFlushOfQueuedNotes)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"memory", "delay"})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
