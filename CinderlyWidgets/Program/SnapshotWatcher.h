#pragma once

// Tells when "snapshot.json" in the shared container changed. The application replaces the file by
// renaming a new one over it, so the folder is watched, not the file, and only events that name the
// snapshot count. The events of one replacement come as one change: they are gathered for a few
// milliseconds, and a file whose size, modification time and inode are what they were is no change.
// Nothing runs between changes.

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qobject.h>
#include <QtCore/qstring.h>
#include <QtCore/qtimer.h>

#include <chrono>
#include <memory>

class QSocketNotifier;

namespace cinderly::widgets {

class SnapshotWatcher final : public QObject
{
    Q_OBJECT

public:
    // How long the events of one replacement are gathered.
    static constexpr std::chrono::milliseconds gathering{5};

    explicit SnapshotWatcher(QObject *parent = nullptr);
    ~SnapshotWatcher() override;

    // Starts watching the container folder; false, with a log line, when it cannot be watched.
    bool start();
    bool isWatching() const { return m_watch >= 0; }
    // Events came in and are being gathered into one change.
    bool isGathering() const { return m_gathering.isActive(); }

    // The time since the first event of the change last announced, for measuring how quickly it is
    // shown.
    std::chrono::nanoseconds sinceLastEvent() const;

Q_SIGNALS:
    void snapshotChanged();

private:
    struct Identity
    {
        bool exists = false;
        qint64 size = 0;
        qint64 modifiedNanoseconds = 0;
        quint64 inode = 0;
        bool operator==(const Identity &) const = default;
    };

    void readEvents();
    void settle();
    Identity currentIdentity() const;

    QString m_folder;
    int m_inotify = -1;
    int m_watch = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QTimer m_gathering;
    QElapsedTimer m_firstEvent;
    QElapsedTimer m_announcedEvent;
    Identity m_identity;
};

} // namespace cinderly::widgets
