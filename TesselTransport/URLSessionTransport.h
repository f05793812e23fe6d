#pragma once

#include "TesselTransport/TesselTransport.h"

#include <chrono>

namespace platform {
class Clock;
}

namespace tessel {

// The transport of the Tessel client. Every request runs on a network session of its own that keeps
// no cookies and no cache and follows no redirect (a 3xx is returned as the answer). It reaches only
// https origins and plain http on loopback, and refuses headers that would break the request's
// framing. Two limits end a request that takes too long: the wait for further data (the request's
// timeout) and the whole exchange (exchangeLimit()); a third, the request's byte limit, ends one
// whose answer is larger than it may be (TransportFailure::Reason::tooLarge).
class URLSessionTransport final : public TesselTransport
{
public:
    // The limits run on the given clock; tests pass a TestClock. Without one, the suspending clock.
    explicit URLSessionTransport(platform::Clock *clock = nullptr);

    platform::Task<TransportResponse> send(TesselRequest request, std::optional<QString> uploading) override;
    platform::Task<TransportResponse> receive(TesselRequest request, QIODevice *sink) override;

    // The request's own timeout without a file; with one, 1 second per 32 KiB of it but at least
    // 60 seconds, a size that cannot be read counting as 0.
    static std::chrono::milliseconds exchangeLimit(std::chrono::milliseconds requestTimeout,
                                                   const std::optional<QString> &uploading);

private:
    static platform::Task<TransportResponse> send(TesselRequest request, std::optional<QString> uploading,
                                                  QIODevice *sink, platform::Clock *clock);

    platform::Clock *m_clock;
};

} // namespace tessel
