#pragma once

#include <QtCore/qstring.h>

#include <chrono>

namespace tessel {

struct SpaceJoinRequest;
struct TesselSigningKeys;

// Decides whether a join request carries a statement of the service that is genuine (signed by a
// key of the table), current (within its issue and expiry times, give or take a minute) and about
// exactly this request: the project, the space, the device, its account and its two public keys.
struct SpaceJoinStatementVerifier
{
    SpaceJoinStatementVerifier() = delete;

    // No reason is given for a false: an unknown key, a bad signature, an old statement and a
    // mismatched claim are all the same to the caller.
    static bool verify(const SpaceJoinRequest &request, const QString &spaceID, const QString &projectID,
                       const TesselSigningKeys &keys, std::chrono::system_clock::time_point now);
};

} // namespace tessel
