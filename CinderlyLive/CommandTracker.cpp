/*
 * Polls the service for one command from a single coroutine and passes what changes to the reader
 * through the event queue. The schedule is asked before each query and measures from the start of
 * run. The queue is finished once the command settles, the schedule runs out or a query fails;
 * cancellation leaves it unfinished.
 */
#include "CinderlyLive/CommandTracker.h"

#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/Clock.h"
#include "Platform/Tasks/TaskHandle.h"

namespace cinderly::live {

// With the default schedule, 19 s of tracking gives a wait of 2 s, 20 s gives 5 s, and 90 s gives
// none.
std::optional<Duration> CommandTracker::Schedule::interval(Duration elapsed) const
{
    if (elapsed >= giveUpAfter)
        return std::nullopt;
    return elapsed < fastFor ? fastInterval : slowInterval;
}

CommandTracker::CommandTracker(Schedule schedule, api::CinderlyClient client, platform::Clock &clock)
    : m_schedule(schedule)
    , m_client(std::move(client))
    , m_clock(clock)
{
}

std::unique_ptr<CommandTracker> CommandTracker::track(models::Command command, Schedule schedule, api::CinderlyClient client,
                                                      platform::Clock *clock)
{
    std::unique_ptr<CommandTracker> tracker(
        new CommandTracker(schedule, std::move(client), clock ? *clock : platform::ContinuousClock::shared()));
    // Yielded before any query, so the caller sees it even if the first one fails.
    tracker->m_commands.yield(command);
    platform::launch(tracker.get(), tracker->run(std::move(command)));
    return tracker;
}

platform::Task<void> CommandTracker::run(models::Command command)
{
    const platform::Clock::Instant start = m_clock.now();
    models::Command last = std::move(command);
    models::Command answer;
    std::exception_ptr failure;
    while (!last.isSettled()) {
        // The limit is tested before the sleep, not after it: at 88 s a 5 s wait still begins, so
        // the last query can fall past 90 s.
        const std::optional<Duration> wait = m_schedule.interval(m_clock.now() - start);
        if (!wait)
            break;
        try {
            co_await m_clock.sleep(*wait);
            answer = co_await m_client.getCommand(last.smokerId, last.id);
        } catch (const platform::CancellationError &) {
            // A reader still waiting is then woken by the queue's destructor with
            // ObjectDestroyedError.
            co_return;
        } catch (...) {
            failure = std::current_exception();
            break;
        }
        if (answer != last)
            m_commands.yield(answer);
        last = answer;
    }
    // The error is null after settling and after giving up alike, so the reader tells them apart
    // by the last command it received.
    m_commands.finish(failure);
}

size_t qHash(const CommandTracker::Schedule &schedule, size_t seed)
{
    return qHashMulti(seed, schedule.fastInterval.count(), schedule.fastFor.count(), schedule.slowInterval.count(),
                      schedule.giveUpAfter.count());
}

} // namespace cinderly::live
