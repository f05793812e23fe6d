/*
 * Turns the way a connection ended, a close code or the HTTP status of a refused upgrade, into the
 * session's next step. Values without a case of their own lead to a plain reconnect, so an unknown
 * code does not end the session.
 */
#include "CinderlyLive/LiveCloseAction.h"

#include <ostream>

namespace cinderly::live {

LiveCloseAction LiveCloseAction::fromCloseCode(std::optional<int> closeCode)
{
    // A connection can end without a code, as when the session itself gives up on a silent socket.
    if (!closeCode)
        return of(Kind::reconnect);
    switch (*closeCode) {
    case 4000: return of(Kind::reconnectOnce);
    case 4001: return of(Kind::refreshCredential);
    case 4003: return end(LiveEndReason::accessEnded);
    case 4004: return end(LiveEndReason::smokerRemoved);
    case 4008:
    case 4029: return of(Kind::waitThenReconnect);
    default: return of(Kind::reconnect);
    }
}

LiveCloseAction LiveCloseAction::fromUpgradeStatus(int status)
{
    switch (status) {
    case 401: return of(Kind::refreshCredential);
    case 403: return end(LiveEndReason::accessEnded);
    case 404: return end(LiveEndReason::smokerRemoved);
    case 429: return of(Kind::waitThenReconnect);
    default: return of(Kind::reconnect);
    }
}

void PrintTo(const LiveCloseAction &action, std::ostream *out)
{
    // Indexed by the value of Kind, so the names must keep the order of the enum.
    static constexpr const char *names[] = {"reconnect", "reconnectOnce", "refreshCredential", "waitThenReconnect", "end"};
    *out << names[static_cast<int>(action.kind)];
    if (action.reason)
        *out << '(' << caseName(*action.reason).toStdString() << ')';
}

} // namespace cinderly::live
