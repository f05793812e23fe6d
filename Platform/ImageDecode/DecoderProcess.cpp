#include "Platform/ImageDecode/DecoderProcess.h"

#include "Platform/ImageDecode/MessageSocket.h"
#include "Platform/ImageHeader.h"
#include "Platform/SanitizerBuild.h"
#include "Platform/SignalStack.h"

#include <QtCore/qthread.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>


namespace platform {

namespace {

using SteadyClock = std::chrono::steady_clock;

// What a decoder is given of the program's environment: where Qt and its plugins are, for a build
// against a Qt of its own, and in a sanitizer build the runtime's options. Nothing of the session:
// no bus address, display, home, folders or locale.
constexpr const char *passedVariables[] = {
    "LD_LIBRARY_PATH", "QT_PLUGIN_PATH",
#ifdef CINDERLY_SANITIZER_BUILD
    "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS",
#endif
};

QList<QByteArray> decoderEnvironment()
{
    QList<QByteArray> environment;
    for (const char *name : passedVariables) {
        if (const char *value = ::getenv(name))
            environment.append(QByteArray(name) + '=' + value);
    }
    return environment;
}

// The hard limits a decoder starts under, which it can lower and never raise. Its data: what the
// largest plan needs (the plan's memory, the picture's bytes and their filtered copy) with what the
// decoder holds from its start and the margin it keeps beside each decode; each decode's own limit is
// lower. A few descriptors: its standard three, the socket, the two memory files of a request, its
// memory figures, and one for each scaling thread (its event dispatcher's wake-up). No core. No
// file-size limit: the one file it writes, the pixel buffer, is sealed against growing.
struct HardLimit
{
    __rlimit_resource resource;
    rlim_t value;
};

std::vector<HardLimit> hardLimits()
{
    return {
#ifndef CINDERLY_SANITIZER_BUILD
        {RLIMIT_DATA, rlim_t(decodeBudget + 2 * decoderprotocol::largestInputBytes + 96 * 1024 * 1024)},
#endif
        {RLIMIT_NOFILE, rlim_t(16 + std::max(1, QThread::idealThreadCount()))},
        {RLIMIT_CORE, 0},
    };
}

// Within what the program itself may give: a hard limit is never raised.
bool limited(pid_t decoder)
{
    for (const HardLimit &limit : hardLimits()) {
        rlimit inherited{};
        if (::prlimit(decoder, limit.resource, nullptr, &inherited) != 0)
            return false;
        const rlim_t value = inherited.rlim_max == RLIM_INFINITY ? limit.value : std::min(limit.value, inherited.rlim_max);
        const rlimit wanted{value, value};
        if (::prlimit(decoder, limit.resource, &wanted, nullptr) != 0)
            return false;
    }
    return true;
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
    const QList<QByteArray> environment = decoderEnvironment();
    std::vector<char *> envp;
    for (const QByteArray &variable : environment)
        envp.push_back(const_cast<char *>(variable.constData()));
    envp.push_back(nullptr);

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
    const int result = ::posix_spawn(&pid, program.constData(), &actions, &attributes, argv.data(), envp.data());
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
    // Before its first request, which only comes once this returns.
    if (!decoder->pidfd.isOpen() || ::clock_getcpuclockid(pid, &decoder->processorClock) != 0 || !limited(pid)) {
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
        // Only the program's code runs here: an overflow is reported.
        ensureSignalStack();
        // Set for this thread only, and so for every decoder it starts: no program a decoder could
        // start gains privileges (set-user-id programs run as the user), and its filter needs it.
        ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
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

std::optional<std::chrono::nanoseconds> processorTimeOf(const Decoder &decoder)
{
    timespec time{};
    if (::clock_gettime(decoder.processorClock, &time) != 0)
        return std::nullopt;
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

// The message the decoder sent: its answer, or why it is none; none when nothing came after all.
std::optional<Wait> receiveAnswer(const Decoder &decoder, const decoderprotocol::Request &request, decoderprotocol::Answer &answer)
{
    const messagesocket::Received received = messagesocket::receive(decoder.socket.get(), &answer, sizeof answer, {}, MSG_DONTWAIT);
    if (received.bytes < 0 && errno == EAGAIN)
        return std::nullopt;
    if (received.bytes <= 0)
        return Wait::ended;
    if (received.descriptors > 0 || received.cut)
        return Wait::descriptorsWithAnswer;
    if (received.bytes != ssize_t(sizeof answer) || answer.mark != decoderprotocol::answerMark) {
        quint32 mark = 0;
        std::memcpy(&mark, &answer, sizeof mark);
        const bool anotherBuild = received.bytes >= ssize_t(sizeof mark) && decoderprotocol::isOfTheFamily(mark)
            && mark != decoderprotocol::answerMark;
        return anotherBuild ? Wait::anotherBuild : Wait::anotherForm;
    }
    if (answer.bufferId != request.bufferId || answer.request != request.number)
        return Wait::staleAnswer;
    return Wait::answered;
}

} // namespace

std::unique_ptr<Decoder> startDecoder(const QByteArray &program, const QList<QByteArray> &arguments, int &error)
{
    // Never destroyed: its thread runs while the program does.
    static Launcher *launcher = new Launcher;
    return launcher->start(program, arguments, error);
}

void signalDecoder(const Decoder &decoder, int signal)
{
    ::syscall(SYS_pidfd_send_signal, decoder.pidfd.get(), signal, nullptr, 0);
}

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

bool sendRequest(const Decoder &decoder, decoderprotocol::Request request, const FileDescriptor &input, const FileDescriptor &output)
{
    request.mark = decoderprotocol::requestMark;
    const int descriptors[2] = {input.get(), output.get()};
    return messagesocket::send(decoder.socket.get(), &request, sizeof request, descriptors) == ssize_t(sizeof request);
}

// Waits on the socket no longer than the decoder could take to pass its budget with every
// processor at work, so that it is ended close to the budget; and no longer than it may go without
// working, so that one that stalls is ended then.
Wait awaitAnswer(const Decoder &decoder, const DecoderLimits &limits, const decoderprotocol::Request &request,
                 decoderprotocol::Answer &answer)
{
    const std::optional<std::chrono::nanoseconds> start = processorTimeOf(decoder);
    if (!start)
        return Wait::ended;
    const auto deadline = SteadyClock::now() + limits.deadline;
    const int processors = std::max(1, QThread::idealThreadCount());
    std::chrono::nanoseconds lastWorked = *start;
    auto workedAt = SteadyClock::now();
    for (;;) {
        const std::optional<std::chrono::nanoseconds> now = processorTimeOf(decoder);
        if (!now)
            return Wait::ended;
        const std::chrono::nanoseconds left = limits.processorTime - (*now - *start);
        if (left <= std::chrono::nanoseconds::zero())
            return Wait::pastProcessorTime;
        const auto wallNow = SteadyClock::now();
        const auto untilDeadline = deadline - wallNow;
        if (untilDeadline <= SteadyClock::duration::zero())
            return Wait::pastDeadline;
        if (*now != lastWorked) {
            lastWorked = *now;
            workedAt = wallNow;
        }
        const auto untilStalled = workedAt + limits.stall - wallNow;
        if (untilStalled <= SteadyClock::duration::zero())
            return Wait::stalled;
        const std::chrono::nanoseconds wait = std::max<std::chrono::nanoseconds>(
            std::chrono::milliseconds(1), std::min<std::chrono::nanoseconds>({left / processors, untilDeadline, untilStalled}));
        const timespec timeout{time_t(wait.count() / 1'000'000'000), long(wait.count() % 1'000'000'000)};
        pollfd socket{decoder.socket.get(), POLLIN, 0};
        const int ready = ::ppoll(&socket, 1, &timeout, nullptr);
        if (ready < 0 && errno != EINTR)
            return Wait::ended;
        if (ready <= 0)
            continue;
        if ((socket.revents & POLLIN) != 0) {
            if (const std::optional<Wait> received = receiveAnswer(decoder, request, answer))
                return *received;
            continue;
        }
        return Wait::ended;
    }
}

} // namespace platform
