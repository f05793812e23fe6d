/*
 * Turns inotify events on the shared folder into a signal that the snapshot changed. start() opens
 * the descriptor, whose notifier calls readEvents() from the event loop. That drains the queue
 * and, when an event concerns the snapshot, starts the short timer that ends in settle(), which
 * compares the file's identity with the stored one. start() comes first, since it sets the folder
 * and the identity compared against.
 */
#include "CinderlyWidgets/Program/SnapshotWatcher.h"

#include "Cinderly/Domain/SharedContainer.h"
#include "TesselCore/LogSafeText.h"

#include <QtCore/qfile.h>
#include <QtCore/qloggingcategory.h>
#include <QtCore/qsocketnotifier.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace cinderly::widgets {

namespace {

Q_LOGGING_CATEGORY(lcWatcher, "cinderly.widget.watcher")

constexpr const char *snapshotName = "snapshot.json";
// A replacement, a write in place, a removal, and the folder itself going away.
constexpr uint32_t watchedEvents = IN_MOVED_TO | IN_MOVED_FROM | IN_CLOSE_WRITE | IN_DELETE | IN_CREATE | IN_DELETE_SELF
    | IN_MOVE_SELF | IN_ONLYDIR;

} // namespace

SnapshotWatcher::SnapshotWatcher(QObject *parent)
    : QObject(parent)
{
    m_gathering.setSingleShot(true);
    m_gathering.setInterval(gathering);
    m_gathering.setTimerType(Qt::PreciseTimer);
    connect(&m_gathering, &QTimer::timeout, this, &SnapshotWatcher::settle);
}

SnapshotWatcher::~SnapshotWatcher()
{
    if (m_inotify >= 0)
        ::close(m_inotify);
}

bool SnapshotWatcher::start()
{
    m_folder = sharedContainerURL();
    // Descriptor and notifier outlive a lost folder: a repeated call only adds a new watch.
    if (m_inotify < 0) {
        m_inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_inotify < 0) {
            qCWarning(lcWatcher) << "cannot watch the shared folder:" << std::strerror(errno);
            return false;
        }
        m_notifier = std::make_unique<QSocketNotifier>(m_inotify, QSocketNotifier::Read);
        connect(m_notifier.get(), &QSocketNotifier::activated, this, &SnapshotWatcher::readEvents);
    }
    m_watch = ::inotify_add_watch(m_inotify, QFile::encodeName(m_folder).constData(), watchedEvents);
    if (m_watch < 0) {
        qCWarning(lcWatcher).noquote() << "cannot watch the shared folder" << tessel::logSafeText(m_folder) << ":"
                                       << std::strerror(errno);
        return false;
    }
    // Taken once the watch is in place, so a replacement after this point still raises an event.
    m_identity = currentIdentity();
    return true;
}

std::chrono::nanoseconds SnapshotWatcher::sinceLastEvent() const
{
    return m_announcedEvent.isValid() ? std::chrono::nanoseconds(m_announcedEvent.nsecsElapsed()) : std::chrono::nanoseconds(0);
}

void SnapshotWatcher::readEvents()
{
    alignas(inotify_event) char buffer[4096];
    bool concerned = false;
    bool folderGone = false;
    for (;;) {
        const ssize_t length = ::read(m_inotify, buffer, sizeof buffer);
        // The descriptor does not block, so an emptied queue gives -1 here and ends the loop
        // instead of stalling the event loop.
        if (length <= 0)
            break;
        for (ssize_t offset = 0; offset < length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + offset);
            // Records vary in length, as the name is padded with nulls: "snapshot.json" takes 16
            // bytes after a 16-byte header, so the next starts 32 further. Advancing first lets
            // the continue below move on too.
            offset += ssize_t(sizeof(inotify_event) + event->len);
            if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) {
                // An earlier watch's last word is no news.
                folderGone = folderGone || event->wd == m_watch;
                continue;
            }
            if (event->len > 0 && std::strcmp(event->name, snapshotName) == 0)
                concerned = true;
        }
    }
    if (folderGone) {
        // The folder was removed or moved: watch the one the next write makes.
        ::inotify_rm_watch(m_inotify, m_watch);
        m_watch = -1;
        start();
        concerned = true;
    }
    if (!concerned)
        return;
    // Later events do not restart the timer: with events at 0, 2 and 4 ms, settle() is due at 5
    // ms, and a steady stream cannot put it off.
    if (!m_gathering.isActive()) {
        m_firstEvent.start();
        m_gathering.start();
    }
}

void SnapshotWatcher::settle()
{
    const Identity identity = currentIdentity();
    if (identity == m_identity)
        return;
    m_identity = identity;
    // A copy, so the next gathering can restart m_firstEvent without disturbing sinceLastEvent().
    m_announcedEvent = m_firstEvent;
    Q_EMIT snapshotChanged();
}

SnapshotWatcher::Identity SnapshotWatcher::currentIdentity() const
{
    struct stat info {};
    const QByteArray path = QFile::encodeName(m_folder + u'/' + QLatin1StringView(snapshotName));
    // A file that cannot be examined counts as absent, so a removal also differs from the stored
    // identity.
    if (::lstat(path.constData(), &info) != 0)
        return Identity{};
    return Identity{true, qint64(info.st_size), qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
                    quint64(info.st_ino)};
}

} // namespace cinderly::widgets

#include "moc_SnapshotWatcher.cpp"
