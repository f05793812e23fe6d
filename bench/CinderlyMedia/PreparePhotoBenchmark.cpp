// Preparing a camera picture on a worker (display ladder and thumbnail): the time per picture and
// how much the process's peak memory grew. The argument is the picture's width; it is 3:2.
//   build/<dir>/bench/CinderlyMedia/CinderlyMediaBenchmarks

#include "CinderlyMedia/PhotoPreparer.h"
#include "Platform/ImageDecode/DecoderProgram.h"
#include "Platform/Tasks/TaskHandle.h"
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
}

// Something like a photograph for the encoder: smooth light, hard edges and a little sensor noise,
// at quality 92 as cameras write. Pure noise would make a file three times larger than a camera's.
QByteArray cameraJPEG(int width)
{
    const int height = width * 2 / 3;
    QImage picture(width, height, QImage::Format_RGB32);
    QRandomGenerator random(11);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int grain = int(random.bounded(16)) - 8;
            line[x] = qRgb(std::clamp(60 + 150 * x / width + grain, 0, 255), std::clamp(90 + 100 * y / height + grain, 0, 255),
                           std::clamp(120 + ((x / 97 + y / 61) % 2) * 60 + grain, 0, 255));
        }
    }
    QPainter painter(&picture);
    for (int index = 0; index < 40; ++index) {
        painter.setBrush(QColor::fromRgb(random.generate()));
        painter.drawEllipse(QPoint(int(random.bounded(width)), int(random.bounded(height))), width / 20, height / 15);
    }
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(92);
    writer.write(picture);
    return bytes;
}

const QByteArray &pictureOfWidth(int width)
{
    static std::map<int, QByteArray> pictures;
    auto found = pictures.find(width);
    if (found == pictures.end())
        found = pictures.emplace(width, cameraJPEG(width)).first;
    return found->second;
}

void BM_PreparePhotoOnWorker(benchmark::State &state)
{
    ensureApplication();
    const QByteArray &jpeg = pictureOfWidth(int(state.range(0)));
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
BENCHMARK(BM_PreparePhotoOnWorker)->Arg(4242)->Arg(6000)->Arg(8485)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
