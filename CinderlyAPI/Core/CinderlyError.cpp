/*
 * Builds the one exception type of the client's calls and answers what callers ask of it: its
 * text, its code, whether to retry and whether to sign in. The factories all end in the private
 * constructor, which stores the case and renders the text for what(). The queries then read the
 * stored variant, by visiting it or through the typed accessors. rethrowTransportFailure brings
 * exceptions caught around an exchange into this same type.
 */
#include "CinderlyAPI/Core/CinderlyError.h"

#include "Platform/Tasks/TaskErrors.h"

#include "TesselCore/LogSafeText.h"

#include <ostream>

using namespace Qt::StringLiterals;

namespace cinderly::api {

namespace {

// Merges several lambdas into one overload set for std::visit. A variant alternative that no
// handler accepts is a compile error, so a new case cannot be forgotten where no generic handler
// is given.
template<class... Handlers>
struct Overloaded : Handlers...
{
    using Handlers::operator()...;
};

} // namespace

// m_case has to stay declared before m_what: members are initialised in declaration order, and
// description() reads m_case. Rendering the text here lets what() return a stored pointer without
// allocating or throwing.
CinderlyError::CinderlyError(Case value)
    : m_case(std::move(value))
    , m_what(description().toUtf8())
{
}

CinderlyError CinderlyError::api(APIError error)
{
    // Names the alternative outright instead of leaving the choice to the variant's converting
    // constructor.
    return CinderlyError(Case(std::in_place_type<APIError>, std::move(error)));
}

CinderlyError CinderlyError::transport(URLError error)
{
    return CinderlyError(Case(std::in_place_type<URLError>, std::move(error)));
}

CinderlyError CinderlyError::invalidResponse(qint64 status, std::optional<QString> requestID, QString reason)
{
    return CinderlyError(InvalidResponse{status, std::move(requestID), std::move(reason)});
}

CinderlyError CinderlyError::invalidRequest(QString text)
{
    return CinderlyError(InvalidRequest{std::move(text)});
}

CinderlyError CinderlyError::notSignedIn()
{
    return CinderlyError(NotSignedIn{});
}

CinderlyError CinderlyError::cancelled()
{
    return CinderlyError(Cancelled{});
}

QString CinderlyError::description() const
{
    return std::visit(Overloaded{
                          [](const APIError &error) { return error.description(); },
                          [](const URLError &error) { return u"Transport error "_s + QString::number(error.code()); },
                          [](const InvalidResponse &invalid) {
                              QString text = u"Invalid response "_s + QString::number(invalid.status);
                              if (invalid.requestID)
                                  text += u" ("_s + *invalid.requestID + u')';
                              return text + u": "_s + invalid.reason;
                          },
                          [](const InvalidRequest &invalid) { return u"Invalid request: "_s + invalid.text; },
                          [](const NotSignedIn &) { return u"Not signed in"_s; },
                          [](const Cancelled &) { return u"Cancelled"_s; },
                      },
                      m_case);
}

QString CinderlyError::code() const
{
    return std::visit(Overloaded{
                          [](const APIError &error) { return error.code.rawValue; },
                          [](const URLError &) { return u"network"_s; },
                          [](const InvalidResponse &) { return u"invalid_response"_s; },
                          [](const InvalidRequest &) { return u"invalid_request"_s; },
                          [](const NotSignedIn &) { return u"unauthenticated"_s; },
                          [](const Cancelled &) { return u"cancelled"_s; },
                      },
                      m_case);
}

// Not the same question as isRetryable: a 429 the service marks retryable is not transient, while
// a 500 with code internal is transient whatever its retryable flag says.
bool CinderlyError::isTransient() const
{
    if (kind() == Kind::transport)
        return true;
    const APIError *error = apiError();
    if (!error || error->status < 500)
        return false;
    return error->code == ErrorCode::internal || error->code == ErrorCode::unavailable;
}

bool CinderlyError::isRetryable() const
{
    // The generic handler receives only invalidRequest, notSignedIn and cancelled, since a
    // non-template overload wins for the named types.
    return std::visit(Overloaded{
                          [](const APIError &error) { return error.retryable; },
                          [](const URLError &) { return true; },
                          [](const InvalidResponse &invalid) { return invalid.status >= 500; },
                          [](const auto &) { return false; },
                      },
                      m_case);
}

// Goes by the status and not the code, so a 401 counts whatever code came with it and a 403 does
// not.
bool CinderlyError::requiresSignIn() const
{
    if (kind() == Kind::notSignedIn)
        return true;
    const APIError *error = apiError();
    return error && error->status == 401;
}

QString CinderlyError::safeDescription() const
{
    // The code is text from the service, so it passes through logSafeText; the message is left
    // out.
    if (const APIError *error = apiError())
        return u"CinderlyError.api("_s + QString::number(error->status) + u' ' + tessel::logSafeText(error->code.rawValue) + u')';
    if (const URLError *error = urlError())
        return u"CinderlyError.transport("_s + QString::number(error->code()) + u')';
    if (const auto *invalid = std::get_if<InvalidResponse>(&m_case))
        return u"CinderlyError.invalidResponse("_s + QString::number(invalid->status) + u')';
    // Only invalidRequest, notSignedIn and cancelled get this far. They appear under their code,
    // so notSignedIn shows as "unauthenticated", and the text of an invalid request is left out.
    return u"CinderlyError."_s + tessel::logSafeText(code());
}

void PrintTo(const CinderlyError &error, std::ostream *out)
{
    *out << error.description().toStdString();
}

// Call it only while an exception is being handled: with none active, the bare throw ends the
// program through std::terminate.
void rethrowTransportFailure()
{
    try {
        throw;
    } catch (const URLError &error) {
        // Cancellation can arrive as a URLError, so it is split off first. Left as a transport
        // error, a cancelled call would answer true to both isTransient and isRetryable.
        if (error.code() == URLError::cancelled)
            throw CinderlyError::cancelled();
        throw CinderlyError::transport(error);
    } catch (const platform::CancellationError &) {
        throw CinderlyError::cancelled();
    }
}

} // namespace cinderly::api
