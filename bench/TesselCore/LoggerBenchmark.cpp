#include "Platform/SystemLog.h"
#include "Platform/UserDefaults.h"
#include "TesselCore/DiagnosticLogStore.h"
#include "TesselCore/TesselLogger.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qtemporarydir.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/socket.h>
#include <sys/un.h>
#include <syslog.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A started store with logging on, in a folder of its own.
struct StoreOnDisk
{
    QTemporaryDir folder;
    std::shared_ptr<tessel::DiagnosticLogStore> store;

    StoreOnDisk()
    {
        store = std::make_shared<tessel::DiagnosticLogStore>(folder.filePath(u"Logs"_s), std::make_shared<platform::UserDefaults>(),
                                                             [] { return std::chrono::system_clock::now(); }, 3600.0);
        store->setEnabled(true);
        store->start();
    }

    qint64 storedLines() const
    {
        qint64 lines = 0;
        for (const QString &path : store->logFiles()) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                lines += file.readAll().count('\n');
        }
        return lines;
    }
};

// A log daemon that reads its socket as fast as it can, and the process's system log pointed at it.
struct DaemonOnSocket
{
    QTemporaryDir folder;
    QByteArray path = QFile::encodeName(folder.filePath(u"log"_s));
    int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    std::atomic<bool> stop{false};
    std::atomic<qint64> received{0};
    std::thread reader;
    std::unique_ptr<platform::SystemLogSender> sender;

    DaemonOnSocket()
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
        ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
        const timeval timeout{0, 100000};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        reader = std::thread([this] {
            char buffer[65536];
            while (!stop.load())
                if (::recv(fd, buffer, sizeof buffer, 0) > 0)
                    received.fetch_add(1);
        });
        sender = std::make_unique<platform::SystemLogSender>(platform::SystemLogSender::Options{path});
        platform::SystemLog::setSenderForTesting(sender.get());
    }
    ~DaemonOnSocket()
    {
        platform::SystemLog::setSenderForTesting(nullptr);
        sender->flush();
        std::fprintf(stderr, "daemon received %lld messages; %lld dropped\n", static_cast<long long>(received.load()),
                     static_cast<long long>(sender->droppedMessages()));
        sender.reset();
        stop = true;
        reader.join();
        ::close(fd);
    }
};

StoreOnDisk *sharedStore = nullptr;
DaemonOnSocket *logDaemon = nullptr;

void startStore(const benchmark::State &)
{
    sharedStore = new StoreOnDisk;
}

void stopStore(const benchmark::State &)
{
    sharedStore->store->flush();
    delete sharedStore;
    sharedStore = nullptr;
    platform::SystemLog::setMask(LOG_UPTO(LOG_DEBUG));
}

void startStoreAndDaemon(const benchmark::State &state)
{
    startStore(state);
    logDaemon = new DaemonOnSocket;
}

void stopStoreAndDaemon(const benchmark::State &state)
{
    delete logDaemon;
    logDaemon = nullptr;
    stopStore(state);
}

// What a caller pays for one info line with the store on, from several threads at once. "System
// log off" masks syslog out to show the rest alone; "on" uses the process's system log (without a
// /dev/log, as in a container, only the first line tries it); "to a daemon" sends to a socket that
// a reader drains, as journald would.
void logCall(benchmark::State &state, bool systemLog)
{
    if (state.thread_index() == 0)
        platform::SystemLog::setMask(systemLog ? LOG_UPTO(LOG_DEBUG) : LOG_UPTO(LOG_EMERG));
    const tessel::TesselLogger logger(u"bench"_s, tessel::TesselLogger::defaultSubsystem(),
                                      std::shared_ptr<tessel::DiagnosticLogStore>(sharedStore->store.get(), [](auto *) {}));
    const QString message = u"Check-in answered 200 in 0.12s for device 3F2A9C1B"_s;
    for (auto _ : state)
        logger.info(message);
    state.SetItemsProcessed(state.iterations());
}

void BM_LogCall_SystemLogOn(benchmark::State &state)
{
    logCall(state, true);
}
void BM_LogCall_SystemLogOff(benchmark::State &state)
{
    logCall(state, false);
}
void BM_LogCall_SystemLogToDaemon(benchmark::State &state)
{
    logCall(state, true);
}
BENCHMARK(BM_LogCall_SystemLogOn)->Threads(4)->UseRealTime()->Setup(startStore)->Teardown(stopStore);
BENCHMARK(BM_LogCall_SystemLogOff)->Threads(1)->Threads(4)->UseRealTime()->Setup(startStore)->Teardown(stopStore);
BENCHMARK(BM_LogCall_SystemLogToDaemon)->Threads(4)->UseRealTime()->Setup(startStoreAndDaemon)->Teardown(stopStoreAndDaemon);

// How many lines a second the writer puts on disk: four threads offer lines as fast as they can,
// so the writer is never idle; what does not fit the pending cap is counted and not written.
void BM_WriterThroughput(benchmark::State &state)
{
    constexpr int threads = 4;
    constexpr int linesPerThread = 100000;
    const QByteArray category("tessel.bench");
    const QByteArray message("[TesselClient.cpp:120] tessel::TesselClient::answer \xe2\x86\x92 Check-in answered 200 in 0.12s");
    qint64 written = 0;
    qint64 offered = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto disk = std::make_unique<StoreOnDisk>();
        state.ResumeTiming();
        std::vector<std::thread> writers;
        for (int t = 0; t < threads; ++t) {
            writers.emplace_back([&] {
                for (int i = 0; i < linesPerThread; ++i)
                    disk->store->writeUtf8(tessel::LogLevel::info, category, message);
            });
        }
        for (auto &writer : writers)
            writer.join();
        disk->store->flush();
        state.PauseTiming();
        written += disk->storedLines();
        offered += qint64(threads) * linesPerThread;
        disk.reset();
        state.ResumeTiming();
    }
    state.counters["lines_written_per_s"] = benchmark::Counter(double(written), benchmark::Counter::kIsRate);
    state.counters["dropped_share"] = offered ? double(offered - written) / double(offered) : 0.0;
}
BENCHMARK(BM_WriterThroughput)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
