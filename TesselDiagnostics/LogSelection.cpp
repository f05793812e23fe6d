/*
 * Picks the log lines of a time range out of a list of files without exceeding a byte budget.
 * select() walks the files from the newest back and gives selectLines() what is left of the
 * budget; that reads one file in chunks, filters its lines by time and has keepNewestLines() cut
 * off the oldest ones. One TimestampReader is shared by the whole run. Counting comes last, on the
 * lines that survived the cuts.
 */
#include "TesselDiagnostics/LogSelection.h"

#include "TesselCore/DomainError.h"

#include <QtCore/qfile.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessel {

namespace {

// Closes on every way out; a failure to close is of no interest to a reader.
class ReadOnlyFile
{
public:
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link. When the
    // constructor throws, the destructor does not run, so close() gets no invalid descriptor.
    explicit ReadOnlyFile(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW))
    {
        if (m_fd < 0)
            throw DomainError::fromErrno(errno);
    }
    ~ReadOnlyFile() { ::close(m_fd); }
    ReadOnlyFile(const ReadOnlyFile &) = delete;
    ReadOnlyFile &operator=(const ReadOnlyFile &) = delete;

    // Appends up to count bytes to buffer; 0 at the end of the file.
    qsizetype readInto(QByteArray &buffer, qsizetype count)
    {
        const qsizetype before = buffer.size();
        buffer.resize(before + count);
        ssize_t got;
        do {
            got = ::read(m_fd, buffer.data() + before, std::size_t(count));
        } while (got < 0 && errno == EINTR);
        // Saved before the resize, which may change errno. The resize takes back the unused part
        // of the buffer, on a failed read all of it.
        const int readError = errno;
        buffer.resize(before + (got > 0 ? got : 0));
        if (got < 0)
            throw DomainError::fromErrno(readError);
        return got;
    }

private:
    int m_fd;
};

// None when stat fails; select() then goes on to open the file, and an error there is thrown.
std::optional<std::chrono::system_clock::time_point> modificationTime(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    const auto sinceEpoch = std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec);
    return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch));
}

QString lastPathComponent(const QString &path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

} // namespace

QByteArray LogSelection::keepNewestLines(const QByteArray &data, qint64 budget)
{
    if (data.size() <= budget)
        return data;
    if (budget <= 0)
        return {};
    // With "aa\nbb\ncc\n" and a budget of 4, start is 5, in the middle of a line's bytes, so the
    // cut moves past the line feed at 5 and "cc\n" remains. With a budget of 3, start is 6, right
    // after a line feed, and nothing more is lost.
    const qsizetype start = data.size() - qsizetype(budget);
    if (data[start - 1] == '\n')
        return data.mid(start);
    const qsizetype lineFeed = data.indexOf('\n', start);
    if (lineFeed < 0)
        return {};
    return data.mid(lineFeed + 1);
}

LogSelection::FileLines LogSelection::selectLines(const QString &path, const LogTimeRange &range, qint64 budget,
                                                  TimestampReader &reader)
{
    ReadOnlyFile file(path);
    FileLines result;
    // Applies to lines ahead of the file's first timestamp: they are kept when the range has no
    // start and skipped otherwise, as their record's time is unknown.
    bool included = !range.start;
    QByteArray pending;
    while (file.readInto(pending, chunkBytes) > 0) {
        // Fetched anew for each chunk, because readInto may have moved the buffer.
        const char *bytes = pending.constData();
        qsizetype lineStart = 0;
        while (const void *found = std::memchr(bytes + lineStart, '\n', std::size_t(pending.size() - lineStart))) {
            const qsizetype lineEnd = static_cast<const char *>(found) - bytes;
            const QByteArrayView line(bytes + lineStart, lineEnd - lineStart);
            // Lines without a time are the continuations of the record above them.
            if (const auto time = reader.read(line))
                included = range.contains(*time);
            if (included)
                result.data.append(bytes + lineStart, lineEnd - lineStart + 1);
            lineStart = lineEnd + 1;
        }
        // The unfinished last line stays and is completed by the next chunk. One that still lacks
        // its line feed at the end of the file is not selected.
        pending.remove(0, lineStart);
        // Cutting at twice the budget rather than at each line over it keeps the copying low.
        // Lines dropped here could not have been kept later, since newer ones only push them
        // further back.
        if (result.data.size() - budget > budget) { // past twice the budget, without overflowing
            result.data = keepNewestLines(result.data, budget);
            result.leftOutOlder = true;
        }
    }
    if (result.data.size() > budget) {
        result.data = keepNewestLines(result.data, budget);
        result.leftOutOlder = true;
    }
    return result;
}

qint64 LogSelection::countEntries(QByteArrayView data, TimestampReader &reader)
{
    qint64 count = 0;
    qsizetype lineStart = 0;
    while (const void *found = std::memchr(data.data() + lineStart, '\n', std::size_t(data.size() - lineStart))) {
        const qsizetype lineEnd = static_cast<const char *>(found) - data.data();
        if (reader.read(data.sliced(lineStart, lineEnd - lineStart)))
            ++count;
        lineStart = lineEnd + 1;
    }
    return count;
}

LogSelection::Result LogSelection::select(const QStringList &files, const LogTimeRange &range, qint64 budget)
{
    Result result;
    TimestampReader reader;
    qint64 remaining = budget;
    for (qsizetype index = files.size() - 1; index >= 0; --index) {
        const QString &file = files[index];
        if (range.start) {
            // A file last written before the start holds nothing of the range, nor does any older one.
            const auto modified = modificationTime(file);
            if (modified && *modified < *range.start)
                break;
        }
        if (remaining < 1) {
            result.summary.leftOutOlder = true;
            break;
        }
        FileLines lines = selectLines(file, range, remaining, reader);
        if (!lines.data.isEmpty()) {
            remaining -= lines.data.size();
            // The walk goes from new to old, so prepending leaves the oldest file first.
            result.logs.prepend(SelectedLog{lastPathComponent(file), std::move(lines.data)});
        }
        // Going on with the bytes left would keep older lines while newer ones were dropped.
        if (lines.leftOutOlder) {
            result.summary.leftOutOlder = true;
            break;
        }
    }
    for (const SelectedLog &log : std::as_const(result.logs)) {
        // The cuts may have dropped lines already read, so entries are counted from the kept data.
        result.summary.entryCount += countEntries(log.data, reader);
        result.summary.byteCount += log.data.size();
    }
    return result;
}

} // namespace tessel
