#pragma once

#include "CinderlyModels/Foundation/Alerts.h"
#include "CinderlyModels/Foundation/Commands.h"
#include "CinderlyModels/Foundation/Cooks.h"
#include "CinderlyModels/Foundation/RecordHash.h"
#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Live/CookEvent.h"
#include "CinderlyModels/Live/LiveSnapshot.h"
#include "CinderlyModels/Live/Reading.h"
#include "CinderlyModels/Smokes/FoodItem.h"
#include "CinderlyModels/Smokes/Mark.h"
#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

// The messages of a smoker's live socket. Every frame is one JSON object whose "type" names the
// message; the message's own keys stand beside it. Each payload also codes on its own, without
// "type". The jsonTag of each payload is the "type" that carries it.

namespace cinderly::models {

// The service's greeting on a new socket.
struct RealtimeHello
{
    static constexpr const char *jsonTag = "hello";

    // Any version is accepted; none is compared.
    std::int64_t protocolVersion = 0;
    bool resumed = false;
    LiveSnapshot snapshot;

    bool operator==(const RealtimeHello &) const = default;
};

constexpr auto jsonOptions(const RealtimeHello *)
{
    return platform::json::Options{}.rename("protocolVersion", "protocol");
}

struct RealtimeReading
{
    static constexpr const char *jsonTag = "reading";

    QString smokerId;
    QString cookId;
    Reading reading;
    std::optional<std::vector<Estimate>> estimates;
    // Sent again rather than new.
    std::optional<bool> replay;

    bool operator==(const RealtimeReading &) const = default;
};

struct RealtimeState
{
    static constexpr const char *jsonTag = "state";

    std::int64_t seq = 0;
    Timestamp at;
    QString cookId;
    CookState state = CookState::unrecognized;
    StreamState streamState = StreamState::unrecognized;
    std::optional<Timestamp> lastReadingAt;
    std::optional<bool> fastMode;

    bool operator==(const RealtimeState &) const = default;
};

struct RealtimeEvent
{
    static constexpr const char *jsonTag = "event";

    // The message's own; the event carries a sequence number of its own as well.
    std::int64_t seq = 0;
    CookEvent event;

    bool operator==(const RealtimeEvent &) const = default;
};

struct RealtimeMark
{
    static constexpr const char *jsonTag = "mark";
    enum class Action { created, updated, deleted, unrecognized };

    std::int64_t seq = 0;
    Action action = Action::unrecognized;
    Mark mark;

    bool operator==(const RealtimeMark &) const = default;
};

struct RealtimeCommand
{
    static constexpr const char *jsonTag = "command";

    std::int64_t seq = 0;
    Command command;

    bool operator==(const RealtimeCommand &) const = default;
};

struct RealtimeAlert
{
    static constexpr const char *jsonTag = "alert";
    enum class Action { fired, cleared, unrecognized };

    std::int64_t seq = 0;
    Action action = Action::unrecognized;
    Alert alert;

    bool operator==(const RealtimeAlert &) const = default;
};

struct RealtimeCook
{
    static constexpr const char *jsonTag = "cook";
    enum class Action { started, updated, stopped, foodItems, unrecognized };

    std::int64_t seq = 0;
    Action action = Action::unrecognized;
    Cook cook;
    std::optional<std::vector<FoodItem>> foodItems;

    bool operator==(const RealtimeCook &) const = default;
};

// The client must rebuild its live state.
struct RealtimeResync
{
    static constexpr const char *jsonTag = "resync";
    enum class Reason { tooFarBehind, cookChanged, unrecognized };

    Reason reason = Reason::unrecognized;

    bool operator==(const RealtimeResync &) const = default;
};

struct RealtimeError
{
    static constexpr const char *jsonTag = "error";

    QString code;
    QString message;

    bool operator==(const RealtimeError &) const = default;
};

constexpr auto jsonRawValues(RealtimeMark::Action)
{
    using enum RealtimeMark::Action;
    return platform::json::lenientRawValues<RealtimeMark::Action>(unrecognized, {
        {created, "created"}, {updated, "updated"}, {deleted, "deleted"}, {unrecognized, "unrecognized"}});
}

constexpr auto jsonRawValues(RealtimeAlert::Action)
{
    using enum RealtimeAlert::Action;
    return platform::json::lenientRawValues<RealtimeAlert::Action>(unrecognized, {
        {fired, "fired"}, {cleared, "cleared"}, {unrecognized, "unrecognized"}});
}

constexpr auto jsonRawValues(RealtimeCook::Action)
{
    using enum RealtimeCook::Action;
    return platform::json::lenientRawValues<RealtimeCook::Action>(unrecognized, {
        {started, "started"}, {updated, "updated"}, {stopped, "stopped"}, {foodItems, "food-items"},
        {unrecognized, "unrecognized"}});
}

constexpr auto jsonRawValues(RealtimeResync::Reason)
{
    using enum RealtimeResync::Reason;
    return platform::json::lenientRawValues<RealtimeResync::Reason>(unrecognized, {
        {tooFarBehind, "too-far-behind"}, {cookChanged, "cook-changed"}, {unrecognized, "unrecognized"}});
}

// One frame of the live socket. Read only: the client sends nothing but realtimePingFrame.
struct RealtimeMessage
{
    struct Pong
    {
        static constexpr const char *jsonTag = "pong";
        bool operator==(const Pong &) const = default;
    };
    struct Ping
    {
        static constexpr const char *jsonTag = "ping";
        bool operator==(const Ping &) const = default;
    };
    // A type this build does not know, kept as sent; nothing else of the frame is read.
    struct Unknown
    {
        QString type;
        bool operator==(const Unknown &) const = default;
    };

    using Value = std::variant<RealtimeHello, RealtimeReading, RealtimeState, RealtimeEvent, RealtimeMark, RealtimeCommand,
                               RealtimeAlert, RealtimeCook, RealtimeResync, RealtimeError, Pong, Ping, Unknown>;
    Value value;

    // Each frame on its own: nothing is kept between calls, so any thread may call it. Throws
    // platform::json::DecodeError; a known type whose payload fails never becomes Unknown.
    static RealtimeMessage decode(QStringView text);

    // The payload's sequence number, for the messages that carry one beside "type".
    std::optional<std::int64_t> seq() const;

    bool operator==(const RealtimeMessage &) const = default;
};

// The only frame the client sends, fixed text rather than anything encoded.
inline constexpr QStringView realtimePingFrame = u"{\"type\":\"ping\"}";

size_t qHash(const RealtimeMessage &message, size_t seed = 0);

void jsonDecode(const platform::json::Element &element, RealtimeMessage &message);

BOOST_DESCRIBE_STRUCT(RealtimeHello, (), (protocolVersion, resumed, snapshot))
BOOST_DESCRIBE_STRUCT(RealtimeReading, (), (smokerId, cookId, reading, estimates, replay))
BOOST_DESCRIBE_STRUCT(RealtimeState, (), (seq, at, cookId, state, streamState, lastReadingAt, fastMode))
BOOST_DESCRIBE_STRUCT(RealtimeEvent, (), (seq, event))
BOOST_DESCRIBE_STRUCT(RealtimeMark, (), (seq, action, mark))
BOOST_DESCRIBE_STRUCT(RealtimeCommand, (), (seq, command))
BOOST_DESCRIBE_STRUCT(RealtimeAlert, (), (seq, action, alert))
BOOST_DESCRIBE_STRUCT(RealtimeCook, (), (seq, action, cook, foodItems))
BOOST_DESCRIBE_STRUCT(RealtimeResync, (), (reason))
BOOST_DESCRIBE_STRUCT(RealtimeError, (), (code, message))
BOOST_DESCRIBE_STRUCT(RealtimeMessage::Pong, (), ())
BOOST_DESCRIBE_STRUCT(RealtimeMessage::Ping, (), ())
BOOST_DESCRIBE_STRUCT(RealtimeMessage::Unknown, (), (type))

} // namespace cinderly::models
