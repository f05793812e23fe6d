/*
 * Reads, writes, removes and lists the files of the photo cache with system calls. Both reads
 * share one path that opens without following a link, checks the opened file and reads it whole;
 * they differ only in whether the file's date is renewed. That date is what the listing later
 * reports as a rendition's age, so the trimming order survives a restart. No state is kept between
 * calls.
 */
#include "CinderlyMedia/PhotoCacheFiles.h"

#include "Platform/FileDescriptor.h"
#include "Platform/PrivateFiles.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qfile.h>
#include <QtCore/qloggingcategory.h>

#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace cinderly::media::PhotoCacheFiles {

namespace {

Q_LOGGING_CATEGORY(lcPhotoCache, "cinderly.media.photocache")

qint64 millisecondsOf(const struct timespec &time)
{
    // Widens before multiplying, so the product is computed in 64 bits. 2 s and 345,678,901 ns
    // give 2345.
    return qint64(time.tv_sec) * 1000 + time.tv_nsec / 1'000'000;
}

// Checks the descriptor rather than the path, so type and size belong to the file being read. A
// size equal to maxBytes is accepted, and an empty file gives empty bytes, not a miss. Bytes
// appended after the check are left out.
std::optional<QByteArray> readOpened(int fd, qint64 maxBytes)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > maxBytes)
        return std::nullopt;
    QByteArray bytes(qsizetype(info.st_size), Qt::Uninitialized);
    qint64 total = 0;
    while (total < bytes.size()) {
        const ssize_t count = ::read(fd, bytes.data() + total, std::size_t(bytes.size() - total));
        // A signal interrupted the read before any data arrived; it is simply tried again.
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return std::nullopt; // an error, or a file that shrank while it was read
        total += count;
    }
    return bytes;
}

std::optional<QByteArray> readFile(const QString &path, qint64 maxBytes, bool touch)
{
    // O_NONBLOCK: a pipe put in a rendition's place must not hold the reader.
    const platform::FileDescriptor fd(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (!fd.isOpen())
        return std::nullopt;
    std::optional<QByteArray> bytes = readOpened(fd.get(), maxBytes);
    if (bytes && touch) {
        // Reading makes the rendition the newest for trimming; a failure only leaves its place.
        const struct timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_NOW}};
        (void)::futimens(fd.get(), times);
    }
    return bytes;
}

// unique_ptr does not call its deleter for null, so closedir() is not reached when opendir()
// failed.
struct DirectoryCloser
{
    void operator()(DIR *directory) const { ::closedir(directory); }
};

} // namespace

std::optional<QByteArray> readAndTouch(const QString &path, const platform::StoreFileLimit &limit)
{
    return readFile(path, limit.largestBytes, true);
}

std::optional<QByteArray> read(const QString &path, const platform::StoreFileLimit &limit)
{
    return readFile(path, limit.largestBytes, false);
}

platform::FileWriteResult write(const QString &folder, const QString &name, const QByteArray &bytes,
                                const platform::StoreFileLimit &limit)
{
    const platform::PrivateFolder prepared = platform::preparePrivateFolder(folder, QDateTime::currentMSecsSinceEpoch());
    // Logged before the handle is checked, so that a moved item is reported even if the folder
    // then cannot be made.
    if (prepared.setAside)
        qCWarning(lcPhotoCache).noquote() << "what stood in the place of the photo cache is kept as" << *prepared.setAside;
    if (!prepared.handle.isOpen()) {
        qCWarning(lcPhotoCache) << "cannot make the photo cache folder:" << std::strerror(prepared.error);
        return platform::FileWriteResult::fromSystemError(prepared.error);
    }
    const platform::FileWriteResult written = limit.write(folder + u'/' + name, bytes);
    if (!written)
        qCWarning(lcPhotoCache).noquote() << "a photo cache file was not written:" << written.errorString;
    return written;
}

void remove(const QString &path)
{
    (void)::unlink(QFile::encodeName(path).constData());
}

std::vector<Listed> listRenditions(const QString &folder)
{
    std::vector<Listed> entries;
    const std::unique_ptr<DIR, DirectoryCloser> directory(::opendir(QFile::encodeName(folder).constData()));
    if (!directory)
        return entries;
    // This descriptor belongs to the directory stream and is closed with it; it must not be closed
    // separately.
    const int folderFD = ::dirfd(directory.get());
    while (const dirent *item = ::readdir(directory.get())) {
        const QString name = QFile::decodeName(item->d_name);
        // A name of exactly ".jpg" has no stem and cannot be a rendition.
        if (!name.endsWith(QLatin1String(".jpg")) || name.size() == 4)
            continue;
        struct stat info {};
        if (::fstatat(folderFD, item->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
            // Kept in the list with the smallest date, so trimming takes it first; its size of 0
            // leaves the total unchanged and trimming goes on to the next file.
            entries.push_back(Listed{name, 0, std::numeric_limits<qint64>::min()});
            continue;
        }
        if (!S_ISREG(info.st_mode))
            continue;
        entries.push_back(Listed{name, qint64(info.st_size), millisecondsOf(info.st_mtim)});
    }
    return entries;
}

} // namespace cinderly::media::PhotoCacheFiles
