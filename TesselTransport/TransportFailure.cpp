/*
 * Carries the reason of a failed exchange as an error of the network domain, and describes it for
 * logs from the reason's name and a number alone, so no address or header text enters the
 * description.
 */
#include "TesselTransport/TransportFailure.h"

using namespace Qt::StringLiterals;

namespace tessel {

namespace {

QString reasonName(TransportFailure::Reason reason)
{
    // Without a default label, compilers that check switches can report a reason that has no name
    // here. A value outside the enum ends at "unknown".
    switch (reason) {
    case TransportFailure::Reason::timedOut:
        return u"timedOut"_s;
    case TransportFailure::Reason::cancelled:
        return u"cancelled"_s;
    case TransportFailure::Reason::badServerResponse:
        return u"badServerResponse"_s;
    case TransportFailure::Reason::unsupportedURL:
        return u"unsupportedURL"_s;
    case TransportFailure::Reason::invalidHeader:
        return u"invalidHeader"_s;
    case TransportFailure::Reason::fileUnreadable:
        return u"fileUnreadable"_s;
    case TransportFailure::Reason::connectionFailed:
        return u"connectionFailed"_s;
    case TransportFailure::Reason::tooLarge:
        return u"tooLarge"_s;
    }
    return u"unknown"_s;
}

} // namespace

TransportFailure::TransportFailure(Reason reason, int code)
    : DomainError(ErrorDomain::network(), code)
    , m_reason(reason)
{
}

QString TransportFailure::safeDescription() const
{
    // A timeout whose code is 0 reads "TransportFailure.timedOut (network 0)".
    return u"TransportFailure."_s + reasonName(m_reason) + u" (network "_s + QString::number(code()) + u')';
}

} // namespace tessel
