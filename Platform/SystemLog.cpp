/*
 * Carries log messages from any thread to the system log socket as datagrams, while the caller
 * does no more than copy text under a short lock. SystemLog adds its prefix and priority and
 * passes the message to a SystemLogSender, which forwards to its Worker. Callers append to one
 * shared text buffer and a list of message ends; the worker's thread swaps both out, unlocks, then
 * formats and sends the messages in order. Messages given up add to one counter, which the thread
 * reports after a batch. The connection is the thread's alone, and callers learn of an outage
 * through m_reachable and m_retryAt.
 */
#include "Platform/SystemLog.h"

#include "Platform/SignalStack.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <thread>
#include <vector>
#include <sys/socket.h>
#include <sys/un.h>
#include <syslog.h>
#include <unistd.h>

using namespace std::chrono;

namespace platform {

// --- SystemLog ---------------------------------------------------------------------------------

namespace {

std::atomic<int> &cachedMask()
{
    // A mask of 0 leaves the current mask unchanged and returns it.
    static std::atomic<int> mask{::setlogmask(0)};
    return mask;
}

std::atomic<SystemLogSender *> &senderForTesting()
{
    static std::atomic<SystemLogSender *> sender{nullptr};
    return sender;
}

} // namespace

SystemLog::SystemLog(const QString &subsystem, const QString &category)
    : m_prefix('[' + subsystem.toUtf8() + ' ' + category.toUtf8() + "] ")
{
}

int SystemLog::priority(Type type)
{
    switch (type) {
    case Type::debug:
        return LOG_DEBUG;
    case Type::info:
        return LOG_INFO;
    case Type::default_:
        return LOG_NOTICE;
    case Type::error:
        return LOG_ERR;
    }
    return LOG_NOTICE;
}

bool SystemLog::isEnabled(Type type) const
{
    // LOG_MASK(p) is the single bit 1 << p. With a mask of LOG_UPTO(LOG_NOTICE), which is 63, info
    // (priority 6, bit 64) is held back and default_ (priority 5, bit 32) passes.
    return (cachedMask().load(std::memory_order_relaxed) & LOG_MASK(priority(type))) != 0;
}

int SystemLog::setMask(int mask)
{
    const int previous = ::setlogmask(mask);
    // A mask of 0 only asks, so the mask still in force is the one just returned; caching the 0
    // itself would turn off every type.
    cachedMask().store(mask == 0 ? previous : mask, std::memory_order_relaxed);
    return previous;
}

// The mask is not consulted here: a caller that wants it honoured asks isEnabled() first.
void SystemLog::write(Type type, QByteArrayView utf8Message) const
{
    // Facility and priority share one number: LOG_USER is 8 and LOG_ERR is 3, so an error goes out
    // as "<11>".
    sender().send(LOG_USER | priority(type), m_prefix, utf8Message);
}

SystemLogSender &SystemLog::sender()
{
    // Acquire pairs with the release store in setSenderForTesting(), so a thread that sees the
    // pointer also sees the sender it points to fully made.
    if (SystemLogSender *sender = senderForTesting().load(std::memory_order_acquire))
        return *sender;
    return SystemLogSender::shared();
}

void SystemLog::setSenderForTesting(SystemLogSender *sender)
{
    senderForTesting().store(sender, std::memory_order_release);
}

// --- SystemLogSender ---------------------------------------------------------------------------

namespace {

// The largest text buffer that run() keeps for reuse after a batch; a bigger one is freed.
constexpr qsizetype keptBufferCapacity = 256 * 1024;

steady_clock::rep steadyNow()
{
    return steady_clock::now().time_since_epoch().count();
}

// A log daemon that restarted leaves our socket connected to nothing; these say so.
bool isConnectionLost(int error)
{
    return error == ECONNREFUSED || error == ENOTCONN || error == ECONNRESET || error == EPIPE || error == ENOENT
        || error == EDESTADDRREQ;
}

} // namespace

class SystemLogSender::Worker
{
public:
    explicit Worker(Options options);
    ~Worker();

    bool send(int priority, QByteArrayView prefix, QByteArrayView message);
    qint64 dropped() const { return m_dropped.load(std::memory_order_relaxed); }
    bool flush(milliseconds limit);
    void hold(bool held);

private:
    // A message's text (prefix and message) runs from the end of the one before it to its own end.
    struct Message
    {
        int priority = 0;
        system_clock::time_point time;
        // An offset into the shared text: after messages of 10 and 5 bytes the ends are 10 and 15,
        // and the second message is bytes 10 to 14.
        qsizetype end = 0;
    };
    // `failed` costs one message and keeps the connection; `unreachable` also starts the pause
    // before the next attempt to connect.
    enum class Delivery { sent, failed, unreachable };

    void run();
    void sendBatch(const QByteArray &text, const std::vector<Message> &batch);
    void reportDropped();
    void appendHeader(QByteArray &datagram, int priority, system_clock::time_point time);
    bool ensureConnected();
    Delivery deliver(const QByteArray &datagram);
    bool connectSocket();
    void disconnectSocket();
    void markUnreachable();

    const Options m_options;

    // Guards the text, the queue, its byte count and the four flags below.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    // The callers copy their texts in, so the thread never frees what a caller allocated.
    QByteArray m_text;
    std::vector<Message> m_queue;
    // Includes the batch being sent, until the thread is done with it.
    qsizetype m_queuedBytes = 0;
    // True while the thread sleeps and nobody has woken it yet; the sender that clears it is the
    // one that notifies.
    bool m_waiting = false;
    // A batch has left m_queue but is not yet handled, so an empty queue alone does not mean idle.
    bool m_busy = false;
    bool m_held = false;
    bool m_quit = false;

    // Whether messages are worth queueing: false after the socket could not be reached, until
    // m_retryAt (steady clock ticks) has passed. Read by every caller, so kept apart from the
    // count that callers write.
    alignas(64) std::atomic<bool> m_reachable{true};
    std::atomic<steady_clock::rep> m_retryAt{0};
    alignas(64) std::atomic<qint64> m_dropped{0};

    // Used only on the thread.
    int m_socket = -1;
    // How much of m_dropped the log has already been told about.
    qint64 m_reported = 0;
    const QByteArray m_tag; // "program[pid]: "
    QByteArray m_datagram;
    std::time_t m_stampSecond = -1;
    QByteArray m_stamp; // "Mmm dd hh:mm:ss " of m_stampSecond

    std::thread m_thread;
};

SystemLogSender::SystemLogSender(Options options)
    : m_worker(std::make_unique<Worker>(std::move(options)))
{
}

SystemLogSender::~SystemLogSender() = default;

SystemLogSender &SystemLogSender::shared()
{
    // Never destroyed: loggers on any thread may still write while the process exits. What waits
    // at exit is sent, within a limit, since a stalled daemon must not hold the exit.
    static SystemLogSender *const sender = [] {
        auto *made = new SystemLogSender(Options{});
        std::atexit([] { shared().flush(milliseconds(500)); });
        return made;
    }();
    return *sender;
}

bool SystemLogSender::send(int priority, QByteArrayView prefix, QByteArrayView message)
{
    return m_worker->send(priority, prefix, message);
}

qint64 SystemLogSender::droppedMessages() const
{
    return m_worker->dropped();
}

bool SystemLogSender::flush(milliseconds limit)
{
    return m_worker->flush(limit);
}

void SystemLogSender::holdForTesting(bool held)
{
    m_worker->hold(held);
}

SystemLogSender::Worker::Worker(Options options)
    : m_options(std::move(options))
    , m_tag(QByteArray(program_invocation_short_name) + '[' + QByteArray::number(::getpid()) + "]: ")
{
    // Started in the body, after every member is initialized, because run() uses them straight
    // away.
    m_thread = std::thread([this] { run(); });
}

SystemLogSender::Worker::~Worker()
{
    {
        std::lock_guard lock(m_mutex);
        // Set under the lock, or the thread could miss it between testing its condition and going
        // to sleep.
        m_quit = true;
    }
    m_wake.notify_one();
    m_thread.join();
    // Only after the join, since until then the thread may be using the socket.
    disconnectSocket();
}

// True means queued, not delivered: the thread may still give the message up, which shows only in
// the dropped count.
bool SystemLogSender::Worker::send(int priority, QByteArrayView prefix, QByteArrayView message)
{
    // Until the next retry an unreachable socket costs the caller nothing but the count.
    if (!m_reachable.load(std::memory_order_acquire) && steadyNow() < m_retryAt.load(std::memory_order_relaxed)) {
        m_dropped.fetch_add(1, std::memory_order_relaxed);
        return false;
    }
    // Taken here, so that the stamp tells when the message was logged and not when the thread got
    // to it.
    const system_clock::time_point time = system_clock::now();
    const qsizetype size = prefix.size() + message.size() + messageOverhead;
    bool wake = false;
    {
        std::lock_guard lock(m_mutex);
        // With the default limit of 1048576, messages of 100 bytes count 164 each, so 6393 fit and
        // the next is given up.
        if (m_queuedBytes + size > m_options.queueByteLimit) {
            m_dropped.fetch_add(1, std::memory_order_relaxed);
            return false;
        }
        m_queuedBytes += size;
        m_text.append(prefix).append(message);
        m_queue.push_back({priority, time, m_text.size()});
        // In a burst only the first sender finds this true and pays for a notify; the others add
        // to a queue the thread is already about to take.
        wake = std::exchange(m_waiting, false);
    }
    if (wake)
        m_wake.notify_one();
    return true;
}

bool SystemLogSender::Worker::flush(milliseconds limit)
{
    std::unique_lock lock(m_mutex);
    // The queue must be empty at some moment, so messages that other threads add meanwhile
    // lengthen the wait.
    return m_idle.wait_for(lock, limit, [this] { return m_queue.empty() && !m_busy; });
}

void SystemLogSender::Worker::hold(bool held)
{
    {
        std::lock_guard lock(m_mutex);
        m_held = held;
    }
    m_wake.notify_one();
}

void SystemLogSender::Worker::run()
{
    ensureSignalStack();
    // Swapped with the callers' pair each round; neither side allocates in steady state.
    QByteArray text;
    std::vector<Message> batch;
    std::unique_lock lock(m_mutex);
    while (true) {
        // The loop also covers spurious wake-ups and a hold that is still on. Quitting overrides a
        // hold, so the destructor cannot hang on a held queue.
        while ((m_queue.empty() || m_held) && !m_quit) {
            m_waiting = true;
            m_wake.wait(lock);
            m_waiting = false;
        }
        // With an empty queue the wait ends only on m_quit, so whatever was queued has been taken
        // before the thread leaves.
        if (m_queue.empty())
            break;
        text.swap(m_text);
        batch.swap(m_queue);
        // Must equal what send() added: texts of 100 and 20 bytes give 120 + 2 * 64 = 248, the
        // same as 164 + 84. It is worked out before the text is emptied.
        const qsizetype batchBytes = text.size() + qsizetype(batch.size()) * messageOverhead;
        m_busy = true;
        lock.unlock();
        sendBatch(text, batch);
        batch.clear();
        if (text.capacity() > keptBufferCapacity)
            text = QByteArray(); // after a burst
        else
            text.truncate(0);
        lock.lock();
        // Given back only now, so the limit bounds the waiting messages and the batch in hand
        // together.
        m_queuedBytes -= batchBytes;
        m_busy = false;
        m_idle.notify_all();
    }
    m_idle.notify_all();
}

void SystemLogSender::Worker::sendBatch(const QByteArray &text, const std::vector<Message> &batch)
{
    qsizetype begin = 0;
    for (const Message &message : batch) {
        const QByteArrayView body(text.constData() + begin, message.end - begin);
        begin = message.end;
        // During an outage the rest of the batch is counted here without trying to connect for
        // each message.
        if (!ensureConnected()) {
            m_dropped.fetch_add(1, std::memory_order_relaxed);
            continue;
        }
        m_datagram.truncate(0);
        appendHeader(m_datagram, message.priority, message.time);
        m_datagram.append(body);
        const Delivery delivery = deliver(m_datagram);
        if (delivery != Delivery::sent)
            m_dropped.fetch_add(1, std::memory_order_relaxed);
        if (delivery == Delivery::unreachable)
            markUnreachable();
    }
    reportDropped();
}

void SystemLogSender::Worker::reportDropped()
{
    // Read once: drops that callers add while the report is being sent stay for the next one. With
    // 12 dropped and 5 reported, the report says 7 and m_reported becomes 12; if it is not sent,
    // m_reported stays at 5.
    const qint64 dropped = m_dropped.load(std::memory_order_relaxed);
    if (dropped == m_reported || !ensureConnected())
        return;
    m_datagram.truncate(0);
    appendHeader(m_datagram, LOG_USER | LOG_WARNING, system_clock::now());
    const qint64 count = dropped - m_reported;
    m_datagram.append(count == 1 ? QByteArray("1 log message was dropped before it reached the system log.")
                                 : QByteArray::number(count) + " log messages were dropped before they reached the system log.");
    const Delivery delivery = deliver(m_datagram);
    if (delivery == Delivery::sent)
        m_reported = dropped;
    else if (delivery == Delivery::unreachable)
        markUnreachable();
}

void SystemLogSender::Worker::appendHeader(QByteArray &datagram, int priority, system_clock::time_point time)
{
    // The local form of syslog messages: "<PRI>Mmm dd hh:mm:ss program[pid]: ", in local time.
    const std::time_t second = system_clock::to_time_t(time);
    // Messages within the same second reuse the formatted stamp, which spares the time zone
    // conversion.
    if (second != m_stampSecond) {
        std::tm local{};
        ::localtime_r(&second, &local);
        char text[32];
        // %e pads the day to two places with a space, so the 5th is written " 5".
        const size_t length = std::strftime(text, sizeof text, "%b %e %T ", &local);
        m_stamp = QByteArray(text, static_cast<qsizetype>(length));
        m_stampSecond = second;
    }
    datagram.append('<').append(QByteArray::number(priority)).append('>').append(m_stamp).append(m_tag);
}

bool SystemLogSender::Worker::ensureConnected()
{
    if (m_socket >= 0)
        return true;
    // Relaxed order is enough, as only this thread writes the two values.
    if (!m_reachable.load(std::memory_order_relaxed) && steadyNow() < m_retryAt.load(std::memory_order_relaxed))
        return false;
    if (!connectSocket()) {
        markUnreachable();
        return false;
    }
    m_reachable.store(true, std::memory_order_release);
    return true;
}

// Needs an open socket. If the daemon restarted, the first send fails, a new connection is made
// and the same datagram is sent again; a second loss gives `unreachable`, with the socket closed.
SystemLogSender::Worker::Delivery SystemLogSender::Worker::deliver(const QByteArray &datagram)
{
    // One new connection per message at most: the daemon may have restarted since the last one.
    bool reconnected = false;
    while (true) {
        if (::send(m_socket, datagram.constData(), static_cast<size_t>(datagram.size()), MSG_NOSIGNAL) >= 0)
            return Delivery::sent;
        // Saved at once, because closing or connecting below may overwrite errno.
        const int error = errno;
        if (error == EINTR)
            continue;
        if (!isConnectionLost(error))
            return Delivery::failed; // a send time-out or a message too large: this one only
        disconnectSocket();
        if (reconnected || !connectSocket())
            return Delivery::unreachable;
        reconnected = true;
    }
}

bool SystemLogSender::Worker::connectSocket()
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // A path must be shorter than the field, so that the zeroed address keeps a terminating null:
    // 107 bytes at most where sun_path has 108.
    if (m_options.socketPath.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, m_options.socketPath.constData(), static_cast<size_t>(m_options.socketPath.size()));
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return false;
    }
    // A daemon that stops reading costs a message, not the sender.
    const timeval timeout{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    // Set only once connected, so m_socket >= 0 means a usable connection to ensureConnected().
    m_socket = fd;
    return true;
}

void SystemLogSender::Worker::disconnectSocket()
{
    // Resetting to -1 makes a second call harmless, as when markUnreachable() follows a deliver()
    // that has already closed the socket.
    if (m_socket >= 0)
        ::close(std::exchange(m_socket, -1));
}

void SystemLogSender::Worker::markUnreachable()
{
    disconnectSocket();
    // The time goes in before the flag: a caller that sees m_reachable false through its acquire
    // load also sees this retry time, not an older one.
    m_retryAt.store(steadyNow() + duration_cast<steady_clock::duration>(m_options.retryInterval).count(),
                    std::memory_order_relaxed);
    m_reachable.store(false, std::memory_order_release);
}

} // namespace platform
