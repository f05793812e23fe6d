// Preparing a camera picture on a worker (display ladder and thumbnail): the time per picture and
// how much the process's peak memory grew; and decoding one whole, as a download is. The arguments
// are the picture's width (it is 3:2) and its format (0 JPEG, 1 PNG).
//   build/<dir>/bench/CinderlyMedia/CinderlyMediaBenchmarks

#include "CinderlyMedia/PhotoCache.h"
#include "CinderlyMedia/PhotoDecoder.h"
#include "CinderlyMedia/PhotoPreparer.h"
#include "Platform/ImageDecode/DecoderProgram.h"
#include "Platform/Tasks/TaskHandle.h"
#include "bench/Support/BenchPictures.h"
#include "bench/Support/ResidentMemory.h"

#include <QtCore/qbuffer.h>
#include <QtCore/qcoreapplication.h>
#include <QtCore/qeventloop.h>
#include <QtCore/qrandom.h>
#include <QtGui/qimage.h>
#include <QtGui/qimagewriter.h>
#include <QtGui/qpainter.h>

#include <benchmark/benchmark.h>

#include <map>
#include <utility>
#include <string>

namespace {

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "CinderlyMediaBenchmarks";
    static char *argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    [[maybe_unused]] static const bool decoding = [] {
        platform::useDecoderProgram(QStringLiteral(CINDERLY_BUILT_DECODER));
        return true;
    }();
    // As in a running program, what the first decode loads (the readers, and where pictures are
    // decoded apart, a decoder) is loaded before any decode is timed.
    [[maybe_unused]] static const bool warm = [] {
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(Qt::darkRed);
        for (const char *format : {"jpeg", "png"}) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter(&buffer, format).write(picture);
            benchmark::DoNotOptimize(cinderly::media::decodePhotoImage(bytes));
        }
        return true;
    }();
}

// A camera-like picture at quality 92, as cameras write.
QByteArray cameraPicture(int width, bool png)
{
    const QImage picture = benchsupport::cameraPicture(width, width * 2 / 3);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, png ? "png" : "jpeg");
    writer.setQuality(92);
    writer.write(picture);
    return bytes;
}

const QByteArray &pictureOf(const benchmark::State &state)
{
    static std::map<std::pair<int, bool>, QByteArray> pictures;
    const std::pair<int, bool> key{int(state.range(0)), state.range(1) != 0};
    auto found = pictures.find(key);
    if (found == pictures.end())
        found = pictures.emplace(key, cameraPicture(key.first, key.second)).first;
    return found->second;
}

void BM_PreparePhotoOnWorker(benchmark::State &state)
{
    ensureApplication();
    const QByteArray &jpeg = pictureOf(state);
    const QTimeZone zone = QTimeZone::utc();
    // The picture was made above at full size; only the preparation counts.
    benchsupport::resetPeakResident();
    const qint64 peakBefore = benchsupport::residentBytes();
    cinderly::media::PreparedPhoto photo;
    for (auto _ : state) {
        const auto handle = platform::launchDetached(cinderly::media::PhotoPreparer::prepareOnWorker(jpeg, zone));
        while (!handle.isFinished())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        photo = handle.result();
    }
    state.counters["sourceMiB"] = double(jpeg.size()) / (1024.0 * 1024.0);
    state.counters["peakGrowthMiB"] = double(benchsupport::peakResidentBytes() - peakBefore) / (1024.0 * 1024.0);
    state.counters["displayKiB"] = double(photo.display.size()) / 1024.0;
    state.counters["thumbKiB"] = double(photo.thumbnail.size()) / 1024.0;
    state.counters["displayEdge"] = double(photo.displayLongEdge);
    state.counters["displayQuality"] = photo.displayQuality;
}
// 12, 24 and 48 megapixels.
BENCHMARK(BM_PreparePhotoOnWorker)->Args({4242, 0})->Args({6000, 0})->Args({8485, 0})->Args({4242, 1})->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DecodeDownloadedPhoto(benchmark::State &state)
{
    ensureApplication();
    const QByteArray &bytes = pictureOf(state);
    qint64 decoded = 0;
    for (auto _ : state) {
        const std::optional<QImage> image = cinderly::media::decodePhotoImage(bytes);
        decoded = image ? image->sizeInBytes() : 0;
        benchmark::DoNotOptimize(decoded);
    }
    state.counters["decodedMiB"] = double(decoded) / (1024.0 * 1024.0);
}
// 12 megapixels.
BENCHMARK(BM_DecodeDownloadedPhoto)->Args({4242, 0})->Args({4242, 1})->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

namespace {

// Decoding it scaled to fit 2048 pixels, as a view of a photo does.
void BM_DecodeScaledPhoto(benchmark::State &state)
{
    ensureApplication();
    const QByteArray &bytes = pictureOf(state);
    QSize decoded;
    for (auto _ : state) {
        cinderly::media::PhotoDecoder decoder(bytes);
        const QSize size = decoder.uprightSize().scaled(2048, 2048, Qt::KeepAspectRatio);
        decoded = decoder.read(size).size();
        benchmark::DoNotOptimize(decoded);
    }
    state.counters["width"] = decoded.width();
}
BENCHMARK(BM_DecodeScaledPhoto)->Args({4242, 0})->Args({4242, 1})->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
