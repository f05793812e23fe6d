// Sequential Tessel calls against the development service on loopback: requests per second, and the
// client's own CPU time per request (the process's CPU time less the service thread's).
//   build/<dir>/bench/TesselTransport/TesselTransportBenchmarks

#include "TesselTransport/TesselClient.h"
#include "TesselTransport/URLSessionTransport.h"

#include "DevServices/Tessel/TesselDevService.h"

#include "TesselCore/TesselLogger.h"
#include "TesselCore/TesselToken.h"

#include "Platform/Tasks/TaskHandle.h"

#include "bench/Support/EventLoop.h"
#include "bench/Support/ServiceThread.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qeventloop.h>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

tessel::TesselClient clientOf(devservices::TesselDevService &service)
{
    return tessel::TesselClient({u"cinderly"_s, service.baseURL(), u"com.halvo.cinderly.auth"_s},
                                {u"com.halvo.Cinderly"_s, u"1.0"_s, u"1"_s, tessel::DistributionChannel::direct(),
                                 tessel::ClientPlatform::macos},
                                std::make_shared<tessel::URLSessionTransport>(), [] { return true; });
}

template<class Call>
void measure(benchmark::State &state, Call call)
{
    benchsupport::ensureCoreApplication();
    // Log lines go to the system log as they do in the application, but not to the console.
    tessel::TesselLogger::setEchoesToConsole(false);
    benchsupport::ServiceThread<devservices::TesselDevService> service;
    const tessel::TesselClient client = clientOf(service.service());
    const QString session = tessel::TesselToken::random();
    benchsupport::finish(client.signIn(u"identity"_s, u"nonce"_s, session, u"device-1"_s, u"Cook"_s, std::nullopt));

    const double processStart = benchsupport::cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double serviceStart = service.cpuSeconds();
    for (auto _ : state)
        benchmark::DoNotOptimize(benchsupport::finish(call(client, session)));
    const double clientCPU = (benchsupport::cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart) - (service.cpuSeconds() - serviceStart);

    state.SetItemsProcessed(state.iterations());
    state.counters["client_cpu_us_per_request"] = benchmark::Counter(clientCPU * 1e6 / double(state.iterations()));
}

void BM_CheckIn(benchmark::State &state)
{
    measure(state, [](const tessel::TesselClient &client, const QString &session) {
        return client.checkIn({u"device-1"_s, u"Macmini9,1"_s, u"Debian GNU/Linux 12"_s, u"en_US"_s}, session);
    });
}
BENCHMARK(BM_CheckIn)->Iterations(1'000)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_AccountAssertion(benchmark::State &state)
{
    measure(state, [](const tessel::TesselClient &client, const QString &session) { return client.accountAssertion(session); });
}
BENCHMARK(BM_AccountAssertion)->Iterations(1'000)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
