#pragma once

#include "CinderlyLive/LiveConnectionState.h"

#include "CinderlyModels/Live/CookEvent.h"
#include "CinderlyModels/Live/LiveSnapshot.h"
#include "CinderlyModels/Live/RealtimeMessage.h"

#include <QtCore/qstring.h>

#include <iosfwd>
#include <variant>

namespace cinderly::live {

// Where a full snapshot came from.
enum class SnapshotOrigin {
    hello,         // the hello of a new stream
    helloResumed,  // the hello of a resumed stream
    poll,          // a fallback poll while the socket is down
};

// What a live session hands its consumer, one at a time and in order.
struct LiveEvent
{
    struct Polling
    {
        bool active = false;
        bool operator==(const Polling &) const = default;
    };
    struct Snapshot
    {
        models::LiveSnapshot snapshot;
        SnapshotOrigin origin = SnapshotOrigin::hello;
        bool operator==(const Snapshot &) const = default;
    };
    struct Resync
    {
        models::RealtimeResync::Reason reason = models::RealtimeResync::Reason::unrecognized;
        bool operator==(const Resync &) const = default;
    };
    // The code as the service sent it; only the diagnostic cleans it.
    struct ServerError
    {
        QString code;
        QString message;
        bool operator==(const ServerError &) const = default;
    };

    using Value = std::variant<LiveConnectionState, Polling, Snapshot, models::RealtimeReading, models::RealtimeState,
                               models::CookEvent, models::RealtimeMark, models::RealtimeCommand, models::RealtimeAlert,
                               models::RealtimeCook, Resync, ServerError>;
    Value value;

    static LiveEvent connection(LiveConnectionState state) { return {std::move(state)}; }
    static LiveEvent polling(bool active) { return {Polling{active}}; }
    static LiveEvent snapshot(models::LiveSnapshot snapshot, SnapshotOrigin origin)
    {
        return {Snapshot{std::move(snapshot), origin}};
    }
    static LiveEvent resync(models::RealtimeResync::Reason reason) { return {Resync{reason}}; }
    static LiveEvent serverError(QString code, QString message) { return {ServerError{std::move(code), std::move(message)}}; }

    bool operator==(const LiveEvent &) const = default;
};

size_t qHash(const LiveEvent &event, size_t seed = 0);
// The case and, for a connection, its state; no payload is printed.
void PrintTo(const LiveEvent &event, std::ostream *out);

} // namespace cinderly::live
