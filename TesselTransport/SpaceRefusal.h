#pragma once

#include <QtCore/qhashfunctions.h>
#include <QtCore/qstring.h>

namespace tessel {

// A reason the shared-space store gives for declining a request. Any text is a valid reason, so
// codes this version does not know travel unchanged; none of them is shown to the user.
struct SpaceRefusal
{
    QString rawValue;

    bool operator==(const SpaceRefusal &) const = default;

    static const SpaceRefusal disabled;          // SPACE_DISABLED
    static const SpaceRefusal unknown;           // SPACE_UNKNOWN: the space is not known
    static const SpaceRefusal forbidden;         // SPACE_FORBIDDEN
    static const SpaceRefusal deviceNotLinked;   // SPACE_DEVICE_NOT_LINKED
    static const SpaceRefusal sessionRefused;    // SPACE_SESSION_REFUSED
    static const SpaceRefusal notAdmin;          // SPACE_NOT_ADMIN
    static const SpaceRefusal notSigner;         // SPACE_NOT_SIGNER
    static const SpaceRefusal signature;         // SPACE_SIGNATURE
    static const SpaceRefusal deviceGone;        // SPACE_DEVICE_GONE
    static const SpaceRefusal format;            // SPACE_FORMAT
    static const SpaceRefusal stale;             // SPACE_STALE: a write based on outdated versions
    static const SpaceRefusal noBlob;            // SPACE_NO_BLOB
    static const SpaceRefusal tooLarge;          // SPACE_TOO_LARGE
    static const SpaceRefusal accountMismatch;   // SPACE_ACCOUNT_MISMATCH
    static const SpaceRefusal deviceLimit;       // SPACE_DEVICE_LIMIT
    static const SpaceRefusal limit;             // SPACE_LIMIT: the space limit
    static const SpaceRefusal deviceUnknown;     // SPACE_DEVICE_UNKNOWN
    static const SpaceRefusal notLastDevice;     // SPACE_NOT_LAST_DEVICE
    static const SpaceRefusal alreadyListed;     // SPACE_ALREADY_LISTED
    static const SpaceRefusal codeInvalid;       // SPACE_CODE_INVALID
    static const SpaceRefusal codePending;       // SPACE_CODE_PENDING: the code has no result yet
    static const SpaceRefusal rateLimited;       // SPACE_RATE_LIMITED
    static const SpaceRefusal codeTaken;         // SPACE_CODE_TAKEN
    static const SpaceRefusal codeLimit;         // SPACE_CODE_LIMIT
    static const SpaceRefusal requestLimit;      // SPACE_REQUEST_LIMIT
};

inline size_t qHash(const SpaceRefusal &refusal, size_t seed = 0) noexcept
{
    return qHash(refusal.rawValue, seed);
}

} // namespace tessel
