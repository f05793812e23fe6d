/*
 * Provides a receive() built on send() for transports that do not stream: a 2xx body is written to
 * the sink whole and then cleared, and other answers return unchanged.
 */
#include "TesselTransport/TesselTransport.h"

#include "TesselTransport/TransportFailure.h"

#include <QtCore/qiodevice.h>

namespace tessel {

platform::Task<TransportResponse> TesselTransport::receive(TesselRequest request, QIODevice *sink)
{
    TransportResponse response = co_await send(std::move(request), std::nullopt);
    if (response.isSuccess()) {
        // QIODevice::write() may take fewer bytes than offered or return -1; either fails the
        // exchange.
        if (sink->write(response.body) != response.body.size())
            throw TransportFailure(TransportFailure::Reason::connectionFailed);
        response.body.clear();
    }
    co_return response;
}

} // namespace tessel
