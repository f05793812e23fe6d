/*
 * Pairs each grill command with its JSON text.
 */
#pragma once

#include "Platform/Json/RawValues.h"

namespace cinderly::models {

// The grill commands a smoker can offer.
enum class CommandKind { setSetpoint, setProbeTarget, powerOff, setUnit, setLight, unrecognized };

// The texts are the wire form: an enumerator can be renamed freely, but a new command needs its
// own row here.
constexpr auto jsonRawValues(CommandKind)
{
    using enum CommandKind;
    return platform::json::lenientRawValues<CommandKind>(unrecognized, {
        {setSetpoint, "set-setpoint"}, {setProbeTarget, "set-probe-target"}, {powerOff, "power-off"},
        {setUnit, "set-unit"}, {setLight, "set-light"}, {unrecognized, "unrecognized"}});
}

} // namespace cinderly::models
