#pragma once

// What the photo cache's renditions take on disk, kept in memory so that trimming after a write
// need not list and stat the whole folder: the folder is listed once, at the first use, and every
// write, read and removal of the cache updates the account. Files that vanish behind the cache's
// back (the user clearing caches) leave their entries until the cache next touches them; such an
// entry only makes a trim start a little early.

#include <QtCore/qhash.h>
#include <QtCore/qstring.h>

#include <functional>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace cinderly::media {

class PhotoDiskUsage
{
public:
    struct File
    {
        qint64 size = 0;
        qint64 modified = 0; // milliseconds since 1970
    };
    // The folder's renditions, by name, for the first use.
    using Listing = std::function<std::vector<std::pair<QString, File>>()>;

    explicit PhotoDiskUsage(Listing listing);

    void wrote(const QString &name, File file);
    void touched(const QString &name, qint64 now);
    void removed(const QString &name);
    // Forgets everything and lists again at the next use.
    void reset();

    qint64 totalBytes();
    // Whether the account holds a file of this name.
    bool contains(const QString &name);
    // Takes out of the account, oldest first, the files to delete until the total is at most
    // limit; none when it is already.
    std::vector<QString> takeOldestAbove(qint64 limit);

private:
    void loadLocked();
    void eraseLocked(QHash<QString, File>::iterator entry);

    Listing m_listing;
    std::mutex m_mutex;
    bool m_loaded = false;
    QHash<QString, File> m_files;
    // Ordered by date, then name: the trimming order.
    std::set<std::pair<qint64, QString>> m_byAge;
    qint64 m_total = 0;
};

} // namespace cinderly::media
