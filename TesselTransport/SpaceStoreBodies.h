#pragma once

// The shared-space store's answers and request bodies, as they travel. An optional member is left
// out when empty and read as empty when absent or null; bytes are padded standard Base64.

#include "TesselTransport/SpaceJoinRequest.h"
#include "TesselTransport/SpaceStoreClient.h"

#include "Platform/Json/ExternCoders.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>

namespace tessel {

// Answers

// The body of every refusal; without a readable reason the refusal is a plain status.
struct SpaceStoreClient::Refused
{
    std::optional<QString> reason;
};
BOOST_DESCRIBE_STRUCT(SpaceStoreClient::Refused, (), (reason))

// An accepted blob write.
struct SpaceStoreClient::Accepted
{
    std::uint64_t blobRevision = 0;
};
BOOST_DESCRIBE_STRUCT(SpaceStoreClient::Accepted, (), (blobRevision))

// A space's join requests.
struct SpaceStoreClient::Page
{
    QList<SpaceJoinRequest> requests;
};
BOOST_DESCRIBE_STRUCT(SpaceStoreClient::Page, (), (requests))

// The expiry of a join request or join code, in milliseconds since 1970.
struct SpaceStoreClient::Answer
{
    qint64 expiresAt = 0;
};
BOOST_DESCRIBE_STRUCT(SpaceStoreClient::Answer, (), (expiresAt))

// Bodies

// "code" with its token and value, or "account" with neither.
struct SpaceStoreClient::Proof
{
    QString kind;
    std::optional<QString> token;
    std::optional<QByteArray> value;
};
BOOST_DESCRIBE_STRUCT(SpaceStoreClient::Proof, (), (kind, token, value))

struct SpaceStoreClient::JoinRequestBody
{
    QString deviceID;
    SpaceJoinRequest::PublicKeys publicKeys;
    Proof proof;
};
BOOST_DESCRIBE_STRUCT(SpaceStoreClient::JoinRequestBody, (), (deviceID, publicKeys, proof))

struct SpaceStoreClient::JoinCodeBody
{
    QString deviceID;
    QString codeHash;
    std::optional<qint64> expiresInSeconds;
    std::optional<QByteArray> sealed;
};
BOOST_DESCRIBE_STRUCT(SpaceStoreClient::JoinCodeBody, (), (deviceID, codeHash, expiresInSeconds, sealed))

struct SpaceStoreClient::LookupBody
{
    QString deviceID;
    QString token;
};
BOOST_DESCRIBE_STRUCT(SpaceStoreClient::LookupBody, (), (deviceID, token))

struct SpaceStoreClient::LeaveBody
{
    QString deviceID;
};
BOOST_DESCRIBE_STRUCT(SpaceStoreClient::LeaveBody, (), (deviceID))

} // namespace tessel

// Compiled once, in SpaceStoreBodies.cpp.
PLATFORM_JSON_EXTERN_CODERS(tessel::SpaceStoreClient::Refused);
PLATFORM_JSON_EXTERN_CODERS(tessel::SpaceStoreClient::Accepted);
PLATFORM_JSON_EXTERN_CODERS(tessel::SpaceStoreClient::Page);
PLATFORM_JSON_EXTERN_CODERS(tessel::SpaceStoreClient::Answer);
PLATFORM_JSON_EXTERN_CODERS(tessel::SpaceStoreClient::Proof);
PLATFORM_JSON_EXTERN_CODERS(tessel::SpaceStoreClient::JoinRequestBody);
PLATFORM_JSON_EXTERN_CODERS(tessel::SpaceStoreClient::JoinCodeBody);
PLATFORM_JSON_EXTERN_CODERS(tessel::SpaceStoreClient::LookupBody);
PLATFORM_JSON_EXTERN_CODERS(tessel::SpaceStoreClient::LeaveBody);
