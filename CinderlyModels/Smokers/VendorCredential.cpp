/*
 * Builds, hashes, codes and prints the credentials used to link a vendor account. The variant
 * wrapper adds no JSON level: encoding writes the held payload's object, and decoding picks the
 * payload from that object's "kind". The printers go from request to wrapper to payload, and the
 * payload printers do the redaction.
 */
#include "CinderlyModels/Smokers/VendorCredential.h"

#include "CinderlyModels/Smokers/Redacted.h"
#include "CinderlyModels/Smokers/TaggedObject.h"

#include <ostream>

using namespace Qt::StringLiterals;

namespace cinderly::models {

namespace {
// These tags serve both the constructors and the decoder, so what a constructor writes is what
// decoding recognises.
constexpr std::string_view passwordKind = "password";
constexpr std::string_view auth0CodeKind = "auth0-code";
} // namespace

// Sets kind itself; a default-constructed credential has an empty kind, which the decoder of
// VendorCredential would refuse.
PasswordCredential::PasswordCredential(QString email, QString password, std::optional<QString> country)
    : kind(tagged::utf8(passwordKind))
    , email(std::move(email))
    , password(std::move(password))
    , country(std::move(country))
{
}

Auth0CodeCredential::Auth0CodeCredential(QString code, QString codeVerifier, QString redirectUri, std::optional<QString> country)
    : kind(tagged::utf8(auth0CodeKind))
    , code(std::move(code))
    , codeVerifier(std::move(codeVerifier))
    , redirectUri(std::move(redirectUri))
    , country(std::move(country))
{
}

size_t qHash(const VendorCredential &credential, size_t seed)
{
    return detail::hashValue(credential.value, seed);
}

void jsonEncode(platform::json::Writer &writer, const VendorCredential &credential)
{
    // Writes kind as the payload holds it; it is not derived from the variant's alternative.
    std::visit([&](const auto &payload) { platform::json::encodeValue(writer, payload); }, credential.value);
}

void jsonDecode(const platform::json::Element &element, VendorCredential &credential)
{
    // Read ahead of the payload because the tag decides which alternative to create; the payload
    // then decodes the same object, its kind included.
    const std::string_view kind = tagged::readTag(element, "kind");
    if (kind == passwordKind)
        platform::json::decodeValue(element, credential.value.emplace<PasswordCredential>());
    else if (kind == auth0CodeKind)
        platform::json::decodeValue(element, credential.value.emplace<Auth0CodeCredential>());
    else
        throw platform::json::DecodeError::dataCorrupted(u"Unknown credential kind."_s);
}

void PrintTo(const PasswordCredential &credential, std::ostream *out)
{
    *out << "PasswordCredential{";
    redacted::text(*out, "kind", credential.kind);
    *out << ", ";
    redacted::text(*out, "email", credential.email);
    *out << ", ";
    // The password is not optional, so it prints as "<redacted>" even when empty.
    redacted::secret(*out, "password", true);
    *out << ", ";
    redacted::text(*out, "country", credential.country);
    *out << '}';
}

void PrintTo(const Auth0CodeCredential &credential, std::ostream *out)
{
    *out << "Auth0CodeCredential{";
    redacted::text(*out, "kind", credential.kind);
    *out << ", ";
    redacted::secret(*out, "code", true);
    *out << ", ";
    redacted::secret(*out, "codeVerifier", true);
    *out << ", ";
    redacted::text(*out, "redirectUri", credential.redirectUri);
    *out << ", ";
    redacted::text(*out, "country", credential.country);
    *out << '}';
}

void PrintTo(const VendorCredential &credential, std::ostream *out)
{
    // Overload resolution picks the printer of the held payload, so a new alternative needs its
    // own redacting PrintTo.
    std::visit([&](const auto &payload) { PrintTo(payload, out); }, credential.value);
}

void PrintTo(const LinkVendorAccountRequest &request, std::ostream *out)
{
    *out << "LinkVendorAccountRequest{";
    redacted::text(*out, "adapter", request.adapter);
    *out << ", credential: ";
    PrintTo(request.credential, out);
    *out << '}';
}

} // namespace cinderly::models

PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::PasswordCredential);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::Auth0CodeCredential);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::LinkVendorAccountRequest);
