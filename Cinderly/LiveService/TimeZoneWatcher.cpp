#include "Cinderly/LiveService/TimeZoneWatcher.h"

#include <QtCore/qfilesystemwatcher.h>

#include <ctime>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {
const QString localTimeLink = u"/etc/localtime"_s;
}

TimeZoneWatcher::TimeZoneWatcher(std::function<QString()> zoneID, std::function<void()> changed, QObject *parent)
    : QObject(parent)
    , m_zoneID(std::move(zoneID))
    , m_changed(std::move(changed))
    , m_last(m_zoneID())
    , m_watcher(new QFileSystemWatcher(this))
{
    m_watcher->addPath(u"/etc"_s);
    m_watcher->addPath(localTimeLink);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, [this] { check(); });
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { check(); });
}

TimeZoneWatcher::~TimeZoneWatcher() = default;

void TimeZoneWatcher::check()
{
    // A replaced link is no longer watched.
    if (!m_watcher->files().contains(localTimeLink))
        m_watcher->addPath(localTimeLink);
    ::tzset();
    const QString zone = m_zoneID();
    if (zone == m_last)
        return;
    m_last = zone;
    m_changed();
}

} // namespace cinderly
