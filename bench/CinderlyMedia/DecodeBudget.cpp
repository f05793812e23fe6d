// The processor time of a decode beside the budget its plan gives it, for the largest legitimate
// picture of each kind the plan takes on each path (made here), and for any files named. The time
// is the program's (the check, the request, the picture made on the pixels) and its decoders'
// together, the median and the most of some rounds; a decoder's start counts where one starts. Run
// it on one processor, as the plan's figures were measured: `taskset -c N`.
//   build/<dir>/bench/CinderlyMedia/DecodeBudget [--rounds N] [FILE...]
// bench/CinderlyMedia/make-budget-pictures.py makes the pictures of the kinds made elsewhere (PNGs
// as an image editor saves them, a progressive JPEG of 33 scans).

#include "CinderlyMedia/PhotoDecoder.h"
#include "Platform/ImageDecode/DecoderProgram.h"
#include "Platform/ImageHeader.h"
#include "tests/CinderlyMedia/MadePictures.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qrandom.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qpainter.h>

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include <time.h>
#include <unistd.h>

namespace {

using std::chrono::nanoseconds;
using cinderly::media::PhotoDecoder;
using mediatest::pngChunk;

nanoseconds clockTime(clockid_t clock)
{
    timespec time{};
    if (::clock_gettime(clock, &time) != 0)
        return {};
    return std::chrono::seconds(time.tv_sec) + nanoseconds(time.tv_nsec);
}

// The processor time of the program's decoders so far, from every thread's list of children.
nanoseconds decodersTime()
{
    nanoseconds total{};
    for (const QString &thread : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile list(QStringLiteral("/proc/self/task/%1/children").arg(thread));
        if (!list.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &child : list.readAll().split(' ')) {
            clockid_t clock{};
            if (!child.trimmed().isEmpty() && ::clock_getcpuclockid(pid_t(child.trimmed().toInt()), &clock) == 0)
                total += clockTime(clock);
        }
    }
    return total;
}

// Smooth light, hard edges and sensor grain, as a camera's picture; `grain` from 0 to 255.
QImage photograph(QSize size, int grain, QImage::Format format = QImage::Format_RGB32)
{
    QImage picture(size, QImage::Format_RGB32);
    QRandomGenerator random(11);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const quint32 noise = random.generate();
            const auto grained = [&](int value, int shift) {
                return std::clamp(value + int((noise >> shift) & 0xFF) * grain / 255 - grain / 2, 0, 255);
            };
            line[x] = qRgb(grained(60 + 150 * x / size.width(), 0), grained(90 + 100 * y / size.height(), 8),
                           grained(120 + ((x / 97 + y / 61) % 2) * 60, 16));
        }
    }
    QPainter painter(&picture);
    for (int index = 0; index < 40; ++index) {
        painter.setBrush(QColor::fromRgb(random.generate()));
        painter.drawEllipse(QPoint(int(random.bounded(size.width())), int(random.bounded(size.height()))), size.width() / 20,
                            size.height() / 15);
    }
    painter.end();
    return format == QImage::Format_RGB32 ? picture : picture.convertToFormat(format);
}

// An interlaced 8-bit colour PNG, every row of every pass filtered with Paeth's predictor (the
// costliest to undo), as no Qt writer makes one.
QByteArray interlacedPNG(const QImage &picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB888);
    static constexpr int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    QByteArray rows;
    QByteArray previous;
    QByteArray row;
    for (const auto &pass : passes) {
        const int across = image.width() > pass[0] ? (image.width() - pass[0] + pass[2] - 1) / pass[2] : 0;
        previous.fill('\0', qsizetype(across) * 3);
        for (int y = pass[1]; across > 0 && y < image.height(); y += pass[3]) {
            const uchar *line = image.constScanLine(y);
            row.resize(qsizetype(across) * 3);
            for (int x = 0; x < across; ++x)
                std::copy_n(line + (pass[0] + x * pass[2]) * 3, 3, row.data() + x * 3);
            rows.append('\4');
            for (qsizetype at = 0; at < row.size(); ++at) {
                const int left = at >= 3 ? quint8(row[at - 3]) : 0;
                const int up = quint8(previous[at]);
                const int upLeft = at >= 3 ? quint8(previous[at - 3]) : 0;
                const int guess = left + up - upLeft;
                const int toLeft = std::abs(guess - left), toUp = std::abs(guess - up), toUpLeft = std::abs(guess - upLeft);
                const int predicted = toLeft <= toUp && toLeft <= toUpLeft ? left : toUp <= toUpLeft ? up : upLeft;
                rows.append(char(quint8(row[at]) - predicted));
            }
            previous = row;
        }
    }
    uLongf length = compressBound(uLong(rows.size()));
    QByteArray deflated(qsizetype(length), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef *>(deflated.data()), &length, reinterpret_cast<const Bytef *>(rows.constData()), uLong(rows.size()), 6);
    deflated.truncate(qsizetype(length));
    QByteArray header;
    for (const quint32 value : {quint32(image.width()), quint32(image.height())}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            header.append(char(value >> shift));
    }
    header.append("\x08\x02\x00\x00\x01", 5);
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", deflated) + pngChunk("IEND", {});
}

// The first EXIF block of a JPEG turned a quarter (orientation 6), after its SOI.
QByteArray turnedJPEG(const QByteArray &jpeg)
{
    const QByteArray tiff("MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0", 26);
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xFF\xE1", 2);
    segment.append(char((payload.size() + 2) >> 8)).append(char((payload.size() + 2) & 0xFF)).append(payload);
    return QByteArray(jpeg).insert(2, segment);
}

struct Picture
{
    QString name;
    std::function<QByteArray()> make;
};

// The decode paths by the size each asks for, in the stored orientation.
struct Path
{
    const char *name;
    QSize (*size)(const PhotoDecoder &);
};

QSize storedFitting(const PhotoDecoder &decoder, int edge)
{
    const QSize upright = decoder.uprightSize();
    const QSize fitted = upright.scaled(edge, edge, Qt::KeepAspectRatio).boundedTo(upright);
    return decoder.turnsQuarter() ? fitted.transposed() : fitted;
}

const Path paths[] = {
    {"download", [](const PhotoDecoder &) { return QSize(); }},
    {"import", [](const PhotoDecoder &decoder) { return storedFitting(decoder, 2048); }},
    {"display", [](const PhotoDecoder &decoder) { return storedFitting(decoder, 1024); }},
};

void measure(const QString &name, const QByteArray &bytes, int rounds)
{
    for (const Path &path : paths) {
        PhotoDecoder planned(bytes);
        const QSize size = path.size(planned);
        // The pictures here turn a quarter or not at all. The plan counts the input as the decoder's does.
        const std::optional<platform::CheckedImage> checked = platform::checkImage(bytes);
        const std::optional<platform::DecodePlan> plan =
            planned.header() && checked ? platform::planDecode(*planned.header(), size, planned.turnsQuarter() ? platform::Turn::quarter : platform::Turn::none,
                                                    platform::decodeInputOf(*checked, bytes.size()))
                                        : std::nullopt;
        if (!plan) {
            std::printf("%-34s %-9s refused by the plan\n", qPrintable(name), path.name);
            continue;
        }
        std::vector<double> times;
        QString outcome;
        for (int round = 0; round < rounds; ++round) {
            const nanoseconds ownBefore = clockTime(CLOCK_THREAD_CPUTIME_ID);
            const nanoseconds decodersBefore = decodersTime();
            PhotoDecoder decoder(bytes);
            const QImage image = decoder.read(size);
            const nanoseconds spent = clockTime(CLOCK_THREAD_CPUTIME_ID) - ownBefore + decodersTime() - decodersBefore;
            times.push_back(std::chrono::duration<double>(spent).count());
            outcome = image.isNull() ? QStringLiteral("FAILED (%1)").arg(int(decoder.outcome()))
                                     : QStringLiteral("%1x%2").arg(image.width()).arg(image.height());
        }
        std::sort(times.begin(), times.end());
        const double budget = std::chrono::duration<double>(plan->processorBudget).count();
        std::printf("%-34s %-9s %-11s cpu %.3f s median, %.3f s most | budget %.2f s, %.1f times the most\n", qPrintable(name), path.name,
                    qPrintable(outcome), times[times.size() / 2], times.back(), budget, budget / times.back());
    }
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    platform::useDecoderProgram(QStringLiteral(CINDERLY_BUILT_DECODER));
    QStringList arguments = application.arguments().mid(1);
    int rounds = 5;
    if (arguments.size() >= 2 && arguments.first() == u"--rounds") {
        rounds = std::max(1, arguments.at(1).toInt());
        arguments.remove(0, 2);
    }
    // What the first decode loads, before any is timed.
    PhotoDecoder(mediatest::encodedWith(photograph({64, 48}, 16), "png")).read({});
    PhotoDecoder(mediatest::encodedWith(photograph({64, 48}, 16), "jpeg")).read({});

    if (!arguments.isEmpty()) {
        for (const QString &path : arguments) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
                return 2;
            }
            measure(QFileInfo(path).fileName(), file.readAll(), rounds);
        }
        return 0;
    }
    // Each the largest of its kind the plan takes on some path: a dense JPEG as large as a picture
    // handed to a decoder may be, a panorama at half the pixel ceiling, a PNG at the memory plan's
    // edge for its format.
    const std::vector<Picture> pictures{
        {QStringLiteral("12 MP baseline JPEG, grain"), [] { return mediatest::encodedWith(photograph({4000, 3000}, 255), "jpeg", 98); }},
        {QStringLiteral("30 MP baseline JPEG, grain"), [] { return mediatest::encodedWith(photograph({6708, 4472}, 255), "jpeg", 98); }},
        {QStringLiteral("12 MP baseline JPEG, turned"), [] { return turnedJPEG(mediatest::encodedWith(photograph({4000, 3000}, 32), "jpeg", 92)); }},
        {QStringLiteral("134 MP baseline JPEG panorama"), [] { return mediatest::encodedWith(photograph({16384, 8192}, 16), "jpeg", 92); }},
        {QStringLiteral("24 MP progressive JPEG, grain"), [] { return mediatest::encodedWith(photograph({6000, 4000}, 255), "jpeg", 98, true); }},
        {QStringLiteral("48 MP progressive JPEG"), [] { return mediatest::encodedWith(photograph({8485, 5657}, 32), "jpeg", 92, true); }},
        {QStringLiteral("12 MP PNG"), [] { return mediatest::encodedWith(photograph({4000, 3000}, 32), "png"); }},
        {QStringLiteral("41.7 MP PNG"), [] { return mediatest::encodedWith(photograph({7900, 5280}, 32), "png"); }},
        {QStringLiteral("41.7 MP PNG with alpha"), [] { return mediatest::encodedWith(photograph({7900, 5280}, 16, QImage::Format_ARGB32), "png"); }},
        {QStringLiteral("20.8 MP 16-bit PNG with alpha"), [] { return mediatest::encodedWith(photograph({5600, 3720}, 16, QImage::Format_RGBA64), "png"); }},
        {QStringLiteral("41.7 MP grey PNG"), [] { return mediatest::encodedWith(photograph({7900, 5280}, 32, QImage::Format_Grayscale8), "png"); }},
        {QStringLiteral("41.7 MP palette PNG"), [] { return mediatest::encodedWith(photograph({7900, 5280}, 32, QImage::Format_Indexed8), "png"); }},
        {QStringLiteral("41.7 MP interlaced PNG"), [] { return interlacedPNG(photograph({7900, 5280}, 32)); }},
        {QStringLiteral("30 MP interlaced PNG"), [] { return interlacedPNG(photograph({6708, 4472}, 32)); }},
        {QStringLiteral("12 MP interlaced PNG"), [] { return interlacedPNG(photograph({4000, 3000}, 32)); }},
    };
    for (const Picture &picture : pictures) {
        const QByteArray bytes = picture.make();
        measure(QStringLiteral("%1 (%2 MB)").arg(picture.name).arg(double(bytes.size()) / 1e6, 0, 'f', 1), bytes, rounds);
    }
    return 0;
}
