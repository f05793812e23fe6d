#pragma once

#include "TesselCore/DomainError.h"

#include <iosfwd>

namespace cinderly::api {

// Why an HTTP exchange gave no usable answer, in the network error domain. The codes are those
// the service's support already knows from the maker's other clients.
class URLError : public tessel::DomainError, public tessel::SafeLoggable
{
public:
    enum Code : int {
        unknown = -1,
        cancelled = -999,
        badURL = -1000,
        timedOut = -1001,
        unsupportedURL = -1002,
        cannotFindHost = -1003,
        cannotConnectToHost = -1004,
        networkConnectionLost = -1005,
        notConnectedToInternet = -1009,
        badServerResponse = -1011,
        dataNotAllowed = -1020,
        // The answer was larger than the request may receive.
        dataLengthExceedsMaximum = -1103,
        secureConnectionFailed = -1200,
        // A download's file could not be made, or not written whole.
        cannotCreateFile = -3000,
        cannotWriteToFile = -3003,
    };

    explicit URLError(int code);

    QString safeDescription() const override;

    bool operator==(const URLError &other) const { return code() == other.code(); }
};

void PrintTo(const URLError &error, std::ostream *out);

} // namespace cinderly::api
