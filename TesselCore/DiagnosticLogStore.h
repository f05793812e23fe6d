#pragma once

#include "TesselCore/LogLevel.h"
#include "TesselCore/ShortLock.h"

#include "Platform/FileDescriptor.h"
#include "Platform/Tasks/Task.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace platform {
class UserDefaults;
}

namespace tessel {

struct DiagnosticLogStatus
{
    bool isEnabled = false;
    std::optional<std::chrono::system_clock::time_point> enabledAt;
    qint64 byteCount = 0;
    qint64 fileCount = 0;
    std::optional<QString> issue;

    bool operator==(const DiagnosticLogStatus &) const = default;
};

// Where an older store kept its files and flag, to be taken over once at start.
struct DiagnosticLogMigration
{
    QString directory;
    QString filePrefix;
    QString enabledKey;
    QString enabledAtKey;
};

// The on-disk copy of the log that the user turns on for support: one file per UTC day in a private
// folder (mode 0700, of this user, never a link), kept 30 days. Callers only format a line; a writer thread of the store does every file
// operation in order, with at most 4 MiB waiting. Lines that do not fit are counted, not queued.
class DiagnosticLogStore
{
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    using TimePoint = std::chrono::system_clock::time_point;

    static constexpr int retentionDays = 30;
    static constexpr qint64 pendingByteLimit = 4 * 1024 * 1024;
    static constexpr qsizetype messageScalarLimit = 65536;

    // Without a folder the store uses "<Application Support>/<bundle id>/Tessel/Logs". Nothing is
    // written before start().
    DiagnosticLogStore(std::optional<QString> directory, std::shared_ptr<platform::UserDefaults> defaults,
                       Clock clock, double maintenanceIntervalSeconds);
    // Writes what was accepted, then stops the writer.
    ~DiagnosticLogStore();
    DiagnosticLogStore(const DiagnosticLogStore &) = delete;
    DiagnosticLogStore &operator=(const DiagnosticLogStore &) = delete;

    // The process's store: default folder, standard user defaults, system clock, hourly maintenance.
    static std::shared_ptr<DiagnosticLogStore> shared();
    static void startShared(const std::optional<DiagnosticLogMigration> &migration = std::nullopt);
    static void flushShared();

    static QString defaultDirectory();

    // The waiting operations below run on the writer and must not be called from it.
    void start(const std::optional<DiagnosticLogMigration> &migration = std::nullopt);
    void stop();
    void runMaintenance();
    void flush();
    // Throws DomainError.
    QStringList logFiles();

    // Any thread; never blocks on the disk.
    void write(LogLevel level, const QString &category, const QString &message);
    // The same with the category and message already in UTF-8 (the logger's path).
    void writeUtf8(LogLevel level, QByteArrayView category, QByteArrayView message);

    bool isEnabled() const;
    void setEnabled(bool enabled);
    // Told of every change of the flag, on the thread that made it, so that every switch over this
    // store shows the same state. An observer must not call into the store; removing one waits for
    // a call in progress.
    using EnabledObserver = std::function<void(bool enabled)>;
    quint64 addEnabledObserver(EnabledObserver observer);
    void removeEnabledObserver(quint64 id);
    std::optional<TimePoint> enabledAt() const;
    QString directory() const { return m_directory; }

    // These run on the writer after what was handed to it before, and resume the awaiting task on
    // its own thread. Cancelling the task ends its wait at once; work already handed over still runs.
    platform::Task<DiagnosticLogStatus> status();
    // Copies the files from the day before `from` (or the first) to the day after `through` into
    // destination, giving the copies' paths. Throws DomainError.
    platform::Task<QStringList> copyLogFiles(QString destination, std::optional<TimePoint> from, TimePoint through);
    // Throws DomainError.
    platform::Task<void> deleteAllLogs();

    static QString timestamp(TimePoint time);
    static QString day(TimePoint time);
    static std::optional<TimePoint> date(QStringView timestamp);

    // Runs work on the writer without waiting, so a test can hold the writer back.
    void enqueueForTesting(std::function<void()> work);

private:
    // A stretch of the pending text that goes to one day's file, or a work item; a segment's text
    // runs from the end of the one before it to its own end.
    struct Segment
    {
        std::chrono::sys_days day;
        qsizetype end = 0;
        std::function<void()> work;
    };

    void runOnWriter(const std::function<void()> &work);
    void enqueue(std::function<void()> work);
    void pushWorkLocked(std::function<void()> work);
    template<class Work>
    auto onWriter(Work work);
    void writerLoop();
    void processBatch(const QByteArray &text, std::vector<Segment> &segments);
    void appendRecords(QByteArrayView lines, std::chrono::sys_days day);

    DiagnosticLogStatus readStatus();
    QStringList copyFiles(const QString &destination, std::optional<TimePoint> from, TimePoint through);
    void deleteFiles();

    // The folder's handle: the one start() opened, else one opened now; -1 when the folder is missing.
    int folder();
    void closeLog();
    void closeLogIgnoringFailure();
    void prune();
    void migrate(const DiagnosticLogMigration &migration);
    void recordFailure(const std::exception &error);
    void updateAcceptingLocked();

    const QString m_directory;
    const std::shared_ptr<platform::UserDefaults> m_defaults;
    const Clock m_clock;
    const std::chrono::duration<double> m_maintenanceInterval;

    // State, guarded by m_mutex together with the writer's queue.
    mutable ShortLock m_mutex;
    std::condition_variable_any m_wakeWriter;
    bool m_enabled = false;
    std::optional<TimePoint> m_enabledAt;
    bool m_configured = false;
    qint64 m_pendingBytes = 0;
    qint64 m_droppedRecords = 0;
    // Accepted lines and work items, in order, waiting for the writer.
    QByteArray m_text;
    std::vector<Segment> m_segments;
    bool m_writerWaiting = false;
    bool m_quit = false;
    // configured && enabled, read without the lock to give up early.
    std::atomic<bool> m_accepting{false};

    // Used only on the writer thread. Every file operation goes through the folder's handle, so
    // a link put in the folder's place later leads nowhere.
    platform::FileDescriptor m_folder;
    int m_openFd = -1;
    std::chrono::sys_days m_openDay{};
    std::optional<QString> m_issue;
    std::optional<std::chrono::steady_clock::time_point> m_nextMaintenance;

    std::mutex m_observerMutex;
    std::map<quint64, EnabledObserver> m_enabledObservers;
    quint64 m_nextObserver = 1;

    std::thread m_writer;
};

} // namespace tessel
