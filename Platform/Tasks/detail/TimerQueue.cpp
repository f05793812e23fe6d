#include "Platform/Tasks/detail/TimerQueue.h"

#include <QtCore/qsocketnotifier.h>

#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace platform::detail {

TimerQueue::TimerQueue(int clockId)
    : m_clockId(clockId)
    , m_fd(::timerfd_create(clockId, TFD_NONBLOCK | TFD_CLOEXEC))
{
    if (m_fd < 0)
        throw std::runtime_error(std::string("timerfd_create failed: ") + std::strerror(errno));
    m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] { fired(); });
}

TimerQueue::~TimerQueue()
{
    m_notifier.reset();
    ::close(m_fd);
}

Clock::Instant TimerQueue::now(int clockId)
{
    timespec time{};
    ::clock_gettime(clockId, &time);
    return Clock::Instant(std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec));
}

void TimerQueue::add(Sleeper &sleeper, Clock::Instant deadline)
{
    if (m_sleepers.add(sleeper, deadline))
        arm();
}

void TimerQueue::fired()
{
    std::uint64_t expirations = 0;
    while (::read(m_fd, &expirations, sizeof expirations) < 0 && errno == EINTR) {
    }
    m_armedFor.reset();
    const Clock::Instant current = now(m_clockId);
    while (m_sleepers.wakeNext(current)) {
    }
    arm();
}

// Sleepers that left the queue may leave the timer armed for an earlier instant; it then fires for
// nothing and is armed again for the real earliest deadline.
void TimerQueue::arm()
{
    const std::optional<Clock::Instant> earliest = m_sleepers.earliest();
    if (!earliest || earliest == m_armedFor)
        return;
    // An absolute time of zero would disarm the timer; any deadline at or before the clock's start is due.
    const auto since = std::max(earliest->time_since_epoch(), std::chrono::nanoseconds(1));
    itimerspec setting{};
    setting.it_value.tv_sec = static_cast<time_t>(std::chrono::duration_cast<std::chrono::seconds>(since).count());
    setting.it_value.tv_nsec = static_cast<long>((since - std::chrono::seconds(setting.it_value.tv_sec)).count());
    ::timerfd_settime(m_fd, TFD_TIMER_ABSTIME, &setting, nullptr);
    m_armedFor = earliest;
}

} // namespace platform::detail
