// Programs that decode, for tests that watch them from outside:
//   DecodingChild loops <decoder> <pipe>: one decode goes to the test build of the decoder, which
//     writes its process id to the pipe and then works without end; the program never ends by itself.
//   DecodingChild many <decoder> <count>: under a descriptor limit of 1024, soft and hard, decodes
//     `count` small pictures and then 40 large ones on a few threads and keeps them all; says how
//     many decoded and how many more descriptors are open than before the first, and exits 0 when
//     all did within 32.
//   DecodingChild limits <decoder> <soft>: starts at that soft descriptor limit, raises it to the
//     hard one as Cinderly does, decodes once, and exits 0 when its decoder runs at no more than the
//     soft limit it started with.

#include "Platform/DescriptorLimit.h"
#include "Platform/ImageDecode/DecoderProgram.h"
#include "Platform/ImageDecode/ImageDecoder.h"

#include <QtCore/qbuffer.h>
#include <QtCore/qcoreapplication.h>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtGui/qimage.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include <sys/resource.h>

using namespace std::chrono_literals;

namespace {

QByteArray picture(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG");
    return bytes;
}

qsizetype openDescriptors()
{
    return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size();
}

int decodeMany(const QString &decoder, int count)
{
    const rlimit limit{1024, 1024};
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) {
        std::perror("setrlimit");
        return 2;
    }
    constexpr int threads = 4;
    platform::useDecoderProgram(decoder, {}, {}, {threads, 600s});
    // Small pictures are copied out of their buffers, large ones keep theirs.
    const QByteArray small = picture({64, 48});
    constexpr int largeCount = 40;
    const QByteArray large = picture({1100, 1000});
    const qsizetype before = openDescriptors();
    std::mutex mutex;
    std::vector<QImage> kept;
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    for (int index = 0; index < threads; ++index) {
        workers.emplace_back([&] {
            for (int taken = next++; taken < count + largeCount; taken = next++) {
                platform::ImageDecoder decode(taken < count ? small : large);
                QImage image = decode.read({});
                const std::lock_guard lock(mutex);
                if (!image.isNull())
                    kept.push_back(std::move(image));
            }
        });
    }
    for (std::thread &worker : workers)
        worker.join();
    const qsizetype more = openDescriptors() - before;
    std::printf("%zu of %d pictures decoded and alive, %lld descriptors more than before the first\n", kept.size(),
                count + largeCount, static_cast<long long>(more));
    return int(kept.size()) == count + largeCount && more <= 32 ? 0 : 1;
}

// The soft limit of open descriptors of a process, from its limits' table.
long long softDescriptorLimitOf(const QString &process)
{
    QFile limits(QStringLiteral("/proc/%1/limits").arg(process));
    if (!limits.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : limits.readAll().split('\n')) {
        if (line.startsWith("Max open files"))
            return line.mid(14).simplified().split(' ').value(0).toLongLong();
    }
    return -1;
}

int decodeUnderARaisedLimit(const QString &decoder, rlim_t soft)
{
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = std::min(soft, limit.rlim_max);
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == limit.rlim_max) {
        std::fprintf(stderr, "cannot start below the hard limit\n");
        return 2;
    }
    platform::raiseDescriptorLimit();
    platform::useDecoderProgram(decoder);
    platform::ImageDecoder decode(picture({64, 48}));
    if (decode.read({}).isNull())
        return 1;
    rlimit raised{};
    ::getrlimit(RLIMIT_NOFILE, &raised);
    QStringList decoders;
    for (const QString &thread : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(QStringLiteral("/proc/self/task/%1/children").arg(thread));
        if (children.open(QIODevice::ReadOnly))
            decoders += QString::fromLatin1(children.readAll()).split(u' ', Qt::SkipEmptyParts);
    }
    bool within = !decoders.isEmpty() && raised.rlim_cur == raised.rlim_max;
    for (const QString &process : decoders) {
        const long long decoderSoft = softDescriptorLimitOf(process);
        std::printf("the program at %llu descriptors, its decoder %s at %lld\n", static_cast<unsigned long long>(raised.rlim_cur),
                    qPrintable(process), decoderSoft);
        within = within && decoderSoft > 0 && rlim_t(decoderSoft) <= limit.rlim_cur;
    }
    return within ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4)
        return 2;
    if (arguments[1] == u"many")
        return decodeMany(arguments[2], arguments[3].toInt());
    if (arguments[1] == u"limits")
        return decodeUnderARaisedLimit(arguments[2], rlim_t(arguments[3].toLongLong()));
    if (arguments[1] != u"loops")
        return 2;
    platform::useDecoderProgram(arguments[2], {QStringLiteral("--misbehave"), QStringLiteral("loops"), QStringLiteral("--tell"), arguments[3]},
                                {600s, 1200s, 1200s});
    platform::ImageDecoder decoder(picture({64, 48}));
    decoder.read({});
    return 0;
}
