#pragma once

#include <QtCore/qobject.h>
#include <QtCore/qstring.h>

#include <functional>

class QFileSystemWatcher;

namespace cinderly {

// Tells when the system's time zone changes: the zone is the link /etc/localtime, which timedated
// replaces when the zone is set, so the file and its folder are watched and the zone is re-read.
class TimeZoneWatcher final : public QObject
{
public:
    // `changed` is called on this thread with the new identifier, once per change.
    TimeZoneWatcher(std::function<QString()> zoneID, std::function<void()> changed, QObject *parent = nullptr);
    ~TimeZoneWatcher() override;

    // Re-reads the zone and reports it when it differs from the last one seen.
    void check();

private:
    std::function<QString()> m_zoneID;
    std::function<void()> m_changed;
    QString m_last;
    QFileSystemWatcher *m_watcher;
};

} // namespace cinderly
