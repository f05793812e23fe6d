// The smoke library with 600 fixture smokes at 1180×780, drawn offscreen by the software renderer:
//   - its first frame, from the page's creation to the first frame swapped (goal 150 ms);
//   - scrolling, each frame's render work from beforeSynchronizing to frameSwapped, against the
//     same list with plain rows (goal: 95th percentile under 16 ms);
//   - a typed filter, one keystroke's query applied to the list (goal 16 ms);
//   - opening a photo in the viewer: its 2048-pixel display rendition decoded to the page's size
//     (goal 50 ms), holding only that size;
//   - a page of 60 photo thumbnails, their 480-pixel renditions decoded at once into 300-pixel
//     tiles on the decode workers, as the page's photo items load them (the decoders already
//     started; firstPageMs is the first page, which starts them).
//
//   build/bench/bench/Cinderly/Library/CinderlyLibraryBenchmarks

#include "Cinderly/App/AppModel.h"
#include "Cinderly/Library/Gallery/LibraryGalleryFixture.h"
#include "Cinderly/Library/SmokeLibraryModel.h"
#include "Cinderly/Notes/PhotoImage.h"

#include "Platform/ImageDecode/DecoderProgram.h"
#include "Platform/Tasks/WorkerJob.h"

#include "bench/Support/BenchPictures.h"
#include "bench/Support/QuickViews.h"

#include <QtCore/qbuffer.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qrandom.h>
#include <QtCore/qsemaphore.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>
#include <QtQml/qqmlengine.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtQuick/qsgrendererinterface.h>
#include <QtTest/qtest.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace {

using namespace Qt::StringLiterals;

// The library page, or a list of the same rows as plain text.
QString pageSource(bool plain)
{
    if (!plain) {
        return u"import QtQuick\nimport Cinderly.Library\n"
               "SmokeLibraryView { width: 1180; height: 780; app: null; unit: \"F\"; section: 1; recentSearches: [] }"_s;
    }
    return u"import QtQuick\nimport Cinderly.Library\n"
           "ListView { id: list; width: 1180; height: 780; property var store; property alias library: model\n"
           "  SmokeLibraryModel { id: model; objectName: \"libraryModel\"; store: list.store; section: 1; columns: 3 }\n"
           "  model: model; spacing: 16\n"
           "  delegate: Text { required property string title; required property var smokes; height: 280; width: 1180\n"
           "    text: title + \" \" + smokes.length; textFormat: Text.PlainText } }"_s;
}

std::optional<benchsupport::QuickPage> makePage(QQmlEngine &engine, cinderly::LibraryGalleryFixture &fixture,
                                                bool plain, double *firstFrame = nullptr)
{
    return benchsupport::showPage(engine, pageSource(plain).toUtf8(), QUrl(u"qrc:/bench/Library.qml"_s),
                                  {{u"store"_s, QVariant::fromValue(fixture.store())}}, firstFrame);
}

QQuickItem *listOf(QQuickItem *root)
{
    if (root->inherits("QQuickListView"))
        return root;
    return root->findChild<QQuickItem *>(u"libraryList"_s);
}

void BM_LibraryFirstFrame(benchmark::State &state)
{
    benchsupport::ensureQuickApplication();
    cinderly::LibraryGalleryFixture fixture;
    fixture.setCount(600);
    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    benchsupport::firstFrames(state, [&](double *first) { return makePage(engine, fixture, false, first); });
}
BENCHMARK(BM_LibraryFirstFrame)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

void scrolling(benchmark::State &state, bool plain)
{
    benchsupport::ensureQuickApplication();
    cinderly::LibraryGalleryFixture fixture;
    fixture.setCount(600);
    QQmlEngine engine;
    engine.addImportPath(u"qrc:/qt/qml"_s);
    const std::optional<benchsupport::QuickPage> page = makePage(engine, fixture, plain);
    QQuickItem *list = page ? listOf(page->root.get()) : nullptr;
    if (!list) {
        state.SkipWithError("no list");
        return;
    }
    benchsupport::scrollFrames(state, *page->window, *list, 120);
}

void BM_LibraryScrollCards(benchmark::State &state) { scrolling(state, false); }
void BM_LibraryScrollPlainRows(benchmark::State &state) { scrolling(state, true); }
BENCHMARK(BM_LibraryScrollCards)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryScrollPlainRows)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_LibraryTypedFilter(benchmark::State &state)
{
    benchsupport::ensureQuickApplication();
    cinderly::LibraryGalleryFixture fixture;
    fixture.setCount(600);
    cinderly::SmokeLibraryModel model;
    model.setStore(fixture.store());
    model.setSection(int(cinderly::AppModel::AppTab::smokes));
    model.setColumns(3);
    const QString typed = u"smoke number 4"_s;
    qsizetype length = 0;
    for (auto _ : state) {
        length = length % typed.size() + 1;
        model.setQuery(typed.left(length));
        benchmark::DoNotOptimize(model.shownCount());
    }
}
BENCHMARK(BM_LibraryTypedFilter)->Unit(benchmark::kMillisecond);

void ensureDecoder()
{
    [[maybe_unused]] static const bool decoding = [] {
        platform::useDecoderProgram(QStringLiteral(CINDERLY_BUILT_DECODER));
        return true;
    }();
}

void BM_ViewerOpensADisplayPhoto(benchmark::State &state)
{
    benchsupport::ensureQuickApplication();
    ensureDecoder();
    QImage photo(2048, 1536, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient gradient(0, 0, 2048, 1536);
    gradient.setColorAt(0, QColor(200, 120, 60));
    gradient.setColorAt(1, QColor(40, 20, 10));
    painter.fillRect(photo.rect(), gradient);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "JPEG", 85);
    // The viewer's page at 1180×780 less its margins.
    const QSize page(1052, 680);
    qint64 held = 0;
    for (auto _ : state) {
        const std::optional<QImage> image = cinderly::PhotoImage::decodeScaled(bytes, page, false);
        held = image ? image->sizeInBytes() : 0;
        benchmark::DoNotOptimize(held);
    }
    state.counters["held_MiB"] = double(held) / (1024 * 1024);
}
BENCHMARK(BM_ViewerOpensADisplayPhoto)->Unit(benchmark::kMillisecond);

// Every thumbnail decoded into its tile at once on the decode workers; how many came out.
int decodePage(const std::vector<QByteArray> &thumbnails)
{
    const QSize tile(300, 300);
    std::atomic<int> decoded{0};
    QSemaphore done;
    for (const QByteArray &bytes : thumbnails) {
        platform::resultPool()->start([&bytes, &decoded, &done, tile] {
            if (cinderly::PhotoImage::decodeScaled(bytes, tile, true))
                ++decoded;
            done.release();
        });
    }
    done.acquire(int(thumbnails.size()));
    return decoded.load();
}

void BM_LibraryPageThumbnails(benchmark::State &state)
{
    benchsupport::ensureQuickApplication();
    ensureDecoder();
    std::vector<QByteArray> thumbnails;
    for (int index = 0; index < 60; ++index)
        thumbnails.push_back(benchsupport::thumbnailJPEG(index));
    QElapsedTimer first;
    first.start();
    int decoded = decodePage(thumbnails);
    state.counters["firstPageMs"] = double(first.nsecsElapsed()) / 1e6;
    for (auto _ : state)
        decoded = decodePage(thumbnails);
    state.counters["decoded"] = decoded;
}
BENCHMARK(BM_LibraryPageThumbnails)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
