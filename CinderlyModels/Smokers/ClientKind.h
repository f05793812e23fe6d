#pragma once

#include "Platform/Json/RawValues.h"

namespace cinderly::models {

// The platform of a client of the service; this application is `macos`, as the service knows
// no other desktop.
enum class ClientKind { ios, ipados, macos, tvos, web, unrecognized };

constexpr auto jsonRawValues(ClientKind)
{
    using enum ClientKind;
    return platform::json::lenientRawValues<ClientKind>(unrecognized, {
        {ios, "ios"}, {ipados, "ipados"}, {macos, "macos"}, {tvos, "tvos"}, {web, "web"}, {unrecognized, "unrecognized"}});
}

} // namespace cinderly::models
