/*
 * Decodes pictures in separate decoder processes, which are kept and used again. A decode writes
 * the picture's bytes to a memory file, leases a decoder, sends it the request with the files'
 * descriptors, waits for the answer and makes a picture only of one that passes the checks. Leases
 * are handed out and taken back under one mutex, while starting and ending processes is done
 * outside it. A generation number, raised whenever the program is changed or decoding is ended,
 * tells decoders of earlier settings from current ones.
 */
#include "Platform/ImageDecode/DecoderPool.h"

#include "Platform/ImageDecode/DecoderAnswer.h"
#include "Platform/ImageDecode/DecoderProcess.h"
#include "Platform/ImageDecode/DecoderProgram.h"
#include "Platform/ImageDecode/MemoryFiles.h"
#include "Platform/SignalStack.h"
#include "Platform/Tasks/WorkerJob.h"

#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qloggingcategory.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcImageDecode, "platform.imagedecode")

using decoderprotocol::Answer;
using decoderprotocol::Request;
using SteadyClock = std::chrono::steady_clock;

// One line about one decoder, which names it by its process.
void logAbout(pid_t decoder, const QString &what)
{
    qCWarning(lcImageDecode).noquote() << QStringLiteral("a picture decoder (process %1) %2").arg(decoder).arg(what);
}

QString endText(int status)
{
    if (!WIFSIGNALED(status))
        return QStringLiteral("ended with status %1").arg(WEXITSTATUS(status));
    // Null for a number that names no signal, hence the question mark below.
    const char *name = ::sigabbrev_np(WTERMSIG(status));
    return QStringLiteral("ended by signal %1 (SIG%2)").arg(WTERMSIG(status)).arg(QString::fromLatin1(name ? name : "?"));
}

// Each decoder is owned in one place at a time: by its entry in m_idle or by the Lease of the
// thread that uses it. m_leased holds bare pointers beside that, so that end() can reach decoders
// other threads own.
class DecoderPool
{
public:
    static DecoderPool &shared()
    {
        // Never destroyed: decodes may still run on other threads as the program exits.
        static DecoderPool *pool = new DecoderPool;
        return *pool;
    }

    // Decoders at work are left to finish; their older generation makes release() end them instead
    // of keeping them. The idle ones are taken out at once. This also clears m_ended, so decoding
    // works again after end().
    void use(const QString &program, const QStringList &arguments, DecoderLimits limits, DecoderKeeping keeping)
    {
        std::vector<Idle> idle;
        {
            const std::lock_guard lock(m_mutex);
            m_program = QFile::encodeName(program);
            m_arguments.clear();
            for (const QString &argument : arguments)
                m_arguments.append(argument.toLocal8Bit());
            m_limits = limits;
            // A width of zero or less means as many decoders as the result pool has threads, and
            // at least one.
            m_width = keeping.width > 0 ? keeping.width : std::max(1, resultPool()->maxThreadCount());
            m_idleFor = keeping.idleFor;
            m_ended = false;
            m_missingLogged = false;
            ++m_generation;
            idle.swap(m_idle);
            // Leased decoders stay counted until their own release(), so for a while old ones take
            // up places of the new width.
            m_count -= int(idle.size());
        }
        m_changed.notify_all();
        m_tidied.notify_all();
        // Ended without the mutex, so that decodes on other threads need not wait for it.
        for (const Idle &decoder : idle)
            endDecoder(*decoder.decoder);
    }

    void end()
    {
        std::vector<Idle> idle;
        {
            const std::lock_guard lock(m_mutex);
            m_ended = true;
            ++m_generation;
            // The pointers are good while the mutex is held: release() takes a decoder off this
            // list under it before the decoder can be destroyed. The thread waiting on a killed
            // one then sees m_ended in ended() and reports a cancelled decode, not a broken
            // decoder.
            for (const Decoder *decoder : m_leased)
                signalDecoder(*decoder, SIGKILL);
            idle.swap(m_idle);
            m_count -= int(idle.size());
        }
        m_changed.notify_all();
        m_tidied.notify_all();
        for (const Idle &decoder : idle)
            endDecoder(*decoder.decoder);
    }

    DecoderResult decode(const QByteArray &bytes, Request request, std::chrono::nanoseconds spent)
    {
        if (bytes.size() > decoderprotocol::largestInputBytes)
            return {{}, DecodeOutcome::pastPlan};
        std::unique_ptr<MemoryFile> picture = takeMemoryFile(MemoryFileUse::pictureBytes, bytes.size());
        if (!picture || !writtenAt(picture->file.get(), bytes.constData(), bytes.size(), 0)) {
            logMemoryFilesFailed(errno);
            giveBackMemoryFile(MemoryFileUse::pictureBytes, std::move(picture));
            return {{}, DecodeOutcome::failed};
        }
        std::unique_ptr<MemoryFile> buffer;
        DecoderResult result = exchange(request, picture->readOnly, buffer, spent);
        giveBackMemoryFile(MemoryFileUse::pictureBytes, std::move(picture));
        // Holds nothing when a picture was made or tried, since imageOnBuffer() took the buffer
        // over; otherwise it goes back from here, whichever way exchange() returned.
        giveBackMemoryFile(MemoryFileUse::pixels, std::move(buffer));
        return result;
    }

private:
    struct Lease
    {
        std::unique_ptr<Decoder> decoder;
        quint64 generation = 0;
        DecoderLimits limits;
        // The default makes an empty Lease mean a cancelled decode, which is what acquire()
        // returns once the pool has ended.
        DecodeOutcome refusal = DecodeOutcome::cancelled;
    };

    struct Idle
    {
        std::unique_ptr<Decoder> decoder;
        SteadyClock::time_point since;
    };

    static void logMemoryFilesFailed(int error)
    {
        qCWarning(lcImageDecode).noquote() << "cannot make the memory files of a decode:" << std::strerror(error);
    }

    // The decode in a decoder, into `buffer`, taken here and given to the picture when one is made.
    DecoderResult exchange(Request request, const FileDescriptor &input, std::unique_ptr<MemoryFile> &buffer,
                           std::chrono::nanoseconds spent)
    {
        // A decoder that ended while it waited gets one successor.
        for (int attempt = 0;; ++attempt) {
            // May block until a place is free, and may start a process.
            Lease lease = acquire();
            if (!lease.decoder)
                return {{}, lease.refusal};
            // A second attempt keeps the buffer taken for the first, so it is asked for only once
            // in a decode.
            if (!buffer)
                buffer = takeMemoryFile(MemoryFileUse::pixels, request.plan.bufferBytes, lease.decoder->pid);
            if (!buffer) {
                logMemoryFilesFailed(errno);
                // The decoder has been sent nothing yet and can serve the next decode.
                release(std::move(lease), true);
                return {{}, DecodeOutcome::failed};
            }
            // The colour profile lies right behind the pixels' capacity, where imageOnBuffer()
            // reads it.
            request.profileAt = buffer->capacity;
            request.bufferId = buffer->id;
            // Counted across all threads and anew for each attempt, so no two requests share a
            // number and an answer can be matched to its own.
            request.number = ++m_requests;
            if (!sendRequest(*lease.decoder, request, input, buffer->file)) {
                // A failed send on the first attempt discards this decoder and leases another,
                // idle or new. On the second it is reported as a decoder that ended.
                if (attempt == 0) {
                    release(std::move(lease), false);
                    continue;
                }
                return {{}, ended(std::move(lease), Wait::ended)};
            }
            buffer->lastDecoder = lease.decoder->pid;
            Answer answer;
            DecoderLimits limits = lease.limits;
            // What the plan allows, less what the check here took of it.
            if (limits.processorTime == std::chrono::milliseconds::zero())
                limits.processorTime = request.plan.processorBudget;
            // The time spent counts against a limit set by hand too. The cast drops fractions: a
            // budget of 2000 ms after 150.7 ms spent leaves 1850 ms.
            limits.processorTime -= std::chrono::duration_cast<std::chrono::milliseconds>(spent);
            const Wait wait = awaitAnswer(*lease.decoder, limits, request, answer);
            if (wait != Wait::answered)
                return {{}, ended(std::move(lease), wait)};
            if (answer.status != decoderprotocol::Status::decoded) {
                // Refusing or failing on a picture is a proper answer, so the decoder is kept.
                release(std::move(lease), true);
                return {{}, answer.status == decoderprotocol::Status::refused ? DecodeOutcome::notAPicture : DecodeOutcome::failed};
            }
            // Has to come before imageOnBuffer(), which lays a picture over the mapping with the
            // answer's size, line length and format as they stand.
            const char *wrongness = wrongnessOf(answer, request);
            PictureOnBuffer picture;
            if (!wrongness) {
                picture = imageOnBuffer(std::move(buffer), answer);
                if (!picture.made)
                    wrongness = "a picture Qt makes nothing of";
            }
            if (wrongness) {
                logAbout(lease.decoder->pid, QStringLiteral("answered %1; it is ended").arg(QLatin1StringView(wrongness)));
                release(std::move(lease), false);
                return {{}, DecodeOutcome::wrongAnswer};
            }
            // From here the picture no longer needs the decoder: it is a copy or holds the mapping
            // itself.
            release(std::move(lease), true);
            // Null only when the program itself has no memory for a copy.
            const DecodeOutcome outcome = picture.image.isNull() ? DecodeOutcome::failed : DecodeOutcome::decoded;
            return {std::move(picture.image), outcome};
        }
    }

    DecoderPool() = default;

    // Tries in this order: an idle decoder, a new one while there is room, then waiting. A Lease
    // without a decoder carries the reason in `refusal`.
    Lease acquire()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            if (m_ended)
                return {};
            if (m_program.isEmpty()) {
                if (!std::exchange(m_missingLogged, true))
                    qCWarning(lcImageDecode).noquote() << "no picture decoder was named: pictures from outside are unreadable";
                return {nullptr, 0, {}, DecodeOutcome::noDecoder};
            }
            if (!m_idle.empty()) {
                // Takes the one that waited least, so under light load the others grow old at the
                // front and endIdleDecoders() can end them.
                Lease lease{std::move(m_idle.back().decoder), m_generation, m_limits};
                m_idle.pop_back();
                m_leased.push_back(lease.decoder.get());
                return lease;
            }
            if (m_count < m_width)
                break;
            // Everything is looked at again after waking, since use() or end() may have run
            // meanwhile.
            m_changed.wait(lock);
        }
        // The place is claimed before the mutex is let go. With a width of 4 and 3 counted, a
        // second thread arriving during the start sees 4 and waits instead of starting a fifth.
        ++m_count;
        const quint64 generation = m_generation;
        // Copied, because use() may change the members while the process starts.
        const QByteArray program = m_program;
        const QList<QByteArray> arguments = m_arguments;
        const DecoderLimits limits = m_limits;
        lock.unlock();
        int error = 0;
        std::unique_ptr<Decoder> decoder = startDecoder(program, arguments, error);
        lock.lock();
        // A decoder started for settings that have since changed is not handed out, even though it
        // runs; its decode counts as cancelled.
        if (!decoder || generation != m_generation) {
            --m_count;
            const bool current = generation == m_generation;
            // Once while it stays missing, and again each time it goes missing after it was found.
            const bool first = current && !decoder && !std::exchange(m_missingLogged, true);
            lock.unlock();
            // The place is free again, and a thread waiting for it would otherwise sleep on.
            m_changed.notify_all();
            if (first)
                qCWarning(lcImageDecode).noquote() << QStringLiteral("cannot start the picture decoder %1: %2; pictures from outside are unreadable")
                                                          .arg(QFile::decodeName(program), QString::fromLocal8Bit(std::strerror(error)));
            if (decoder)
                endDecoder(*decoder);
            return {nullptr, 0, {}, current ? DecodeOutcome::noDecoder : DecodeOutcome::cancelled};
        }
        m_missingLogged = false;
        m_leased.push_back(decoder.get());
        return {std::move(decoder), generation, limits};
    }

    // Back to the idle ones when `healthy` and still of the program in use; else ended.
    void release(Lease lease, bool healthy)
    {
        bool tidy = false;
        {
            const std::lock_guard lock(m_mutex);
            // Must come before the decoder is moved or ended, or end() could signal through a dead
            // pointer.
            std::erase(m_leased, lease.decoder.get());
            if (healthy && lease.generation == m_generation) {
                m_idle.push_back({std::move(lease.decoder), SteadyClock::now()});
                // At most one tidying thread runs at a time, and none for a lone decoder, which is
                // kept however long it waits.
                tidy = m_count > 1 && !std::exchange(m_tidying, true);
            } else {
                --m_count;
            }
        }
        m_changed.notify_all();
        // Detached without harm to `this`, since the pool is never destroyed.
        if (tidy)
            std::thread([this] { endIdleDecoders(); }).detach();
        // Empty when the decoder went back to the idle ones. One that comes from ended() has been
        // through endDecoder() already and meets it a second time here.
        if (lease.decoder)
            endDecoder(*lease.decoder);
    }

    // While more than one decoder is kept and some wait: ends each that waited idleFor, the
    // longest waiting first.
    void endIdleDecoders()
    {
        // Only the program's code runs here: an overflow is reported.
        ensureSignalStack();
        std::unique_lock lock(m_mutex);
        while (!m_idle.empty() && m_count > 1) {
            // The front is the oldest because release() appends. It is read afresh in each round,
            // as the wait lets other threads take or add decoders.
            const SteadyClock::time_point due = m_idle.front().since + m_idleFor;
            if (SteadyClock::now() < due) {
                // Woken early by use() and end(), which empty m_idle and so let this thread
                // finish.
                m_tidied.wait_until(lock, due);
                continue;
            }
            std::unique_ptr<Decoder> gone = std::move(m_idle.front().decoder);
            m_idle.erase(m_idle.begin());
            --m_count;
            lock.unlock();
            m_changed.notify_all();
            endDecoder(*gone);
            lock.lock();
        }
        // Set under the same hold of the mutex that found nothing left to do, so a later release()
        // sees it and starts a new thread.
        m_tidying = false;
    }

    // Ends the decoder after a failed exchange and turns the cause into an outcome. A change of
    // program or an end of decoding outweighs what the wait reported, since the decoder may have
    // been killed for it.
    DecodeOutcome ended(Lease lease, Wait wait)
    {
        const pid_t pid = lease.decoder->pid;
        const int status = endDecoder(*lease.decoder);
        bool quitting = false;
        {
            const std::lock_guard lock(m_mutex);
            quitting = m_ended || lease.generation != m_generation;
        }
        // Copied, like the process number, before the lease is moved away.
        const std::chrono::milliseconds stall = lease.limits.stall;
        release(std::move(lease), false);
        if (quitting)
            return DecodeOutcome::cancelled;
        switch (wait) {
        case Wait::pastProcessorTime:
            logAbout(pid, QStringLiteral("was ended past its processor time"));
            return DecodeOutcome::pastProcessorTime;
        case Wait::pastDeadline:
            logAbout(pid, QStringLiteral("was ended past its deadline"));
            return DecodeOutcome::pastDeadline;
        case Wait::stalled:
            logAbout(pid, QStringLiteral("was ended past its deadline: it used no processor time for %1 ms").arg(stall.count()));
            return DecodeOutcome::pastDeadline;
        case Wait::anotherForm:
            logAbout(pid, QStringLiteral("answered in another form; it is ended"));
            return DecodeOutcome::wrongAnswer;
        case Wait::anotherBuild:
            logAbout(pid, QStringLiteral("is of another build than this program (its answer is in another form); it is ended"));
            return DecodeOutcome::wrongAnswer;
        case Wait::staleAnswer:
            logAbout(pid, QStringLiteral("answered another request than the one it was given; it is ended"));
            return DecodeOutcome::wrongAnswer;
        case Wait::descriptorsWithAnswer:
            logAbout(pid, QStringLiteral("sent descriptors with its answer; it is ended"));
            return DecodeOutcome::wrongAnswer;
        case Wait::answered:
        // The wait gives no cause here, so the exit status read above decides.
        case Wait::ended:
            break;
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) == decoderprotocol::atMemoryLimit) {
            logAbout(pid, QStringLiteral("ran out of memory at the limit of its decode (status %1)").arg(WEXITSTATUS(status)));
            return DecodeOutcome::pastMemoryLimit;
        }
        logAbout(pid, endText(status));
        return DecodeOutcome::decoderEnded;
    }

    // Guards every member below except m_requests, which is atomic because exchange() counts it
    // without the lock.
    std::mutex m_mutex;
    // For threads in acquire(): a decoder came back, a place came free, or the settings changed.
    std::condition_variable m_changed;
    // For the tidying thread alone.
    std::condition_variable m_tidied;
    QByteArray m_program;
    QList<QByteArray> m_arguments;
    DecoderLimits m_limits;
    // Counts each use() and end(): a decoder of an earlier one is not taken back.
    quint64 m_generation = 0;
    bool m_ended = false;
    // Keeps the warning to one per spell of absence; a successful start or use() clears it.
    bool m_missingLogged = false;
    int m_width = std::max(1, resultPool()->maxThreadCount());
    std::chrono::milliseconds m_idleFor = DecoderKeeping{}.idleFor;
    // Started, idle and leased together.
    int m_count = 0;
    // The longest waiting first.
    std::vector<Idle> m_idle;
    std::vector<const Decoder *> m_leased;
    bool m_tidying = false;
    std::atomic<quint64> m_requests{0};
};

} // namespace

DecoderResult decodeInDecoder(const QByteArray &bytes, decoderprotocol::Request request, std::chrono::nanoseconds spent)
{
    // Set here from the bytes themselves, so whatever the caller left in the field does not count.
    request.inputBytes = bytes.size();
    return DecoderPool::shared().decode(bytes, request, spent);
}

void useDecoderProgram(const QString &program, const QStringList &arguments, DecoderLimits limits, DecoderKeeping keeping)
{
    DecoderPool::shared().use(program, arguments, limits, keeping);
}

// Gives the decoder from the build folder only when the running program is the built one itself;
// otherwise the installed path is taken from the running program's folder. For /usr/bin/app and
// "../libexec/decoder" that is /usr/bin/../libexec/decoder.
QString decoderProgramFor(const QString &builtProgram, const QString &builtDecoder, const QString &installedDecoder)
{
    const QFileInfo running(QStringLiteral("/proc/self/exe"));
    const QString self = running.canonicalFilePath();
    // A canonical path is empty for a file that does not exist, so without the first test two
    // empty paths would count as equal.
    if (!self.isEmpty() && self == QFileInfo(builtProgram).canonicalFilePath())
        return builtDecoder;
    return QFileInfo(self).absoluteDir().filePath(installedDecoder);
}

// Kills the decoders at work, and later decodes are cancelled until useDecoderProgram() is called
// again.
void endImageDecodes()
{
    DecoderPool::shared().end();
}

} // namespace platform
