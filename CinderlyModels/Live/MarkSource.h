#pragma once

#include "Platform/Json/RawValues.h"

namespace cinderly::models {

// Whether a person made a mark or the service recorded it.
enum class MarkSource { person, automatic, unrecognized };

constexpr auto jsonRawValues(MarkSource)
{
    using enum MarkSource;
    return platform::json::lenientRawValues<MarkSource>(unrecognized, {
        {person, "person"}, {automatic, "automatic"}, {unrecognized, "unrecognized"}});
}

} // namespace cinderly::models
