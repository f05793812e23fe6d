/*
 * Builds outgoing command requests, refusing unrecognized ones and filling in the confirmation,
 * and defines the detail code constants and the JSON coders of the command types.
 */
#include "CinderlyModels/Foundation/Commands.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace cinderly::models {

CreateCommandRequest CreateCommandRequest::make(CommandRequest request, std::optional<bool> confirm)
{
    if (request.isUnrecognized())
        throw std::invalid_argument("a command of an unknown kind carries no payload and cannot be sent");
    // Only a missing confirm is filled in: PowerOff alone gives true, PowerOff with false keeps
    // false, and SetLight alone leaves it absent rather than false.
    if (!confirm && std::holds_alternative<CommandRequest::PowerOff>(request.value))
        confirm = true;
    // The move comes last because both checks above still read the request.
    return {std::move(request), confirm};
}

const CommandDetailCode CommandDetailCode::grillOff{u"grill-off"_s};
const CommandDetailCode CommandDetailCode::noPassword{u"no-password"_s};
const CommandDetailCode CommandDetailCode::passwordRejected{u"password-rejected"_s};
const CommandDetailCode CommandDetailCode::noConnection{u"no-connection"_s};
const CommandDetailCode CommandDetailCode::vendorError{u"vendor-error"_s};
const CommandDetailCode CommandDetailCode::superseded{u"superseded"_s};
const CommandDetailCode CommandDetailCode::cookStopped{u"cook-stopped"_s};
const CommandDetailCode CommandDetailCode::adapterDisabled{u"adapter-disabled"_s};
const CommandDetailCode CommandDetailCode::rateLimited{u"rate-limited"_s};

} // namespace cinderly::models

PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::CommandRequest);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::CreateCommandRequest);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::Command);
