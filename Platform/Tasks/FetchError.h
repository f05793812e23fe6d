#pragma once

#include <stdexcept>

namespace platform {

// Why fetch() obtained no answer. It names no address, header or body, so it may be logged as is.
// Cancelling the calling task is not one: that throws CancellationError.
class FetchError : public std::runtime_error
{
public:
    enum class Reason {
        // The address is neither https nor plain http on loopback, or not valid.
        refusedAddress,
        // A header name or value would break the request's framing (CR, LF, NUL, a colon in a name).
        invalidHeader,
        // The request names no byte limit, or both a body and an upload device.
        invalidRequest,
        // Nothing moved within the inactivity limit.
        idleLimit,
        // The whole exchange took longer than its limit.
        totalLimit,
        // The answer declared or delivered more bytes than the request's byte limit.
        byteLimit,
        // The connection failed, or broke before the answer was whole; networkError() says how.
        connectionFailed,
        // Something answered that is not HTTP.
        notHttp,
        // The exchange was stopped from outside the task: the manager or the reply went away.
        aborted,
        // The sink refused the body's bytes, or went away.
        sinkFailed,
    };

    // networkError: the network layer's error number (QNetworkReply::NetworkError), 0 for none.
    explicit FetchError(Reason reason, int networkError = 0);

    Reason reason() const { return m_reason; }
    int networkError() const { return m_networkError; }

    // "byteLimit", "idleLimit", ...
    static const char *reasonName(Reason reason);

private:
    Reason m_reason;
    int m_networkError;
};

} // namespace platform
