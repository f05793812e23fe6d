/*
 * Turns a failure reason and the network layer's error number into one exception whose message
 * carries both, while the two values stay readable for callers that branch on them.
 */
#include "Platform/Tasks/FetchError.h"

#include <string>

namespace platform {

namespace {

// A free function, because the base class needs the finished text before any member is set.
// connectionFailed with 1 gives "the fetch failed: connectionFailed (network 1)"; byteLimit with 0
// ends after the name.
std::string fetchErrorText(FetchError::Reason reason, int networkError)
{
    std::string text = std::string("the fetch failed: ") + FetchError::reasonName(reason);
    if (networkError != 0)
        text += " (network " + std::to_string(networkError) + ')';
    return text;
}

} // namespace

FetchError::FetchError(Reason reason, int networkError)
    : std::runtime_error(fetchErrorText(reason, networkError))
    , m_reason(reason)
    , m_networkError(networkError)
{
}

const char *FetchError::reasonName(Reason reason)
{
    switch (reason) {
    case Reason::refusedAddress: return "refusedAddress";
    case Reason::invalidHeader: return "invalidHeader";
    case Reason::invalidRequest: return "invalidRequest";
    case Reason::idleLimit: return "idleLimit";
    case Reason::totalLimit: return "totalLimit";
    case Reason::byteLimit: return "byteLimit";
    case Reason::connectionFailed: return "connectionFailed";
    case Reason::notHttp: return "notHttp";
    case Reason::aborted: return "aborted";
    case Reason::sinkFailed: return "sinkFailed";
    }
    // Reached only by a value outside the enumeration.
    return "unknown";
}

} // namespace platform
