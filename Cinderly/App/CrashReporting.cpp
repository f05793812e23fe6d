#include "Cinderly/App/CrashReporting.h"

#include "Cinderly/App/AppTessel.h"
#include "Cinderly/App/CrashReportingClient.h"
#include "Cinderly/App/CrashReportingHandler.h"
#include "Cinderly/LiveService/LiveService.h"
#include "Cinderly/LiveService/LiveServiceLog.h"

#include "CinderlyAPI/Core/DiagnosticEvent.h"

#include "TesselCore/TesselLogger.h"

#include "Platform/AppPaths.h"
#include "Platform/BuildInfo.h"

#include <QtCore/qcoreapplication.h>

#include <atomic>
#include <utility>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly::CrashReporting {

namespace {

std::atomic<bool> running{false};

// Made once by a successful start and kept to the end of the process.
CrashReportingClient *&client()
{
    static CrashReportingClient *value = nullptr;
    return value;
}

QString reportFolder()
{
    const QString cache = platform::AppPaths::cachesFolder();
    if (cache.isEmpty())
        return {};
    const QString folder = cache + u'/' + platform::BuildInfo::bundleIdentifier() + u"/crash-reports"_s;
    return platform::AppPaths::openPrivateFolder(folder, true).isOpen() ? folder : QString();
}

} // namespace

bool isRunning()
{
    return running.load();
}

void start(const QProcessEnvironment &environment, const QStringList &arguments)
{
    start(environment, arguments, AppBuildConfiguration::crashReportingAddress());
}

void start(const QProcessEnvironment &environment, const QStringList &arguments,
           const std::optional<QString> &reportingAddress)
{
    start(environment, arguments, reportingAddress, AppBuildConfiguration::reportsToLoopback());
}

void start(const QProcessEnvironment &environment, const QStringList &arguments,
           const std::optional<QString> &reportingAddress, bool loopbackAllowed)
{
    // Every diagnostic event of the live service becomes a breadcrumb, whether or not the client runs.
    LiveService::setDiagnosticForwarder(&record);
    if (running.load())
        return;
    if (environment.value(u"XCODE_RUNNING_FOR_PREVIEWS"_s) == u"1")
        return;
    if (environment.contains(u"XCTestConfigurationFilePath"_s))
        return;
    const std::optional<CrashReportingEnvelope::ReportingAddress> address =
        reportingAddress ? CrashReportingEnvelope::ReportingAddress::parse(*reportingAddress, loopbackAllowed) : std::nullopt;
    if (!address) {
        liveservicelog::app().notice(u"Crash reporting is off: the build carries no reporting address."_s);
        return;
    }
    running.store(true);
    const bool testMode = arguments.contains(QString::fromUtf16(testSwitch));

    const QString folder = reportFolder();
    const QByteArray release =
        (u"cinderly@"_s + platform::BuildInfo::marketingVersion() + u'+' + platform::BuildInfo::buildNumber()).toUtf8();
    CrashReportingClient::Options options;
    options.address = *address;
    options.reportFolder = folder;
    options.release = release;
    options.clientVersion = platform::BuildInfo::marketingVersion();
    options.debugOutput = testMode;
    client() = new CrashReportingClient(std::move(options), QCoreApplication::instance());

    client()->setTag(u"distribution"_s,
                     distributionTag(platform::BuildInfo::infoDictionary().value(u"TesselDistributionChannel"_s)));

    if (folder.isEmpty())
        liveservicelog::app().warning(u"Crash reporting has no report folder: crashes are not reported."_s);
    else if (!CrashReportingHandler::install(folder, release))
        liveservicelog::app().notice(u"Crash reporting sends messages only: crashes are left to the sanitizer."_s);
    if (testMode) {
        client()->captureMessage(u"Cinderly crash reporting test"_s);
        client()->flush(5s);
    }
}

QString distributionTag(const QVariant &channel)
{
    return channel.typeId() == QMetaType::QString ? channel.toString() : u"unknown"_s;
}

void sendPendingReports()
{
    // Once a process: a main window shown again must not send a report that is on its way twice.
    static bool sent = false;
    if (client() && !std::exchange(sent, true))
        client()->sendPendingReports();
}

bool flush(std::chrono::milliseconds limit)
{
    return !client() || client()->flush(limit);
}

void setUser(const std::optional<QString> &accountID)
{
    if (client())
        client()->setUser(accountID);
}

void record(const api::DiagnosticEvent &event)
{
    if (running.load())
        CrashReportingHandler::addBreadcrumb(CrashReportingEnvelope::breadcrumbJSON(event));
}

} // namespace cinderly::CrashReporting
