#pragma once

#include "CinderlyModels/Foundation/RecordHash.h"
#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

#include <iosfwd>
#include <optional>
#include <variant>

// How the service signs in to a grill maker's account on the user's behalf. These records carry
// passwords and authorisation codes: their printers leave those out, and nothing logs them.

namespace cinderly::models {

struct PasswordCredential
{
    // "password" from the constructor; a credential read on its own keeps whatever kind it had.
    QString kind;
    QString email;
    QString password;
    std::optional<QString> country;

    PasswordCredential() = default;
    PasswordCredential(QString email, QString password, std::optional<QString> country);

    bool operator==(const PasswordCredential &) const = default;
};

// An OAuth authorisation code from Auth0 with its PKCE verifier.
struct Auth0CodeCredential
{
    QString kind;
    QString code;
    QString codeVerifier;
    QString redirectUri;
    std::optional<QString> country;

    Auth0CodeCredential() = default;
    Auth0CodeCredential(QString code, QString codeVerifier, QString redirectUri, std::optional<QString> country);

    bool operator==(const Auth0CodeCredential &) const = default;
};

// Either credential. It has no object of its own: it is the payload's object, whose own "kind"
// tells the two apart.
struct VendorCredential
{
    std::variant<PasswordCredential, Auth0CodeCredential> value;

    bool operator==(const VendorCredential &) const = default;
};

struct LinkVendorAccountRequest
{
    QString adapter;
    VendorCredential credential;

    bool operator==(const LinkVendorAccountRequest &) const = default;
};

size_t qHash(const VendorCredential &credential, size_t seed = 0);

void jsonEncode(platform::json::Writer &writer, const VendorCredential &credential);
// An unknown kind fails on the credential itself: "Unknown credential kind x.".
void jsonDecode(const platform::json::Element &element, VendorCredential &credential);

// Test printers without the secrets.
void PrintTo(const PasswordCredential &credential, std::ostream *out);
void PrintTo(const Auth0CodeCredential &credential, std::ostream *out);
void PrintTo(const VendorCredential &credential, std::ostream *out);
void PrintTo(const LinkVendorAccountRequest &request, std::ostream *out);

BOOST_DESCRIBE_STRUCT(PasswordCredential, (), (kind, email, password, country))
BOOST_DESCRIBE_STRUCT(Auth0CodeCredential, (), (kind, code, codeVerifier, redirectUri, country))
BOOST_DESCRIBE_STRUCT(LinkVendorAccountRequest, (), (adapter, credential))

} // namespace cinderly::models

// Compiled once, in VendorCredential.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::PasswordCredential);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::Auth0CodeCredential);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::LinkVendorAccountRequest);
