/*
 * Checks how account, device and app records are read from JSON, and the values worked out from
 * them. Missing required members and wrong types throw, but a check-in response reads an unknown
 * session word as none and logs a warning. The assertion tests cover the signed payload's times,
 * with their overflow and size limits. The last tests cover shortened identifiers, the choice of
 * link and the matching of apps.
 */
#include "TesselCore/AccountRecords.h"
#include "TesselCore/PromotedApp.h"
#include "TesselCore/TesselLogger.h"
#include "TesselCore/TesselToken.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;
using namespace std::chrono;
using namespace tessel;
namespace json = platform::json;

namespace {

// Counts matching warnings among the logger's recent entries. Those are shared by the whole
// process, so a test compares the count before and after instead of expecting a fixed number.
int warningsFromRecords()
{
    int count = 0;
    for (const auto &entry : TesselLogger::recentEntries(TesselLogger::recentEntryLimit)) {
        if (entry.level == LogLevel::warning && entry.category == u"tessel.transport"_s
            && entry.message.endsWith(u"init(from:) \u2192 A session state this version does not recognise was read as none"_s))
            ++count;
    }
    return count;
}

} // namespace

TEST(CheckInResponse, readsTheSessionLeniently)
{
    // The unknown member x inside the account is ignored rather than refused.
    const auto valid = json::decode<CheckInResponse>(
        R"({"session":"valid","account":{"accountID":"a","email":"e","name":"n","x":1},"diagnosticsEnabled":false})");
    EXPECT_EQ(valid.session, CheckInResponse::Session::valid);
    EXPECT_EQ(valid.account, (AccountSummary{u"a"_s, u"e"_s, u"n"_s}));
    EXPECT_FALSE(valid.status.diagnosticsEnabled);

    const int before = warningsFromRecords();
    EXPECT_EQ(json::decode<CheckInResponse>(R"({"session":"paused"})").session, CheckInResponse::Session::none);
    EXPECT_EQ(warningsFromRecords(), before + 1);
    // Session words match by exact case, so "Valid" is as unknown as "paused". A null account is
    // accepted.
    EXPECT_EQ(json::decode<CheckInResponse>(R"({"session":"Valid","account":null})").session, CheckInResponse::Session::none);
    EXPECT_EQ(json::decode<CheckInResponse>(R"({"session":"expired"})").status, ServiceStatus{});

    // Leniency covers unknown words only: a session that is missing, null or a number still
    // throws, as do an incomplete account and a flag that is not a boolean.
    for (const char *bad : {R"({})", R"({"session":null})", R"({"session":3})", R"({"session":"none","account":{"email":"e"}})",
                            R"({"session":"none","isPrerelease":"no"})"})
        EXPECT_THROW(json::decode<CheckInResponse>(bad), json::DecodeError) << bad;
    // On its own a session state is strict.
    EXPECT_THROW(json::decode<CheckInResponse::Session>(R"("paused")"), json::DecodeError);
}

TEST(AccountAssertion, derivedValues)
{
    const auto payload = [](const QByteArray &times) { return TesselToken::encodeBase64URL(times); };
    // The expiry date comes from the last member, 1500, while the lifetime comes from the payload:
    // 301,000 − 1,000 ms is five minutes.
    AccountAssertion assertion{u"k1"_s, payload(R"({"iat":1000,"exp":301000})"), u"sig"_s, 1500};
    EXPECT_EQ(assertion.authorizationValue(), u"TesselAssertion k1."_s + assertion.payload + u".sig"_s);
    EXPECT_EQ(assertion.expiryDate(), system_clock::time_point(1500ms));
    // An expiry beyond the clock's span lies beyond every time it gives, never wraps around.
    EXPECT_EQ((AccountAssertion{u"k"_s, u"p"_s, u"s"_s, std::numeric_limits<qint64>::max()}.expiryDate()),
              system_clock::time_point::max());
    EXPECT_EQ((AccountAssertion{u"k"_s, u"p"_s, u"s"_s, std::numeric_limits<qint64>::min()}.expiryDate()),
              system_clock::time_point::min());
    EXPECT_EQ(assertion.lifetime(), minutes(5));

    // A lifetime needs an expiry later than the issue time and a difference that fits 64 bits. The
    // "remainder of one" text has 25 characters, and no base64 text has a length that leaves 1
    // when divided by 4.
    const struct {
        const char *name;
        QString payload;
    } noLifetime[] = {
        {"equal times", payload(R"({"iat":5,"exp":5})")},
        {"expiry first", payload(R"({"iat":6,"exp":5})")},
        {"span overflows", payload(R"({"iat":-9223372036854775807,"exp":9223372036854775807})")},
        {"not the times", payload(R"({"iat":5})")},
        {"not base64", u"***"_s},
        {"remainder of one", u"eyJpYXQiOjEsImV4cCI6Mn0xx"_s.left(25)},
        {"too long", payload(R"({"iat":1,"exp":2,"pad":")" + QByteArray(3046, 'p') + R"("})")},
    };
    for (const auto &c : noLifetime) {
        // The same assertion is used again with a new payload, so the lifetime must be worked out
        // on each call and not remembered.
        assertion.payload = c.payload;
        EXPECT_EQ(assertion.lifetime(), std::nullopt) << c.name;
    }
    // Already padded payloads decode unchanged; the size limit is 4,095 bytes.
    assertion.payload = QString::fromLatin1(QByteArray(R"({"iat":1,"exp":3})").toBase64());
    EXPECT_EQ(assertion.lifetime(), 2ms);
    // The 3,045 letters and 26 bytes around them make 3,071 bytes, which unpadded base64 turns
    // into 1,023 × 4 + 3 = 4,095 characters. One letter more gives 4,096, the "too long" case
    // above.
    assertion.payload = payload(R"({"iat":1,"exp":2,"pad":")" + QByteArray(3045, 'p') + R"("})");
    EXPECT_EQ(assertion.payload.size(), 4095);
    EXPECT_EQ(assertion.lifetime(), 1ms);
}

TEST(AccountRecords, codeTheirMembersAndRequireThem)
{
    const StoredAccount account{u"id"_s, u"tok"_s, u"apple"_s, u"e@x"_s, u"Name"_s};
    EXPECT_EQ(json::decode<StoredAccount>(json::encode(account, json::Form::Tessel)), account);
    EXPECT_TRUE(account.hasSessionToken());
    EXPECT_THROW(json::decode<AccountSummary>(R"({"accountID":"a","name":"n"})"), json::DecodeError);
    // The receipt keeps its time as text, so an unreadable date does not fail the decoding.
    EXPECT_EQ(json::decode<DiagnosticReceipt>(R"({"id":"1","reference":"R","receivedAt":"not a date"})").receivedAt, u"not a date"_s);
}

TEST(DeviceDescription, shortIdCountsCharacters)
{
    EXPECT_EQ((DeviceDescription{u"ABCDE"_s, {}, {}, {}}).shortID(), u"ABCDE"_s);
    EXPECT_EQ((DeviceDescription{u"0123456789"_s, {}, {}, {}}).shortID(), u"01234567"_s);
    // One visible character made of two UTF-16 units. Eight of them are 16 units, so a cut by
    // units would keep only four.
    const QString composed = u"e\u0301"_s;
    EXPECT_EQ((DeviceDescription{composed.repeated(10), {}, {}, {}}).shortID(), composed.repeated(8));
}

TEST(PromotedApp, destinationsAndMatching)
{
    PromotedApp app = json::decode<PromotedApp>(
        R"({"id":"x","project":"p","name":"N","shortDescription":"d","platforms":["macos"],"iconURL":null,
            "websiteURL":"https:\/\/example.com\/app","testflightURL":"https://testflight.apple.com/join/abc"})");
    EXPECT_EQ(app.iconURL, std::nullopt);
    // TestFlight comes before the website, which takes over once the TestFlight link is gone.
    EXPECT_EQ(app.primaryURL(), QUrl(u"https://testflight.apple.com/join/abc"_s));
    app.testflightURL.reset();
    EXPECT_EQ(app.primaryURL(), QUrl(u"https://example.com/app"_s));
    EXPECT_EQ(app.url(OurAppDestination::website), app.websiteURL);
    EXPECT_EQ(app.clickURL(OurAppDestination::website), std::nullopt);

    // An absent identifier is left out of the JSON entirely, not written as null.
    EXPECT_FALSE(json::encode(app, json::Form::Tessel).contains("bundleID"));
    EXPECT_FALSE(app.matches(u"com.halvo.Cinderly"_s));
    // Present but empty must still match nothing, not even another empty identifier.
    app.bundleID = QString();
    EXPECT_FALSE(app.matches(QString()));
    app.bundleID = u"com.halvo.Cinderly"_s;
    EXPECT_TRUE(app.matches(u"com.halvo.Cinderly"_s));
    EXPECT_FALSE(app.matches(u"com.halvo.cinderly"_s));
    EXPECT_FALSE(app.matches(std::nullopt));

    EXPECT_THROW(json::decode<PromotedApp>(R"({"id":"x","project":"p","name":"N","shortDescription":"d"})"), json::DecodeError);
    // The JSON word is all lower case, unlike the enumerator's name.
    EXPECT_EQ(json::encode(OurAppDestination::testFlight, json::Form::Tessel), QByteArray(R"("testflight")"));
}
