#include "TesselCore/DiagnosticLogStore.h"

#include "Platform/AppPaths.h"
#include "Platform/BuildInfo.h"
#include "Platform/UserDefaults.h"
#include "TesselCore/DiagnosticLogFiles.h"
#include "TesselCore/DomainError.h"
#include "TesselCore/LogTimestamp.h"
#include "TesselCore/ReferenceDate.h"
#include "TesselCore/TesselDefaults.h"

#include <QtCore/qdir.h>
#include <QtCore/quuid.h>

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

constexpr seconds retentionSpan{2592000};
constexpr seconds copySlack{86400};
// One write call per this many bytes of consecutive lines of the same day.
constexpr qsizetype writeChunk = 256 * 1024;

const QString skippedEntriesText = u"Some log entries were skipped because disk writes could not keep up."_s;

// The message's first 65,536 Unicode scalar values; UTF-8 continuation bytes start no scalar.
QByteArrayView clampedMessage(QByteArrayView message)
{
    if (message.size() <= DiagnosticLogStore::messageScalarLimit)
        return message;
    qsizetype scalars = 0;
    for (qsizetype i = 0; i < message.size(); ++i) {
        if ((static_cast<unsigned char>(message[i]) & 0xC0) != 0x80 && ++scalars > DiagnosticLogStore::messageScalarLimit)
            return message.first(i);
    }
    return message;
}

double validInterval(double seconds)
{
    return std::isnan(seconds) || seconds < 0.01 ? 0.01 : seconds;
}

} // namespace

DiagnosticLogStore::DiagnosticLogStore(std::optional<QString> directory, std::shared_ptr<platform::UserDefaults> defaults,
                                       Clock clock, double maintenanceIntervalSeconds)
    : m_directory(directory ? QDir::cleanPath(*directory) : defaultDirectory())
    , m_defaults(std::move(defaults))
    , m_clock(std::move(clock))
    , m_maintenanceInterval(validInterval(maintenanceIntervalSeconds))
{
    m_enabled = m_defaults->boolValue(TesselDefaults::diagnosticLoggingEnabled())
                    .value_or(TesselDefaults::diagnosticLoggingEnabledDefault);
    const double since = m_defaults->doubleValue(TesselDefaults::diagnosticLoggingEnabledAt()).value_or(0);
    if (m_enabled && since > 0)
        m_enabledAt = timeFromReferenceDate(since);
    m_writer = std::thread([this] { writerLoop(); });
}

DiagnosticLogStore::~DiagnosticLogStore()
{
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wakeWriter.notify_one();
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
    if (std::this_thread::get_id() == m_writer.get_id()) {
        work();
        return;
    }
    std::promise<void> done;
    auto finished = done.get_future();
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back({{}, {}, [&] {
                               try {
                                   work();
                                   done.set_value();
                               } catch (...) {
                                   done.set_exception(std::current_exception());
                               }
                           }});
    }
    m_wakeWriter.notify_one();
    finished.get();
}

void DiagnosticLogStore::enqueueForTesting(std::function<void()> work)
{
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back({{}, {}, std::move(work)});
    }
    m_wakeWriter.notify_one();
}

void DiagnosticLogStore::writerLoop()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        if (m_queue.empty() && !m_quit) {
            m_writerWaiting = true;
            if (m_nextMaintenance)
                m_wakeWriter.wait_until(lock, *m_nextMaintenance);
            else
                m_wakeWriter.wait(lock);
            m_writerWaiting = false;
        }
        if (m_nextMaintenance && steady_clock::now() >= *m_nextMaintenance) {
            const auto interval = duration_cast<steady_clock::duration>(m_maintenanceInterval);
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
        if (m_queue.empty()) {
            if (m_quit)
                return;
            continue;
        }
        std::deque<Record> batch;
        batch.swap(m_queue);
        lock.unlock();
        processBatch(batch);
        lock.lock();
    }
}

void DiagnosticLogStore::processBatch(std::deque<Record> &batch)
{
    QByteArray buffer;
    sys_days bufferDay{};
    for (Record &record : batch) {
        if (record.work) {
            flushBuffer(buffer, bufferDay);
            record.work();
            continue;
        }
        if (!buffer.isEmpty() && (record.day != bufferDay || buffer.size() >= writeChunk))
            flushBuffer(buffer, bufferDay);
        if (buffer.isEmpty()) {
            bufferDay = record.day;
            buffer.reserve(writeChunk + record.bytes.size());
        }
        buffer.append(record.bytes);
    }
    flushBuffer(buffer, bufferDay);
}

void DiagnosticLogStore::flushBuffer(QByteArray &buffer, sys_days day)
{
    if (buffer.isEmpty())
        return;
    try {
        appendRecords(buffer, day);
    } catch (const std::exception &error) {
        recordFailure(error);
    }
    // Written or not, the bytes no longer wait.
    {
        std::lock_guard lock(m_mutex);
        m_pendingBytes -= buffer.size();
    }
    buffer.clear();
}

void DiagnosticLogStore::appendRecords(QByteArray &buffer, sys_days day)
{
    if (m_openFd < 0 || m_openDay != day) {
        closeLog();
        prune();
        m_openFd = files::openDayFile(m_directory, LogTimestamp::day(day));
        m_openDay = day;
    }
    files::writeAll(m_openFd, buffer);
    m_issue.reset();
}

void DiagnosticLogStore::closeLog()
{
    if (m_openFd < 0)
        return;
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
    if (m_openFd >= 0 && m_openDay != LogTimestamp::daysOf(now))
        closeLog();
    const QString cutoff = LogTimestamp::day(now - retentionSpan);
    for (const auto &entry : files::list(m_directory)) {
        if (entry.day < cutoff)
            files::remove(m_directory + u'/' + entry.name);
    }
}

void DiagnosticLogStore::recordFailure(const std::exception &error)
{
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
    m_accepting.store(m_configured && m_enabled, std::memory_order_relaxed);
}

// --- operations --------------------------------------------------------------------------------

void DiagnosticLogStore::start(const std::optional<DiagnosticLogMigration> &migration)
{
    runOnWriter([&] {
        try {
            closeLog();
            if (!platform::AppPaths::makePrivatePath(m_directory))
                throw DomainError::fromErrno(errno);
            if (migration)
                migrate(*migration);
        } catch (const std::exception &error) {
            recordFailure(error);
            return;
        }
        {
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
        m_nextMaintenance = steady_clock::now() + duration_cast<steady_clock::duration>(m_maintenanceInterval);
        m_issue.reset();
    });
}

void DiagnosticLogStore::stop()
{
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
        if (m_openFd >= 0 && ::fsync(m_openFd) != 0)
            recordFailure(DomainError::fromErrno(errno));
    });
}

QStringList DiagnosticLogStore::logFiles()
{
    QStringList paths;
    runOnWriter([&] {
        if (m_openFd >= 0 && ::fsync(m_openFd) != 0)
            throw DomainError::fromErrno(errno);
        for (const auto &entry : files::list(m_directory))
            paths.append(m_directory + u'/' + entry.name);
    });
    return paths;
}

void DiagnosticLogStore::write(LogLevel level, const QString &category, const QString &message)
{
    if (!m_accepting.load(std::memory_order_relaxed))
        return;
    writeUtf8(level, category.toUtf8(), message.toUtf8());
}

void DiagnosticLogStore::writeUtf8(LogLevel level, QByteArrayView category, QByteArrayView message)
{
    if (!m_accepting.load(std::memory_order_relaxed))
        return;
    const TimePoint time = m_clock();
    const QByteArrayView text = clampedMessage(message);
    QByteArray line;
    line.reserve(category.size() + text.size() + 48);
    line.append('[').append(upperCaseName(level)).append("] [").append(category).append("] ");
    LogTimestamp::append(line, time);
    line.append(' ').append(text).append('\n');
    const qint64 size = line.size();

    bool wake = false;
    {
        std::lock_guard lock(m_mutex);
        if (!m_configured || !m_enabled)
            return;
        if (m_pendingBytes + size > pendingByteLimit) {
            ++m_droppedRecords;
            return;
        }
        m_pendingBytes += size;
        m_queue.push_back({std::move(line), LogTimestamp::daysOf(time), {}});
        wake = m_writerWaiting;
    }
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
        if (enabled == m_enabled && m_defaults->contains(TesselDefaults::diagnosticLoggingEnabled()))
            return;
        m_enabled = enabled;
        m_enabledAt = enabled ? std::optional(m_clock()) : std::nullopt;
        m_defaults->setBool(TesselDefaults::diagnosticLoggingEnabled(), enabled);
        if (enabled)
            m_defaults->setDouble(TesselDefaults::diagnosticLoggingEnabledAt(), secondsSinceReferenceDate(*m_enabledAt));
        else
            m_defaults->remove(TesselDefaults::diagnosticLoggingEnabledAt());
        updateAcceptingLocked();
        if (!enabled) {
            // Runs after the records accepted before it.
            m_queue.push_back({{}, {}, [this] { closeLogIgnoringFailure(); }});
            wake = m_writerWaiting;
        }
    }
    if (wake)
        m_wakeWriter.notify_one();
}

DiagnosticLogStatus DiagnosticLogStore::status()
{
    DiagnosticLogStatus result;
    runOnWriter([&] {
        try {
            prune();
        } catch (const std::exception &error) {
            recordFailure(error);
        }
        std::vector<files::Entry> entries;
        try {
            entries = files::list(m_directory);
        } catch (const std::exception &) {
            // A folder that cannot be read shows as no files.
        }
        for (const auto &entry : entries)
            result.byteCount += entry.size;
        result.fileCount = static_cast<qint64>(entries.size());
        std::lock_guard lock(m_mutex);
        result.isEnabled = m_enabled;
        result.enabledAt = m_enabledAt;
        if (m_issue)
            result.issue = m_issue;
        else if (m_droppedRecords > 0)
            result.issue = skippedEntriesText;
    });
    return result;
}

QStringList DiagnosticLogStore::copyLogFiles(const QString &destination, std::optional<TimePoint> from, TimePoint through)
{
    QStringList copies;
    runOnWriter([&] {
        if (m_openFd >= 0 && ::fsync(m_openFd) != 0)
            throw DomainError::fromErrno(errno);
        prune();
        if (!platform::AppPaths::makePrivatePath(destination))
            throw DomainError::fromErrno(errno);
        const QString upper = LogTimestamp::day(through + copySlack);
        const std::optional<QString> lower = from ? std::optional(LogTimestamp::day(*from - copySlack)) : std::nullopt;
        for (const auto &entry : files::list(m_directory)) {
            if (entry.day > upper || (lower && entry.day < *lower))
                continue;
            const QString target = QDir::cleanPath(destination) + u'/' + entry.name;
            files::copyFile(m_directory + u'/' + entry.name, target);
            copies.append(target);
        }
    });
    return copies;
}

void DiagnosticLogStore::deleteAllLogs()
{
    runOnWriter([&] {
        closeLog();
        for (const auto &entry : files::list(m_directory))
            files::remove(m_directory + u'/' + entry.name);
        m_issue.reset();
        std::lock_guard lock(m_mutex);
        m_droppedRecords = 0;
    });
}

void DiagnosticLogStore::migrate(const DiagnosticLogMigration &migration)
{
    const QString oldFolder = QDir::cleanPath(QDir(migration.directory).absolutePath());
    if (files::exists(oldFolder) && oldFolder != QDir::cleanPath(QDir(m_directory).absolutePath())) {
        const QStringList names = QDir(oldFolder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
        for (const QString &name : names) {
            if (!name.startsWith(migration.filePrefix) || !name.endsWith(u".log"_s))
                continue;
            const QString source = oldFolder + u'/' + name;
            QString target = m_directory + u'/' + name;
            if (files::exists(target)) {
                if (files::sameContents(source, target)) {
                    files::remove(source);
                    continue;
                }
                target = m_directory + u"/legacy-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()
                    + u'-' + files::dayOfName(name) + u".log"_s;
            }
            files::move(source, target);
        }
    }

    const QString enabledKey = TesselDefaults::diagnosticLoggingEnabled();
    const QString enabledAtKey = TesselDefaults::diagnosticLoggingEnabledAt();
    const auto oldFlag = m_defaults->boolValue(migration.enabledKey);
    if (m_defaults->contains(enabledKey) || !oldFlag)
        return;
    const double since = m_defaults->doubleValue(migration.enabledAtKey).value_or(0);
    const bool keepsTime = *oldFlag && since > 0;
    m_defaults->setBool(enabledKey, *oldFlag);
    if (keepsTime)
        m_defaults->setDouble(enabledAtKey, since);
    else
        m_defaults->remove(enabledAtKey);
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
