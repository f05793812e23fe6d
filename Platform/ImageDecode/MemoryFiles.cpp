#include "Platform/ImageDecode/MemoryFiles.h"

#include "Platform/ImageDecode/DecoderProtocol.h"
#include "Platform/SignalStack.h"

#include <QtCore/qbytearray.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr qint64 capacityStep = 256 * 1024;
// A kept file not handed out again for this long goes: a cache of the decodes in a row, not of
// memory the program no longer uses.
constexpr std::chrono::seconds keptFor{10};

using SteadyClock = std::chrono::steady_clock;

void release(const MemoryFile &file)
{
    if (file.mapping)
        ::munmap(const_cast<uchar *>(file.mapping), size_t(file.capacity));
}

class KeptFiles
{
public:
    // What the kept ones may hold together, and how many.
    KeptFiles(MemoryFileUse use, qint64 bytes, size_t count) : m_use(use), m_limitBytes(bytes), m_limitCount(count) {}

    std::unique_ptr<MemoryFile> take(qint64 bytes, qint64 decoder)
    {
        {
            const std::lock_guard lock(m_mutex);
            // One the decoder has mapped, else the smallest that fits; not one far larger, which a
            // small picture would hold for long.
            const auto better = [decoder](const Kept &one, const Kept &other) {
                const bool oneMapped = decoder != 0 && one.file->lastDecoder == decoder;
                const bool otherMapped = decoder != 0 && other.file->lastDecoder == decoder;
                return oneMapped != otherMapped ? oneMapped : one.file->capacity < other.file->capacity;
            };
            auto best = m_kept.end();
            for (auto kept = m_kept.begin(); kept != m_kept.end(); ++kept) {
                const qint64 capacity = kept->file->capacity;
                if (capacity >= bytes && capacity <= 2 * bytes + capacityStep && (best == m_kept.end() || better(*kept, *best)))
                    best = kept;
            }
            if (best != m_kept.end()) {
                std::unique_ptr<MemoryFile> file = std::move(best->file);
                m_kept.erase(best);
                m_bytes -= file->capacity;
                return file;
            }
        }
        return made(std::max<qint64>(1, (bytes + capacityStep - 1) / capacityStep) * capacityStep);
    }

    void giveBack(std::unique_ptr<MemoryFile> file)
    {
        // One whose descriptors went with a picture is no more than its mapping.
        if (file->file.isOpen()) {
            const std::lock_guard lock(m_mutex);
            if (m_kept.size() < m_limitCount && m_bytes + file->capacity <= m_limitBytes) {
                m_bytes += file->capacity;
                m_kept.push_back({std::move(file), SteadyClock::now()});
                if (!std::exchange(m_tidying, true))
                    std::thread([this] { tidy(); }).detach();
                return;
            }
        }
        release(*file);
    }

private:
    struct Kept
    {
        std::unique_ptr<MemoryFile> file;
        SteadyClock::time_point since;
    };

    // While any file is kept: closes those kept past keptFor.
    void tidy()
    {
        // Only the program's code runs here: an overflow is reported.
        ensureSignalStack();
        std::unique_lock lock(m_mutex);
        while (!m_kept.empty()) {
            m_tidied.wait_for(lock, keptFor);
            std::vector<std::unique_ptr<MemoryFile>> gone;
            const auto oldest = SteadyClock::now() - keptFor;
            for (auto kept = m_kept.begin(); kept != m_kept.end();) {
                if (kept->since > oldest) {
                    ++kept;
                    continue;
                }
                m_bytes -= kept->file->capacity;
                gone.push_back(std::move(kept->file));
                kept = m_kept.erase(kept);
            }
            lock.unlock();
            for (const auto &file : gone)
                release(*file);
            lock.lock();
        }
        m_tidying = false;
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
        static std::atomic<quint64> made{0};
        file->id = ++made;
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
    std::condition_variable m_tidied;
    std::vector<Kept> m_kept;
    qint64 m_bytes = 0;
    bool m_tidying = false;
};

std::atomic<int> s_lent{0};

KeptFiles &keptFiles(MemoryFileUse use)
{
    // Never destroyed: a picture may give its buffer back as the program exits. Each: a 12-megapixel
    // photo decoded whole (or its PNG file), or several display renditions.
    static KeptFiles *pixels = new KeptFiles(MemoryFileUse::pixels, 64 * 1024 * 1024, 16);
    static KeptFiles *pictures = new KeptFiles(MemoryFileUse::pictureBytes, 64 * 1024 * 1024, 16);
    return use == MemoryFileUse::pixels ? *pixels : *pictures;
}

} // namespace

std::unique_ptr<MemoryFile> takeMemoryFile(MemoryFileUse use, qint64 bytes, qint64 decoder)
{
    return keptFiles(use).take(bytes, decoder);
}

void giveBackMemoryFile(MemoryFileUse use, std::unique_ptr<MemoryFile> file)
{
    if (!file)
        return;
    if (std::exchange(file->lent, false))
        --s_lent;
    keptFiles(use).giveBack(std::move(file));
}

void lendDescriptor(MemoryFile &buffer)
{
    int lent = s_lent.load();
    while (lent < lentDescriptors) {
        if (s_lent.compare_exchange_weak(lent, lent + 1)) {
            buffer.lent = true;
            return;
        }
    }
    buffer.file.reset();
    buffer.readOnly.reset();
}


} // namespace platform
