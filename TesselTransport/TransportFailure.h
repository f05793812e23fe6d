#pragma once

#include "TesselCore/DomainError.h"

namespace tessel {

// Why a transport obtained no HTTP answer. Only the reason and a numeric code reach a log line.
class TransportFailure : public DomainError, public SafeLoggable
{
public:
    enum class Reason {
        // A time limit ran out: the wait for further data or the whole exchange.
        timedOut,
        // The exchange was stopped from outside the calling task.
        cancelled,
        // Something answered that is not HTTP.
        badServerResponse,
        // The address is not one this transport may reach (plain http off loopback, another scheme).
        unsupportedURL,
        // A header name or value would break the request's framing (a line break, a NUL).
        invalidHeader,
        // The file to upload cannot be read.
        fileUnreadable,
        // Any failure of the connection; the code says which.
        connectionFailed,
        // The answer declared or delivered more bytes than the request's byte limit.
        tooLarge,
    };

    // code: the network layer's error number, 0 when there is none.
    explicit TransportFailure(Reason reason, int code = 0);

    Reason reason() const { return m_reason; }

    QString safeDescription() const override;

private:
    Reason m_reason;
};

} // namespace tessel
