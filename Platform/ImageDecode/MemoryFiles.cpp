#include "Platform/ImageDecode/MemoryFiles.h"

#include "Platform/ImageDecode/DecoderProtocol.h"

#include <QtCore/qbytearray.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr qint64 capacityStep = 256 * 1024;

class KeptFiles
{
public:
    // What the kept ones may hold together, and how many.
    KeptFiles(MemoryFileUse use, qint64 bytes, size_t count) : m_use(use), m_limitBytes(bytes), m_limitCount(count) {}

    std::unique_ptr<MemoryFile> take(qint64 bytes)
    {
        {
            const std::lock_guard lock(m_mutex);
            // The smallest that fits; not one far larger, which a small picture would hold for long.
            auto best = m_kept.end();
            for (auto kept = m_kept.begin(); kept != m_kept.end(); ++kept) {
                const qint64 capacity = (*kept)->capacity;
                if (capacity >= bytes && capacity <= 2 * bytes + capacityStep && (best == m_kept.end() || capacity < (*best)->capacity))
                    best = kept;
            }
            if (best != m_kept.end()) {
                std::unique_ptr<MemoryFile> file = std::move(*best);
                m_kept.erase(best);
                m_bytes -= file->capacity;
                return file;
            }
        }
        return made(std::max<qint64>(1, (bytes + capacityStep - 1) / capacityStep) * capacityStep);
    }

    void giveBack(std::unique_ptr<MemoryFile> file)
    {
        {
            const std::lock_guard lock(m_mutex);
            if (m_kept.size() < m_limitCount && m_bytes + file->capacity <= m_limitBytes) {
                m_bytes += file->capacity;
                m_kept.push_back(std::move(file));
                return;
            }
        }
        if (file->mapping)
            ::munmap(const_cast<uchar *>(file->mapping), size_t(file->capacity));
    }

private:
    std::unique_ptr<MemoryFile> made(qint64 capacity) const
    {
        auto file = std::make_unique<MemoryFile>();
        file->file.reset(::memfd_create(m_use == MemoryFileUse::pixels ? "cinderly-pixels" : "cinderly-picture", MFD_CLOEXEC | MFD_ALLOW_SEALING));
        const qint64 length = capacity + (m_use == MemoryFileUse::pixels ? decoderprotocol::largestProfileBytes : 0);
        if (!file->file.isOpen() || ::ftruncate(file->file.get(), off_t(length)) != 0
            || ::fcntl(file->file.get(), F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL) != 0)
            return nullptr;
        file->capacity = capacity;
        if (m_use == MemoryFileUse::pictureBytes) {
            const QByteArray path = "/proc/self/fd/" + QByteArray::number(file->file.get());
            file->readOnly.reset(::open(path.constData(), O_RDONLY | O_CLOEXEC));
            return file->readOnly.isOpen() ? std::move(file) : nullptr;
        }
        void *mapping = ::mmap(nullptr, size_t(capacity), PROT_READ, MAP_SHARED, file->file.get(), 0);
        if (mapping == MAP_FAILED)
            return nullptr;
        file->mapping = static_cast<const uchar *>(mapping);
        return file;
    }

    const MemoryFileUse m_use;
    const qint64 m_limitBytes;
    const size_t m_limitCount;
    std::mutex m_mutex;
    std::vector<std::unique_ptr<MemoryFile>> m_kept;
    qint64 m_bytes = 0;
};

KeptFiles &keptFiles(MemoryFileUse use)
{
    // Never destroyed: a picture may give its buffer back as the program exits. The pixels: a
    // 12-megapixel photo decoded whole, or several display renditions; the bytes: a few camera
    // photos (a larger file is copied into fresh memory each time, rarely enough).
    static KeptFiles *pixels = new KeptFiles(MemoryFileUse::pixels, 64 * 1024 * 1024, 16);
    static KeptFiles *pictures = new KeptFiles(MemoryFileUse::pictureBytes, 16 * 1024 * 1024, 16);
    return use == MemoryFileUse::pixels ? *pixels : *pictures;
}

} // namespace

std::unique_ptr<MemoryFile> takeMemoryFile(MemoryFileUse use, qint64 bytes)
{
    return keptFiles(use).take(bytes);
}

void giveBackMemoryFile(MemoryFileUse use, std::unique_ptr<MemoryFile> file)
{
    if (file)
        keptFiles(use).giveBack(std::move(file));
}


} // namespace platform
