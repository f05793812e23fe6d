#pragma once

// The request bodies and private answers of the Tessel endpoints, as they travel. Members are
// written in declaration order; an empty optional is left out.

#include "TesselTransport/TesselClient.h"

#include "TesselCore/PromotedApp.h"

#include "Platform/Json/Json.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <boost/describe/class.hpp>

#include <optional>

namespace tessel {

// Account and device

struct TesselClient::CheckInBody
{
    QString deviceID;
    QString model;
    QString osVersion;
    QString locale;
};
BOOST_DESCRIBE_STRUCT(TesselClient::CheckInBody, (), (deviceID, model, osVersion, locale))

struct TesselClient::SignInBody
{
    QString identityToken;
    QString nonce;
    QString sessionToken;
    QString deviceID;
    QString name;
    std::optional<QString> authorizationCode;
};
BOOST_DESCRIBE_STRUCT(TesselClient::SignInBody, (),
                      (identityToken, nonce, sessionToken, deviceID, name, authorizationCode))

struct TesselClient::AppleStartBody
{
    QString state;
    QString nonceHash;
    QString verifierHash;
    QString deviceID;
};
BOOST_DESCRIBE_STRUCT(TesselClient::AppleStartBody, (), (state, nonceHash, verifierHash, deviceID))

struct TesselClient::AppleCompleteBody
{
    QString state;
    QString ticket;
    QString verifier;
    QString sessionToken;
};
BOOST_DESCRIBE_STRUCT(TesselClient::AppleCompleteBody, (), (state, ticket, verifier, sessionToken))

// The address is kept as the service wrote it: the check reads its exact text.
struct TesselClient::AppleStartResponse
{
    QString authorizationURL;
};
BOOST_DESCRIBE_STRUCT(TesselClient::AppleStartResponse, (), (authorizationURL))
// Read by hand: the text must also be a valid URL.
void jsonDecode(const platform::json::Element &element, TesselClient::AppleStartResponse &response);

// Diagnostics

struct TesselClient::DiagnosticBody
{
    QString deviceID;
    QString model;
    QString osVersion;
    QString description;
    QString email;
    qint64 bytes = 0;
    std::optional<QString> category;
};
BOOST_DESCRIBE_STRUCT(TesselClient::DiagnosticBody, (),
                      (deviceID, model, osVersion, description, email, bytes, category))

struct TesselClient::DiagnosticTicket
{
    QString id;
    QString reference;
    QString uploadToken;
};
BOOST_DESCRIBE_STRUCT(TesselClient::DiagnosticTicket, (), (id, reference, uploadToken))

// Our Apps

struct TesselClient::AppsBody
{
    QList<PromotedApp> apps;
};
BOOST_DESCRIBE_STRUCT(TesselClient::AppsBody, (), (apps))

struct TesselClient::TapBody
{
    QString destination;
};
BOOST_DESCRIBE_STRUCT(TesselClient::TapBody, (), (destination))

} // namespace tessel

// Compiled once, in TesselClientBodies.cpp.
PLATFORM_JSON_EXTERN_CODERS(tessel::TesselClient::CheckInBody);
PLATFORM_JSON_EXTERN_CODERS(tessel::TesselClient::SignInBody);
PLATFORM_JSON_EXTERN_CODERS(tessel::TesselClient::AppleStartBody);
PLATFORM_JSON_EXTERN_CODERS(tessel::TesselClient::AppleCompleteBody);
PLATFORM_JSON_EXTERN_CODERS(tessel::TesselClient::AppleStartResponse);
PLATFORM_JSON_EXTERN_CODERS(tessel::TesselClient::DiagnosticBody);
PLATFORM_JSON_EXTERN_CODERS(tessel::TesselClient::DiagnosticTicket);
PLATFORM_JSON_EXTERN_CODERS(tessel::TesselClient::AppsBody);
PLATFORM_JSON_EXTERN_CODERS(tessel::TesselClient::TapBody);
