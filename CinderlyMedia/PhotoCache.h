#pragma once

// The JPEG bytes of note photo renditions on disk, trimmed oldest first above a byte limit, and
// decoded images in memory bounded by their decoded size. A small index records each photo's
// smoke, so that deleting a smoke removes its photos. Any thread may call it; the asynchronous
// calls run on the caller's task and decode and write on a worker.
//
// A photo id becomes part of a file name: an empty id, ".", "..", or one holding "/" or a NUL is
// never stored, read or removed (reads miss, the rest do nothing).

#include "CinderlyMedia/PhotoDownload.h"
#include "CinderlyModels/Smokes/SmokeEnums.h"
#include "Platform/Tasks/Task.h"
#include "Platform/WholeFileWrite.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>
#include <QtGui/qimage.h>

#include <memory>
#include <optional>

namespace cinderly::media {

class PhotoCache
{
public:
    static constexpr qint64 defaultLimit = 200 * 1024 * 1024;
    static constexpr qint64 memoryCostLimit = 64 * 1024 * 1024;
    // Renditions are at most a megabyte or so; anything far larger in their place is not one of
    // ours, and none is written.
    static constexpr qint64 largestRenditionBytes = 32 * 1024 * 1024;

    // The one instance the application uses: "Photos" in its caches folder, 200 MiB.
    static PhotoCache &shared();

    // Reads the index from the folder; creates nothing.
    PhotoCache(QString directory, qint64 limit);
    ~PhotoCache();
    PhotoCache(const PhotoCache &) = delete;
    PhotoCache &operator=(const PhotoCache &) = delete;

    QString directory() const;

    // The file's bytes, and the file becomes the newest; none when it is not cached.
    std::optional<QByteArray> cachedData(const QString &id, cinderly::models::PhotoRendition rendition) const;
    // From memory, else decoded from the file and kept in memory.
    std::optional<QImage> cachedImage(const QString &id, cinderly::models::PhotoRendition rendition) const;
    // Writes the rendition whole, records its smoke and trims. Failures (among them a rendition
    // larger than a read takes back) leave the cache as it was and say why.
    platform::FileWriteResult store(const QByteArray &bytes, const QString &id, cinderly::models::PhotoRendition rendition,
                                    const QString &smokeID) const;
    // The cached bytes, else downloaded (and written when possible). Throws the download's errors,
    // and the client's invalid-response error (status 304) for a Not Modified answer.
    platform::Task<QByteArray> load(QString id, cinderly::models::PhotoRendition rendition, QString smokeID,
                                    PhotoDownload download) const;
    // As cachedImage, downloading a missing rendition first; none when the download could not be
    // written or does not decode.
    platform::Task<std::optional<QImage>> image(QString id, cinderly::models::PhotoRendition rendition,
                                                QString smokeID, PhotoDownload download) const;

    void removePhotos(const QString &smokeID) const;
    void remove(const QString &id) const;
    void removeAll() const;
    qint64 totalBytes() const;

    class State;

private:
    // Shared with the worker jobs, which may end after the cache.
    std::shared_ptr<State> m_state;
};

// The decoded image, or none for bytes that are no JPEG or PNG or would decode past the budget.
std::optional<QImage> decodePhotoImage(const QByteArray &bytes);

} // namespace cinderly::media
