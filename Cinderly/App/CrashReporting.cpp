/*
 * Starts crash reporting for the process, and keeps or clears the reports it leaves on disk. The
 * shorter start overloads fill in the build's address and loopback setting, and the last one makes
 * the single client and gives the crash handler the same folder and release. Messages, pending
 * reports and the user go through that client, while breadcrumbs go straight to the handler. The
 * functions that strip or remove reports work on the folder alone, so they also work when
 * reporting never started.
 */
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
#include "Platform/PrivateFiles.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdatetime.h>
#include <QtCore/qdir.h>

#include <atomic>
#include <utility>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly::CrashReporting {

namespace {

// Set once by start and not cleared again, so a later start changes neither the client nor its
// address.
std::atomic<bool> running{false};

// Made once by a successful start and kept to the end of the process.
CrashReportingClient *&client()
{
    static CrashReportingClient *value = nullptr;
    return value;
}

// Only works out the path and creates nothing, so listing reports never makes the folder. Empty
// when there is no caches folder.
QString reportFolderPath()
{
    const QString cache = platform::AppPaths::cachesFolder();
    if (cache.isEmpty())
        return {};
    return cache + u'/' + platform::BuildInfo::bundleIdentifier() + u"/crash-reports"_s;
}

// Prepares the folder for writing. An empty result makes start skip the crash handler but still
// make the client.
QString reportFolder()
{
    const QString folder = reportFolderPath();
    if (folder.isEmpty())
        return {};
    const platform::PrivateFolder prepared = platform::preparePrivateFolder(folder, QDateTime::currentMSecsSinceEpoch());
    if (prepared.setAside)
        liveservicelog::app().warning(u"What stood in the place of the crash report folder is kept as %1"_s.arg(*prepared.setAside));
    return prepared.handle.isOpen() ? folder : QString();
}

// Every file of the report folder: reports, ones cut short and ones set aside as damaged.
QStringList reportFiles()
{
    const QString folder = reportFolderPath();
    if (folder.isEmpty())
        return {};
    QStringList paths;
    // Without Hidden, names that begin with a dot would be left out, and their reports would
    // escape both removal and the stripping of the user. A folder that does not exist gives an
    // empty list.
    for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        paths.append(folder + u'/' + name);
    return paths;
}

void removeReport(const QString &path)
{
    QString error;
    if (!platform::removePrivateFile(path, &error))
        liveservicelog::app().error(u"Crash reporting could not remove a report: %1"_s.arg(error));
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
    // A missing address and one that does not parse both end as nullopt, and reporting stays off.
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
    // The type is checked rather than converted: a number 3 would turn into "3" through toString,
    // but here it gives "unknown", as a missing key does.
    return channel.typeId() == QMetaType::QString ? channel.toString() : u"unknown"_s;
}

void sendPendingReports()
{
    // Once a process: a main window shown again must not send a report that is on its way twice.
    static bool sent = false;
    // The client is tested first, so a call made before start does not use up the one sending.
    if (client() && !std::exchange(sent, true))
        client()->sendPendingReports();
}

bool flush(std::chrono::milliseconds limit)
{
    // Without a client there is nothing to wait for, which counts as success.
    return !client() || client()->flush(limit);
}

void setUser(const std::optional<QString> &accountID)
{
    if (client())
        client()->setUser(accountID);
}

// Changes only the files; the user the client holds is set through setUser.
void forgetUserInReports()
{
    for (const QString &path : reportFiles()) {
        const platform::StoreFileLimit reportFile{CrashReportingClient::reportByteLimit};
        const platform::PrivateFileRead read = reportFile.read(path);
        if (read.status == platform::PrivateFileRead::Status::missing)
            continue;
        if (read.status == platform::PrivateFileRead::Status::read) {
            QList<QByteArray> lines = read.bytes.split('\n');
            // Splitting and joining on the newline keeps the rest as it was: "a\nuser 7\nb\n"
            // becomes "a\nb\n". A report with no such line is not rewritten.
            if (lines.removeIf([](const QByteArray &line) { return line.startsWith("user "); }) == 0)
                continue;
            if (reportFile.write(path, lines.join('\n')))
                continue;
        }
        // A report that cannot be read or written without the user goes rather than keep them.
        removeReport(path);
    }
}

void removeReports()
{
    for (const QString &path : reportFiles())
        removeReport(path);
}

void record(const api::DiagnosticEvent &event)
{
    // The forwarder is set even when start returns early, so events that come while reporting is
    // off are dropped here.
    if (running.load())
        CrashReportingHandler::addBreadcrumb(CrashReportingEnvelope::breadcrumbJSON(event));
}

} // namespace cinderly::CrashReporting
