#pragma once

#include "Platform/Json/ExternCoders.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>

#include <boost/describe/class.hpp>

#include <optional>
#include <variant>

namespace tessel {

// What a joining device offers as proof: a join code (its token and proof value) or its account.
struct SpaceJoinProof
{
    struct Code
    {
        QString token;
        QByteArray value;
        bool operator==(const Code &) const = default;
    };
    struct Account
    {
        bool operator==(const Account &) const = default;
    };

    std::variant<Code, Account> value;

    static SpaceJoinProof code(QString token, QByteArray value) { return {Code{std::move(token), std::move(value)}}; }
    static SpaceJoinProof account() { return {Account{}}; }

    bool operator==(const SpaceJoinProof &) const = default;
};

// A device's request to join a space, as the store lists it. The statement, when present, is the
// service's signed word on who asks (SpaceJoinStatementVerifier checks it).
struct SpaceJoinRequest
{
    struct PublicKeys
    {
        QByteArray signing;
        QByteArray agreement;
        bool operator==(const PublicKeys &) const = default;
    };

    struct Proof
    {
        QString kind;
        std::optional<QString> codeHash;
        std::optional<QByteArray> value;
        bool operator==(const Proof &) const = default;
    };

    struct Statement
    {
        QString kid;
        QString payload;   // base64url of the claims' JSON; the signature covers this text itself
        QString signature; // base64url of the 64-byte Ed25519 signature
        bool operator==(const Statement &) const = default;
    };

    QString deviceID;
    QString accountID;
    bool sameAccount = false;
    PublicKeys publicKeys;
    QString name;
    QString model;
    Proof proof;
    std::optional<Statement> statement;
    qint64 createdAt = 0; // milliseconds since 1970
    qint64 expiresAt = 0; // milliseconds since 1970

    bool operator==(const SpaceJoinRequest &) const = default;
};
BOOST_DESCRIBE_STRUCT(SpaceJoinRequest::PublicKeys, (), (signing, agreement))
BOOST_DESCRIBE_STRUCT(SpaceJoinRequest::Proof, (), (kind, codeHash, value))
BOOST_DESCRIBE_STRUCT(SpaceJoinRequest::Statement, (), (kid, payload, signature))
BOOST_DESCRIBE_STRUCT(SpaceJoinRequest, (),
                      (deviceID, accountID, sameAccount, publicKeys, name, model, proof, statement, createdAt,
                       expiresAt))

// The answer of a join-code lookup.
struct SpaceJoinCodeLookup
{
    QString spaceID;
    std::optional<QByteArray> sealed;
    qint64 expiresAt = 0; // milliseconds since 1970

    bool operator==(const SpaceJoinCodeLookup &) const = default;
};
BOOST_DESCRIBE_STRUCT(SpaceJoinCodeLookup, (), (spaceID, sealed, expiresAt))

} // namespace tessel

// Compiled once, in SpaceJoinRequest.cpp.
PLATFORM_JSON_EXTERN_CODERS(tessel::SpaceJoinRequest::PublicKeys);
PLATFORM_JSON_EXTERN_CODERS(tessel::SpaceJoinRequest::Proof);
PLATFORM_JSON_EXTERN_CODERS(tessel::SpaceJoinRequest::Statement);
PLATFORM_JSON_EXTERN_CODERS(tessel::SpaceJoinRequest);
PLATFORM_JSON_EXTERN_CODERS(tessel::SpaceJoinCodeLookup);
