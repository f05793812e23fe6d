#pragma once

#include "CinderlyLive/EventQueue.h"
#include "CinderlyLive/LiveOptions.h"

#include "CinderlyAPI/Core/CinderlyClient.h"

#include "CinderlyModels/Foundation/Commands.h"

#include "Platform/Tasks/TaskScope.h"

#include <QtCore/qobject.h>

#include <memory>
#include <optional>

namespace platform {
class Clock;
}

namespace cinderly::live {

// Follows one sent grill command until it settles: asks quickly at first, then more slowly, and
// gives up after a fixed time.
class CommandTracker final : public QObject
{
public:
    struct Schedule
    {
        Duration fastInterval = std::chrono::seconds(2);
        Duration fastFor = std::chrono::seconds(20);
        Duration slowInterval = std::chrono::seconds(5);
        Duration giveUpAfter = std::chrono::seconds(90);

        // The wait before the next query after `elapsed` of tracking; none once it is time to give up.
        std::optional<Duration> interval(Duration elapsed) const;

        bool operator==(const Schedule &) const = default;
    };

    // Starts tracking at once: the command itself first, then each answer that differs from the
    // last one, until the command settles, the schedule gives up or a query fails (the stream
    // then ends with that failure). Destroying the tracker stops the queries. Waits are on
    // `clock` (the continuous clock by default).
    static std::unique_ptr<CommandTracker> track(models::Command command, Schedule schedule, api::CinderlyClient client,
                                                 platform::Clock *clock = nullptr);

    EventQueue<models::Command> &commands() { return m_commands; }

private:
    CommandTracker(Schedule schedule, api::CinderlyClient client, platform::Clock &clock);
    platform::Task<void> run(models::Command command);

    const Schedule m_schedule;
    const api::CinderlyClient m_client;
    platform::Clock &m_clock;
    EventQueue<models::Command> m_commands;
    platform::TaskScope m_tasks{this};
};

size_t qHash(const CommandTracker::Schedule &schedule, size_t seed = 0);

} // namespace cinderly::live
