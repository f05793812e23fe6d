/*
 * Hashes a live event and prints it briefly for diagnostics. Both functions depend on the position
 * of each alternative in LiveEvent::Value, so a change to that variant must be carried over here.
 */
#include "CinderlyLive/LiveEvent.h"

#include "CinderlyModels/Foundation/RecordHash.h"

#include <ostream>

namespace cinderly::live {

size_t qHash(const LiveEvent &event, size_t seed)
{
    // Mixes in which alternative is held, so equal payloads of different cases start from
    // different seeds.
    seed = qHashMulti(seed, event.value.index());
    return std::visit(
        [seed](const auto &value) -> size_t {
            using Case = std::decay_t<decltype(value)>;
            // The branch is chosen at compile time. A new alternative without its own branch falls
            // to the last one and compiles only if models::qHash accepts it.
            if constexpr (std::is_same_v<Case, LiveConnectionState>)
                return qHash(value, seed);
            else if constexpr (std::is_same_v<Case, LiveEvent::Polling>)
                return qHashMulti(seed, value.active);
            else if constexpr (std::is_same_v<Case, LiveEvent::Snapshot>)
                return qHashMulti(models::qHash(value.snapshot, seed), static_cast<int>(value.origin));
            else if constexpr (std::is_same_v<Case, LiveEvent::Resync>)
                return qHashMulti(seed, static_cast<int>(value.reason));
            else if constexpr (std::is_same_v<Case, LiveEvent::ServerError>)
                return qHashMulti(seed, value.code, value.message);
            else
                return models::qHash(value, seed);
        },
        event.value);
}

void PrintTo(const LiveEvent &event, std::ostream *out)
{
    // Twelve names for the twelve alternatives, in the variant's order: index 5 is a CookEvent and
    // prints "event".
    static constexpr const char *names[] = {"connection", "polling", "snapshot", "reading", "state", "event",
                                            "mark", "command", "alert", "cook", "resync", "serverError"};
    *out << names[event.value.index()];
    if (const auto *state = std::get_if<LiveConnectionState>(&event.value))
        *out << ' ' << state->description().toStdString();
    else if (const auto *polling = std::get_if<LiveEvent::Polling>(&event.value))
        *out << (polling->active ? " true" : " false");
}

} // namespace cinderly::live
