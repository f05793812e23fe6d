#pragma once

#include "CinderlyAPI/Core/APIError.h"
#include "CinderlyAPI/Core/URLError.h"

#include "TesselCore/DomainError.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>

#include <exception>
#include <iosfwd>
#include <optional>
#include <variant>

namespace cinderly::api {

// The one failure of the client's calls.
class CinderlyError : public std::exception, public tessel::SafeLoggable
{
public:
    // An answer arrived but could not be used, such as a body that did not decode.
    struct InvalidResponse
    {
        qint64 status = 0;
        std::optional<QString> requestID;
        QString reason;
        bool operator==(const InvalidResponse &) const = default;
    };
    // The client could not build the request ("Bad base URL").
    struct InvalidRequest
    {
        QString text;
        bool operator==(const InvalidRequest &) const = default;
    };
    struct NotSignedIn
    {
        bool operator==(const NotSignedIn &) const = default;
    };
    struct Cancelled
    {
        bool operator==(const Cancelled &) const = default;
    };

    enum class Kind { api, transport, invalidResponse, invalidRequest, notSignedIn, cancelled };
    using Case = std::variant<APIError, URLError, InvalidResponse, InvalidRequest, NotSignedIn, Cancelled>;

    // The service answered with a status outside 2xx and 304.
    static CinderlyError api(APIError error);
    // No usable answer arrived.
    static CinderlyError transport(URLError error);
    static CinderlyError invalidResponse(qint64 status, std::optional<QString> requestID, QString reason);
    static CinderlyError invalidRequest(QString text);
    static CinderlyError notSignedIn();
    static CinderlyError cancelled();

    Kind kind() const { return Kind(m_case.index()); }
    const Case &value() const { return m_case; }
    // The refusal of the api case; null for every other case.
    const APIError *apiError() const { return std::get_if<APIError>(&m_case); }
    const URLError *urlError() const { return std::get_if<URLError>(&m_case); }

    // "APIError(…)", "Transport error -1001", "Invalid response 502 (r-1): …", "Invalid request: …",
    // "Not signed in", "Cancelled".
    QString description() const;
    // The service's code, or "network", "invalid_response", "invalid_request", "unauthenticated",
    // "cancelled".
    QString code() const;
    // Worth trying again soon by itself: no answer, or a server fault the service calls internal or
    // unavailable.
    bool isTransient() const;
    bool isRetryable() const;
    bool requiresSignIn() const;

    const char *what() const noexcept override { return m_what.constData(); }
    // Without the service's message or the reason text.
    QString safeDescription() const override;

    bool operator==(const CinderlyError &other) const { return m_case == other.m_case; }

private:
    explicit CinderlyError(Case value);

    Case m_case;
    QByteArray m_what;
};

void PrintTo(const CinderlyError &error, std::ostream *out);

// For a catch (...) around a transport's exchange: rethrows a cancelled exchange or task as
// CinderlyError::cancelled(), any other URLError as CinderlyError::transport(), and anything else
// as it is.
[[noreturn]] void rethrowTransportFailure();

} // namespace cinderly::api
