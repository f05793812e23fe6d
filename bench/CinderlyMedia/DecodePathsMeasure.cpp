// What the decode paths of pictures from outside cost, measured as a person compares two builds: a
// photo imported, downloaded, shown scaled and an app's icon, each decoded once in a program of its
// own that links only these paths, and a library page of 60 thumbnails.
//
// Processor time is the program's and its picture decoders' together (the sampling thread's own
// time left out). Memory in use is the program's peak growth in private memory (RssAnon, sampled
// every millisecond) over what it held before the decode, plus each decoder's peak private memory,
// plus every memory file of the decode and those either side keeps, counted once (their pages are
// memory in use that no resident figure shows). Libraries count once: no peak resident figure
// (VmHWM) is taken, which would count each decoder's library pages again. What the first decode
// loads (the readers, a decoder) is loaded before the measured one, as in a running program.
//
//   DecodePathsMeasure one import|download|display|icon FILE
//       one decode; prints one line of figures
//   DecodePathsMeasure page
//       a page of 60 thumbnails (480 by 360 JPEGs into 300-pixel tiles) decoded at once on the
//       decode workers, after a first page that starts the decoders
//   DecodePathsMeasure make DIR
//       writes the ordinary photos (12-megapixel JPEG and PNG) and, for every path, the largest
//       picture of each kind that the plan takes, and a few of the largest inputs
//   DecodePathsMeasure bound DIR
//       every picture DIR holds on the paths it was made for, each in a program of its own: the
//       memory in use against the bound
//   DecodePathsMeasure compare OTHER DIR ROUNDS
//       this program and OTHER (this source built at another commit) in alternating rounds over
//       DIR's ordinary photos and the page: the medians of both and their ratio
//
// Pin it to processors of its own (`taskset -c 13,14`); decoders inherit the pinning.

#include "CinderlyMedia/PhotoCache.h"
#include "CinderlyMedia/PhotoDecoder.h"
#include "CinderlyMedia/PhotoPreparer.h"
#include "Platform/ImageHeader.h"
#include "Platform/Tasks/WorkerJob.h"
#include "TesselPromo/AppIconCache.h"
#include "bench/Support/BenchPictures.h"
#include "tests/CinderlyMedia/MadePictures.h"

#if __has_include("Platform/ImageDecode/DecoderProgram.h")
#include "Platform/ImageDecode/DecoderProgram.h"
#include "Platform/ImageDecode/ExifOrientation.h"
#define DECODES_APART 1
#else
#include "Platform/ImageDecode/ImageDecoder.h"
#define DECODES_APART 0
#endif

#include <QtCore/qdir.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qmap.h>
#include <QtCore/qprocess.h>
#include <QtCore/qrandom.h>
#include <QtCore/qsemaphore.h>
#include <QtCore/qcoreapplication.h>
#include <QtGui/qcolorspace.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <map>
#include <thread>
#include <vector>

#include <zlib.h>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

constexpr double megabyte = 1e6;
// The bound on what one decode may hold in memory, all of it.
constexpr double boundBytes = 300e6;

double seconds(const timespec &time)
{
    return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

double clockSeconds(clockid_t clock)
{
    timespec time{};
    return ::clock_gettime(clock, &time) == 0 ? seconds(time) : 0;
}

double childrenSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A process's private resident memory: resident less file and shared pages (statm), 0 once gone.
qint64 privateBytes(const char *statm)
{
    FILE *file = std::fopen(statm, "re");
    if (!file)
        return 0;
    long long size = 0, resident = 0, shared = 0;
    const int read = std::fscanf(file, "%lld %lld %lld", &size, &resident, &shared);
    std::fclose(file);
    return read == 3 ? qint64(resident - shared) * ::sysconf(_SC_PAGESIZE) : 0;
}

// The program's children that run now (its decoders), from every thread's list.
std::vector<pid_t> children()
{
    std::vector<pid_t> found;
    DIR *tasks = ::opendir("/proc/self/task");
    if (!tasks)
        return found;
    while (const dirent *task = ::readdir(tasks)) {
        if (task->d_name[0] == '.')
            continue;
        char path[320];
        std::snprintf(path, sizeof path, "/proc/self/task/%s/children", task->d_name);
        if (FILE *list = std::fopen(path, "re")) {
            int pid = 0;
            while (std::fscanf(list, "%d", &pid) == 1)
                found.push_back(pid_t(pid));
            std::fclose(list);
        }
    }
    ::closedir(tasks);
    return found;
}

// The memory files a process holds open, by inode, with the bytes their pages take.
void memoryFilesOf(const char *process, std::map<ino_t, qint64> &files)
{
    char folder[64];
    std::snprintf(folder, sizeof folder, "/proc/%s/fd", process);
    DIR *descriptors = ::opendir(folder);
    if (!descriptors)
        return;
    while (const dirent *descriptor = ::readdir(descriptors)) {
        if (descriptor->d_name[0] == '.')
            continue;
        char path[384];
        std::snprintf(path, sizeof path, "%s/%s", folder, descriptor->d_name);
        char target[256];
        const ssize_t length = ::readlink(path, target, sizeof target - 1);
        if (length <= 0)
            continue;
        target[length] = '\0';
        struct stat status{};
        if (std::strncmp(target, "/memfd:", 7) == 0 && ::stat(path, &status) == 0)
            files[status.st_ino] = qint64(status.st_blocks) * 512;
    }
    ::closedir(descriptors);
}

// Samples the memory of the program and its decoders from a thread of its own until stopped.
class MemorySampler
{
public:
    MemorySampler() : m_baseline(privateBytes("/proc/self/statm")), m_thread([this] { run(); }) {}
    ~MemorySampler() { stop(); }

    void stop()
    {
        if (m_thread.joinable()) {
            m_stopped = true;
            m_thread.join();
        }
    }

    qint64 programGrowth() const { return std::max<qint64>(0, m_programPeak - m_baseline); }
    qint64 decodersPeak() const
    {
        qint64 total = 0;
        for (const auto &[pid, peak] : m_decoderPeaks)
            total += peak;
        return total;
    }
    qint64 filesPeak() const { return m_filesPeak; }
    double ownSeconds() const { return m_ownSeconds; }

private:
    void run()
    {
        int round = 0;
        std::vector<pid_t> decoders = children();
        while (!m_stopped) {
            // Children and memory files less often: listing them costs more than a sample.
            const bool wide = round++ % 10 == 0;
            if (wide)
                decoders = children();
            sample(decoders, wide);
            std::this_thread::sleep_for(1ms);
        }
        sample(children(), true);
        m_ownSeconds = clockSeconds(CLOCK_THREAD_CPUTIME_ID);
    }

    void sample(const std::vector<pid_t> &decoders, bool files)
    {
        m_programPeak = std::max(m_programPeak, privateBytes("/proc/self/statm"));
        for (const pid_t decoder : decoders) {
            char statm[64];
            std::snprintf(statm, sizeof statm, "/proc/%d/statm", int(decoder));
            qint64 &peak = m_decoderPeaks[decoder];
            peak = std::max(peak, privateBytes(statm));
        }
        if (!files)
            return;
        std::map<ino_t, qint64> held;
        memoryFilesOf("self", held);
        for (const pid_t decoder : decoders)
            memoryFilesOf(QByteArray::number(decoder).constData(), held);
        qint64 total = 0;
        for (const auto &[inode, bytes] : held)
            total += bytes;
        m_filesPeak = std::max(m_filesPeak, total);
    }

    const qint64 m_baseline;
    qint64 m_programPeak = 0;
    std::map<pid_t, qint64> m_decoderPeaks;
    qint64 m_filesPeak = 0;
    double m_ownSeconds = 0;
    std::atomic<bool> m_stopped{false};
    std::thread m_thread;
};

// Processor time of the program and its decoders from now on: of each decoder that runs, what it
// used in between; of each that ended in between, all of it. A decoder's own ending (the kernel
// freeing what it kept for its next decode) comes at quit, not with a decode.
class ProcessorTime
{
public:
    ProcessorTime() : m_program(clockSeconds(CLOCK_PROCESS_CPUTIME_ID)), m_ended(childrenSeconds()), m_before(decodersNow()) {}

    double program() const { return clockSeconds(CLOCK_PROCESS_CPUTIME_ID) - m_program; }
    double decoders() const
    {
        double used = childrenSeconds() - m_ended;
        for (const auto &[decoder, now] : decodersNow()) {
            const auto before = m_before.find(decoder);
            used += now - (before == m_before.end() ? 0 : before->second);
        }
        return used;
    }

private:
    static std::map<pid_t, double> decodersNow()
    {
        std::map<pid_t, double> used;
        for (const pid_t decoder : children()) {
            clockid_t clock{};
            if (::clock_getcpuclockid(decoder, &clock) == 0)
                used[decoder] = clockSeconds(clock);
        }
        return used;
    }

    double m_program = 0;
    double m_ended = 0;
    std::map<pid_t, double> m_before;
};

void startDecoding()
{
#if DECODES_APART
    platform::useDecoderProgram(QStringLiteral(CINDERLY_BUILT_DECODER));
#else
    platform::limitImageReaderAllocations();
#endif
}

void endDecoding()
{
#if DECODES_APART
    platform::endImageDecodes();
#endif
}

QByteArray encoded(const QImage &image, const char *format, int quality = -1, bool progressive = false)
{
    return mediatest::encodedWith(image, format, quality, progressive);
}

// A photo view's decode: scaled into the box, upright; with `fill`, covering it, as a tile does.
QImage decodeInto(const QByteArray &bytes, QSize box, bool fill)
{
    cinderly::media::PhotoDecoder decoder(bytes);
    const QSize full = decoder.uprightSize();
    if (full.isEmpty())
        return {};
    QSize upright = full;
    if (full.width() > box.width() || full.height() > box.height())
        upright = full.scaled(box, fill ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio).boundedTo(full);
    return decoder.read(decoder.turnsQuarter() ? upright.transposed() : upright);
}

// What one path makes of the bytes, in words.
QString decodeOn(const QString &path, const QByteArray &bytes)
{
    const auto sized = [](const QImage &image) {
        return image.isNull() ? QStringLiteral("refused") : QStringLiteral("%1x%2").arg(image.width()).arg(image.height());
    };
    if (path == u"import") {
        try {
            const cinderly::media::PreparedPhoto photo = cinderly::media::PhotoPreparer::prepare(bytes, QTimeZone::utc());
            return QStringLiteral("%1x%2").arg(photo.width).arg(photo.height);
        } catch (const std::exception &) {
            return QStringLiteral("refused");
        }
    }
    if (path == u"download")
        return sized(cinderly::media::decodePhotoImage(bytes).value_or(QImage()));
    if (path == u"display")
        return sized(decodeInto(bytes, {1024, 1024}, false));
    if (path == u"icon") {
        const std::optional<tessel::AppIcon> icon = tessel::AppIconCache::decode(bytes);
        return sized(icon ? icon->image : QImage());
    }
    return {};
}

// What the first decode of each kind loads, loaded: by a picture every path takes (an import
// refuses one of less than 320 pixels before it decodes).
void warm(const QString &path)
{
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    for (const char *format : {"jpeg", "png"})
        decodeOn(path, encoded(picture, format));
}

#if DECODES_APART
qint64 plannedPeak(const QString &path, const QByteArray &bytes);
#endif

int measureOne(const QString &path, const QString &name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(name));
        return 2;
    }
    const QByteArray bytes = file.readAll();
    startDecoding();
    warm(path);
    QString outcome;
    double wall = 0;
    MemorySampler memory;
    const ProcessorTime processor;
    {
        QElapsedTimer timer;
        timer.start();
        outcome = decodeOn(path, bytes);
        wall = double(timer.nsecsElapsed()) / 1e9;
        // What the decode made is still held as the memory is sampled a last time.
        std::this_thread::sleep_for(20ms);
        memory.stop();
    }
    const double program = processor.program() - memory.ownSeconds();
    const double decoders = processor.decoders();
    endDecoding();
    const qint64 total = memory.programGrowth() + memory.decodersPeak() + memory.filesPeak();
    std::printf("path=%s file=%s outcome=%s wall=%.4f cpu=%.4f program_cpu=%.4f decoders_cpu=%.4f memory=%.2f program=%.2f "
                "decoders=%.2f files=%.2f ",
                qPrintable(path), qPrintable(QFileInfo(name).fileName()), qPrintable(outcome), wall, program + decoders, program,
                decoders, double(total) / megabyte, double(memory.programGrowth()) / megabyte, double(memory.decodersPeak()) / megabyte,
                double(memory.filesPeak()) / megabyte);
#if DECODES_APART
    std::printf("plan=%.2f\n", double(plannedPeak(path, bytes)) / megabyte);
#endif
    return 0;
}

int decodePage(const std::vector<QByteArray> &thumbnails)
{
    std::atomic<int> decoded{0};
    QSemaphore done;
    for (const QByteArray &bytes : thumbnails) {
        platform::resultPool()->start([&bytes, &decoded, &done] {
            if (!decodeInto(bytes, {300, 300}, true).isNull())
                ++decoded;
            done.release();
        });
    }
    done.acquire(int(thumbnails.size()));
    return decoded.load();
}

int measurePage()
{
    std::vector<QByteArray> thumbnails;
    for (int index = 0; index < 60; ++index)
        thumbnails.push_back(benchsupport::thumbnailJPEG(index));
    startDecoding();
    decodePage(thumbnails);
    const ProcessorTime processor;
    QElapsedTimer timer;
    timer.start();
    const int decoded = decodePage(thumbnails);
    const double wall = double(timer.nsecsElapsed()) / 1e9;
    const double program = processor.program();
    const double decoders = processor.decoders();
    endDecoding();
    std::printf("path=page file=60-thumbnails outcome=%d wall=%.4f cpu=%.4f program_cpu=%.4f decoders_cpu=%.4f\n", decoded, wall,
                program + decoders, program, decoders);
    return 0;
}

// key=value figures of one line.
QMap<QString, QString> figuresOf(const QByteArray &line)
{
    QMap<QString, QString> figures;
    for (const QByteArray &pair : line.trimmed().split(' ')) {
        const qsizetype equals = pair.indexOf('=');
        if (equals > 0)
            figures.insert(QString::fromLatin1(pair.first(equals)), QString::fromLatin1(pair.mid(equals + 1)));
    }
    return figures;
}

// One run of a measuring program, its figures; empty when it failed.
QMap<QString, QString> run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    if (!process.waitForFinished(600'000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return figuresOf(process.readAllStandardOutput());
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

QByteArray bigEndian(quint32 value, int width)
{
    QByteArray bytes;
    for (int index = width - 1; index >= 0; --index)
        bytes.append(char(value >> (8 * index) & 0xFF));
    return bytes;
}

// An EXIF block with an orientation and a capture time, as cameras write one.
QByteArray exifBlock(quint16 orientation)
{
    return mediatest::exifSegment({.orientation = orientation, .dateTimeOriginal = QByteArray("2024:05:01 12:30:00")});
}

bool written(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The ordinary photos: a 12-megapixel phone photo (4032 by 3024) as its camera writes it, with
// its EXIF block, at quality 92; the same saved progressive, as editors and sites often save one;
// and the same picture as a PNG.
bool makeOrdinary(const QDir &folder)
{
    const QImage picture = benchsupport::cameraPicture(4032, 3024);
    const QByteArray exif = exifBlock(1);
    return written(folder.filePath(QStringLiteral("ordinary-12mp.jpg")), mediatest::insertAfterSOI(encoded(picture, "jpeg", 92), exif))
        && written(folder.filePath(QStringLiteral("ordinary-12mp-progressive.jpg")), mediatest::insertAfterSOI(encoded(picture, "jpeg", 92, true), exif))
        && written(folder.filePath(QStringLiteral("ordinary-12mp.png")), encoded(picture, "png"));
}

const QStringList paths{QStringLiteral("import"), QStringLiteral("download"), QStringLiteral("display"), QStringLiteral("icon")};

// The ordinary photos and the page, as the comparison runs them.
struct OrdinaryCase
{
    QString path;
    QString file;
};

QList<OrdinaryCase> ordinaryCases()
{
    QList<OrdinaryCase> cases;
    for (const QString &file : {QStringLiteral("ordinary-12mp.jpg"), QStringLiteral("ordinary-12mp-progressive.jpg")}) {
        for (const QString &path : {QStringLiteral("import"), QStringLiteral("download"), QStringLiteral("display")})
            cases.append({path, file});
    }
    cases.append({QStringLiteral("import"), QStringLiteral("ordinary-12mp.png")});
    cases.append({QStringLiteral("page"), {}});
    return cases;
}

// Rounds of both programs, in turn first, over the ordinary photos and the page.
int compare(const QString &other, const QString &folder, int rounds)
{
    const QString self = QCoreApplication::applicationFilePath();
    const QList<OrdinaryCase> cases = ordinaryCases();
    std::map<QString, std::map<QString, std::vector<double>>> figures;
    for (int round = 0; round < rounds; ++round) {
        for (const OrdinaryCase &row : cases) {
            const QStringList arguments = row.path == u"page" ? QStringList{QStringLiteral("page")}
                                                               : QStringList{QStringLiteral("one"), row.path, QDir(folder).filePath(row.file)};
            const QString key = row.path + u' ' + row.file;
            for (int turn = 0; turn < 2; ++turn) {
                const bool mine = (round + turn) % 2 == 0;
                const QMap<QString, QString> result = run(mine ? self : other, arguments);
                if (result.isEmpty()) {
                    std::fprintf(stderr, "%s failed on %s\n", qPrintable(mine ? self : other), qPrintable(key));
                    return 1;
                }
                const QString side = mine ? QStringLiteral("this") : QStringLiteral("other");
                figures[key][side + QStringLiteral(" cpu")].push_back(result.value(QStringLiteral("cpu")).toDouble());
                if (result.contains(QStringLiteral("memory")))
                    figures[key][side + QStringLiteral(" memory")].push_back(result.value(QStringLiteral("memory")).toDouble());
            }
        }
    }
    std::printf("%-40s %10s %10s %6s %10s %10s %6s\n", "case", "cpu this", "cpu other", "ratio", "MB this", "MB other", "ratio");
    for (const OrdinaryCase &row : cases) {
        const QString key = row.path + u' ' + row.file;
        auto &values = figures[key];
        const double cpuThis = median(values[QStringLiteral("this cpu")]);
        const double cpuOther = median(values[QStringLiteral("other cpu")]);
        const double memoryThis = median(values[QStringLiteral("this memory")]);
        const double memoryOther = median(values[QStringLiteral("other memory")]);
        std::printf("%-40s %10.4f %10.4f %6.3f", qPrintable(key), cpuThis, cpuOther, cpuThis / cpuOther);
        if (memoryOther > 0)
            std::printf(" %10.2f %10.2f %6.3f", memoryThis, memoryOther, memoryThis / memoryOther);
        std::printf("\n");
    }
    std::printf("medians of %d rounds of each program, in turn first\n", rounds);
    return 0;
}

#if DECODES_APART
// The PNGs at the plan's edge: every colour type and depth, with a transparent colour, interlaced.
const struct
{
    const char *name;
    mediatest::PNGKind kind;
} pngKinds[] = {
    {"grey1", {1, 0}}, {"grey2", {2, 0}}, {"grey4", {4, 0}}, {"grey8", {8, 0}}, {"grey16", {16, 0}},
    {"grey8-transparent", {8, 0, true}}, {"rgb8", {8, 2}}, {"rgb16", {16, 2}}, {"rgb8-transparent", {8, 2, true}},
    {"rgb8-interlaced", {8, 2, false, true}}, {"palette1", {1, 3}}, {"palette2", {2, 3}}, {"palette4", {4, 3}},
    {"palette8", {8, 3}}, {"grey-alpha8", {8, 4}}, {"grey-alpha16", {16, 4}}, {"rgba8", {8, 6}}, {"rgba16", {16, 6}},
};

// The size a path asks a picture stored at `stored` for, and whether the picture is turned.
QSize wantedOn(const QString &path, QSize stored, bool quarter)
{
    const QSize upright = quarter ? stored.transposed() : stored;
    QSize asked = upright;
    if (path == u"import") {
        const int longEdge = std::max(stored.width(), stored.height());
        if (longEdge > 2048) {
            const auto shortSide = [&](int side) { return std::max(1, int(qRound(double(side) * 2048.0 / double(longEdge)))); };
            const QSize scaled = stored.width() >= stored.height() ? QSize(2048, shortSide(stored.height())) : QSize(shortSide(stored.width()), 2048);
            return scaled;
        }
        return stored;
    }
    if (path == u"download")
        return {};
    if (path == u"display")
        asked = upright.scaled(1024, 1024, Qt::KeepAspectRatio).boundedTo(upright);
    else if (path == u"icon")
        asked = std::max(upright.width(), upright.height()) > 256 ? upright.scaled(256, 256, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)) : upright;
    return quarter ? asked.transposed() : asked;
}

// What the path's plan holds at its peak for the picture of `bytes`; 0 when it takes none.
qint64 plannedPeak(const QString &path, const QByteArray &bytes)
{
    const std::optional<platform::CheckedImage> checked = platform::checkImage(bytes);
    if (!checked)
        return 0;
    const bool quarter = checked->header.format == platform::ImageFormat::jpeg && (platform::exifOrientation(bytes) >= 5);
    const platform::Turn turn = quarter ? platform::Turn::quarter : platform::exifOrientation(bytes) > 1 && checked->header.format == platform::ImageFormat::jpeg ? platform::Turn::inPlace : platform::Turn::none;
    const std::optional<platform::DecodePlan> plan
        = platform::planDecode(checked->header, wantedOn(path, checked->header.size, quarter), turn, platform::decodeInputOf(*checked, bytes.size()));
    return plan ? plan->peakBytes : 0;
}

// Whether the path's plan takes the picture of `bytes`.
bool planned(const QString &path, const QByteArray &bytes, bool quarter)
{
    const std::optional<platform::CheckedImage> checked = platform::checkImage(bytes);
    if (!checked)
        return false;
    const QSize stored = checked->header.size;
    if (path == u"icon" && (stored.width() > tessel::AppIconCache::largestSide || stored.height() > tessel::AppIconCache::largestSide))
        return false;
    const platform::Turn turn = quarter ? platform::Turn::quarter : platform::Turn::none;
    // A PNG whose rows alone pass the budget is refused as its pixels are checked.
    return platform::planDecode(checked->header, wantedOn(path, stored, quarter), turn, platform::decodeInputOf(*checked, bytes.size()))
        && platform::decoderInput(bytes, *checked);
}

// The largest n for which the picture `make(n)` makes the path plans.
template<typename Make>
int largestPlanned(const QString &path, bool quarter, Make make)
{
    int low = 0;
    int high = 8192;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (planned(path, make(middle), quarter))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

QImage flatPicture(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(90, 120, 160));
    return picture;
}

// The PNG with a chunk put in before its pixels.
QByteArray beforePixels(QByteArray png, const QByteArray &chunk)
{
    return png.insert(png.indexOf("IDAT") - 4, chunk);
}

// For every path, the largest picture of each kind its plan takes: a PNG of every colour type and
// depth, a turned JPEG and a progressive one; and inputs near the largest the decoder takes.
bool makeEdges(const QDir &folder)
{
    struct Kind
    {
        QString name;
        std::function<QByteArray(QSize size, bool planned)> make;
        bool quarter = false;
    };
    QList<Kind> kinds;
    for (const auto &png : pngKinds) {
        const mediatest::PNGKind kind = png.kind;
        kinds.append({QStringLiteral("%1.png").arg(QLatin1StringView(png.name)), [kind](QSize size, bool planned) {
                          return planned ? mediatest::kindPNGClaiming(kind, size) : mediatest::kindPNG(kind, size, true);
                      }});
    }
    kinds.append({QStringLiteral("turned-jpeg.jpg"), [](QSize size, bool) {
                      return mediatest::insertAfterSOI(mediatest::flatJPEG(size), exifBlock(6));
                  }, true});
    kinds.append({QStringLiteral("progressive-jpeg.jpg"), [](QSize size, bool) { return mediatest::flatJPEG(size, true); }});
    for (const QString &path : paths) {
        // Photos 4 by 3; icons square.
        const int across = path == u"icon" ? 1 : 4;
        const int down = path == u"icon" ? 1 : 3;
        for (const Kind &kind : kinds) {
            const int n = largestPlanned(path, kind.quarter, [&](int n) { return kind.make(QSize(across * n, down * n), true); });
            if (n == 0)
                continue;
            int shrink = n;
            QByteArray bytes = kind.make(QSize(across * n, down * n), false);
            while (shrink > 1 && !planned(path, bytes, kind.quarter)) {
                --shrink;
                bytes = kind.make(QSize(across * shrink, down * shrink), false);
            }
            const QString name = QStringLiteral("edge-%1-%2.%3").arg(kind.name.section(u'.', 0, 0), path, kind.name.section(u'.', 1));
            if (!written(folder.filePath(name), bytes))
                return false;
            std::printf("%s %dx%d\n", qPrintable(name), across * shrink, down * shrink);
        }
    }
    // Near the largest input: a photo with 60 MiB after its end, and a PNG of 21 megapixels of
    // noise stored without compression and with a text the decoder is not given, so that it also
    // makes a filtered copy of nearly all of it.
    const QByteArray photo = mediatest::insertAfterSOI(encoded(benchsupport::cameraPicture(4032, 3024), "jpeg", 92), exifBlock(1));
    QRandomGenerator random(5);
    QByteArray trailing(60 * 1024 * 1024, '\0');
    for (qsizetype at = 0; at + 4 <= trailing.size(); at += 4) {
        const quint32 value = random.generate();
        std::memcpy(trailing.data() + at, &value, 4);
    }
    const QSize noise(5376, 4032);
    const qsizetype line = 1 + 3 * noise.width();
    QByteArray rows(line * noise.height(), '\0');
    for (qsizetype at = 0; at < rows.size(); ++at)
        rows[at] = at % line == 0 ? '\0' : char(random.bounded(256));
    QByteArray stored(qsizetype(::compressBound(uLong(rows.size()))), '\0');
    uLongf storedLength = uLongf(stored.size());
    ::compress2(reinterpret_cast<Bytef *>(stored.data()), &storedLength, reinterpret_cast<const Bytef *>(rows.constData()), uLong(rows.size()), 0);
    stored.truncate(qsizetype(storedLength));
    const QByteArray header = bigEndian(quint32(noise.width()), 4) + bigEndian(quint32(noise.height()), 4) + QByteArray::fromHex("0802000000");
    const QByteArray noisePNG = QByteArray("\x89PNG\r\n\x1A\n", 8) + mediatest::pngChunk("IHDR", header)
        + mediatest::pngChunk("tEXt", QByteArray("Comment\0large", 13)) + mediatest::pngChunk("IDAT", stored) + mediatest::pngChunk("IEND", {});
    // The largest colour profiles a decoder is given, which its margin covers: one that libpng
    // inflates to nearly 8 MB in a PNG, and 4 MiB in the pieces of a JPEG.
    const auto padded = [](qint64 size) {
        QByteArray profile = QColorSpace(QColorSpace::DisplayP3).iccProfile();
        profile.append(QByteArray(qsizetype(size) - profile.size(), '\0'));
        for (int index = 0; index < 4; ++index)
            profile[index] = char(profile.size() >> (24 - 8 * index) & 0xFF);
        return profile;
    };
    const QByteArray pngProfile = mediatest::pngChunk("iCCP", QByteArray("icc\0\0", 5) + mediatest::deflated(padded(7'900'000)));
    const QByteArray jpegProfile = padded(4 * 1024 * 1024 - 65 * 14);
    QByteArray pieces;
    const qsizetype piece = 65'000;
    const int count = int((jpegProfile.size() + piece - 1) / piece);
    for (int index = 0; index < count; ++index) {
        pieces += mediatest::segment(0xE2, QByteArray("ICC_PROFILE\0", 12) + char(index + 1) + char(count) + jpegProfile.mid(index * piece, piece));
    }
    // The PNG the largest a download takes with its profile.
    const auto profiled = [&](int n) { return beforePixels(mediatest::kindPNG({8, 2}, {4 * n, 3 * n}, true), pngProfile); };
    const int n = largestPlanned(QStringLiteral("download"), false, [&](int n) {
        return beforePixels(mediatest::kindPNGClaiming({8, 2}, {4 * n, 3 * n}), pngProfile);
    });
    int shrink = n;
    QByteArray profiledPNG = profiled(shrink);
    while (shrink > 1 && !planned(QStringLiteral("download"), profiledPNG, false))
        profiledPNG = profiled(--shrink);
    return written(folder.filePath(QStringLiteral("large-input-trailing.jpg")), photo + trailing)
        && written(folder.filePath(QStringLiteral("large-input-noise.png")), noisePNG)
        && written(folder.filePath(QStringLiteral("large-profile.png")), profiledPNG)
        && written(folder.filePath(QStringLiteral("large-profile.jpg")), mediatest::insertAfterSOI(encoded(flatPicture({5200, 3900}), "jpeg", 90), pieces));
}

// Every picture of the folder on each path, each in a program of its own: the memory in use
// against the bound. Edge pictures go on the path they were made for, the others on every path.
int bound(const QString &folder)
{
    const QString self = QCoreApplication::applicationFilePath();
    std::printf("%-44s %-9s %-12s %9s %9s %9s %9s %9s\n", "file", "path", "outcome", "MB", "program", "decoders", "files", "plan");
    double largest = 0;
    for (const QString &name : QDir(folder).entryList(QDir::Files, QDir::Name)) {
        QStringList on = paths;
        for (const QString &path : paths) {
            if (name.startsWith(u"edge-") && name.section(u'.', 0, 0).endsWith(QLatin1Char('-') + path))
                on = {path};
        }
        for (const QString &path : on) {
            const QMap<QString, QString> result = run(self, {QStringLiteral("one"), path, QDir(folder).filePath(name)});
            const double memory = result.value(QStringLiteral("memory")).toDouble();
            largest = std::max(largest, memory);
            std::printf("%-44s %-9s %-12s %9.2f %9.2f %9.2f %9.2f %9.2f%s\n", qPrintable(name), qPrintable(path),
                        qPrintable(result.value(QStringLiteral("outcome"), QStringLiteral("failed"))), memory,
                        result.value(QStringLiteral("program")).toDouble(), result.value(QStringLiteral("decoders")).toDouble(),
                        result.value(QStringLiteral("files")).toDouble(), result.value(QStringLiteral("plan")).toDouble(),
                        memory * megabyte > boundBytes ? "  past the bound" : "");
        }
    }
    std::printf("largest: %.2f MB, bound %.0f MB\n", largest, boundBytes / megabyte);
    return largest * megabyte > boundBytes ? 1 : 0;
}
#endif

int make(const QString &name)
{
    QDir folder(name);
    if (!folder.mkpath(QStringLiteral(".")) || !makeOrdinary(folder)) {
        std::fprintf(stderr, "cannot write into %s\n", qPrintable(name));
        return 2;
    }
#if DECODES_APART
    if (!makeEdges(folder)) {
        std::fprintf(stderr, "cannot write into %s\n", qPrintable(name));
        return 2;
    }
#endif
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const QString mode = arguments.value(1);
    if (mode == u"one" && arguments.size() == 4)
        return measureOne(arguments.at(2), arguments.at(3));
    if (mode == u"make" && arguments.size() == 3)
        return make(arguments.at(2));
    if (mode == u"compare" && arguments.size() == 5)
        return compare(arguments.at(2), arguments.at(3), arguments.at(4).toInt());
#if DECODES_APART
    if (mode == u"bound" && arguments.size() == 3)
        return bound(arguments.at(2));
#endif
    if (mode == u"page" && arguments.size() == 2)
        return measurePage();
    std::fprintf(stderr, "usage: DecodePathsMeasure one PATH FILE | page | make DIR | bound DIR | compare OTHER DIR ROUNDS\n");
    return 2;
}
