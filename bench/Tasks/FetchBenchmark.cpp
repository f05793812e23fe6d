// A large download through platform::fetch from a server on loopback: throughput, and how much the
// process's peak memory grew, into a sink (a file) against into memory.
//   build/<dir>/bench/Tasks/FetchBenchmarks

#include "Platform/Tasks/Fetch.h"
#include "Platform/Tasks/TaskHandle.h"
#include "bench/Support/ResidentMemory.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qeventloop.h>
#include <QtCore/qfile.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qthread.h>
#include <QtNetwork/qtcpserver.h>
#include <QtNetwork/qtcpsocket.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr qint64 downloadBytes = 256LL * 1024 * 1024;
constexpr qint64 serverChunkBytes = 256 * 1024;

// The statics make one application on the first call and keep it for later benchmarks.
// QCoreApplication holds a reference to argc and reads argv later, so both must live as long as it
// does.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "FetchBenchmarks";
    static char *argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

// Answers every request with downloadBytes bytes, written as the socket drains, on a thread of its own.
class DownloadServer
{
public:
    // Returns only after the server listens and m_port is written, so url() can read the port from
    // the caller's thread without a lock. The server is created inside the posted call because it
    // and its sockets must belong to the thread whose event loop serves them.
    DownloadServer()
    {
        m_thread.start();
        m_context.moveToThread(&m_thread);
        QMetaObject::invokeMethod(&m_context, [this] {
            m_server = std::make_unique<QTcpServer>();
            m_server->listen(QHostAddress::LocalHost);
            m_port = m_server->serverPort();
            QObject::connect(m_server.get(), &QTcpServer::newConnection, m_server.get(), [this] { accept(); });
        }, Qt::BlockingQueuedConnection);
    }
    ~DownloadServer()
    {
        // The server goes on its own thread, taking its sockets along as children. This has to
        // come before quit(): a blocking call to a thread whose loop has ended would wait forever.
        QMetaObject::invokeMethod(&m_context, [this] { m_server.reset(); }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/download").arg(m_port)); }

private:
    void accept()
    {
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            // -1 means the request head is still awaited; from then on it counts the body bytes
            // left to queue. It is shared because each connect() below stores its own copy of
            // pump.
            auto remaining = std::make_shared<qint64>(-1);
            const auto pump = [socket, remaining] {
                if (*remaining < 0) {
                    // The request has no body: its head ends the first read.
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(downloadBytes) + "\r\n\r\n");
                    *remaining = downloadBytes;
                }
                static const QByteArray chunk(serverChunkBytes, 'd');
                // Queues up to about 512 KiB, then leaves the rest to the next bytesWritten. The
                // first pass queues the head and two chunks, 1022 of the 1024 chunks remaining.
                // The server shares the process being measured, so an unbounded queue would show
                // up in its peak memory.
                while (*remaining > 0 && socket->bytesToWrite() < 2 * serverChunkBytes) {
                    socket->write(chunk.first(std::min(*remaining, serverChunkBytes)));
                    *remaining -= std::min(*remaining, serverChunkBytes);
                }
            };
            QObject::connect(socket, &QTcpSocket::readyRead, socket, pump);
            QObject::connect(socket, &QTcpSocket::bytesWritten, socket, pump);
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    QThread m_thread;
    QObject m_context;
    std::unique_ptr<QTcpServer> m_server;
    quint16 m_port = 0;
};

platform::FetchResponse download(const QUrl &url, QIODevice *sink)
{
    platform::FetchRequest request;
    request.url = url;
    request.maxBytes = downloadBytes;
    QEventLoop loop;
    const auto handle = platform::launchDetached([&]() -> platform::Task<platform::FetchResponse> {
        platform::FetchResponse answer;
        if (sink)
            answer = co_await platform::fetch(std::move(request), sink);
        else
            answer = co_await platform::fetch(std::move(request));
        // quit() only marks the loop to end; the coroutine still runs on to co_return before
        // exec() returns, so the result is there to read.
        loop.quit();
        co_return answer;
    });
    // A task that finished during the launch has already called quit(), which does nothing to a
    // loop not yet running, and exec() would then never return.
    if (!handle.isFinished())
        loop.exec();
    return handle.result();
}

void measure(benchmark::State &state, bool toFile)
{
    ensureApplication();
    DownloadServer server;
    QTemporaryDir folder;
    // Taken once the server is up, so its start is not counted as growth. The peak is never reset
    // here and only rises, so growth is what goes beyond anything the process reached earlier.
    const qint64 peakBefore = benchsupport::peakResidentBytes();
    for (auto _ : state) {
        QFile file(folder.filePath(QStringLiteral("download.bin")));
        if (toFile && !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            state.SkipWithError("cannot write the temporary file");
        const platform::FetchResponse answer = download(server.url(), toFile ? &file : nullptr);
        benchmark::DoNotOptimize(answer.bodyBytes);
    }
    state.SetBytesProcessed(state.iterations() * downloadBytes);
    state.counters["peakGrowthMiB"] = double(benchsupport::peakResidentBytes() - peakBefore) / (1024.0 * 1024.0);
}

// Into a file: memory stays at a few chunks, whatever the size.
void BM_Download256MiBToFile(benchmark::State &state)
{
    measure(state, true);
}
// Registered before the in-memory run, which would otherwise lift the peak by the whole body and
// hide this one's growth.
BENCHMARK(BM_Download256MiBToFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// Into memory, for comparison: the whole body is held.
void BM_Download256MiBToMemory(benchmark::State &state)
{
    measure(state, false);
}
BENCHMARK(BM_Download256MiBToMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
