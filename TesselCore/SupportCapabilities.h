#pragma once

#include "Platform/Json/Json.h"

#include <boost/describe/class.hpp>

namespace tessel {

// The support service's limits for this app; the default stands in until the service answered.
struct SupportCapabilities
{
    bool enabled = true;
    qint64 maximumFileBytes = 104'857'600;
    qint64 maximumReplyBytes = 262'144'000;
    qint64 maximumFiles = 10;
    qint64 partSize = 8'388'608;

    bool operator==(const SupportCapabilities &) const = default;

    static const SupportCapabilities &defaultCapabilities();
};
BOOST_DESCRIBE_STRUCT(SupportCapabilities, (), (enabled, maximumFileBytes, maximumReplyBytes, maximumFiles, partSize))

} // namespace tessel

// Compiled once, in SupportRecords.cpp.
PLATFORM_JSON_EXTERN_CODERS(tessel::SupportCapabilities);
