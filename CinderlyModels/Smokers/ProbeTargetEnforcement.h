#pragma once

#include "Platform/Json/RawValues.h"

namespace cinderly::models {

// Who holds the target temperature of a probe channel.
enum class ProbeTargetEnforcement { controller, cloud, none, cinderly, unrecognized };

constexpr auto jsonRawValues(ProbeTargetEnforcement)
{
    using enum ProbeTargetEnforcement;
    return platform::json::lenientRawValues<ProbeTargetEnforcement>(unrecognized, {
        {controller, "controller"}, {cloud, "cloud"}, {none, "none"}, {cinderly, "cinderly"}, {unrecognized, "unrecognized"}});
}

} // namespace cinderly::models
