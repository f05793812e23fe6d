/*
 * Checks four groups of smoker models: sharing, diagnostics, the grill password reply and the
 * simulation. Most cases are tables for roundtrip::check, which demands that the text written back
 * matches whole and reads again to an equal value. Separate assertions cover what such a table
 * can't show: equality and hashes of free-form data, secrets in printed forms, and a field that is
 * read but not written, which breaks the round trip on purpose.
 */
#include "CinderlyModels/RoundTrip.h"
#include "CinderlyModels/Smokers/SmokerDiagnostics.h"
#include "CinderlyModels/Smokers/SmokerSharing.h"
#include "CinderlyModels/Smokers/SmokerSimulation.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace cinderly::models;

namespace {

TEST(SmokerSharing, membersAndInvitations)
{
    // An unknown role is tolerated as unrecognized, but whether the member is the caller must be
    // stated; there is no default of false.
    roundtrip::check<Member>({
        {"unknown role", R"({"accountId":"a","role":"admin","addedAt":3,"isYou":true})", R"({"accountId":"a","addedAt":3,"isYou":true,"role":"unrecognized"})"},
        {"without is-you", R"({"accountId":"a","role":"member","addedAt":3})", nullptr, "isYou"},
    });
    roundtrip::check<Invitation>({
        {"invitation", R"({"id":"i","smokerId":"s","code":"X7-42","expiresAt":9})", R"({"code":"X7-42","expiresAt":9,"id":"i","smokerId":"s"})"},
        {"without expiry", R"({"id":"i","smokerId":"s","code":"X7-42"})", nullptr, "expiresAt"},
    });
}

TEST(SmokerDiagnostics, freeFormFactsAndEventsDecodeWhole)
{
    // The list of events comes last on purpose: a row below cuts the text at that key to put in
    // another list.
    const QByteArray keys =
        R"("smokerId":"s","generatedAt":5,"adapter":"pit-boss","parserVersion":"3","attached":true,"reconnectsLastHour":0,"grillPasswordState":"locked-out","recentEvents":[])";
    const auto object = [](const QByteArray &members) { return ("{" + members + "}").toStdString(); };
    const char *minimal =
        R"({"adapter":"pit-boss","attached":true,"generatedAt":5,"grillPasswordState":"locked-out","parserVersion":"3","recentEvents":[],"reconnectsLastHour":0,"smokerId":"s"})";
    // For the capture as a whole, null means absent and is dropped, while an empty object is kept.
    // Inside a free-form object, nulls, numbers and mixed arrays survive unchanged. The bad event
    // row cuts the shared members just before the events, keeping the comma, so the key doesn't
    // appear twice; its event has no data, hence the path recentEvents[0].data.
    roundtrip::check<SmokerDiagnostics>({
        {"no capture", object(keys).c_str(), minimal},
        {"capture null, unknown stream state", object(keys + R"(,"capture":null,"streamState":"lost")").c_str(),
         R"({"adapter":"pit-boss","attached":true,"generatedAt":5,"grillPasswordState":"locked-out","parserVersion":"3","recentEvents":[],"reconnectsLastHour":0,"smokerId":"s","streamState":"unrecognized"})"},
        {"empty capture, null member kept", object(keys + R"(,"capture":{},"connection":{"rssi":-61,"host":null,"hops":[1,"x"]},"storedReadings":4)").c_str(),
         R"({"adapter":"pit-boss","attached":true,"capture":{},"connection":{"hops":[1,"x"],"host":null,"rssi":-61},"generatedAt":5,"grillPasswordState":"locked-out","parserVersion":"3","recentEvents":[],"reconnectsLastHour":0,"smokerId":"s","storedReadings":4})"},
        {"capture not an object", object(keys + R"(,"capture":[])").c_str(), nullptr, "capture"},
        {"a bad event", object(keys.left(keys.indexOf("\"recentEvents\"")) + R"("recentEvents":[{"seq":1,"at":1,"type":"x"}])").c_str(), nullptr,
         "recentEvents[0].data"},
        {"without attached", R"({"smokerId":"s","generatedAt":5,"adapter":"a","parserVersion":"3","reconnectsLastHour":0,"grillPasswordState":"ok","recentEvents":[]})",
         nullptr, "attached"},
    });
    const auto withNull = CinderlyJSON::decode<SmokerDiagnostics>(QByteArray("{" + keys + R"(,"connection":{"host":null}})"));
    // Stops the test here if the object was lost, since the next line reaches into it.
    ASSERT_TRUE(withNull.connection);
    EXPECT_TRUE(withNull.connection->at(u"host"_s).isNull());
    const auto withoutMember = CinderlyJSON::decode<SmokerDiagnostics>(QByteArray("{" + keys + R"(,"connection":{}})"));
    // A member that is null and a member that is absent make different values, so comparing must
    // look at the keys too.
    EXPECT_NE(withNull, withoutMember);
    // The value is written and read again, which gives a separate object with the same content;
    // its hash must depend on that content alone.
    EXPECT_EQ(qHash(CinderlyJSON::decode<SmokerDiagnostics>(CinderlyJSON::encode(withNull))), qHash(withNull));
}

TEST(SmokerDiagnostics, grillPasswordsAreNeverPrinted)
{
    // Here null and absent are one state, both written as an empty object. The password is text,
    // so the leading zero of "0420" is kept.
    roundtrip::check<GrillPasswordResponse>({
        {"none", "{}", "{}"},
        {"null", R"({"grillPassword":null})", "{}"},
        {"a password", R"({"grillPassword":"0420"})", R"({"grillPassword":"0420"})"},
    });
    // The reply exists to carry the password and encodes it, yet its printed form must not contain
    // it.
    const std::string printed = testing::PrintToString(GrillPasswordResponse{u"pw-0420"_s});
    EXPECT_EQ(printed.find("pw-0420"), std::string::npos) << printed;
}

TEST(SmokerSimulation, recordingIsReadButNeverWritten)
{
    // This constructor takes no recording flag, and the written text has no such key.
    EXPECT_EQ(CinderlyJSON::encode(SmokerSimulation(true, 225, 40, 225, 2, 1)),
              QByteArray(R"({"foodTemperature":40,"pitTemperature":225,"probeCount":2,"running":true,"setpoint":225,"speed":1})"));
    const SmokerSimulation recording = CinderlyJSON::decode<SmokerSimulation>(
        R"({"running":false,"pitTemperature":70.5,"foodTemperature":40,"setpoint":180,"probeCount":0,"speed":60,"recording":true})");
    EXPECT_EQ(recording.recording, true);
    const QByteArray written = CinderlyJSON::encode(recording);
    EXPECT_EQ(written, QByteArray(R"({"foodTemperature":40,"pitTemperature":70.5,"probeCount":0,"running":false,"setpoint":180,"speed":60})"));
    // Writing drops the flag, so the value read back lacks it and differs. For that reason
    // recording set to true can't be a row of the table below, which expects the second reading to
    // equal the first.
    EXPECT_NE(CinderlyJSON::decode<SmokerSimulation>(written), recording);

    // A null recording counts as absent, but a text is still refused even though the field isn't
    // written. Speed must be a whole number: 1.5 is an error and is not rounded.
    roundtrip::check<SmokerSimulation>({
        {"recording null", R"({"running":true,"pitTemperature":1,"foodTemperature":2,"setpoint":3,"probeCount":4,"speed":5,"recording":null})",
         R"({"foodTemperature":2,"pitTemperature":1,"probeCount":4,"running":true,"setpoint":3,"speed":5})"},
        {"recording text", R"({"running":true,"pitTemperature":1,"foodTemperature":2,"setpoint":3,"probeCount":4,"speed":5,"recording":"yes"})",
         nullptr, "recording"},
        {"fractional speed", R"({"running":true,"pitTemperature":1,"foodTemperature":2,"setpoint":3,"probeCount":4,"speed":1.5})", nullptr, "speed"},
        {"running missing", R"({"pitTemperature":1,"foodTemperature":2,"setpoint":3,"probeCount":4,"speed":5})", nullptr, "running"},
    });

    // The zeroes differ only in sign and compare equal, so the hash must treat them alike or equal
    // simulations would land in different places of a hash table.
    SmokerSimulation negativeZero(true, -0.0, 40, 225, 2, 1);
    const SmokerSimulation zero(true, 0.0, 40, 225, 2, 1);
    EXPECT_EQ(negativeZero, zero);
    EXPECT_EQ(qHash(negativeZero), qHash(zero));
}

} // namespace
