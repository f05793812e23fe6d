/*
 * Checks the requests and replies by which ownership of a smoker is proved, with attention to
 * which absences carry meaning. Requests are encoded directly and also sent through
 * roundtrip::check, which compares the written text whole. The last test looks at printed forms,
 * which must not reveal the nonce or the password.
 */
#include "CinderlyModels/RoundTrip.h"
#include "CinderlyModels/Smokers/OwnershipChallenge.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace cinderly::models;

namespace {

TEST(OwnershipChallenges, confirmationsTellNoPasswordNullAndAPasswordApart)
{
    EXPECT_EQ(CinderlyJSON::encode(ConfirmOwnershipChallengeRequest(std::nullopt)), QByteArray("{}"));
    EXPECT_EQ(CinderlyJSON::encode(ConfirmOwnershipChallengeRequest(u"1234"_s)), QByteArray(R"({"grillPassword":"1234"})"));
    // A null QString is still a given password, so it is written as an empty text. Only
    // std::nullopt leaves the key out.
    EXPECT_EQ(CinderlyJSON::encode(ConfirmOwnershipChallengeRequest(QString())), QByteArray(R"({"grillPassword":""})"));
    // Absent, null and text are three different states and each must come back as it was read. A
    // number is refused rather than turned into text.
    roundtrip::check<ConfirmOwnershipChallengeRequest>({
        {"not given", "{}", "{}"},
        {"explicit null", R"({"grillPassword":null})", R"({"grillPassword":null})"},
        {"a password", R"({"grillPassword":"0000"})", R"({"grillPassword":"0000"})"},
        {"a number", R"({"grillPassword":1234})", nullptr, "grillPassword"},
    });
    // An explicit null must also compare unequal to a default-made request, or code comparing the
    // two would lose the difference.
    EXPECT_NE(CinderlyJSON::decode<ConfirmOwnershipChallengeRequest>(R"({"grillPassword":null})"), ConfirmOwnershipChallengeRequest());
}

TEST(OwnershipChallenges, challengesAndTheirRequestsCode)
{
    // The three trailing optionals are empty, and their keys are left out rather than written as
    // null.
    EXPECT_EQ(CinderlyJSON::encode(CreateOwnershipChallengeRequest{u"pit-boss"_s, u"AB:CD"_s, std::nullopt, std::nullopt, std::nullopt}),
              QByteArray(R"({"adapter":"pit-boss","controllerId":"AB:CD"})"));
    // State is left out here because the rows add their own.
    const QByteArray keys = R"("id":"ch1","nonce":"n0nce","virtualDataKey":"vdk","controllerHint":"ble","expiresAt":9,"smokerId":"s1")";
    const auto object = [](const QByteArray &members) { return ("{" + members + "}").toStdString(); };
    // An unknown state is reduced to "unrecognized", but the failure code is free text and keeps
    // its spelling, capitals included. A null failure code counts as none. The strings from
    // object() live until this call ends, which is as long as the rows point into them.
    roundtrip::check<OwnershipChallenge>({
        {"unknown state, failure null", object(keys + R"(,"state":"pending","failureCode":null)").c_str(),
         R"({"controllerHint":"ble","expiresAt":9,"id":"ch1","nonce":"n0nce","smokerId":"s1","state":"unrecognized","virtualDataKey":"vdk"})"},
        {"failure code kept verbatim", object(keys + R"(,"state":"failed","failureCode":"Grill_Off")").c_str(),
         R"({"controllerHint":"ble","expiresAt":9,"failureCode":"Grill_Off","id":"ch1","nonce":"n0nce","smokerId":"s1","state":"failed","virtualDataKey":"vdk"})"},
        {"smoker missing", R"({"id":"ch1","state":"waiting","nonce":"n","virtualDataKey":"v","controllerHint":"h","expiresAt":9})", nullptr, "smokerId"},
        {"nonce missing", R"({"id":"ch1","state":"waiting","virtualDataKey":"v","controllerHint":"h","expiresAt":9,"smokerId":"s"})", nullptr, "nonce"},
        {"state a number", object(keys + R"(,"state":1)").c_str(), nullptr, "state"},
    });
}

TEST(OwnershipChallenges, printersNeverShowTheNonceOrThePassword)
{
    const OwnershipChallenge challenge = CinderlyJSON::decode<OwnershipChallenge>(
        R"({"id":"ch1","state":"waiting","nonce":"n0nce-9f8e","virtualDataKey":"vdk","controllerHint":"ble","expiresAt":9,"smokerId":"s1"})");
    const std::string printed = testing::PrintToString(challenge);
    EXPECT_EQ(printed.find("n0nce-9f8e"), std::string::npos) << printed;
    // The id must still appear; otherwise a printer that shows nothing at all would pass the check
    // above.
    EXPECT_NE(printed.find("ch1"), std::string::npos) << printed;
    // The request carries the password as its only content here, and its printed form must hide it
    // as well.
    const std::string request = testing::PrintToString(ConfirmOwnershipChallengeRequest(u"grill-pw-77"_s));
    EXPECT_EQ(request.find("grill-pw-77"), std::string::npos) << request;
}

} // namespace
