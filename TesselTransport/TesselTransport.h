#pragma once

#include "TesselTransport/TesselRequest.h"
#include "TesselTransport/TransportResponse.h"

#include "Platform/Tasks/Task.h"

#include <QtCore/qstring.h>

#include <optional>

class QIODevice;

namespace tessel {

// The one way a Tessel request leaves the process. Implementations return every HTTP answer,
// whatever its status, and throw only when no answer was obtained: TransportFailure, or
// platform::CancellationError when the calling task was cancelled. Usable from any thread; each
// call runs on the calling task's thread.
class TesselTransport
{
public:
    virtual ~TesselTransport() = default;

    // With a file, its contents are the request body, streamed from disk.
    virtual platform::Task<TransportResponse> send(TesselRequest request, std::optional<QString> uploading) = 0;
    // The body of a 2xx answer goes to the sink as it arrives (the answer's own body stays empty);
    // any other answer keeps its body. The request's byte limit holds for both. This form sends,
    // then writes what arrived; a transport that streams overrides it.
    virtual platform::Task<TransportResponse> receive(TesselRequest request, QIODevice *sink);

protected:
    TesselTransport() = default;
    TesselTransport(const TesselTransport &) = default;
    TesselTransport &operator=(const TesselTransport &) = default;
};

} // namespace tessel
