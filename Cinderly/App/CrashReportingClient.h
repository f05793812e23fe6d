#pragma once

#include "Cinderly/App/CrashReportingEnvelope.h"

#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TaskScope.h"

#include <QtCore/qobject.h>

#include <deque>
#include <map>

namespace cinderly {

// The reporting client: a scope (tags, user, breadcrumbs) that every event carries, message events
// sent as they are captured, and the reports of earlier crashes sent from the report folder. One
// envelope at a time; a report file goes once the service accepted it (2xx) or refused it for good
// (a 4xx but 408 and 429). Any other answer keeps it, and the older ones, for the next start.
class CrashReportingClient : public QObject
{
    Q_OBJECT

public:
    // The report folder keeps at most this many reports, and as many set aside as damaged.
    static constexpr int reportLimit = 5;
    // A report is a few tens of KiB; anything far larger is not one the handler wrote.
    static constexpr qint64 reportByteLimit = 1024 * 1024;

    struct Options
    {
        CrashReportingEnvelope::ReportingAddress address;
        QString reportFolder;
        QByteArray release;
        QString clientVersion;
        // Each send is logged, for the test switch.
        bool debugOutput = false;
    };

    explicit CrashReportingClient(Options options, QObject *parent = nullptr);
    ~CrashReportingClient() override;

    void setTag(const QString &key, const QString &value);
    void setUser(const std::optional<QString> &accountID);
    void captureMessage(const QString &message);
    // Reads the report folder on the worker, newest first: damaged reports are set aside
    // ("<name>.damaged"), and once the limit's worth of readable ones is held the older files are
    // removed unread; the ones held are then sent, newest first.
    void sendPendingReports();
    // Runs the event loop until everything captured was sent or refused, at most `limit`. False
    // when something was still on its way.
    bool flush(std::chrono::milliseconds limit);
    bool isIdle() const { return m_queue.empty() && !m_sending && !m_readingFolder; }

Q_SIGNALS:
    void becameIdle();

private:
    struct Pending
    {
        QByteArray eventID;
        QByteArray envelope;
        // The report it came from, removed once accepted.
        QString reportFile;
    };

    void enqueue(Pending pending);
    platform::Task<void> sendFromFolder();
    platform::Task<void> sendQueue();
    CrashReportingEnvelope::EventContext context() const;

    Options m_options;
    std::map<QString, QString> m_tags;
    QByteArray m_user;
    std::deque<Pending> m_queue;
    bool m_sending = false;
    bool m_readingFolder = false;
    platform::TaskScope m_tasks{this};
};

} // namespace cinderly
