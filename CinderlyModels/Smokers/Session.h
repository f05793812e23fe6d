#pragma once

#include "CinderlyModels/Foundation/RecordHash.h"
#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Smokers/ClientKind.h"
#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

#include <iosfwd>
#include <optional>

namespace cinderly::models {

// The session of the signed-in account as the service sees it. Its CSRF token is a credential:
// the printer leaves it out.
struct Session
{
    enum class Credential { tesselToken, tesselAssertion, webSession, unrecognized };

    QString accountId;
    Credential credential = Credential::unrecognized;
    ClientKind client = ClientKind::unrecognized;
    bool isPrerelease = false;
    std::optional<QString> csrfToken;
    std::optional<Timestamp> expiresAt;

    bool operator==(const Session &) const = default;
};

constexpr auto jsonRawValues(Session::Credential)
{
    using enum Session::Credential;
    return platform::json::lenientRawValues<Session::Credential>(unrecognized, {
        {tesselToken, "tessel-token"}, {tesselAssertion, "tessel-assertion"}, {webSession, "web-session"},
        {unrecognized, "unrecognized"}});
}

void PrintTo(const Session &session, std::ostream *out);

BOOST_DESCRIBE_STRUCT(Session, (), (accountId, credential, client, isPrerelease, csrfToken, expiresAt))

} // namespace cinderly::models

// Compiled once, in Session.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::Session);
