#pragma once

#include "Cinderly/Analysis/TemperatureUnit.h"
#include "Cinderly/Domain/Date.h"
#include "Platform/Json/RawValues.h"

#include <boost/describe/class.hpp>

#include <QtCore/qlocale.h>
#include <QtCore/qstring.h>
#include <QtCore/qtimezone.h>

#include <cstdint>
#include <optional>
#include <variant>

namespace cinderly {

// What a grill command changes, and so what a status's value holds: °F for setpoint and
// probeTarget, 1 or 0 for light (on, off) and unit (Celsius, Fahrenheit), nothing for powerOff.
enum class CommandKind { setpoint, probeTarget, light, powerOff, unit };

constexpr auto jsonRawValues(CommandKind)
{
    using enum CommandKind;
    return platform::json::rawValues<CommandKind>({
        {setpoint, "setpoint"}, {probeTarget, "probeTarget"}, {light, "light"}, {powerOff, "powerOff"}, {unit, "unit"}});
}

// How far a command has got. Moves forward only; the last four cases are final.
struct CommandPhase
{
    // Held before sending, while repeated setpoint steps are gathered.
    struct WillSend { bool operator==(const WillSend &) const = default; };
    struct Pending { bool operator==(const Pending &) const = default; };
    // The grill took the command but does not show the new value yet.
    struct Acknowledged { bool operator==(const Acknowledged &) const = default; };
    // When the service settled it, or when the status was built without such a time.
    struct Confirmed { Date at; bool operator==(const Confirmed &) const = default; };
    // The service stopped waiting; what the grill shows instead, °F, when known.
    struct NotConfirmed { std::optional<double> reported; bool operator==(const NotConfirmed &) const = default; };
    // The service refused it; the sentence that says why.
    struct NotSent { QString reason; bool operator==(const NotSent &) const = default; };
    // A newer command of the same kind took its place.
    struct Replaced { bool operator==(const Replaced &) const = default; };

    std::variant<WillSend, Pending, Acknowledged, Confirmed, NotConfirmed, NotSent, Replaced> value;

    static CommandPhase willSend() { return {WillSend{}}; }
    static CommandPhase pending() { return {Pending{}}; }
    static CommandPhase acknowledged() { return {Acknowledged{}}; }
    static CommandPhase confirmed(Date at) { return {Confirmed{at}}; }
    static CommandPhase notConfirmed(std::optional<double> reported) { return {NotConfirmed{reported}}; }
    static CommandPhase notSent(QString reason) { return {NotSent{std::move(reason)}}; }
    static CommandPhase replaced() { return {Replaced{}}; }

    template<class Case>
    bool is() const { return std::holds_alternative<Case>(value); }
    // willSend, pending or acknowledged.
    bool isInFlight() const { return value.index() <= 2; }

    bool operator==(const CommandPhase &) const = default;
};

BOOST_DESCRIBE_STRUCT(CommandPhase::WillSend, (), ())
BOOST_DESCRIBE_STRUCT(CommandPhase::Pending, (), ())
BOOST_DESCRIBE_STRUCT(CommandPhase::Acknowledged, (), ())
BOOST_DESCRIBE_STRUCT(CommandPhase::Confirmed, (), (at))
BOOST_DESCRIBE_STRUCT(CommandPhase::NotConfirmed, (), (reported))
BOOST_DESCRIBE_STRUCT(CommandPhase::NotSent, (), (reason))
BOOST_DESCRIBE_STRUCT(CommandPhase::Replaced, (), ())
BOOST_DESCRIBE_STRUCT(CommandPhase, (), (value))
size_t qHash(const CommandPhase &value, size_t seed = 0);

// One grill command the application follows until the grill shows the result or the service gives up.
struct CommandStatus
{
    // The service's id; "draft-" and a UUID while held, "sending-" and a UUID while being sent.
    QString id;
    QString smokerID;
    CommandKind kind = CommandKind::setpoint;
    // The food probe a probeTarget command addresses; absent for the other kinds.
    std::optional<std::int64_t> probeIndex;
    std::optional<double> value;
    CommandPhase phase;
    Date createdAt;

    // The one-line progress text, "Sending 225°…". A confirmed command's time is shown in the
    // user's locale and time zone; tests pass their own.
    QString statusLine(TemperatureUnit unit, const QLocale &locale = QLocale(),
                       const QTimeZone &zone = QTimeZone::systemTimeZone()) const;

    bool operator==(const CommandStatus &) const = default;
};

BOOST_DESCRIBE_STRUCT(CommandStatus, (), (id, smokerID, kind, probeIndex, value, phase, createdAt))
size_t qHash(const CommandStatus &value, size_t seed = 0);

} // namespace cinderly
