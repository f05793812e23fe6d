// One small authorised read of the Cinderly development service on loopback, per call: built, sent
// and decoded by the client, beside the same exchange made with a bare QNetworkAccessManager. Wall
// time per call, and the client's own CPU time per call (the process's CPU time less the service
// thread's).
//   build/<dir>/bench/CinderlyAPI/CinderlyAPIBenchmarks

#include "CinderlyAPI/Core/APIPath.h"
#include "CinderlyAPI/Core/AuthProviders.h"
#include "CinderlyAPI/Core/CinderlyClient.h"
#include "CinderlyAPI/Core/URLSessionTransport.h"

#include "CinderlyModels/Smokers/Session.h"

#include "DevServices/Cinderly/CinderlyDevService.h"
#include "DevServices/Tessel/TesselDevService.h"

#include "TesselCore/TesselLogger.h"
#include "TesselCore/TesselToken.h"

#include "Platform/Tasks/Fetch.h"
#include "Platform/Tasks/TaskHandle.h"

#include <QtCore/qthread.h>
#include <QtNetwork/qnetworkaccessmanager.h>
#include <QtNetwork/qnetworkreply.h>

#include "bench/Support/EventLoop.h"
#include "bench/Support/ServiceThread.h"

#include <benchmark/benchmark.h>

#include <pthread.h>

#include <memory>

using namespace Qt::StringLiterals;

// Compares three ways of making the same session request: the full client, the task runtime's
// fetch, and Qt's network manager. Each benchmark hands its request loop to measure, which starts
// a ServiceThread, opens a session token there, runs the loop against its address and works out
// the CPU time left to the client's side. The comparison holds only while all three send the same
// path and headers and run the same number of iterations. The specialisation here supplies the
// response's name and has to stand before any use that would instantiate the template for Session.
template<>
struct cinderly::api::ResponseTypeName<cinderly::models::Session>
{
    static QString name() { return u"Session"_s; }
};

namespace {

// Both development services on a thread of their own, so that their CPU time can be told from the
// client's; the session token is opened there.
class ServiceThread
{
public:
    // Starts the thread, then builds both services inside its event loop. The blocking call
    // returns only when the lambda has finished, so the address and the CPU clock can be read as
    // soon as the constructor is done. It must not be made from the service thread itself, which
    // would wait for itself forever.
    explicit ServiceThread(QString session)
    {
        m_thread.start();
        // The lambda runs in whichever thread the context object belongs to, so the move has to
        // come before the call.
        m_context.moveToThread(&m_thread);
        QMetaObject::invokeMethod(&m_context, [this, session] {
            m_tessel = std::make_unique<devservices::TesselDevService>();
            m_tessel->accounts().openSession(session, m_tessel->accounts().accountForAppleUser(u"dev.bench"_s, {}).accountID);
            m_cinderly = std::make_unique<devservices::CinderlyDevService>(*m_tessel);
            // pthread_self names the calling thread, so this has to run inside the lambda; outside
            // it, the clock would be that of the benchmark's own thread.
            pthread_getcpuclockid(pthread_self(), &m_cpuClock);
        }, Qt::BlockingQueuedConnection);
    }
    ~ServiceThread()
    {
        // The services are taken down on the thread that built them, while its event loop still
        // runs. The Cinderly service goes first because it was built on a reference to the other.
        QMetaObject::invokeMethod(&m_context, [this] {
            m_cinderly.reset();
            m_tessel.reset();
        }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        // A QThread must not be destroyed while it is running, so the destructor waits for the
        // loop to end before the members go.
        m_thread.wait();
    }

    QUrl baseURL() const { return m_cinderly->baseURL(); }
    // Reads the service thread's clock from the caller's thread, which works only while that
    // thread is alive.
    double cpuSeconds() const { return benchsupport::cpuSeconds(m_cpuClock); }

private:
    QThread m_thread;
    QObject m_context;
    std::unique_ptr<devservices::TesselDevService> m_tessel;
    std::unique_ptr<devservices::CinderlyDevService> m_cinderly;
    clockid_t m_cpuClock{};
};

// Shared frame for the benchmarks: call receives the state, the service's address and an open
// session token, and must run the state's loop itself. What it builds before the loop is outside
// the timed wall time but inside the CPU difference, spread over the iterations.
template<class Call>
void measure(benchmark::State &state, Call call)
{
    benchsupport::ensureCoreApplication();
    tessel::TesselLogger::setEchoesToConsole(false);
    const QString session = tessel::TesselToken::random();
    ServiceThread service(session);

    // Taken after the service is up, so its start-up is in neither figure.
    const double processStart = benchsupport::cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double serviceStart = service.cpuSeconds();
    call(state, service.baseURL(), session);
    // If the process used 0.9 s and the service thread 0.5 s, 0.4 s is left to the client, or 200
    // µs for each of 2'000 requests. Time spent in any other thread of the process counts as the
    // client's.
    const double clientCPU = (benchsupport::cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart) - (service.cpuSeconds() - serviceStart);

    state.SetItemsProcessed(state.iterations());
    state.counters["client_cpu_us_per_request"] = benchmark::Counter(clientCPU * 1e6 / double(state.iterations()));
}

// The client and its transport are made once and reused, while the request and its encoded path
// are built anew in each iteration and so belong to the measured cost.
void BM_ClientSendAndDecode(benchmark::State &state)
{
    measure(state, [](benchmark::State &loop, const QUrl &baseURL, const QString &session) {
        const cinderly::api::CinderlyClient client(
            {baseURL, {u"com.halvo.Cinderly"_s, u"1.0"_s, u"1"_s, u"direct"_s, u"macos"_s, cinderly::models::ClientKind::macos},
             u"BENCH-0123456789ABCDEF"_s, std::chrono::seconds(30), std::nullopt},
            std::make_shared<cinderly::api::TokenAuthProvider>(session), std::make_shared<cinderly::api::URLSessionTransport>(),
            [](const cinderly::api::DiagnosticEvent &event) { benchmark::DoNotOptimize(event.name); });
        for (auto _ : loop) {
            const cinderly::api::APIRequest request{u"getSession"_s, cinderly::api::HTTPMethod::get,
                                                    cinderly::api::encodeAPIPath({u"session"_s})};
            benchmark::DoNotOptimize(benchsupport::finish(client.send<cinderly::models::Session>(request)));
        }
    });
}
// Wall time is the figure to read here, since a request is mostly waiting and the library's
// default, the main thread's CPU time, would leave that out. The fixed count is the same for all
// three benchmarks.
BENCHMARK(BM_ClientSendAndDecode)->Iterations(2'000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same exchange through the task runtime's fetch alone, as the client's transport makes it:
// what the client adds is the difference to the first.
void BM_FetchAlone(benchmark::State &state)
{
    measure(state, [](benchmark::State &loop, const QUrl &baseURL, const QString &session) {
        QNetworkAccessManager network;
        QUrl url = baseURL;
        url.setPath(u"/api/v1/session"_s);
        // These repeat by hand the identity and installation values the client above is
        // constructed with. A change there has to be made here and in the bare benchmark too, or
        // the requests stop being alike.
        const QList<platform::FetchRequest::Header> headers{
            {"Accept", "application/json"}, {"Authorization", "Bearer " + session.toUtf8()},
            {"X-Cinderly-Installation", "BENCH-0123456789ABCDEF"}, {"X-Tessel-Bundle-ID", "com.halvo.Cinderly"},
            {"X-Tessel-App-Version", "1.0"}, {"X-Tessel-Build", "1"}, {"X-Tessel-Channel", "direct"},
            {"X-Tessel-Platform", "macos"}};
        for (auto _ : loop) {
            // Built inside the loop because fetch takes the request by move; the address and
            // headers are prepared once outside and only assigned here.
            platform::FetchRequest request;
            request.url = url;
            request.headers = headers;
            request.maxBytes = 32 * 1024 * 1024;
            request.idle = std::chrono::seconds(30);
            request.total = std::chrono::seconds(30);
            // A bare pointer to the manager outside the loop, which all iterations share and which
            // outlives each finished fetch.
            request.network = &network;
            benchmark::DoNotOptimize(benchsupport::finish(platform::fetch(std::move(request))).body);
        }
    });
}
BENCHMARK(BM_FetchAlone)->Iterations(2'000)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same exchange, headers and all, with nothing of the client: no credential lookup, no
// events, no error mapping, no decoding.
void BM_BareNetworkAccessManager(benchmark::State &state)
{
    measure(state, [](benchmark::State &loop, const QUrl &baseURL, const QString &session) {
        QNetworkAccessManager network;
        QUrl url = baseURL;
        url.setPath(u"/api/v1/session"_s);
        QNetworkRequest request(url);
        request.setRawHeader("Accept", "application/json");
        request.setRawHeader("Authorization", "Bearer " + session.toUtf8());
        request.setRawHeader("X-Cinderly-Installation", "BENCH-0123456789ABCDEF");
        request.setRawHeader("X-Tessel-Bundle-ID", "com.halvo.Cinderly");
        request.setRawHeader("X-Tessel-App-Version", "1.0");
        request.setRawHeader("X-Tessel-Build", "1");
        request.setRawHeader("X-Tessel-Channel", "direct");
        request.setRawHeader("X-Tessel-Platform", "macos");
        for (auto _ : loop) {
            // The reply belongs to the caller, so the pointer frees it at the end of each
            // iteration, after the event loop declared below it is gone.
            std::unique_ptr<QNetworkReply> reply(network.get(request));
            QEventLoop wait;
            QObject::connect(reply.get(), &QNetworkReply::finished, &wait, &QEventLoop::quit);
            // Waiting for a signal that has already been sent would never end, so the loop is
            // entered only if the reply is still under way.
            if (!reply->isFinished())
                wait.exec();
            benchmark::DoNotOptimize(reply->readAll());
        }
    });
}
BENCHMARK(BM_BareNetworkAccessManager)->Iterations(2'000)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
