// What a decode's plan allows against what its decoder holds. For a PNG of every colour type and
// depth, a turned JPEG and a progressive one, each the largest its plan takes on each decode path
// (a photo imported, downloaded, shown in a view, an app's icon), the decode succeeds under the
// decoder's memory limit and its resident memory grows by no more than the plan's peak; one step
// larger, the plan refuses it. And a decoder keeps its scaling threads and no pixel buffer between
// decodes.

#include "CinderlyMedia/PhotoDecoder.h"
#include "CinderlyMedia/PhotoPreparer.h"
#include "Platform/ImageDecode/DecoderProgram.h"
#include "Platform/ImageDecode/ExifOrientation.h"
#include "Platform/ImageHeader.h"
#include "Platform/SanitizerBuild.h"
#include "MediaFixtures.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using cinderly::media::PhotoDecoder;

// What the kernel counts beyond the plan as a decode runs: the readers' code and tables met for the
// first time, the heap's own slack.
constexpr qint64 unplannedBytes = 4 * 1024 * 1024;

// The decoders this program runs.
std::vector<qint64> decoders()
{
    std::vector<qint64> found;
    const QString built = QFileInfo(QStringLiteral(CINDERLY_BUILT_DECODER)).canonicalFilePath();
    for (const QString &thread : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile list(QStringLiteral("/proc/self/task/%1/children").arg(thread));
        if (!list.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &pid : list.readAll().split(' ')) {
            if (!pid.trimmed().isEmpty() && QFileInfo(QStringLiteral("/proc/%1/exe").arg(QString::fromLatin1(pid.trimmed()))).canonicalFilePath() == built)
                found.push_back(pid.trimmed().toLongLong());
        }
    }
    return found;
}

// A figure of a process's status ("VmRSS" in kibibytes, "Threads"), -1 when it is gone.
qint64 statusFigure(qint64 process, QByteArrayView key)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key) && line.size() > key.size() && line[key.size()] == ':')
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// A decode path: the stored size it asks of a picture, the largest stored side it takes, and the
// upright size it decodes the picture to (empty for none).
struct DecodePath
{
    std::string name;
    std::function<QSize(QSize stored, bool quarter)> wanted;
    int largestSide = 0;
    std::function<QSize(const QByteArray &bytes)> decode;
};

// Within a box, as a view or the icon cache asks: upright, then back in the stored orientation.
QSize fittedInto(QSize stored, bool quarter, int side)
{
    const QSize upright = quarter ? stored.transposed() : stored;
    QSize fitted = upright;
    if (upright.width() > side || upright.height() > side)
        fitted = upright.scaled(side, side, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    return quarter ? fitted.transposed() : fitted;
}

QSize decodedInto(const QByteArray &bytes, int side, QSize largest)
{
    platform::ImageDecoder decoder(bytes, largest);
    if (!decoder.header())
        return {};
    const QImage image = decoder.read(fittedInto(decoder.header()->size, decoder.turnsQuarter(), side));
    return image.size();
}

const QList<DecodePath> &decodePaths()
{
    static const QList<DecodePath> paths{
        {"import",
         [](QSize stored, bool) {
             // The preparer decodes once, at the long edge of its largest rendition.
             const int longEdge = std::max(stored.width(), stored.height());
             if (longEdge <= 2048)
                 return stored;
             const auto shorter = [&](int side) { return std::max(1, qRound(double(side) * 2048.0 / double(longEdge))); };
             return stored.width() >= stored.height() ? QSize(2048, shorter(stored.height())) : QSize(shorter(stored.width()), 2048);
         },
         0,
         [](const QByteArray &bytes) {
             try {
                 const cinderly::media::PreparedPhoto photo = cinderly::media::PhotoPreparer::prepare(bytes, QTimeZone::utc());
                 return QSize(int(photo.width), int(photo.height));
             } catch (const std::exception &) {
                 return QSize();
             }
         }},
        {"download", [](QSize, bool) { return QSize(); }, 0,
         [](const QByteArray &bytes) { return cinderly::media::decodePhotoImage(bytes).value_or(QImage()).size(); }},
        {"display", [](QSize stored, bool quarter) { return fittedInto(stored, quarter, 1024); }, 0,
         [](const QByteArray &bytes) { return decodedInto(bytes, 1024, {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}); }},
        {"icon", [](QSize stored, bool quarter) { return fittedInto(stored, quarter, 256); }, 4096,
         [](const QByteArray &bytes) { return decodedInto(bytes, 256, {4096, 4096}); }},
    };
    return paths;
}

// A kind of picture, made at any size; `planned` makes one only good for planning, whose pixels
// claim the size without being there.
struct PictureKind
{
    std::string name;
    std::function<QByteArray(QSize size, bool planned)> make;
};

QList<PictureKind> pictureKinds()
{
    using mediatest::PNGKind;
    QList<PictureKind> kinds;
    const struct
    {
        const char *name;
        PNGKind kind;
    } pngs[] = {
        {"grey1", {1, 0}}, {"grey2", {2, 0}}, {"grey4", {4, 0}}, {"grey8", {8, 0}}, {"grey16", {16, 0}},
        {"rgb8", {8, 2}}, {"rgb16", {16, 2}}, {"palette1", {1, 3}}, {"palette2", {2, 3}}, {"palette4", {4, 3}},
        {"palette8", {8, 3}}, {"greyAlpha8", {8, 4}}, {"greyAlpha16", {16, 4}}, {"rgba8", {8, 6}}, {"rgba16", {16, 6}},
    };
    for (const auto &png : pngs) {
        const PNGKind kind = png.kind;
        kinds.append({std::string("png_") + png.name, [kind](QSize size, bool planned) {
                          return planned ? mediatest::kindPNGClaiming(kind, size) : mediatest::kindPNG(kind, size, true);
                      }});
    }
    kinds.append({"turnedJPEG", [](QSize size, bool) {
                      return mediatest::insertAfterSOI(mediatest::flatJPEG(size), mediatest::exifSegment({.orientation = 6}));
                  }});
    kinds.append({"progressiveJPEG", [](QSize size, bool) { return mediatest::flatJPEG(size, true); }});
    return kinds;
}

struct PlanEdge
{
    std::string name;
    PictureKind kind;
    DecodePath path;
};

void PrintTo(const PlanEdge &row, std::ostream *out)
{
    *out << row.name;
}

QList<PlanEdge> edgeCases()
{
    QList<PlanEdge> cases;
    for (const DecodePath &path : decodePaths()) {
        for (const PictureKind &kind : pictureKinds())
            cases.append({kind.name + "_" + path.name, kind, path});
    }
    return cases;
}

// The plan of the path for the picture, none when the path takes none.
std::optional<platform::DecodePlan> planOn(const DecodePath &path, const QByteArray &bytes)
{
    const std::optional<platform::CheckedImage> checked = platform::checkImage(bytes);
    if (!checked || (path.largestSide > 0 && std::max(checked->header.size.width(), checked->header.size.height()) > path.largestSide))
        return std::nullopt;
    const int orientation = checked->header.format == platform::ImageFormat::jpeg ? platform::exifOrientation(bytes) : 0;
    const bool quarter = orientation >= 5;
    const platform::Turn turn = quarter ? platform::Turn::quarter : orientation > 1 ? platform::Turn::inPlace : platform::Turn::none;
    return platform::planDecode(checked->header, path.wanted(checked->header.size, quarter), turn,
                                platform::decodeInputOf(*checked, bytes.size()));
}

class DecoderMemory : public ::testing::TestWithParam<PlanEdge>
{
};

TEST_P(DecoderMemory, StaysWithinThePlanAtItsEdge)
{
#ifdef CINDERLY_SANITIZER_BUILD
    GTEST_SKIP() << "a sanitized decoder holds its runtime's shadow memory beside every allocation";
#endif
    const PlanEdge &row = GetParam();
    const bool square = row.path.name == "icon";
    const auto sized = [square](int n) { return square ? QSize(n, n) : QSize(4 * n, 3 * n); };
    // Whether the path takes a picture of the kind at a size, as far as its header tells: a PNG
    // whose rows alone pass the budget is refused as its pixels are checked.
    const auto taken = [&](int n) {
        const QByteArray planned = row.kind.make(sized(n), true);
        return planOn(row.path, planned) && platform::decoderInput(planned);
    };
    // The largest picture of the kind the path's plan takes.
    int low = 0;
    int high = 8192;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (taken(middle))
            low = middle;
        else
            high = middle - 1;
    }
    EXPECT_FALSE(taken(low + 1)) << "not the plan's edge";
    // Its pixels add to the input the plan counts.
    QByteArray bytes;
    for (; low > 0; --low) {
        bytes = row.kind.make(sized(low), false);
        if (planOn(row.path, bytes))
            break;
    }
    ASSERT_GT(low, 0);
    const std::optional<platform::DecodePlan> plan = planOn(row.path, bytes);
    ASSERT_TRUE(plan);

    // A decoder of its own that has decoded something small on the path, so that what it loaded
    // for that is loaded.
    platform::useDecoderProgram(QStringLiteral(CINDERLY_BUILT_DECODER));
    ASSERT_FALSE(row.path.decode(mediatest::encodeJPEG(mediatest::markedPicture({400, 300}))).isEmpty());
    const std::vector<qint64> started = decoders();
    ASSERT_EQ(started.size(), 1u);
    const qint64 before = statusFigure(started.front(), "VmRSS") * 1024;

    const QSize decoded = row.path.decode(bytes);
    EXPECT_FALSE(decoded.isEmpty()) << "the decode at the plan's edge failed";
    ASSERT_EQ(decoders(), started) << "the decode took another decoder";
    const qint64 peak = statusFigure(started.front(), "VmHWM") * 1024;
    ASSERT_GT(before, 0);
    SCOPED_TRACE(QStringLiteral("%1x%2: plan %3 MB").arg(sized(low).width()).arg(sized(low).height()).arg(double(plan->peakBytes) / 1e6).toStdString());
    EXPECT_LE(peak - before, plan->peakBytes + unplannedBytes) << "the decoder held " << double(peak - before) / 1e6 << " MB";
}

INSTANTIATE_TEST_SUITE_P(Table, DecoderMemory, ::testing::ValuesIn(edgeCases()),
                         [](const ::testing::TestParamInfo<PlanEdge> &info) { return info.param.name; });

// Qt's scaling runs on threads the decoder made before its first request and keeps; and once it has
// answered, it has no pixel buffer mapped, which the program may hand to another decoder next.
TEST(Decoder, KeepsItsScalingThreadsAndNoPixelBufferBetweenDecodes)
{
    platform::useDecoderProgram(QStringLiteral(CINDERLY_BUILT_DECODER));
    const QByteArray small = mediatest::encodeJPEG(mediatest::markedPicture({64, 48}));
    const QByteArray photo = mediatest::encodeJPEG(mediatest::markedPicture({3000, 2250}));
    // First a picture that needs no scaling, then two that do.
    const struct
    {
        const QByteArray &bytes;
        QSize size;
    } decodes[] = {{small, {64, 48}}, {photo, {1400, 1050}}, {photo, {1400, 1050}}};
    for (const auto &decode : decodes) {
        SCOPED_TRACE(decode.size.width());
        PhotoDecoder decoder(decode.bytes);
        EXPECT_EQ(decoder.read(decode.size).size(), decode.size);
        const std::vector<qint64> running = decoders();
        ASSERT_EQ(running.size(), 1u);
        // The main thread and four scaling threads, however many processors the machine has.
        EXPECT_EQ(statusFigure(running.front(), "Threads"), 5);
        QFile maps(QStringLiteral("/proc/%1/maps").arg(running.front()));
        ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
        EXPECT_FALSE(maps.readAll().contains("memfd:cinderly-pixels")) << "a pixel buffer is still mapped";
    }
}

} // namespace
