/*
 * Takes log lines from any thread and has one writer thread append them to a file per day. Callers
 * lay out a line, append it to a shared text buffer under m_mutex and mark its day in a segment;
 * control operations join the same list as work items, so lines and operations run in the order
 * they were accepted. The writer swaps out the whole list, then writes and runs it without the
 * lock. File state belongs to the writer, while the flags and the queue belong to the mutex. Lines
 * are accepted only after start() and while the switch is on.
 */
#include "TesselCore/DiagnosticLogStore.h"

#include "Platform/AppPaths.h"
#include "Platform/BuildInfo.h"
#include "Platform/SignalStack.h"
#include "Platform/SystemLog.h"
#include "Platform/UserDefaults.h"
#include "TesselCore/DiagnosticLogFiles.h"
#include "TesselCore/DomainError.h"
#include "TesselCore/LogSafeText.h"
#include "TesselCore/LogTimestamp.h"
#include "TesselCore/ReferenceDate.h"
#include "TesselCore/TesselDefaults.h"

#include "Platform/Tasks/WorkerJob.h"

#include <QtCore/qdir.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <future>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace std::chrono;

namespace tessel {

namespace {

namespace files = DiagnosticLogFiles;

// 30 days of 86,400 seconds. Expiry works on whole days: a prune on the 31st of a month has the
// 1st as its cutoff, keeps the file of the 1st and removes those before it.
constexpr seconds retentionSpan{2592000};
constexpr seconds copySlack{86400};
// Buffers larger than this are given back after a burst instead of being kept for the next one.
constexpr qsizetype keptBufferCapacity = 256 * 1024;

const QString skippedEntriesText = u"Some log entries were skipped because disk writes could not keep up."_s;

// NaN needs its own test because every comparison with it is false. The floor of 0.01 seconds
// keeps a zero or negative interval from making the writer loop prune without a pause.
double validInterval(double seconds)
{
    return std::isnan(seconds) || seconds < 0.01 ? 0.01 : seconds;
}

// The switch's preferences that did not reach the disk: they hold in memory and go with the next
// save. Said in the system log only, since the diagnostic log is this store.
void noteUnsaved(std::initializer_list<platform::FileWriteResult> saves)
{
    // One message is enough for the whole group, so the first failed save ends the loop.
    for (const platform::FileWriteResult &saved : saves) {
        if (!saved) {
            platform::SystemLog(platform::BuildInfo::bundleIdentifier(), u"tessel.diagnostics"_s)
                .write(platform::SystemLog::Type::default_,
                       (u"The diagnostic logging switch was not saved: "_s + logSafeText(saved.errorString)).toUtf8());
            return;
        }
    }
}

} // namespace

DiagnosticLogStore::DiagnosticLogStore(std::optional<QString> directory, std::shared_ptr<platform::UserDefaults> defaults,
                                       Clock clock, double maintenanceIntervalSeconds)
    : m_directory(directory ? QDir::cleanPath(*directory) : defaultDirectory())
    , m_defaults(std::move(defaults))
    , m_clock(std::move(clock))
    , m_maintenanceInterval(validInterval(maintenanceIntervalSeconds))
{
    // Only the switch is restored here. m_configured is still false, so nothing is accepted until
    // start(), even when the switch is on.
    m_enabled = m_defaults->boolValue(TesselDefaults::diagnosticLoggingEnabled())
                    .value_or(TesselDefaults::diagnosticLoggingEnabledDefault);
    const double since = m_defaults->doubleValue(TesselDefaults::diagnosticLoggingEnabledAt()).value_or(0);
    if (m_enabled && since > 0)
        m_enabledAt = timeFromReferenceDate(since);
    // Started last, since the loop uses the other members as soon as it runs.
    m_writer = std::thread([this] { writerLoop(); });
}

DiagnosticLogStore::~DiagnosticLogStore()
{
    {
        // Set under the lock so that the writer cannot miss it between testing m_quit and going to
        // sleep.
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wakeWriter.notify_one();
    // The writer leaves only with an empty queue, so this waits for the accepted lines to be
    // handled. After the join no other thread uses m_openFd, which is why it may be closed from
    // here.
    m_writer.join();
    if (m_openFd >= 0)
        ::close(m_openFd);
}

QString DiagnosticLogStore::defaultDirectory()
{
    QString bundle = platform::BuildInfo::bundleIdentifier();
    if (bundle.isEmpty())
        bundle = u"com.halvo.Tessel"_s;
    return platform::AppPaths::applicationSupportFolder() + u'/' + bundle + u"/Tessel/Logs"_s;
}

std::shared_ptr<DiagnosticLogStore> DiagnosticLogStore::shared()
{
    // Never destroyed: loggers on any thread, and other objects that die at exit, may still use
    // it. What was accepted is written out at exit.
    static const auto *store = [] {
        auto *created = new std::shared_ptr<DiagnosticLogStore>(std::make_shared<DiagnosticLogStore>(
            std::nullopt, platform::UserDefaults::standard(), [] { return system_clock::now(); }, 3600.0));
        // Registered once, within the initialization of the static. When the handler runs,
        // shared() finds the finished store and its writer still alive, so the flush can wait for
        // it.
        std::atexit([] { flushShared(); });
        return created;
    }();
    return *store;
}

void DiagnosticLogStore::startShared(const std::optional<DiagnosticLogMigration> &migration)
{
    shared()->start(migration);
}

void DiagnosticLogStore::flushShared()
{
    shared()->flush();
}

// --- the writer ------------------------------------------------------------------------------

void DiagnosticLogStore::runOnWriter(const std::function<void()> &work)
{
    // On the writer itself the work runs at once, ahead of anything queued. Queueing it and then
    // waiting would block the one thread that could run it.
    if (std::this_thread::get_id() == m_writer.get_id()) {
        work();
        return;
    }
    std::promise<void> done;
    auto finished = done.get_future();
    {
        std::lock_guard lock(m_mutex);
        // Capturing by reference is sound because this call does not return before the work has
        // finished.
        pushWorkLocked([&] {
            try {
                work();
                done.set_value();
            } catch (...) {
                // The exception travels to the waiting caller, where get() throws it again. Left
                // alone it would leave the writer thread and end the process.
                done.set_exception(std::current_exception());
            }
        });
    }
    m_wakeWriter.notify_one();
    finished.get();
}

void DiagnosticLogStore::enqueue(std::function<void()> work)
{
    {
        std::lock_guard lock(m_mutex);
        pushWorkLocked(std::move(work));
    }
    m_wakeWriter.notify_one();
}

void DiagnosticLogStore::pushWorkLocked(std::function<void()> work)
{
    // A work item ends where the text ends now, so it owns no bytes and the next line starts at
    // the same offset. With 120 bytes of lines, a work item and 80 more bytes, the ends are 120,
    // 120 and 200. The caller holds m_mutex.
    m_segments.push_back({{}, m_text.size(), std::move(work)});
}

void DiagnosticLogStore::enqueueForTesting(std::function<void()> work)
{
    enqueue(std::move(work));
}

template<class Work>
auto DiagnosticLogStore::onWriter(Work work)
{
    return platform::runOn([this](std::function<void()> job) { enqueue(std::move(job)); }, std::move(work));
}

void DiagnosticLogStore::writerLoop()
{
    platform::ensureSignalStack();
    // Swapped with the callers' pair each round, so that neither side allocates in steady state and
    // the writer never frees memory that a caller's thread allocated.
    QByteArray text;
    std::vector<Segment> segments;
    std::unique_lock lock(m_mutex);
    while (true) {
        // Tested under the lock that the wait releases, so work pushed just before is not missed.
        // A false wake-up does no harm, as the loop tests everything again. m_writerWaiting tells
        // writeUtf8() whether a notification is needed at all.
        if (m_segments.empty() && !m_quit) {
            m_writerWaiting = true;
            if (m_nextMaintenance)
                m_wakeWriter.wait_until(lock, *m_nextMaintenance);
            else
                m_wakeWriter.wait(lock);
            m_writerWaiting = false;
        }
        // Comes before the queue so that steady logging cannot put maintenance off.
        if (m_nextMaintenance && steady_clock::now() >= *m_nextMaintenance) {
            const auto interval = duration_cast<steady_clock::duration>(m_maintenanceInterval);
            // Missed runs are not all made up for. With an interval of 3,600 seconds, a run due at
            // 3,600 but noticed at 12,000 sets the next to max(7,200, 12,000) = 12,000; that one
            // follows at once and the one after is due at 15,600.
            m_nextMaintenance = std::max(*m_nextMaintenance + interval, steady_clock::now());
            lock.unlock();
            try {
                prune();
            } catch (const std::exception &error) {
                recordFailure(error);
            }
            lock.lock();
            continue;
        }
        // m_quit counts only once the queue is empty, so lines and work accepted before the end
        // are still handled.
        if (m_segments.empty()) {
            if (m_quit)
                return;
            continue;
        }
        // Text and segments must change hands together, since the segment ends are offsets into
        // this text. Both local buffers are empty here, so callers begin again at offset 0.
        text.swap(m_text);
        segments.swap(m_segments);
        lock.unlock();
        processBatch(text, segments);
        // Cleared before the lock is taken again, so that whatever the work items captured is
        // destroyed outside it.
        segments.clear();
        if (text.capacity() > keptBufferCapacity)
            text = QByteArray();
        else
            text.truncate(0);
        lock.lock();
    }
}

void DiagnosticLogStore::processBatch(const QByteArray &text, std::vector<Segment> &segments)
{
    qsizetype begin = 0;
    for (Segment &segment : segments) {
        const QByteArrayView lines(text.constData() + begin, segment.end - begin);
        begin = segment.end;
        if (segment.work) {
            // Nothing here catches exceptions, so a work item has to keep its own from escaping;
            // runOnWriter() does this with its promise.
            segment.work();
            continue;
        }
        try {
            appendRecords(lines, segment.day);
        } catch (const std::exception &error) {
            // The lines of this segment are given up, but the batch goes on. The file is closed by
            // then, so the next segment opens it afresh.
            recordFailure(error);
        }
        // Written or not, the bytes no longer wait.
        std::lock_guard lock(m_mutex);
        // Subtracted only now, not at the swap, so the limit covers the batch being written
        // together with the text gathering behind it.
        m_pendingBytes -= lines.size();
    }
}

void DiagnosticLogStore::appendRecords(QByteArrayView lines, sys_days day)
{
    // The day is that of the lines, not of the moment of writing, so lines from both sides of
    // midnight in one batch reach different files. Should closing, pruning or opening throw,
    // m_openFd is left at -1 and the next segment repeats all the steps.
    if (m_openFd < 0 || m_openDay != day) {
        closeLog();
        prune();
        m_openFd = files::openDayFile(folder(), LogTimestamp::day(day));
        m_openDay = day;
    }
    files::writeAll(m_openFd, lines);
    // A successful write ends an earlier problem, so status() no longer reports it.
    m_issue.reset();
}

int DiagnosticLogStore::folder()
{
    // A missing folder is not created here. The handle then stays at -1, for which list() gives no
    // files, and the next call tries again.
    if (!m_folder.isOpen())
        m_folder = files::openFolder(m_directory, false);
    return m_folder.get();
}

void DiagnosticLogStore::closeLog()
{
    if (m_openFd < 0)
        return;
    // Forgotten before the call that may throw. Otherwise a later closeLog() would close the same
    // number again, which might belong to another file by then.
    const int fd = std::exchange(m_openFd, -1);
    files::syncAndClose(fd);
}

void DiagnosticLogStore::closeLogIgnoringFailure()
{
    try {
        closeLog();
    } catch (const std::exception &) {
        // Closing after logging is turned off or the store stops: the file is closed regardless.
    }
}

void DiagnosticLogStore::prune()
{
    const TimePoint now = m_clock();
    // Lets go of a past day's file even when no new line arrives to replace it.
    if (m_openFd >= 0 && m_openDay != LogTimestamp::daysOf(now))
        closeLog();
    const QString cutoff = LogTimestamp::day(now - retentionSpan);
    const int fd = folder();
    for (const auto &entry : files::list(fd)) {
        // Days of the form YYYY-MM-DD have a fixed width, so comparing them as text gives date
        // order.
        if (entry.day < cutoff)
            files::remove(fd, entry.name);
    }
}

void DiagnosticLogStore::recordFailure(const std::exception &error)
{
    // These defaults stand for exceptions that are not a DomainError and so carry no domain or
    // code of their own.
    QString domain = ErrorDomain::file();
    int code = fileWriteUnknown;
    if (const auto *domainError = dynamic_cast<const DomainError *>(&error)) {
        domain = domainError->domain();
        code = domainError->code();
    }
    m_issue = u"Could not save or read diagnostic logs: "_s + domain + u" ("_s + QString::number(code) + u")."_s;
    closeLogIgnoringFailure();
}

void DiagnosticLogStore::updateAcceptingLocked()
{
    // Relaxed order is enough because the value is only a hint; writeUtf8() tests both flags again
    // under the lock. Call this, with m_mutex held, after each change to either flag.
    m_accepting.store(m_configured && m_enabled, std::memory_order_relaxed);
}

// --- operations --------------------------------------------------------------------------------

void DiagnosticLogStore::start(const std::optional<DiagnosticLogMigration> &migration)
{
    runOnWriter([&] {
        try {
            // Starting again is allowed: the file and the old folder handle are let go first, so
            // both come from the folder as it is now.
            closeLog();
            m_folder.reset();
            m_folder = files::openFolder(m_directory, true);
            if (migration)
                migrate(*migration);
        } catch (const std::exception &error) {
            // Returns before m_configured is set, so a first start that fails leaves the store
            // accepting nothing.
            recordFailure(error);
            return;
        }
        {
            // Comes after the migration, so an adopted switch already holds when the first line is
            // judged, and before the prune, so a failure to remove old files does not keep logging
            // off.
            std::lock_guard lock(m_mutex);
            m_configured = true;
            updateAcceptingLocked();
        }
        try {
            prune();
        } catch (const std::exception &error) {
            recordFailure(error);
            return;
        }
        // Reached only once the prune has succeeded. The loop sees the new time on its next round,
        // since this runs on the writer.
        m_nextMaintenance = steady_clock::now() + duration_cast<steady_clock::duration>(m_maintenanceInterval);
        m_issue.reset();
    });
}

void DiagnosticLogStore::stop()
{
    // Takes its place behind the lines already queued, so they are written before the file is
    // closed.
    runOnWriter([&] {
        m_nextMaintenance.reset();
        closeLogIgnoringFailure();
        std::lock_guard lock(m_mutex);
        m_configured = false;
        updateAcceptingLocked();
    });
}

void DiagnosticLogStore::runMaintenance()
{
    runOnWriter([&] {
        try {
            prune();
        } catch (const std::exception &error) {
            recordFailure(error);
        }
    });
}

void DiagnosticLogStore::flush()
{
    runOnWriter([&] {
        // The earlier lines have been handed to the system by now; this forces them to disk. A
        // failure becomes the reported issue and is not thrown to the caller.
        if (m_openFd >= 0 && ::fsync(m_openFd) != 0)
            recordFailure(DomainError::fromErrno(errno));
    });
}

QStringList DiagnosticLogStore::logFiles()
{
    QStringList paths;
    runOnWriter([&] {
        // Unlike in flush(), the failure is thrown and reaches the caller through runOnWriter().
        if (m_openFd >= 0 && ::fsync(m_openFd) != 0)
            throw DomainError::fromErrno(errno);
        for (const auto &entry : files::list(folder()))
            paths.append(m_directory + u'/' + entry.name);
    });
    return paths;
}

void DiagnosticLogStore::write(LogLevel level, const QString &category, const QString &message)
{
    // Tested here too, to save the two conversions to UTF-8 while logging is off.
    if (!m_accepting.load(std::memory_order_relaxed))
        return;
    writeUtf8(level, category.toUtf8(), message.toUtf8());
}

void DiagnosticLogStore::writeUtf8(LogLevel level, QByteArrayView category, QByteArrayView message)
{
    if (!m_accepting.load(std::memory_order_relaxed))
        return;
    // Called on the logging threads without the lock, so the clock must bear concurrent calls. Two
    // threads may also queue their lines in a slightly different order from their times.
    const TimePoint time = m_clock();
    // Laid out here, then copied into the pending text under the lock; the thread keeps its buffer.
    thread_local QByteArray line;
    line.truncate(0);
    files::appendStoredLine(line, level, category, time, message);
    const qint64 size = line.size();
    const sys_days day = LogTimestamp::daysOf(time);

    bool wake = false;
    {
        std::lock_guard lock(m_mutex);
        // The switch may have changed since the early test. This one decides, so no line gets in
        // once setEnabled(false) has returned.
        if (m_configured && m_enabled) {
            // The limit itself is still allowed: with 4,194,200 bytes waiting, a line of 104 fits
            // exactly and one of 105 is counted as dropped. A shorter line after it may still be
            // accepted.
            if (m_pendingBytes + size > pendingByteLimit) {
                ++m_droppedRecords;
            } else {
                m_pendingBytes += size;
                m_text.append(line);
                // Neighbouring lines of one day share a segment and so go out in one write. Lines
                // of 100 and 50 bytes make one segment ending at 150; after a work item, a line of
                // 30 starts a new one ending at 180.
                if (m_segments.empty() || m_segments.back().work || m_segments.back().day != day)
                    m_segments.push_back({day, m_text.size(), {}});
                else
                    m_segments.back().end = m_text.size();
                // Only the first line after the writer fell asleep gets true, so a burst costs one
                // notification.
                wake = std::exchange(m_writerWaiting, false);
            }
        }
    }
    if (line.capacity() > keptBufferCapacity)
        line = QByteArray();
    if (wake)
        m_wakeWriter.notify_one();
}

bool DiagnosticLogStore::isEnabled() const
{
    std::lock_guard lock(m_mutex);
    return m_enabled;
}

std::optional<DiagnosticLogStore::TimePoint> DiagnosticLogStore::enabledAt() const
{
    std::lock_guard lock(m_mutex);
    return m_enabledAt;
}

void DiagnosticLogStore::setEnabled(bool enabled)
{
    bool wake = false;
    {
        std::lock_guard lock(m_mutex);
        // An unchanged flag is skipped only if it is already stored. Confirming the default for
        // the first time still saves it, renews the time and tells the observers.
        if (enabled == m_enabled && m_defaults->contains(TesselDefaults::diagnosticLoggingEnabled()))
            return;
        m_enabled = enabled;
        m_enabledAt = enabled ? std::optional(m_clock()) : std::nullopt;
        // Saved while the lock is held, so that two threads switching at once cannot leave the
        // preferences with one value and m_enabled with the other.
        const platform::FileWriteResult flag = m_defaults->setBool(TesselDefaults::diagnosticLoggingEnabled(), enabled);
        const platform::FileWriteResult since = enabled
            ? m_defaults->setDouble(TesselDefaults::diagnosticLoggingEnabledAt(), secondsSinceReferenceDate(*m_enabledAt))
            : m_defaults->remove(TesselDefaults::diagnosticLoggingEnabledAt());
        noteUnsaved({flag, since});
        updateAcceptingLocked();
        if (!enabled) {
            // Runs after the records accepted before it.
            pushWorkLocked([this] { closeLogIgnoringFailure(); });
            wake = std::exchange(m_writerWaiting, false);
        }
    }
    if (wake)
        m_wakeWriter.notify_one();
    // m_mutex is released by now, but this lock is held during the calls. An observer that adds or
    // removes one would therefore wait for itself.
    std::lock_guard observing(m_observerMutex);
    for (const auto &[id, observer] : m_enabledObservers)
        observer(enabled);
}

quint64 DiagnosticLogStore::addEnabledObserver(EnabledObserver observer)
{
    std::lock_guard observing(m_observerMutex);
    // Ids only count up, so a removed observer's id is not handed out again.
    const quint64 id = m_nextObserver++;
    m_enabledObservers.emplace(id, std::move(observer));
    return id;
}

void DiagnosticLogStore::removeEnabledObserver(quint64 id)
{
    std::lock_guard observing(m_observerMutex);
    m_enabledObservers.erase(id);
}

platform::Task<DiagnosticLogStatus> DiagnosticLogStore::status()
{
    co_return co_await onWriter([this] { return readStatus(); });
}

platform::Task<QStringList> DiagnosticLogStore::copyLogFiles(QString destination, std::optional<TimePoint> from,
                                                             TimePoint through)
{
    // Named, not a temporary of the co_await: GCC 12 destroys the captures of such a temporary twice.
    auto copy = [this, destination, from, through] { return copyFiles(destination, from, through); };
    // The job holds its own copies of the arguments, because a cancelled task may be gone before
    // the writer gets to it.
    co_return co_await onWriter(std::move(copy));
}

platform::Task<void> DiagnosticLogStore::deleteAllLogs()
{
    co_await onWriter([this] { deleteFiles(); });
}

DiagnosticLogStatus DiagnosticLogStore::readStatus()
{
    DiagnosticLogStatus result;
    try {
        // Done first so that expired files are not counted. A failure here shows up in the issue
        // of this same result.
        prune();
    } catch (const std::exception &error) {
        recordFailure(error);
    }
    std::vector<files::Entry> entries;
    try {
        entries = files::list(folder());
    } catch (const std::exception &) {
        // A folder that cannot be read shows as no files.
    }
    for (const auto &entry : entries)
        result.byteCount += entry.size;
    result.fileCount = static_cast<qint64>(entries.size());
    std::lock_guard lock(m_mutex);
    result.isEnabled = m_enabled;
    result.enabledAt = m_enabledAt;
    // A recorded failure takes precedence over the note on skipped lines. That note remains until
    // deleteFiles() sets the count back to zero.
    if (m_issue)
        result.issue = m_issue;
    else if (m_droppedRecords > 0)
        result.issue = skippedEntriesText;
    return result;
}

QStringList DiagnosticLogStore::copyFiles(const QString &destination, std::optional<TimePoint> from, TimePoint through)
{
    if (m_openFd >= 0 && ::fsync(m_openFd) != 0)
        throw DomainError::fromErrno(errno);
    prune();
    const platform::FileDescriptor target = files::openFolder(destination, true);
    // Files are chosen by whole days, both ends included: from the 10th through the 12th takes the
    // files of the 9th to the 13th.
    const QString upper = LogTimestamp::day(through + copySlack);
    const std::optional<QString> lower = from ? std::optional(LogTimestamp::day(*from - copySlack)) : std::nullopt;
    const int fd = folder();
    QStringList copies;
    for (const auto &entry : files::list(fd)) {
        if (entry.day > upper || (lower && entry.day < *lower))
            continue;
        // A failure ends the copying with an exception; copies made before it stay in the
        // destination.
        files::copyFile(fd, entry.name, target.get());
        copies.append(QDir::cleanPath(destination) + u'/' + entry.name);
    }
    return copies;
}

void DiagnosticLogStore::deleteFiles()
{
    // Must come before the removal. A file still open would go on taking lines after its name was
    // gone; closed, the next line creates a new one.
    closeLog();
    const int fd = folder();
    for (const auto &entry : files::list(fd))
        files::remove(fd, entry.name);
    m_issue.reset();
    std::lock_guard lock(m_mutex);
    m_droppedRecords = 0;
}

void DiagnosticLogStore::migrate(const DiagnosticLogMigration &migration)
{
    const QString oldFolder = QDir::cleanPath(QDir(migration.directory).absolutePath());
    // Moving a folder into itself would find each file equal to the one already there and delete
    // it.
    if (oldFolder != QDir::cleanPath(QDir(m_directory).absolutePath()))
        files::moveOldFiles(oldFolder, m_folder.get(), migration.filePrefix);

    const QString enabledKey = TesselDefaults::diagnosticLoggingEnabled();
    const QString enabledAtKey = TesselDefaults::diagnosticLoggingEnabledAt();
    const auto oldFlag = m_defaults->boolValue(migration.enabledKey);
    // A choice already stored for this store wins over the older one. Adopting the old flag stores
    // it under the new key, so a later start does not adopt it again.
    if (m_defaults->contains(enabledKey) || !oldFlag)
        return;
    const double since = m_defaults->doubleValue(migration.enabledAtKey).value_or(0);
    const bool keepsTime = *oldFlag && since > 0;
    const platform::FileWriteResult flag = m_defaults->setBool(enabledKey, *oldFlag);
    // When the switch was off or had no positive time, a time left under the new key is removed,
    // so that it cannot be taken for the adopted flag's.
    noteUnsaved({flag, keepsTime ? m_defaults->setDouble(enabledAtKey, since) : m_defaults->remove(enabledAtKey)});
    std::lock_guard lock(m_mutex);
    m_enabled = *oldFlag;
    m_enabledAt = keepsTime ? timeFromReferenceDate(since) : std::nullopt;
    updateAcceptingLocked();
}

QString DiagnosticLogStore::timestamp(TimePoint time)
{
    return LogTimestamp::format(time);
}

QString DiagnosticLogStore::day(TimePoint time)
{
    return LogTimestamp::day(time);
}

std::optional<DiagnosticLogStore::TimePoint> DiagnosticLogStore::date(QStringView timestamp)
{
    return LogTimestamp::parse(timestamp);
}

} // namespace tessel
