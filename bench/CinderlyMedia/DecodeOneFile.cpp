// Decodes one file through one of the program's decode paths, for measuring what outside input
// can cost: the wall-clock time, the processor time of the program and of its picture decoders
// together, and the peak resident memory of each (the bound holds for their sum; `time -v` gives
// only the largest single process).
//   build/<dir>/bench/CinderlyMedia/DecodeOneFile prepare|download|display|icon FILE

#include "CinderlyMedia/PhotoCache.h"
#include "CinderlyMedia/PhotoDecoder.h"
#include "CinderlyMedia/PhotoPreparer.h"
#include "Platform/ImageDecode/DecoderProgram.h"
#include "TesselPromo/AppIconCache.h"

#include <QtCore/qdir.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtGui/qguiapplication.h>

#include <cstdio>
#include <exception>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// A figure of a process's status in kibibytes ("VmHWM"), 0 when it is gone.
qint64 statusKiB(const QString &process, QByteArrayView key)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key) && line.size() > key.size() && line[key.size()] == ':')
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// The program's children that still run (its decoders), from every thread's list.
QStringList children()
{
    QStringList found;
    for (const QString &thread : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile list(QStringLiteral("/proc/self/task/%1/children").arg(thread));
        if (list.open(QIODevice::ReadOnly))
            found += QString::fromLatin1(list.readAll()).split(u' ', Qt::SkipEmptyParts);
    }
    return found;
}

double seconds(const timeval &time)
{
    return double(time.tv_sec) + double(time.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    platform::useDecoderProgram(QStringLiteral(CINDERLY_BUILT_DECODER));
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: DecodeOneFile prepare|download|display|icon FILE\n");
        return 2;
    }
    QFile file(arguments.at(2));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(arguments.at(2)));
        return 2;
    }
    const QByteArray bytes = file.readAll();
    const QString path = arguments.at(1);
    QElapsedTimer timer;
    timer.start();
    QString outcome;
    if (path == u"prepare") {
        try {
            const cinderly::media::PreparedPhoto photo = cinderly::media::PhotoPreparer::prepare(bytes, QTimeZone::utc());
            outcome = QStringLiteral("prepared %1x%2").arg(photo.width).arg(photo.height);
        } catch (const std::exception &error) {
            outcome = QStringLiteral("refused: %1").arg(QString::fromUtf8(error.what()));
        }
    } else if (path == u"download") {
        const std::optional<QImage> image = cinderly::media::decodePhotoImage(bytes);
        outcome = image ? QStringLiteral("decoded %1x%2").arg(image->width()).arg(image->height()) : QStringLiteral("refused");
    } else if (path == u"display") {
        // As a photo view decodes: scaled into the box it is shown in, upright.
        cinderly::media::PhotoDecoder decoder(bytes);
        const QSize upright = decoder.uprightSize().scaled(1024, 1024, Qt::KeepAspectRatio).boundedTo(decoder.uprightSize());
        const QImage image = decoder.read(decoder.turnsQuarter() ? upright.transposed() : upright);
        outcome = image.isNull() ? QStringLiteral("refused") : QStringLiteral("decoded %1x%2").arg(image.width()).arg(image.height());
    } else if (path == u"icon") {
        const std::optional<tessel::AppIcon> icon = tessel::AppIconCache::decode(bytes);
        outcome = icon ? QStringLiteral("icon %1x%2").arg(icon->image.width()).arg(icon->image.height()) : QStringLiteral("refused");
    } else {
        std::fprintf(stderr, "no path %s\n", qPrintable(path));
        return 2;
    }
    const double wall = double(timer.nsecsElapsed()) / 1e9;

    // The decoders still running hold their peaks; one ended earlier is counted by the kernel.
    qint64 decodersPeakKiB = 0;
    const QStringList decoders = children();
    for (const QString &decoder : decoders)
        decodersPeakKiB += statusKiB(decoder, "VmHWM");
    rusage ended{};
    getrusage(RUSAGE_CHILDREN, &ended);
    decodersPeakKiB += ended.ru_maxrss;
    platform::endImageDecodes();
    rusage own{};
    rusage all{};
    getrusage(RUSAGE_SELF, &own);
    getrusage(RUSAGE_CHILDREN, &all);
    const double ownCPU = seconds(own.ru_utime) + seconds(own.ru_stime);
    const double decodersCPU = seconds(all.ru_utime) + seconds(all.ru_stime);
    const qint64 ownPeakKiB = statusKiB(QStringLiteral("self"), "VmHWM");
    std::printf("%s %s: %s | wall %.3f s | cpu %.3f s (program %.3f + decoders %.3f) | peak %.1f MB (program %.1f + decoders %.1f)\n",
                qPrintable(path), qPrintable(QFileInfo(arguments.at(2)).fileName()), qPrintable(outcome), wall, ownCPU + decodersCPU,
                ownCPU, decodersCPU, double(ownPeakKiB + decodersPeakKiB) * 1024 / 1e6, double(ownPeakKiB) * 1024 / 1e6,
                double(decodersPeakKiB) * 1024 / 1e6);
    return 0;
}
