#pragma once

#include "CinderlyLive/LiveOptions.h"

#include <QtCore/qhashfunctions.h>
#include <QtCore/qstring.h>

#include <cstdint>
#include <iosfwd>
#include <variant>

namespace cinderly::live {

// Why a live session ended for good.
enum class LiveEndReason {
    stopped,        // its owner stopped it
    accessEnded,    // upgrade refused with 403, or close code 4003
    smokerRemoved,  // upgrade refused with 404, or close code 4004
    notSignedIn,    // no credential, or a 401 after a fresh one
    protocolError,  // asked twice in a row to reconnect once (close code 4000)
};

// The case name: "stopped", "accessEnded", ...
QString caseName(LiveEndReason reason);

// The connection state a live session publishes.
struct LiveConnectionState
{
    // Attempts count from 1; a live state that saw nothing yet shows attempt 0.
    struct Connecting
    {
        std::int64_t attempt = 0;
        bool operator==(const Connecting &) const = default;
    };
    struct Connected
    {
        bool operator==(const Connected &) const = default;
    };
    // `attempt` is the one that has just ended.
    struct WaitingToReconnect
    {
        Duration after{0};
        std::int64_t attempt = 0;
        bool operator==(const WaitingToReconnect &) const = default;
    };
    struct Ended
    {
        LiveEndReason reason = LiveEndReason::stopped;
        bool operator==(const Ended &) const = default;
    };

    std::variant<Connecting, Connected, WaitingToReconnect, Ended> value;

    static LiveConnectionState connecting(std::int64_t attempt) { return {Connecting{attempt}}; }
    static LiveConnectionState connected() { return {Connected{}}; }
    static LiveConnectionState waitingToReconnect(Duration after, std::int64_t attempt)
    {
        return {WaitingToReconnect{after, attempt}};
    }
    static LiveConnectionState ended(LiveEndReason reason) { return {Ended{reason}}; }

    template<class Case>
    bool is() const
    {
        return std::holds_alternative<Case>(value);
    }

    // The case name and its values with their labels: "connecting(attempt: 2)", "connected",
    // "waitingToReconnect(after: 1.5 seconds, attempt: 2)", "ended(stopped)".
    QString description() const;

    bool operator==(const LiveConnectionState &) const = default;
};

size_t qHash(const LiveConnectionState &state, size_t seed = 0);
void PrintTo(const LiveConnectionState &state, std::ostream *out);

} // namespace cinderly::live
