#pragma once

#include "TesselTransport/SpaceJoinRequest.h"

#include "Platform/Json/ExternCoders.h"

#include <QtCore/qstring.h>

#include <boost/describe/class.hpp>

#include <chrono>

namespace tessel {

struct TesselSigningKeys;

// Decides whether a join request carries a statement of the service that is genuine (signed by a
// key of the table), current (within its issue and expiry times, give or take a minute) and about
// exactly this request: the project, the space, the device, its account and its two public keys.
struct SpaceJoinStatementVerifier
{
    SpaceJoinStatementVerifier() = delete;

    // What the service vouches for: the JSON inside a statement's payload. Every member is required.
    struct Claims
    {
        qint64 v = 0;
        QString kind;
        QString project;
        QString space;
        QString device;
        QString account;
        bool sameAccount = false;
        SpaceJoinRequest::PublicKeys publicKeys;
        qint64 iat = 0; // milliseconds since 1970
        qint64 exp = 0; // milliseconds since 1970
    };

    // No reason is given for a false: an unknown key, a bad signature, an old statement and a
    // mismatched claim are all the same to the caller.
    static bool verify(const SpaceJoinRequest &request, const QString &spaceID, const QString &projectID,
                       const TesselSigningKeys &keys, std::chrono::system_clock::time_point now);
};
BOOST_DESCRIBE_STRUCT(SpaceJoinStatementVerifier::Claims, (),
                      (v, kind, project, space, device, account, sameAccount, publicKeys, iat, exp))

} // namespace tessel

// Compiled once, in SpaceJoinStatementVerifier.cpp.
PLATFORM_JSON_EXTERN_CODERS(tessel::SpaceJoinStatementVerifier::Claims);
