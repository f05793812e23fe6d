#pragma once

#include "CinderlyLive/LiveConnectionState.h"

#include <QtCore/qhashfunctions.h>

#include <iosfwd>
#include <optional>

namespace cinderly::live {

// What a session does after its socket closed or its upgrade was refused.
struct LiveCloseAction
{
    enum class Kind {
        reconnect,          // after a back-off delay
        reconnectOnce,      // the same, but a second one in a row ends the session
        refreshCredential,  // at once, with a fresh credential
        waitThenReconnect,  // after the rate-limit delay
        end,                // for good, with `reason`
    };

    Kind kind = Kind::reconnect;
    // Only for `end`.
    std::optional<LiveEndReason> reason;

    static LiveCloseAction of(Kind kind) { return {kind, std::nullopt}; }
    static LiveCloseAction end(LiveEndReason reason) { return {Kind::end, reason}; }

    static LiveCloseAction fromCloseCode(std::optional<int> closeCode);
    static LiveCloseAction fromUpgradeStatus(int status);

    bool operator==(const LiveCloseAction &) const = default;
};

inline size_t qHash(const LiveCloseAction &action, size_t seed = 0)
{
    return qHashMulti(seed, static_cast<int>(action.kind), action.reason ? static_cast<int>(*action.reason) : -1);
}

void PrintTo(const LiveCloseAction &action, std::ostream *out);

} // namespace cinderly::live
