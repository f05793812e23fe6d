/*
 * Checks the two ends of the web sign-in: the address of the authorization page before it is
 * opened, and the callback address that comes back with a ticket or a cancellation. The tests are
 * tables of addresses that share one state, nonce hash and ticket, so a row differs from the valid
 * one in the part its name tells. A refusal shows as a thrown TesselError, which the tests turn
 * into a value to compare with the expected one.
 */
#include "TesselCore/AppleWebSignIn.h"
#include "TesselCore/TesselBuildConfiguration.h"
#include "TesselCore/TesselError.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using tessel::AppleWebSignIn;
using tessel::TesselError;

namespace {

const QString state = u"STATE-state_0123456789abcdefghijklmnopqrstuv"_s;
const QString nonceHash = u"5e884898da28047151d0e56f8dc6292773603d0d6aabbdd62a11ef721d1542d8"_s;
// The accepted length is exactly 43 characters; the callback rows with 42 and 44 test both sides
// of it.
const QString ticket = QString(43, u'T');
const QString scheme = u"com.halvo.cinderly.auth"_s;

// The tail starts with the slash of the path and carries the query too. The host comes from the
// build configuration, so the rows follow it if it changes.
QString authorize(const QString &tail)
{
    return u"https://"_s + tessel::TesselBuildConfiguration::appleAuthorizationHost() + tail;
}

enum class Outcome { accepted, refused };

// Turns the check's throw or return into a value for the table. A TesselError other than
// invalidResponse still counts as refused but fails the test through the expectation, and an
// exception of another type is not caught here.
Outcome checkAuthorization(const QString &address)
{
    try {
        AppleWebSignIn::checkAuthorizationURL(address, state, nonceHash);
        return Outcome::accepted;
    } catch (const TesselError &error) {
        EXPECT_EQ(error, TesselError::invalidResponse());
        return Outcome::refused;
    }
}

} // namespace

TEST(AppleWebSignIn, authorizationAddress)
{
    // State and nonce must each match the values given to the check. The client_id is only an
    // extra item here: the development service's test below leaves it out and is still accepted.
    const QString query = u"?client_id=x&state="_s + state + u"&nonce="_s + nonceHash;
    const struct {
        const char *name;
        QString address;
        Outcome outcome;
    } cases[] = {
        {"valid", authorize(u"/auth/authorize"_s + query), Outcome::accepted},
        {"extra items", authorize(u"/auth/authorize"_s + query + u"&response_mode=form_post&scope=name%20email"_s), Outcome::accepted},
        {"http", u"http://"_s + authorize(u"/auth/authorize"_s + query).mid(8), Outcome::refused},
        {"upper-case scheme", u"HTTPS://"_s + authorize(u"/auth/authorize"_s + query).mid(8), Outcome::refused},
        {"upper-case host", u"https://"_s + tessel::TesselBuildConfiguration::appleAuthorizationHost().toUpper() + u"/auth/authorize"_s + query, Outcome::refused},
        {"other host", u"https://appleid.apple.com.evil.example/auth/authorize"_s + query, Outcome::refused},
        {"explicit default port", u"https://"_s + tessel::TesselBuildConfiguration::appleAuthorizationHost() + u":443/auth/authorize"_s + query, Outcome::refused},
        {"user name", u"https://user@"_s + tessel::TesselBuildConfiguration::appleAuthorizationHost() + u"/auth/authorize"_s + query, Outcome::refused},
        {"fragment", authorize(u"/auth/authorize"_s + query + u"#x"_s), Outcome::refused},
        {"other path", authorize(u"/auth/authorize/"_s + query), Outcome::refused},
        {"encoded path", authorize(u"/auth%2Fauthorize"_s + query), Outcome::refused},
        {"two states", authorize(u"/auth/authorize"_s + query + u"&state="_s + state), Outcome::refused},
        {"wrong state", authorize(u"/auth/authorize?state=x&nonce="_s + nonceHash), Outcome::refused},
        {"raw nonce", authorize(u"/auth/authorize?state="_s + state + u"&nonce=password"_s), Outcome::refused},
        {"no nonce", authorize(u"/auth/authorize?state="_s + state), Outcome::refused},
        {"no query", authorize(u"/auth/authorize"_s), Outcome::refused},
        {"blank in address", authorize(u"/auth/authorize"_s + query + u" "_s), Outcome::refused},
        {"broken escape", authorize(u"/auth/authorize"_s + query + u"&x=%G1"_s), Outcome::refused},
    };
    for (const auto &c : cases)
        EXPECT_EQ(checkAuthorization(c.address), c.outcome) << c.name;
}

// The local development service plays Apple's page at its own origin; only its clients take it.
TEST(AppleWebSignIn, authorizationAddressOfTheDevelopmentService)
{
    const QString query = u"/auth/authorize?state="_s + state + u"&nonce="_s + nonceHash;
    const QUrl development(u"http://127.0.0.1:8640"_s);
    const QUrl production(u"https://tessel.example.invalid"_s);
    // The service address decides whether a page over http is taken: scheme, host and port must be
    // those of the local service, while Apple's page stays accepted beside it. The last row has an
    // address and a service of the same origin and is still refused, so equal origins alone are
    // not enough over http.
    const struct {
        const char *name;
        QString address;
        QUrl service;
        Outcome outcome;
    } cases[] = {
        {"the service's own page", u"http://127.0.0.1:8640"_s + query, development, Outcome::accepted},
        {"Apple's page", authorize(query), development, Outcome::accepted},
        {"another port", u"http://127.0.0.1:8641"_s + query, development, Outcome::refused},
        {"no port", u"http://127.0.0.1"_s + query, development, Outcome::refused},
        {"https at the service", u"https://127.0.0.1:8640"_s + query, development, Outcome::refused},
        {"another path", u"http://127.0.0.1:8640/authorize"_s + query.mid(15), development, Outcome::refused},
        {"a wrong state", u"http://127.0.0.1:8640/auth/authorize?state=x&nonce="_s + nonceHash, development, Outcome::refused},
        {"a production client", u"http://127.0.0.1:8640"_s + query, production, Outcome::refused},
        {"a service elsewhere over http", u"http://tessel.example.invalid:8640"_s + query,
         QUrl(u"http://tessel.example.invalid:8640"_s), Outcome::refused},
    };
    for (const auto &c : cases) {
        // The check reports success just by returning, so the outcome starts as accepted and only
        // a throw changes it.
        Outcome outcome = Outcome::accepted;
        try {
            AppleWebSignIn::checkAuthorizationURL(c.address, state, nonceHash, c.service);
        } catch (const TesselError &) {
            outcome = Outcome::refused;
        }
        EXPECT_EQ(outcome, c.outcome) << c.name;
    }
}

TEST(AppleWebSignIn, callback)
{
    // A callback has three results: a ticket, a cancellation, which returns no ticket and does not
    // throw, and a refusal, which throws. The flag keeps the last two apart, since neither has a
    // ticket.
    struct Expected
    {
        bool refused = false;
        std::optional<QString> ticket;
    };
    const Expected cancelled{};
    const Expected refused{true, std::nullopt};
    const Expected gotTicket{false, ticket};
    const QString good = u"?state="_s + state + u"&ticket="_s + ticket;
    const QString base = scheme + u"://callback"_s;
    // A cancellation counts only with the right state; with a wrong or absent one it is refused.
    // The scheme matches in any letter case but the host does not. In the rows that end in %3D,
    // %2B, %20 or %C3%A9, 42 letters and one decoded character make 43, so the length is right and
    // the character itself is what gets refused.
    const struct {
        const char *name;
        QString address;
        Expected expected;
    } cases[] = {
        {"valid", base + good, gotTicket},
        {"scheme in other case", u"COM.Halvo.Cinderly.Auth://callback"_s + good, gotTicket},
        {"other scheme", u"com.halvo.other://callback"_s + good, refused},
        {"host with capital", scheme + u"://Callback"_s + good, refused},
        {"path slash", base + u"/"_s + good, refused},
        {"port", scheme + u"://callback:1"_s + good, refused},
        {"fragment", base + good + u"#f"_s, refused},
        {"no query", base, refused},
        {"empty query", base + u"?"_s, refused},
        {"wrong state", base + u"?state=other&ticket="_s + ticket, refused},
        {"cancelled without ticket", base + u"?state="_s + state + u"&error=cancelled"_s, cancelled},
        {"cancelled with wrong state", base + u"?state=x&error=cancelled"_s, refused},
        {"cancelled without state", base + u"?error=cancelled"_s, refused},
        {"other error with ticket", base + good + u"&error=denied"_s, refused},
        {"error without value", base + good + u"&error"_s, gotTicket},
        {"ticket of 42", base + u"?state="_s + state + u"&ticket="_s + ticket.left(42), refused},
        {"ticket of 44", base + u"?state="_s + state + u"&ticket="_s + ticket + u'T', refused},
        {"ticket with equals", base + u"?state="_s + state + u"&ticket="_s + ticket.left(42) + u"%3D"_s, refused},
        {"ticket with plus", base + u"?state="_s + state + u"&ticket="_s + ticket.left(42) + u"%2B"_s, refused},
        {"ticket with blank", base + u"?state="_s + state + u"&ticket="_s + ticket.left(42) + u"%20"_s, refused},
        {"ticket with non-ascii", base + u"?state="_s + state + u"&ticket="_s + ticket.left(42) + u"%C3%A9"_s, refused},
        {"no ticket", base + u"?state="_s + state, refused},
    };
    for (const auto &c : cases) {
        // A fresh value for each row. When callbackTicket throws, the assignment does not happen
        // and the ticket stays empty, so both expectations below hold for refusals too.
        Expected actual;
        try {
            actual.ticket = AppleWebSignIn::callbackTicket(c.address, scheme, state);
        } catch (const TesselError &) {
            actual.refused = true;
        }
        EXPECT_EQ(actual.refused, c.expected.refused) << c.name;
        EXPECT_EQ(actual.ticket, c.expected.ticket) << c.name;
    }
}
