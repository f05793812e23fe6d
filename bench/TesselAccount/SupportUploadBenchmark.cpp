// A new support ticket with one 100 MiB attachment, sent by the support model in parts to the
// development service on loopback: throughput, and the peak memory of the send over what was
// resident before it, against the part size. The service keeps only counts of what it receives,
// but it holds each part's request whole while answering it: in the same process (on a thread of
// its own) the peak holds its copies too; with the service in a process of its own the peak is
// the client's alone.
//   build/<dir>/bench/TesselAccount/TesselAccountBenchmarks

#include "TesselAccount/InMemorySupportGuestStore.h"
#include "TesselAccount/SupportModel.h"

#include "TesselTransport/URLSessionTransport.h"

#include "DevServices/Tessel/SupportArea.h"
#include "DevServices/Tessel/TesselDevService.h"

#include "TesselCore/TesselLogger.h"

#include "Platform/Tasks/TaskHandle.h"
#include "Platform/UserDefaults.h"

#include "bench/Support/EventLoop.h"
#include "bench/Support/ResidentMemory.h"
#include "bench/Support/ServiceThread.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qeventloop.h>
#include <QtCore/qfile.h>
#include <QtCore/qprocess.h>
#include <QtCore/qtemporarydir.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 mebibyte = 1024 * 1024;
constexpr qint64 attachmentBytes = 100 * mebibyte;

// A guest of the service: nobody signed in.
class GuestContext final : public tessel::SupportContext
{
public:
    explicit GuestContext(tessel::TesselClient client) : m_client(std::move(client)) {}
    tessel::TesselClient client() const override { return m_client; }
    std::optional<QString> sessionToken() const override { return std::nullopt; }
    std::optional<QString> accountID() const override { return std::nullopt; }
    QString deviceID() const override { return u"device-1"_s; }

private:
    tessel::TesselClient m_client;
};

QString writeAttachment(const QTemporaryDir &folder)
{
    const QString path = folder.filePath(u"capture.bin"_s);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the attachment");
    QByteArray block(mebibyte, Qt::Uninitialized);
    for (qsizetype index = 0; index < block.size(); ++index)
        block[index] = char(index * 31 % 251);
    for (qint64 written = 0; written < attachmentBytes; written += block.size())
        file.write(block);
    return path;
}

void measureUpload(benchmark::State &state, const QUrl &service, qint64 partBytes)
{
    QTemporaryDir folder;
    const QString attachment = writeAttachment(folder);
    tessel::SupportModel::Setup setup;
    setup.context = std::make_shared<GuestContext>(tessel::TesselClient(
        {u"cinderly"_s, service, u"com.halvo.cinderly.auth"_s},
        {u"com.halvo.Cinderly"_s, u"1.0"_s, u"1"_s, tessel::DistributionChannel::direct(), tessel::ClientPlatform::macos},
        std::make_shared<tessel::URLSessionTransport>(), [] { return true; }));
    setup.defaults = std::make_shared<platform::UserDefaults>();
    setup.guestStore = std::make_shared<tessel::InMemorySupportGuestStore>();
    setup.filesRoot = folder.filePath(u"drafts"_s);
    setup.requestNotificationPermission = []() -> platform::Task<bool> { co_return false; };
    setup.registerForRemoteNotifications = [] {};
    tessel::SupportModel model(std::move(setup));

    qint64 peakGrowth = 0;
    for (auto _ : state) {
        state.PauseTiming();
        benchsupport::finish(model.openDraft(std::nullopt));
        model.updateDraftSubject(u"Cook log"_s);
        model.updateDraftBody(u"The whole capture of last night."_s);
        benchsupport::finish(model.addFiles({attachment}));
        if (model.draft().files.size() != 1)
            throw std::runtime_error("the attachment was not taken");
        const qint64 before = benchsupport::residentBytes();
        benchsupport::resetPeakResident();
        state.ResumeTiming();

        if (!benchsupport::finish(model.send()))
            throw std::runtime_error("the send failed: " + model.draftErrorText().toStdString());

        state.PauseTiming();
        peakGrowth = std::max(peakGrowth, benchsupport::peakResidentBytes() - before);
        state.ResumeTiming();
    }

    state.SetBytesProcessed(state.iterations() * attachmentBytes);
    state.counters["part_MiB"] = double(partBytes) / double(mebibyte);
    state.counters["peak_growth_MiB"] = double(peakGrowth) / double(mebibyte);
    state.counters["peak_growth_in_parts"] = double(peakGrowth) / double(partBytes);
}

// Client and service in this process.
void BM_SupportUploadInParts(benchmark::State &state)
{
    benchsupport::ensureCoreApplication();
    tessel::TesselLogger::setEchoesToConsole(false);
    const qint64 partBytes = state.range(0) * mebibyte;
    benchsupport::ServiceThread<devservices::TesselDevService> service;
    service.run([&] {
        auto &desk = service.service().area<devservices::SupportArea>();
        desk.setPartSize(partBytes);
        desk.setKeepsFileContent(false);
    });
    measureUpload(state, service.service().baseURL(), partBytes);
}
BENCHMARK(BM_SupportUploadInParts)->Arg(4)->Arg(8)->Arg(16)->Arg(32)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The service in a process of its own: the memory figures are the client's.
void BM_SupportUploadInPartsClientOnly(benchmark::State &state)
{
    benchsupport::ensureCoreApplication();
    tessel::TesselLogger::setEchoesToConsole(false);
    const qint64 partBytes = state.range(0) * mebibyte;
    QProcess server;
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start(QString::fromUtf8(SUPPORT_DESK_SERVER), {QString::number(partBytes)});
    if (!server.waitForStarted() || !server.waitForReadyRead(10'000))
        throw std::runtime_error("the support desk did not start");
    const QUrl service(QString::fromUtf8(server.readLine().trimmed()));
    measureUpload(state, service, partBytes);
    server.closeWriteChannel();
    if (!server.waitForFinished(10'000))
        server.kill();
}
BENCHMARK(BM_SupportUploadInPartsClientOnly)->Arg(4)->Arg(8)->Arg(16)->Arg(32)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
