#include "Platform/ImageDecode/DecoderPool.h"

#include "Platform/FileDescriptor.h"
#include "Platform/ImageDecode/DecoderProgram.h"
#include "Platform/Tasks/WorkerJob.h"

#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qloggingcategory.h>
#include <QtCore/qthread.h>
#include <QtGui/qcolorspace.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <ctime>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <variant>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace platform {

namespace {

Q_LOGGING_CATEGORY(lcImageDecode, "platform.imagedecode")

using decoderprotocol::Answer;
using decoderprotocol::Request;
using SteadyClock = std::chrono::steady_clock;

struct Decoder
{
    pid_t pid = -1;
    // Signals reach this process only, even once it has been reaped.
    FileDescriptor pidfd;
    FileDescriptor socket;
    clockid_t processorClock{};
    // Once reaped, its pid may name another process: it is never waited for again.
    bool reaped = false;
    int status = 0;
};

void signalDecoder(const Decoder &decoder, int signal)
{
    ::syscall(SYS_pidfd_send_signal, decoder.pidfd.get(), signal, nullptr, 0);
}

// Ends the decoder, if it has not ended, and reaps it: its wait status.
int endDecoder(Decoder &decoder)
{
    if (decoder.reaped)
        return decoder.status;
    signalDecoder(decoder, SIGKILL);
    decoder.reaped = true;
    while (::waitpid(decoder.pid, &decoder.status, 0) < 0) {
        if (errno != EINTR)
            break;
    }
    return decoder.status;
}

std::unique_ptr<Decoder> spawnDecoder(const QByteArray &program, const QList<QByteArray> &arguments, int &error)
{
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0) {
        error = errno;
        return nullptr;
    }
    FileDescriptor ours(pair[0]);
    FileDescriptor theirs(pair[1]);
    QByteArray parent = QByteArray::number(::getpid());
    QByteArray parentOption = "--parent";
    std::vector<char *> argv{const_cast<char *>(program.constData()), parentOption.data(), parent.data()};
    for (const QByteArray &argument : arguments)
        argv.push_back(const_cast<char *>(argument.constData()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, theirs.get(), decoderprotocol::socketDescriptor);
    posix_spawn_file_actions_addclosefrom_np(&actions, decoderprotocol::socketDescriptor + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Nothing of the program's signal set-up goes over: a decoder dies of what it meets.
    sigset_t unblocked;
    sigemptyset(&unblocked);
    sigset_t defaults;
    sigfillset(&defaults);
    sigdelset(&defaults, SIGKILL);
    sigdelset(&defaults, SIGSTOP);
    posix_spawnattr_setsigmask(&attributes, &unblocked);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int result = ::posix_spawn(&pid, program.constData(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        error = result;
        return nullptr;
    }
    auto decoder = std::make_unique<Decoder>();
    decoder->pid = pid;
    decoder->socket = std::move(ours);
    decoder->pidfd.reset(int(::syscall(SYS_pidfd_open, pid, 0)));
    if (!decoder->pidfd.isOpen() || ::clock_getcpuclockid(pid, &decoder->processorClock) != 0) {
        error = errno;
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        return nullptr;
    }
    return decoder;
}

// Starts every decoder from one thread that lasts as long as the program: a decoder's parent-death
// signal follows the thread that started it, and the workers' threads end when idle.
class Launcher
{
public:
    std::unique_ptr<Decoder> start(const QByteArray &program, const QList<QByteArray> &arguments, int &error)
    {
        Order order{&program, &arguments};
        std::unique_lock lock(m_mutex);
        if (!m_running) {
            std::thread([this] { run(); }).detach();
            m_running = true;
        }
        m_orders.push_back(&order);
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return order.done; });
        error = order.error;
        return std::move(order.decoder);
    }

private:
    struct Order
    {
        const QByteArray *program = nullptr;
        const QList<QByteArray> *arguments = nullptr;
        std::unique_ptr<Decoder> decoder;
        int error = 0;
        bool done = false;
    };

    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [&] { return !m_orders.empty(); });
            Order *order = m_orders.front();
            m_orders.pop_front();
            lock.unlock();
            std::unique_ptr<Decoder> decoder = spawnDecoder(*order->program, *order->arguments, order->error);
            lock.lock();
            order->decoder = std::move(decoder);
            order->done = true;
            m_changed.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Order *> m_orders;
    bool m_running = false;
};

// A sealed memory file holding the bytes: the decoder cannot change or shrink what it reads.
FileDescriptor memoryFileHolding(const QByteArray &bytes)
{
    FileDescriptor file(::memfd_create("cinderly-picture", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    if (!file.isOpen())
        return {};
    qint64 written = 0;
    while (written < bytes.size()) {
        const ssize_t step = ::write(file.get(), bytes.constData() + written, size_t(bytes.size() - written));
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            return {};
        written += step;
    }
    if (::fcntl(file.get(), F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0)
        return {};
    return file;
}

// The buffer the decoder writes the pixels into: its size is fixed, so that no mapping of it here
// can be cut short under the program.
FileDescriptor pixelBuffer(qint64 size)
{
    FileDescriptor file(::memfd_create("cinderly-pixels", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    if (!file.isOpen() || ::ftruncate(file.get(), off_t(size)) != 0
        || ::fcntl(file.get(), F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW) != 0)
        return {};
    return file;
}

bool sendRequest(const Decoder &decoder, const Request &request, const FileDescriptor &input, const FileDescriptor &output)
{
    iovec part{const_cast<Request *>(&request), sizeof request};
    alignas(cmsghdr) char control[CMSG_SPACE(2 * sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr *header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(2 * sizeof(int));
    const int descriptors[2] = {input.get(), output.get()};
    std::memcpy(CMSG_DATA(header), descriptors, sizeof descriptors);
    ssize_t sent = 0;
    do {
        sent = ::sendmsg(decoder.socket.get(), &message, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent == ssize_t(sizeof request);
}

std::optional<std::chrono::nanoseconds> processorTimeOf(const Decoder &decoder)
{
    timespec time{};
    if (::clock_gettime(decoder.processorClock, &time) != 0)
        return std::nullopt;
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

enum class Wait {
    answered,
    ended,
    pastProcessorTime,
    pastDeadline,
    wrongAnswer,
};

// The answer, or why none came. Waits on the socket no longer than the decoder could take to pass
// its budget with every processor at work, so that it is ended close to the budget.
Wait awaitAnswer(const Decoder &decoder, const DecoderLimits &limits, Answer &answer)
{
    const std::optional<std::chrono::nanoseconds> start = processorTimeOf(decoder);
    if (!start)
        return Wait::ended;
    const auto deadline = SteadyClock::now() + limits.deadline;
    const int processors = std::max(1, QThread::idealThreadCount());
    for (;;) {
        const std::optional<std::chrono::nanoseconds> now = processorTimeOf(decoder);
        if (!now)
            return Wait::ended;
        const std::chrono::nanoseconds left = limits.processorTime - (*now - *start);
        if (left <= std::chrono::nanoseconds::zero())
            return Wait::pastProcessorTime;
        const auto untilDeadline = deadline - SteadyClock::now();
        if (untilDeadline <= SteadyClock::duration::zero())
            return Wait::pastDeadline;
        const std::chrono::nanoseconds wait = std::max<std::chrono::nanoseconds>(
            std::chrono::milliseconds(1), std::min<std::chrono::nanoseconds>(left / processors, untilDeadline));
        const timespec timeout{time_t(wait.count() / 1'000'000'000), long(wait.count() % 1'000'000'000)};
        pollfd socket{decoder.socket.get(), POLLIN, 0};
        const int ready = ::ppoll(&socket, 1, &timeout, nullptr);
        if (ready < 0 && errno != EINTR)
            return Wait::ended;
        if (ready <= 0)
            continue;
        if ((socket.revents & POLLIN) != 0) {
            const ssize_t received = ::recv(decoder.socket.get(), &answer, sizeof answer, MSG_TRUNC | MSG_DONTWAIT);
            if (received < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (received <= 0)
                return Wait::ended;
            return received == ssize_t(sizeof answer) && answer.mark == decoderprotocol::mark ? Wait::answered : Wait::wrongAnswer;
        }
        return Wait::ended;
    }
}

bool formatFits(QImage::Format format, const ImageHeader &header)
{
    static constexpr QImage::Format jpeg[] = {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied,
                                              QImage::Format_Grayscale8};
    static constexpr QImage::Format png[] = {
        QImage::Format_Mono, QImage::Format_MonoLSB, QImage::Format_Indexed8, QImage::Format_Grayscale8, QImage::Format_RGB32,
        QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_RGBX8888, QImage::Format_RGBA8888,
        QImage::Format_RGBA8888_Premultiplied};
    static constexpr QImage::Format deepPNG[] = {QImage::Format_Grayscale16, QImage::Format_RGBX64, QImage::Format_RGBA64,
                                                 QImage::Format_RGBA64_Premultiplied};
    const auto among = [format](const auto &formats) { return std::find(std::begin(formats), std::end(formats), format) != std::end(formats); };
    if (header.format == ImageFormat::jpeg)
        return among(jpeg);
    return among(png) || (header.bytesPerPixel == 8 && among(deepPNG));
}

// What is wrong with a decoded answer, or null.
const char *wrongnessOf(const Answer &answer, const Request &request, const decoderprotocol::BufferLayout &layout)
{
    if (QSize(answer.width, answer.height) != decoderprotocol::uprightSize(request))
        return "another size than planned";
    if (answer.transformation != request.transformation)
        return "another turn than planned";
    const auto format = QImage::Format(answer.format);
    if (!formatFits(format, request.header))
        return "a format the picture does not decode to";
    const qint64 bits = QImage::toPixelFormat(format).bitsPerPixel();
    if (answer.bytesPerLine < (qint64(answer.width) * bits + 7) / 8 || answer.bytesPerLine % 4 != 0
        || answer.bytesPerLine * answer.height > layout.pixelBytes)
        return "lines that do not fit the buffer";
    const bool indexed = format == QImage::Format_Indexed8 || format == QImage::Format_Mono || format == QImage::Format_MonoLSB;
    if (answer.colourCount < 0 || answer.colourCount > (indexed ? qint64(1) << bits : 0))
        return "a colour table that does not fit the format";
    if (answer.profileBytes < 0 || answer.profileBytes > decoderprotocol::largestProfileBytes)
        return "a colour profile past its bound";
    return nullptr;
}

// Whether every pixel of a palette picture names a colour of its table: Qt looks a pixel's colour
// up without a bound. Only a table shorter than the format's indices needs a look at the pixels.
bool indexesWithinTable(const QImage &image)
{
    const int colours = image.colorCount();
    if (image.format() == QImage::Format_Indexed8 && colours < 256) {
        for (int y = 0; y < image.height(); ++y) {
            const uchar *line = image.constScanLine(y);
            if (std::any_of(line, line + image.width(), [colours](uchar index) { return index >= colours; }))
                return false;
        }
    } else if ((image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB) && colours < 2) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelIndex(x, y) >= colours)
                    return false;
            }
        }
    }
    return true;
}

struct PixelMapping
{
    void *address = nullptr;
    size_t length = 0;
};

void unmapPixels(void *info)
{
    auto *mapping = static_cast<PixelMapping *>(info);
    ::munmap(mapping->address, mapping->length);
    delete mapping;
}

// The picture on the decoder's pixels, read-only and sealed, so that the decoder can no longer
// change them; null when the decoder still holds them writable or a pixel names no colour.
QImage imageOnBuffer(const FileDescriptor &buffer, const Answer &answer, const decoderprotocol::BufferLayout &layout)
{
    if (::fcntl(buffer.get(), F_ADD_SEALS, F_SEAL_WRITE | F_SEAL_SEAL) != 0)
        return {};
    QList<QRgb> colours(answer.colourCount);
    QByteArray profile(qsizetype(answer.profileBytes), Qt::Uninitialized);
    const auto readAt = [&](void *into, qint64 length, qint64 at) {
        return length == 0 || ::pread(buffer.get(), into, size_t(length), off_t(at)) == ssize_t(length);
    };
    if (!readAt(colours.data(), colours.size() * qint64(sizeof(QRgb)), layout.colourTableAt)
        || !readAt(profile.data(), profile.size(), layout.profileAt))
        return {};
    const size_t length = size_t(answer.bytesPerLine * answer.height);
    void *address = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, buffer.get(), 0);
    if (address == MAP_FAILED)
        return {};
    QImage image(static_cast<const uchar *>(address), answer.width, answer.height, answer.bytesPerLine,
                 QImage::Format(answer.format), unmapPixels, new PixelMapping{address, length});
    if (!colours.isEmpty())
        image.setColorTable(colours);
    if (!indexesWithinTable(image))
        return {};
    if (!profile.isEmpty())
        image.setColorSpace(QColorSpace::fromIccProfile(profile));
    return image;
}

QString signalText(int signal)
{
    const char *name = ::sigabbrev_np(signal);
    return name ? QStringLiteral("SIG%1").arg(QString::fromLatin1(name)) : QString::number(signal);
}

class DecoderPool
{
public:
    static DecoderPool &shared()
    {
        // Never destroyed: decodes may still run on other threads as the program exits.
        static DecoderPool *pool = new DecoderPool;
        return *pool;
    }

    void use(const QString &program, const QStringList &arguments, DecoderLimits limits)
    {
        std::vector<std::unique_ptr<Decoder>> idle;
        {
            const std::lock_guard lock(m_mutex);
            m_program = QFile::encodeName(program);
            m_arguments.clear();
            for (const QString &argument : arguments)
                m_arguments.append(argument.toLocal8Bit());
            m_limits = limits;
            m_ended = false;
            m_missingLogged = false;
            ++m_generation;
            idle.swap(m_idle);
            m_count -= int(idle.size());
        }
        m_changed.notify_all();
        for (const auto &decoder : idle)
            endDecoder(*decoder);
    }

    void end()
    {
        std::vector<std::unique_ptr<Decoder>> idle;
        {
            const std::lock_guard lock(m_mutex);
            m_ended = true;
            ++m_generation;
            for (const Decoder *decoder : m_leased)
                signalDecoder(*decoder, SIGKILL);
            idle.swap(m_idle);
            m_count -= int(idle.size());
        }
        m_changed.notify_all();
        for (const auto &decoder : idle)
            endDecoder(*decoder);
    }

    DecoderResult decode(const QByteArray &bytes, const Request &request)
    {
        const decoderprotocol::BufferLayout layout = decoderprotocol::layoutFor(request);
        if (bytes.size() > decoderprotocol::largestInputBytes)
            return {{}, DecodeOutcome::refused};
        const FileDescriptor input = memoryFileHolding(bytes);
        const FileDescriptor buffer = pixelBuffer(layout.size);
        if (!input.isOpen() || !buffer.isOpen()) {
            qCWarning(lcImageDecode).noquote() << "cannot make the memory files of a decode:" << std::strerror(errno);
            return {{}, DecodeOutcome::failed};
        }
        // A decoder that ended while it waited gets one successor.
        for (int attempt = 0;; ++attempt) {
            Lease lease = acquire();
            if (!lease.decoder)
                return {{}, lease.refusal};
            if (!sendRequest(*lease.decoder, request, input, buffer)) {
                release(std::move(lease), false);
                if (attempt == 0)
                    continue;
                return {{}, DecodeOutcome::decoderEnded};
            }
            Answer answer;
            const Wait wait = awaitAnswer(*lease.decoder, lease.limits, answer);
            if (wait != Wait::answered)
                return {{}, ended(std::move(lease), wait)};
            if (answer.status != decoderprotocol::Status::decoded) {
                release(std::move(lease), true);
                return {{}, answer.status == decoderprotocol::Status::refused ? DecodeOutcome::refused : DecodeOutcome::failed};
            }
            const char *wrongness = wrongnessOf(answer, request, layout);
            QImage image = wrongness ? QImage() : imageOnBuffer(buffer, answer, layout);
            if (image.isNull()) {
                qCWarning(lcImageDecode).nospace().noquote() << "a picture decoder (process " << lease.decoder->pid << ") answered "
                                                   << (wrongness ? wrongness : "pixels it can still change or that name no colour")
                                                               << "; it is ended";
                release(std::move(lease), false);
                return {{}, DecodeOutcome::wrongAnswer};
            }
            release(std::move(lease), true);
            return {std::move(image), DecodeOutcome::decoded};
        }
    }

private:
    struct Lease
    {
        std::unique_ptr<Decoder> decoder;
        quint64 generation = 0;
        DecoderLimits limits;
        DecodeOutcome refusal = DecodeOutcome::cancelled;
    };

    DecoderPool() : m_width(std::max(1, resultPool()->maxThreadCount())) {}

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
                Lease lease{std::move(m_idle.back()), m_generation, m_limits};
                m_idle.pop_back();
                m_leased.push_back(lease.decoder.get());
                return lease;
            }
            if (m_count < m_width)
                break;
            m_changed.wait(lock);
        }
        ++m_count;
        const quint64 generation = m_generation;
        const QByteArray program = m_program;
        const QList<QByteArray> arguments = m_arguments;
        const DecoderLimits limits = m_limits;
        lock.unlock();
        int error = 0;
        std::unique_ptr<Decoder> decoder = m_launcher.start(program, arguments, error);
        lock.lock();
        if (!decoder || generation != m_generation) {
            --m_count;
            const bool current = generation == m_generation;
            const bool first = current && !decoder && !std::exchange(m_missingLogged, true);
            lock.unlock();
            m_changed.notify_all();
            if (first)
                qCWarning(lcImageDecode).nospace().noquote() << "cannot start the picture decoder " << QFile::decodeName(program) << ": "
                                                   << std::strerror(error) << "; pictures from outside are unreadable";
            if (decoder)
                endDecoder(*decoder);
            return {nullptr, 0, {}, current ? DecodeOutcome::noDecoder : DecodeOutcome::cancelled};
        }
        m_leased.push_back(decoder.get());
        return {std::move(decoder), generation, limits};
    }

    // Back to the idle ones when `healthy` and still of the program in use; else ended.
    void release(Lease lease, bool healthy)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_leased.erase(std::find(m_leased.begin(), m_leased.end(), lease.decoder.get()));
            if (healthy && lease.generation == m_generation) {
                m_idle.push_back(std::move(lease.decoder));
            } else {
                --m_count;
            }
        }
        m_changed.notify_all();
        if (lease.decoder)
            endDecoder(*lease.decoder);
    }

    DecodeOutcome ended(Lease lease, Wait wait)
    {
        const pid_t pid = lease.decoder->pid;
        const int status = endDecoder(*lease.decoder);
        bool quitting = false;
        {
            const std::lock_guard lock(m_mutex);
            quitting = m_ended || lease.generation != m_generation;
        }
        release(std::move(lease), false);
        if (quitting)
            return DecodeOutcome::cancelled;
        switch (wait) {
        case Wait::pastProcessorTime:
            qCWarning(lcImageDecode).nospace().noquote() << "a picture decoder (process " << pid << ") was ended past its processor time";
            return DecodeOutcome::pastProcessorTime;
        case Wait::pastDeadline:
            qCWarning(lcImageDecode).nospace().noquote() << "a picture decoder (process " << pid << ") was ended past its deadline";
            return DecodeOutcome::pastDeadline;
        case Wait::wrongAnswer:
            qCWarning(lcImageDecode).nospace().noquote() << "a picture decoder (process " << pid << ") answered in another form; it is ended";
            return DecodeOutcome::wrongAnswer;
        default:
            break;
        }
        if (WIFSIGNALED(status))
            qCWarning(lcImageDecode).nospace().noquote() << "a picture decoder (process " << pid << ") ended by signal " << WTERMSIG(status)
                                               << " (" << signalText(WTERMSIG(status)) << ")";
        else
            qCWarning(lcImageDecode).nospace().noquote() << "a picture decoder (process " << pid << ") ended with status " << WEXITSTATUS(status);
        return DecodeOutcome::decoderEnded;
    }

    Launcher m_launcher;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    QByteArray m_program;
    QList<QByteArray> m_arguments;
    DecoderLimits m_limits;
    // Counts each use() and end(): a decoder of an earlier one is not taken back.
    quint64 m_generation = 0;
    bool m_ended = false;
    bool m_missingLogged = false;
    const int m_width;
    // Started, idle and leased together.
    int m_count = 0;
    std::vector<std::unique_ptr<Decoder>> m_idle;
    std::vector<const Decoder *> m_leased;
};

} // namespace

DecoderResult decodeInDecoder(const QByteArray &bytes, decoderprotocol::Request request)
{
    request.inputBytes = bytes.size();
    return DecoderPool::shared().decode(bytes, request);
}

void useDecoderProgram(const QString &program, const QStringList &arguments, DecoderLimits limits)
{
    DecoderPool::shared().use(program, arguments, limits);
}

QString decoderProgramFor(const QString &builtProgram, const QString &builtDecoder, const QString &installedDecoder)
{
    const QFileInfo running(QStringLiteral("/proc/self/exe"));
    const QString self = running.canonicalFilePath();
    if (!self.isEmpty() && self == QFileInfo(builtProgram).canonicalFilePath())
        return builtDecoder;
    return QFileInfo(self).absoluteDir().filePath(installedDecoder);
}

void endImageDecodes()
{
    DecoderPool::shared().end();
}

} // namespace platform
