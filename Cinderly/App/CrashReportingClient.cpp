/*
 * Turns messages and the crash reports left on disk into envelopes and posts them through one
 * queue in memory. captureMessage and sendFromFolder both end in enqueue, which starts sendQueue
 * unless it is already running; that coroutine empties the queue and decides by the HTTP status
 * whether a report file is deleted. The folder itself is read on a worker by free functions that
 * touch no client state. Tags and user are held twice, here for messages and in
 * CrashReportingHandler for crashes, so both copies must change together. The queue and the two
 * flags make up isIdle, which gives flush its answer.
 */
#include "Cinderly/App/CrashReportingClient.h"

#include "Cinderly/App/CrashReportingHandler.h"
#include "Cinderly/LiveService/LiveServiceLog.h"

#include "TesselCore/TesselLogger.h"

#include "Platform/PrivateFiles.h"
#include "Platform/Tasks/Fetch.h"
#include "Platform/Tasks/WorkerJob.h"

#include <QtCore/qdir.h>
#include <QtCore/qeventloop.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qtimer.h>

#include <algorithm>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

// QDir::Time puts the most recently changed file first, the order both callers count on when they
// drop what lies past the limit.
QFileInfoList newestFirst(const QString &folder, const QStringList &patterns)
{
    return QDir(folder).entryInfoList(patterns, QDir::Files | QDir::NoSymLinks, QDir::Time);
}

// With seven files and a limit of five, those at index 5 and 6 go; with five or fewer the loop
// does not run.
void keepNewest(const QFileInfoList &files, int limit)
{
    for (qsizetype index = limit; index < files.size(); ++index)
        QFile::remove(files[index].filePath());
}

using HeldReports = std::vector<std::pair<QString, CrashReportingEnvelope::CrashEvent>>;

// The newest readable reports, at most the limit. A folder may hold thousands of files (a restored
// backup): those older than the last one held go unread.
HeldReports takeReports(const QString &folder, const QString &homeFolder)
{
    HeldReports reports;
    // QDir would read the working folder.
    if (folder.isEmpty())
        return reports;
    for (const QFileInfo &file : newestFirst(folder, {u"*.partial"_s, u"*.report"_s})) {
        // Only readable reports count toward the limit; a damaged one met on the way takes no
        // place.
        if (reports.size() == std::size_t(CrashReportingClient::reportLimit)) {
            QFile::remove(file.filePath());
            continue;
        }
        // This process's own report is not written yet: a partial file is one cut short.
        std::optional<CrashReportingEnvelope::CrashEvent> event;
        if (file.suffix() == u"report") {
            const platform::PrivateFileRead read = platform::readPrivateFile(file.filePath(), CrashReportingClient::reportByteLimit);
            // Gone since the folder was listed, so there is nothing to set aside.
            if (read.status == platform::PrivateFileRead::Status::missing)
                continue;
            // Any other status leaves the event empty, and the file is set aside below just like a
            // partial one.
            if (read.status == platform::PrivateFileRead::Status::read)
                event = CrashReportingEnvelope::crashEvent(read.bytes, homeFolder);
        }
        if (event) {
            reports.emplace_back(file.filePath(), std::move(*event));
            continue;
        }
        liveservicelog::app().warning(u"Crash reporting set aside a damaged report: %1"_s.arg(file.fileName()));
        // "x.report" becomes "x.report.damaged", which matches neither pattern of the loop, so
        // later starts do not read it again.
        QFile::rename(file.filePath(), file.filePath() + u".damaged"_s);
    }
    // Listed afresh after the loop, so that the files renamed just now are counted too.
    keepNewest(newestFirst(folder, {u"*.damaged"_s}), CrashReportingClient::reportLimit);
    return reports;
}

} // namespace

CrashReportingClient::CrashReportingClient(Options options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
{
}

CrashReportingClient::~CrashReportingClient()
{
    // Runs in the destructor's body, while the queue and options that the coroutines use still
    // exist.
    m_tasks.close();
}

// A copy of the scope as it is now; the environment keeps the default of EventContext.
CrashReportingEnvelope::EventContext CrashReportingClient::context() const
{
    CrashReportingEnvelope::EventContext context;
    context.release = m_options.release;
    context.tags = CrashReportingEnvelope::tagsJSON(m_tags);
    context.user = m_user;
    context.breadcrumbs = CrashReportingHandler::breadcrumbs();
    return context;
}

void CrashReportingClient::setTag(const QString &key, const QString &value)
{
    m_tags[key] = value;
    CrashReportingHandler::setTags(CrashReportingEnvelope::tagsJSON(m_tags));
}

void CrashReportingClient::setUser(const std::optional<QString> &accountID)
{
    // Without an account this is empty, and the event then has no "user" key at all.
    m_user = CrashReportingEnvelope::userJSON(accountID);
    CrashReportingHandler::setUser(m_user);
}

// The event is built at once, so a tag or user set while it waits in the queue does not change it.
// The empty report file marks it as a message.
void CrashReportingClient::captureMessage(const QString &message)
{
    const QByteArray eventID = CrashReportingEnvelope::newEventID();
    const auto now = std::chrono::system_clock::now();
    const QByteArray event = CrashReportingEnvelope::messageEvent(eventID, message, context(), now);
    enqueue({eventID, CrashReportingEnvelope::envelope(eventID, event, m_options.address, now), {}});
}

void CrashReportingClient::sendPendingReports()
{
    // Libraries opened since the start (plugins) are named in a crash from here on.
    CrashReportingHandler::refreshModules();
    // Set before the launch, so a flush called right afterwards also waits for the folder.
    m_readingFolder = true;
    platform::launch(this, sendFromFolder());
}

platform::Task<void> CrashReportingClient::sendFromFolder()
{
    // The worker's pool runs a job to its end, so the folder is left tidy even at quit.
    auto take = [folder = m_options.reportFolder, home = QDir::homePath()] { return takeReports(folder, home); };
    HeldReports reports = co_await platform::runOnWorker(std::move(take));
    m_readingFolder = false;
    for (const auto &[path, event] : reports) {
        // A report still waiting from an earlier call is not queued a second time.
        const bool queued = std::any_of(m_queue.begin(), m_queue.end(),
                                        [&event](const Pending &pending) { return pending.eventID == event.eventID; });
        if (queued)
            continue;
        enqueue({event.eventID,
                 CrashReportingEnvelope::envelope(event.eventID, event.json, m_options.address, std::chrono::system_clock::now()),
                 path});
    }
    // With no report to send, sendQueue may not be running, and a waiting flush would otherwise
    // sit until its limit.
    if (isIdle())
        Q_EMIT becameIdle();
}

bool CrashReportingClient::flush(std::chrono::milliseconds limit)
{
    if (isIdle())
        return true;
    // The nested loop ends on idle or on the timer, and isIdle tells which result holds. Both
    // connections have the loop as receiver, so they end with it.
    QEventLoop loop;
    connect(this, &CrashReportingClient::becameIdle, &loop, &QEventLoop::quit);
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    loop.exec();
    return isIdle();
}

void CrashReportingClient::enqueue(Pending pending)
{
    m_queue.push_back(std::move(pending));
    // The running sendQueue tests the queue again after each send and will reach this entry.
    if (m_sending)
        return;
    m_sending = true;
    platform::launch(this, sendQueue());
}

platform::Task<void> CrashReportingClient::sendQueue()
{
    while (!m_queue.empty()) {
        // Taken out before the co_await, since the queue can grow meanwhile; m_sending keeps
        // isIdle false while this one is on its way.
        const Pending next = std::move(m_queue.front());
        m_queue.pop_front();
        platform::FetchRequest request;
        request.url = m_options.address.envelopeURL;
        request.method = "POST";
        request.headers = {{"Content-Type", "application/x-sentry-envelope"},
                           {"X-Sentry-Auth", m_options.address.authorization(m_options.clientVersion)}};
        request.body = next.envelope;
        request.maxBytes = 64 * 1024;
        request.idle = 15s;
        request.total = 30s;
        // Stays 0 when the fetch throws, which counts as neither accepted nor refused for good, so
        // the report file is kept.
        int status = 0;
        try {
            status = (co_await platform::fetch(std::move(request))).status;
        } catch (const platform::FetchError &error) {
            liveservicelog::app().notice(u"Crash reporting could not reach the reporting service: %1"_s.arg(QString::fromUtf8(error.what())));
        }
        // For example 200 and 413 both remove a report file, while 429, 503 and 0 keep it.
        const bool accepted = status >= 200 && status < 300;
        // The service will never take this one (malformed, too large); a timeout or a limit may pass.
        const bool refusedForGood = status >= 400 && status < 500 && status != 408 && status != 429;
        if (m_options.debugOutput || !accepted)
            liveservicelog::app().notice(u"Crash reporting sent event %1: status %2"_s.arg(QString::fromLatin1(next.eventID)).arg(status));
        // A message has no file behind it: it is tried once and not kept for later.
        if (next.reportFile.isEmpty())
            continue;
        if (accepted || refusedForGood) {
            if (refusedForGood)
                liveservicelog::app().warning(u"Crash reporting removed a report the service refused: %1"_s.arg(QFileInfo(next.reportFile).fileName()));
            QFile::remove(next.reportFile);
            continue;
        }
        // Kept for the next start; the other reports would meet the same refusal now.
        std::erase_if(m_queue, [](const Pending &pending) { return !pending.reportFile.isEmpty(); });
    }
    // Cleared before the signal, so that a slot which enqueues starts a new sendQueue instead of
    // adding to a loop that has ended.
    m_sending = false;
    Q_EMIT becameIdle();
}

} // namespace cinderly

#include "moc_CrashReportingClient.cpp"
