/*
 * The public class passes its calls to one State object, which looks for a rendition among decoded
 * images in memory, then in files; the asynchronous calls add a download after that. A write goes
 * to disk first, then into the size account and the photo-to-smoke index, after which trimming
 * drops the oldest files and the index is saved. The account, the index and the memory images each
 * have their own lock, and no path holds two of them at once. Worker jobs share ownership of the
 * State, so they can finish after the cache object is gone.
 */
#include "CinderlyMedia/PhotoCache.h"

#include "CinderlyMedia/PhotoCacheFiles.h"
#include "CinderlyMedia/PhotoDecoder.h"
#include "CinderlyMedia/PhotoDiskUsage.h"
#include "CinderlyAPI/Core/CinderlyError.h"
#include "Platform/AppPaths.h"
#include "Platform/BuildInfo.h"
#include "Platform/Json/Json.h"
#include "Platform/Tasks/WorkerJob.h"

#include <QtCore/qcache.h>
#include <QtCore/qdatetime.h>
#include <QtCore/qdir.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qmap.h>

#include <algorithm>
#include <mutex>

namespace cinderly::media {

using cinderly::models::PhotoRendition;

namespace {

// Reads and writes of renditions both take this limit, so a file that was accepted for writing is
// not refused for its size when read back.
constexpr platform::StoreFileLimit renditionFile{PhotoCache::largestRenditionBytes};
// The index holds an entry per photo the cache holds.
constexpr platform::StoreFileLimit indexFile{16 * 1024 * 1024};
// The name does not end in ".jpg", so the folder listing skips it: the index is neither counted in
// the total nor trimmed.
const QString indexFileName = QStringLiteral("index.json");

// The id becomes part of a path below the cache folder. A "/" would lead into another folder, and
// a NUL would cut the name short at the system call.
bool isStorablePhotoID(const QString &id)
{
    return !id.isEmpty() && id != u"." && id != u".." && !id.contains(u'/') && !id.contains(QChar(0));
}

// The same string is the memory key and, with ".jpg" added, the file name. trim() relies on this
// to get from a file back to its image in memory.
QString renditionKey(const QString &id, PhotoRendition rendition)
{
    return id + u'-' + platform::json::rawValue(rendition);
}

QString renditionFileName(const QString &id, PhotoRendition rendition)
{
    return renditionKey(id, rendition) + QStringLiteral(".jpg");
}

// The memory key of a rendition file's name: split at its last hyphen, the part after it a
// rendition's raw value.
std::optional<QString> memoryKeyOfFile(const QString &fileName)
{
    // Drops ".jpg", so the name must end in it. Names in the size account do, whether they come
    // from renditionFileName() or from the listing.
    const QString stem = fileName.chopped(4);
    // An id may itself hold hyphens, hence the last one: for a raw value "r", "a-b-r.jpg" gives
    // the stem "a-b-r", split at position 3 into the id "a-b" and "r".
    const qsizetype hyphen = stem.lastIndexOf(u'-');
    if (hyphen < 0)
        return std::nullopt;
    for (PhotoRendition rendition : platform::json::allCases<PhotoRendition>()) {
        if (QStringView(stem).sliced(hyphen + 1) == platform::json::rawValue(rendition))
            return stem;
    }
    return std::nullopt;
}

// A missing, oversized or undecodable index gives an empty map. The renditions are still found and
// trimmed, since neither needs the index; only removal by smoke cannot find those photos until
// they are written again.
QMap<QString, QString> readPhotoIndex(const QString &directory)
{
    const std::optional<QByteArray> bytes = PhotoCacheFiles::read(directory + u'/' + indexFileName, indexFile);
    if (!bytes)
        return {};
    QMap<QString, QString> index;
    try {
        index = platform::json::decode<QMap<QString, QString>>(*bytes);
    } catch (const platform::json::DecodeError &) {
        return {};
    }
    // Only removal by smoke reads the index, and removal checks ids itself; an id that could never
    // have been stored is dropped all the same.
    index.removeIf([](const auto &entry) { return !isStorablePhotoID(entry.key()); });
    return index;
}

} // namespace

class PhotoCache::State
{
public:
    // The parameter is moved from in the first initializer, so the later ones name
    // this->directory. They also depend on directory being declared before m_usage and m_index, as
    // members are initialized in declaration order. The lambda keeps its own copy of the path and
    // is not run here, but at the account's first use.
    State(QString directory, qint64 limit)
        : directory(std::move(directory)),
          limit(limit),
          m_usage([folder = this->directory] {
              std::vector<std::pair<QString, PhotoDiskUsage::File>> files;
              for (const PhotoCacheFiles::Listed &listed : PhotoCacheFiles::listRenditions(folder))
                  files.emplace_back(listed.name, PhotoDiskUsage::File{listed.size, listed.modified});
              return files;
          }),
          m_index(readPhotoIndex(this->directory))
    {
        m_memory.setMaxCost(memoryCostLimit);
    }

    std::optional<QByteArray> cachedData(const QString &id, PhotoRendition rendition)
    {
        if (!isStorablePhotoID(id))
            return std::nullopt;
        const QString name = renditionFileName(id, rendition);
        std::optional<QByteArray> bytes = PhotoCacheFiles::readAndTouch(filePath(name), renditionFile);
        // Keeps the account's order in step with the modification date the read has just set on
        // the file.
        if (bytes)
            m_usage.touched(name, QDateTime::currentMSecsSinceEpoch());
        else
            m_usage.removed(name);
        return bytes;
    }

    // Returns a copy made under the lock, because another thread's insert may evict and delete the
    // cached object as soon as the lock is released. The lock is needed even for lookups, since
    // QCache reorders its entries on each one. The id needs no check here: only checked ids are
    // inserted, so any other simply misses.
    std::optional<QImage> memoryImage(const QString &id, PhotoRendition rendition)
    {
        std::lock_guard lock(m_memoryMutex);
        if (const QImage *image = m_memory.object(renditionKey(id, rendition)))
            return *image;
        return std::nullopt;
    }

    std::optional<QImage> cachedImage(const QString &id, PhotoRendition rendition)
    {
        if (!isStorablePhotoID(id))
            return std::nullopt;
        if (std::optional<QImage> image = memoryImage(id, rendition))
            return image;
        const std::optional<QByteArray> bytes = cachedData(id, rendition);
        if (!bytes)
            return std::nullopt;
        // Reading and decoding happen without the memory lock, so other threads can look up images
        // meanwhile. Two threads may decode the same rendition at once; the later insert replaces
        // the earlier.
        std::optional<QImage> image = decodePhotoImage(*bytes);
        if (image) {
            std::lock_guard lock(m_memoryMutex);
            // The cache owns the new object and deletes it at once if its cost exceeds the whole
            // limit, which is why the local image is returned. Cost is decoded bytes: a 4000 by
            // 3000 image at 4 bytes a pixel costs 48,000,000, so one fits in 64 MiB (67,108,864)
            // and a second evicts the first.
            m_memory.insert(renditionKey(id, rendition), new QImage(*image), image->sizeInBytes());
        }
        return image;
    }

    // Whether the rendition reached the disk, and why not.
    platform::FileWriteResult write(const QByteArray &bytes, const QString &id, PhotoRendition rendition, const QString &smokeID)
    {
        if (!isStorablePhotoID(id))
            return platform::FileWriteResult{QFileDevice::OpenError, QStringLiteral("the photo id cannot name a file"), 0};
        const QString name = renditionFileName(id, rendition);
        // The file comes first: if it fails, neither the account nor the index has changed.
        if (platform::FileWriteResult written = PhotoCacheFiles::write(directory, name, bytes, renditionFile); !written)
            return written;
        m_usage.wrote(name, {bytes.size(), QDateTime::currentMSecsSinceEpoch()});
        {
            std::lock_guard lock(m_indexMutex);
            // A photo belongs to one smoke at a time; storing it again under another replaces the
            // entry.
            m_index.insert(id, smokeID);
        }
        // The new file carries the latest date, so older ones go before it. Saving follows
        // trimming so that photos which lost their last file are not written to the index.
        trim();
        saveIndex();
        return {};
    }

    // Tries each rendition, because the index does not record which ones exist. Only the index in
    // memory changes here; removePhotos() writes the file once after its loop.
    void remove(const QString &id)
    {
        if (!isStorablePhotoID(id))
            return;
        for (PhotoRendition rendition : platform::json::allCases<PhotoRendition>()) {
            const QString name = renditionFileName(id, rendition);
            PhotoCacheFiles::remove(filePath(name));
            m_usage.removed(name);
            // Released at the end of each pass, so it is not held when the index lock is taken
            // below.
            std::lock_guard lock(m_memoryMutex);
            m_memory.remove(renditionKey(id, rendition));
        }
        std::lock_guard lock(m_indexMutex);
        m_index.remove(id);
    }

    void removePhotos(const QString &smokeID)
    {
        // The ids are collected first and removed after the lock is released: remove() takes the
        // same mutex, which is not recursive, and would deadlock.
        QStringList photos;
        {
            std::lock_guard lock(m_indexMutex);
            for (auto entry = m_index.begin(); entry != m_index.end();) {
                if (entry.value() == smokeID) {
                    photos.append(entry.key());
                    entry = m_index.erase(entry);
                } else {
                    ++entry;
                }
            }
        }
        for (const QString &id : photos)
            remove(id);
        saveIndex();
    }

    void removeAll()
    {
        // A link in the folder's place goes itself: emptying it would empty whatever it leads to.
        if (QFileInfo(directory).isSymLink())
            PhotoCacheFiles::remove(directory);
        else
            QDir(directory).removeRecursively();
        // Comes after the deletion, so that the next use lists the folder as it is now.
        m_usage.reset();
        {
            std::lock_guard lock(m_memoryMutex);
            m_memory.clear();
        }
        std::lock_guard lock(m_indexMutex);
        m_index.clear();
    }

    qint64 totalBytes() { return m_usage.totalBytes(); }

    const QString directory;
    const qint64 limit;

private:
    QString filePath(const QString &name) const { return directory + u'/' + name; }

    void saveIndex()
    {
        QMap<QString, QString> copy;
        {
            // The copy lets encoding and the disk write run without the lock.
            std::lock_guard lock(m_indexMutex);
            copy = m_index;
        }
        (void)PhotoCacheFiles::write(directory, indexFileName, platform::json::encode(copy, platform::json::Form::Cinderly),
                                     indexFile);
    }

    // A photo whose last rendition is trimmed leaves the index too, so that the index grows no
    // larger than the cache holds.
    void trim()
    {
        // The names returned have already left the account, so the check below sees only the
        // renditions that remain.
        for (const QString &name : m_usage.takeOldestAbove(limit)) {
            PhotoCacheFiles::remove(filePath(name));
            const std::optional<QString> key = memoryKeyOfFile(name);
            // A ".jpg" file that does not end in a known rendition is still deleted, but has no
            // image or index entry to drop.
            if (!key)
                continue;
            {
                std::lock_guard lock(m_memoryMutex);
                m_memory.remove(*key);
            }
            const QString id = key->left(key->lastIndexOf(u'-'));
            const auto renditions = platform::json::allCases<PhotoRendition>();
            if (std::none_of(renditions.begin(), renditions.end(),
                             [&](PhotoRendition rendition) { return m_usage.contains(renditionFileName(id, rendition)); })) {
                std::lock_guard lock(m_indexMutex);
                m_index.remove(id);
            }
        }
    }

    PhotoDiskUsage m_usage;
    std::mutex m_indexMutex;
    QMap<QString, QString> m_index;
    std::mutex m_memoryMutex;
    QCache<QString, QImage> m_memory;
};

PhotoCache &PhotoCache::shared()
{
    // A local static is built once, at the first call, even when several threads arrive together.
    static PhotoCache cache(platform::AppPaths::cachesFolder() + u'/' + platform::BuildInfo::bundleIdentifier()
                                + QStringLiteral("/Photos"),
                            defaultLimit);
    return cache;
}

PhotoCache::PhotoCache(QString directory, qint64 limit) : m_state(std::make_shared<State>(std::move(directory), limit)) {}

PhotoCache::~PhotoCache() = default;

QString PhotoCache::directory() const
{
    return m_state->directory;
}

std::optional<QByteArray> PhotoCache::cachedData(const QString &id, PhotoRendition rendition) const
{
    return m_state->cachedData(id, rendition);
}

std::optional<QImage> PhotoCache::cachedImage(const QString &id, PhotoRendition rendition) const
{
    return m_state->cachedImage(id, rendition);
}

platform::FileWriteResult PhotoCache::store(const QByteArray &bytes, const QString &id, PhotoRendition rendition,
                                            const QString &smokeID) const
{
    return m_state->write(bytes, id, rendition, smokeID);
}

// The parameters are taken by value because the coroutine uses them after it has been suspended,
// when a caller's reference could be dead.
platform::Task<QByteArray> PhotoCache::load(QString id, PhotoRendition rendition, QString smokeID, PhotoDownload download) const
{
    if (std::optional<QByteArray> cached = m_state->cachedData(id, rendition))
        co_return *cached;
    std::optional<QByteArray> downloaded = co_await download(id, rendition);
    // Asked without an entity tag, the service has nothing to compare: the answer is unusable.
    if (!downloaded)
        throw cinderly::api::CinderlyError::invalidResponse(304, std::nullopt,
                                                            QStringLiteral("A photo answered Not Modified with nothing cached."));
    // The write and its trim on a worker: a file sync must not hold the caller's thread.
    auto write = [state = m_state, bytes = *downloaded, id, rendition, smokeID] { (void)state->write(bytes, id, rendition, smokeID); };
    co_await platform::runOnWorker(std::move(write));
    co_return *downloaded;
}

platform::Task<std::optional<QImage>> PhotoCache::image(QString id, PhotoRendition rendition, QString smokeID,
                                                        PhotoDownload download) const
{
    if (std::optional<QImage> remembered = m_state->memoryImage(id, rendition))
        co_return remembered;
    // Decoding a display rendition takes long enough to drop frames: it runs on a worker of
    // resultPool(), whose queued jobs are dropped at quit. The write in load() runs to its end.
    auto decode = [state = m_state, id, rendition] { return state->cachedImage(id, rendition); };
    // Passes a copy of the job, since the same job runs again after the download.
    std::optional<QImage> image = co_await platform::runOnWorker(decode, platform::resultPool());
    if (image)
        co_return image;
    co_await load(id, rendition, smokeID, std::move(download));
    // Reads back the file that load() wrote rather than decoding its bytes, so the image also
    // enters the memory cache.
    co_return co_await platform::runOnWorker(std::move(decode), platform::resultPool());
}

void PhotoCache::removePhotos(const QString &smokeID) const
{
    m_state->removePhotos(smokeID);
}

void PhotoCache::remove(const QString &id) const
{
    m_state->remove(id);
}

void PhotoCache::removeAll() const
{
    m_state->removeAll();
}

qint64 PhotoCache::totalBytes() const
{
    return m_state->totalBytes();
}

std::optional<QImage> decodePhotoImage(const QByteArray &bytes)
{
    PhotoDecoder decoder(bytes);
    QImage image = decoder.read({});
    if (image.isNull()) {
        logUndecodedPhoto(decoder, "for the photo cache");
        return std::nullopt;
    }
    return image;
}

} // namespace cinderly::media
