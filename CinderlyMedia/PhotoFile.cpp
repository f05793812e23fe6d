/*
 * Reads a chosen file whole or gives the reason for refusing it. The same type and size check runs
 * on the path and again on the opened file, and the read loop enforces the size limit once more as
 * bytes arrive.
 */
#include "CinderlyMedia/PhotoFile.h"

#include <QtCore/qfile.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cinderly::media {

namespace {

using Refusal = PhotoFile::Refusal;

std::optional<Refusal> refusalOf(const struct stat &info)
{
    if (S_ISDIR(info.st_mode))
        return Refusal::folder;
    if (!S_ISREG(info.st_mode))
        return Refusal::notRegular;
    if (info.st_size > PhotoFile::largestFile)
        return Refusal::tooLarge;
    return std::nullopt;
}

// Closes the descriptor on each return path; a negative value means the open failed. Copying is
// disabled, as two owners would close it twice.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

PhotoFile::Read refused(Refusal refusal)
{
    return {{}, refusal};
}

} // namespace

PhotoFile::Read PhotoFile::read(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    // stat() follows links, so a link to a regular file is accepted.
    if (name.isEmpty() || ::stat(name.constData(), &info) != 0)
        return refused(Refusal::unreadable);
    if (const std::optional<Refusal> refusal = refusalOf(info))
        return refused(*refusal);

    const Descriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0)
        return refused(Refusal::unreadable);
    if (::fstat(file.get(), &info) != 0)
        return refused(Refusal::unreadable);
    if (const std::optional<Refusal> refusal = refusalOf(info))
        return refused(*refusal);

    // The file may grow after the check: read no more than one byte past the limit.
    QByteArray bytes(qsizetype(info.st_size) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        // The spare byte lets an unchanged file finish without growing the buffer: 100 bytes fill
        // 100 of 101, and the next read returns 0. A file that grew fills all 101, and the buffer
        // doubles to 202, up to the limit plus one; filling that means the file is too large.
        if (filled == bytes.size()) {
            if (bytes.size() > largestFile)
                return refused(Refusal::tooLarge);
            bytes.resize(std::min<qsizetype>(bytes.size() * 2, largestFile + 1));
        }
        const ssize_t count = ::read(file.get(), bytes.data() + filled, size_t(bytes.size() - filled));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return refused(Refusal::unreadable);
        if (count == 0)
            break;
        filled += count;
    }
    bytes.truncate(filled);
    return {bytes, std::nullopt};
}

} // namespace cinderly::media
