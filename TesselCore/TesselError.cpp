/*
 * Turns the failures of service calls and of upload preparation into two texts: a sentence for the
 * user and a fixed name for the log. The log text is made once in the constructor and kept, so
 * what() can hand out a pointer that stays valid as long as the error does. The switches have no
 * default for the kind, which lets the compiler warn when a new one is not handled.
 */
#include "TesselCore/TesselError.h"

using namespace Qt::StringLiterals;

namespace tessel {

TesselError::TesselError(Kind kind, int status, QString message)
    : m_kind(kind)
    , m_status(status)
    , m_message(std::move(message))
{
    // Runs in the body, once the kind and status it reads are set. A virtual call made in a
    // constructor reaches this class's own version.
    m_what = safeDescription().toStdString();
}

TesselError TesselError::status(int httpStatus)
{
    return TesselError(Kind::status, httpStatus, {});
}

TesselError TesselError::transport(const QString &message)
{
    // Only the status kind has an HTTP status; the others carry 0.
    return TesselError(Kind::transport, 0, message);
}

TesselError TesselError::invalidResponse()
{
    return TesselError(Kind::invalidResponse, 0, {});
}

QString TesselError::localizedDescription() const
{
    switch (m_kind) {
    case Kind::status:
        // These statuses have advice of their own; another one, such as 500, is shown by its
        // number as "(HTTP 500)".
        switch (m_status) {
        case 401:
            return u"Your sign-in expired. Sign in with Apple again."_s;
        case 403:
            return u"This is not available for this version of the app."_s;
        case 413:
            return u"The log archive is too large to send. Choose a shorter timeframe and try again."_s;
        case 429:
            return u"Too many requests. Wait a little and try again."_s;
        case 503:
            return u"The service is not available right now. Try again later."_s;
        default:
            return u"The service could not complete the request (HTTP "_s + QString::number(m_status) + u")."_s;
        }
    case Kind::transport:
        // The match is on the exact text, so whoever raises the timeout must use these very words;
        // otherwise the user gets the general offline sentence.
        if (m_message == u"upload timed out"_s)
            return u"The log archive took too long to send. Try again on a faster connection, or choose a shorter timeframe."_s;
        return u"The service cannot be reached. You can continue offline."_s;
    case Kind::invalidResponse:
        return u"The service gave an answer this version does not understand."_s;
    }
    // Reached only by a value outside the enumeration.
    return {};
}

QString TesselError::safeDescription() const
{
    switch (m_kind) {
    case Kind::status:
        return u"TesselError.status("_s + QString::number(m_status) + u')';
    case Kind::transport:
        return u"TesselError.transport"_s;
    case Kind::invalidResponse:
        return u"TesselError.invalidResponse"_s;
    }
    return {};
}

bool TesselError::operator==(const TesselError &other) const
{
    // After the kinds match, only the field that kind uses is compared: two transport errors with
    // different messages differ, two invalid responses are equal.
    if (m_kind != other.m_kind)
        return false;
    switch (m_kind) {
    case Kind::status:
        return m_status == other.m_status;
    case Kind::transport:
        return m_message == other.m_message;
    case Kind::invalidResponse:
        return true;
    }
    return false;
}

// safeDescription() reads m_case during initialization, so m_case must stay declared before
// m_what.
DiagnosticsInputError::DiagnosticsInputError(Case value)
    : m_case(value)
    , m_what(safeDescription().toStdString())
{
}

QString DiagnosticsInputError::localizedDescription() const
{
    switch (m_case) {
    case Case::emptyArchive:
        return u"The log archive is empty or could not be read. Try again."_s;
    case Case::archiveTooLarge:
        // The same sentence as for HTTP 413, so the user reads one advice whether the size is
        // refused before sending or by the service.
        return u"The log archive is too large to send. Choose a shorter timeframe and try again."_s;
    case Case::descriptionTooLong:
        return u"The description is too long. Shorten it and try again."_s;
    }
    return {};
}

QString DiagnosticsInputError::safeDescription() const
{
    switch (m_case) {
    case Case::emptyArchive:
        return u"DiagnosticsInputError.emptyArchive"_s;
    case Case::archiveTooLarge:
        return u"DiagnosticsInputError.archiveTooLarge"_s;
    case Case::descriptionTooLong:
        return u"DiagnosticsInputError.descriptionTooLong"_s;
    }
    return {};
}

} // namespace tessel
