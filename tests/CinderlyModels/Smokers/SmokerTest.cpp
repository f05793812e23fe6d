/*
 * Checks how a smoker and the request that creates one cross the JSON boundary. Payloads are put
 * together from shared key fragments, decoded into typed values, and encoded again for comparison
 * with text whose keys are in alphabetical order. Table rows go through roundtrip::check and give
 * either the text expected back or nullptr with the path of the key that must fail. Tests that
 * look at decoded fields, hashes or error wording call CinderlyJSON themselves. Enumerated states
 * tolerate unknown strings, while the kind that tags a creation source does not.
 */
#include "CinderlyModels/Foundation/StringValues.h"
#include "CinderlyModels/RoundTrip.h"
#include "CinderlyModels/Smokers/Smoker.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace cinderly::models;
using roundtrip::object;

namespace {

// The keys stand in a different order here than in profileWritten below, so a match also shows
// that output order does not depend on input order. A key added to one constant has to be added to
// the other.
const QByteArray profile =
    R"({"adapter":"pit-boss","modelCode":"PB1150","displayName":"Pro 1150","channels":[],"setpoints":[],"probeTargets":"controller","features":{"light":true,"primer":false,"smokeSetting":true,"pelletSensing":false},"powerOff":true,"ignition":{"supportedByDevice":true,"offered":false}})";
const QByteArray profileWritten =
    R"({"adapter":"pit-boss","channels":[],"displayName":"Pro 1150","features":{"light":true,"pelletSensing":false,"primer":false,"smokeSetting":true},"ignition":{"offered":false,"supportedByDevice":true},"modelCode":"PB1150","powerOff":true,"probeTargets":"controller","setpoints":[]})";

// Every required key of a smoker.
QByteArray smokerKeys(const QByteArray &status = R"("active")", const QByteArray &role = R"("owner")", const QByteArray &commands = "[]")
{
    // Returns bare members without the outer braces, so a test can append more keys before calling
    // object(). The arguments are raw JSON, quotes included: passing R"("admin")" gives a string
    // and passing "1" gives a number.
    return R"("id":"s1","name":"Backyard","adapter":"pit-boss","modelCode":"PB1150","controllerHint":"wifi","status":)" + status +
           R"(,"role":)" + role + R"(,"ownerAccountId":"a1","hasGrillPassword":false,"grillPasswordState":"none","profile":)" +
           profile + R"(,"offeredCommands":)" + commands + R"(,"createdAt":5)";
}

// The minimal smoker as written back.
std::string written(const QByteArray &status = "active")
{
    // Here status is plain text and the quotes are added around it, unlike in smokerKeys. Role and
    // offeredCommands are fixed, so this text matches only smokers built with the default role and
    // commands.
    return (R"({"adapter":"pit-boss","controllerHint":"wifi","createdAt":5,"grillPasswordState":"none","hasGrillPassword":false,"id":"s1","modelCode":"PB1150","name":"Backyard","offeredCommands":[],"ownerAccountId":"a1","profile":)" +
            profileWritten + R"(,"role":"owner","status":")" + status + "\"}")
        .toStdString();
}

// An optional key that is null reads like one that is absent, and neither is written back. An
// unknown status does not fail the smoker: "archived" decodes and comes back as "unrecognized", so
// the received word is not preserved.
TEST(Smokers, optionalPartsAreLeftOutAndUnknownStatesKept)
{
    // The c_str() pointers belong to temporaries that live until this whole call expression ends,
    // so the rows must not be moved into a variable that outlives it. The live part is optional,
    // but once present it must be complete, and its errors carry the full path down to the list
    // index, as in live.probes[0].channel.
    roundtrip::check<Smoker>({
        {"minimal", object(smokerKeys()).c_str(), written().c_str()},
        {"nulls read as absent", object(smokerKeys() + R"(,"board":null,"firmware":null,"vendorAccountId":null,"verifiedBy":null,"verifiedAt":null,"activeCookId":null,"live":null)").c_str(),
         written().c_str()},
        {"unknown status", object(smokerKeys(R"("archived")")).c_str(), written("unrecognized").c_str()},
        {"live brief without probes", object(smokerKeys() + R"(,"live":{"cookState":"live","streamState":"held"})").c_str(), nullptr, "live.probes"},
        {"live brief without cook state", object(smokerKeys() + R"(,"live":{"streamState":"held","probes":[]})").c_str(), nullptr, "live.cookState"},
        {"live brief in kelvin", object(smokerKeys() + R"(,"live":{"cookState":"live","streamState":"held","unit":"K","probes":[]})").c_str(), nullptr, "live.unit"},
        {"bad probe", object(smokerKeys() + R"(,"live":{"cookState":"live","streamState":"held","probes":[{"temperature":1}]})").c_str(), nullptr,
         "live.probes[0].channel"},
        {"profile missing", R"({"id":"s1","name":"n","adapter":"a","modelCode":"m","controllerHint":"h","status":"active","role":"owner","ownerAccountId":"a1","hasGrillPassword":false,"grillPasswordState":"ok","offeredCommands":[],"createdAt":5})",
         nullptr, "profile"},
        {"role a number", object(smokerKeys(R"("active")", "1")).c_str(), nullptr, "role"},
        {"grill password state missing", R"({"id":"s1","name":"n","adapter":"a","modelCode":"m","controllerHint":"h","status":"active","role":"owner","ownerAccountId":"a1","hasGrillPassword":false,"profile":{},"offeredCommands":[],"createdAt":5})",
         nullptr, "grillPasswordState"},
    });
}

// Sets the optional keys together, with one probe holding temperature, target and etaAt and
// another holding nothing but its channel, so both shapes pass through the same list.
TEST(Smokers, everyOptionalPartRoundTrips)
{
    const std::string full = object(
        smokerKeys() +
        R"(,"board":"ESP32","firmware":"1.2","vendorAccountId":"v1","verifiedBy":"bluetooth-nonce","verifiedAt":4,"activeCookId":"k1","live":{"cookState":"waiting","streamState":"reclaiming","lastReadingAt":3,"unit":"C","grill":107.5,"setpoint":110,"probes":[{"channel":"food-1","temperature":60,"target":93,"etaAt":9},{"channel":"food-2"}]})");
    // The view points into full without copying it, so that string has to stay alive while
    // decoding runs.
    const Smoker smoker = CinderlyJSON::decode<Smoker>(QByteArrayView(full.data(), qsizetype(full.size())));
    EXPECT_EQ(smoker.verifiedBy, Smoker::VerifiedBy::bluetoothNonce);
    EXPECT_EQ(smoker.live->unit, TemperatureUnit::celsius);
    EXPECT_EQ(smoker.live->probes.size(), 2u);
    EXPECT_EQ(smoker.grillPasswordState, Smoker::GrillPasswordState::none);
    // Comparing values instead of text catches a field that is decoded but dropped when encoding.
    // Equal smokers must also hash equally, or lookups in hashed containers would miss them.
    const Smoker back = CinderlyJSON::decode<Smoker>(CinderlyJSON::encode(smoker));
    EXPECT_EQ(back, smoker);
    EXPECT_EQ(qHash(back), qHash(smoker));
}

// An unknown role or command is kept as unrecognized instead of failing the smoker, and an
// unrecognized role never counts as owner.
TEST(Smokers, rolesAndOfferedCommandsAnswerQuestions)
{
    const std::string text = object(smokerKeys(R"("active")", R"("admin")", R"(["set-setpoint","set-fan"])"));
    const Smoker smoker = CinderlyJSON::decode<Smoker>(QByteArrayView(text.data(), qsizetype(text.size())));
    EXPECT_EQ(smoker.role, Smoker::Role::unrecognized);
    EXPECT_FALSE(smoker.isOwner());
    // The unknown "set-fan" keeps its place in the list, so two commands received are still two
    // after decoding.
    EXPECT_EQ(smoker.offeredCommands, (std::vector<CommandKind>{CommandKind::setSetpoint, CommandKind::unrecognized}));
    EXPECT_TRUE(smoker.offers(CommandKind::setSetpoint));
    // The lookup treats unrecognized like any other value in the list, so a true answer for it
    // does not name a command that can be identified.
    EXPECT_TRUE(smoker.offers(CommandKind::unrecognized));
    EXPECT_FALSE(smoker.offers(CommandKind::powerOff));

    // Changes a copy to show that the two questions are independent: an owner with an empty
    // command list is still offered nothing.
    Smoker owned = smoker;
    owned.role = Smoker::Role::owner;
    owned.offeredCommands.clear();
    EXPECT_TRUE(owned.isOwner());
    EXPECT_FALSE(owned.offers(CommandKind::setSetpoint));
    // Raw values are matched by exact case. "none" is a known state, but "None" gives nullopt here
    // instead of falling back to unrecognized.
    EXPECT_EQ(fromRawValue<Smoker::GrillPasswordState>(u"None"), std::nullopt);
}

// The source is a choice between two forms, and the kind key inside the source object says which
// one it is. When encoding, the kind follows from the form held, so the caller never supplies it.
TEST(Smokers, creationRequestsCarryTheirSourceTaggedByKind)
{
    using Source = CreateSmokerRequest::Source;
    EXPECT_EQ(CinderlyJSON::encode(CreateSmokerRequest{u"Deck"_s, {Source::VendorAccount{u"v1"_s, u"d9"_s}}}),
              QByteArray(R"({"name":"Deck","source":{"discoveryId":"d9","kind":"vendor-account","vendorAccountId":"v1"}})"));
    EXPECT_EQ(CinderlyJSON::encode(CreateSmokerRequest{u"Deck"_s, {Source::Bluetooth{u"c/1"_s}}}),
              QByteArray(R"({"name":"Deck","source":{"challengeId":"c/1","kind":"bluetooth"}})"));

    // The kind is found wherever it stands in the object, even after the keys it governs. Keys of
    // the other form are dropped, and a missing key is reported for the form that the kind
    // selected.
    roundtrip::check<CreateSmokerRequest>({
        {"other case's keys ignored", R"({"name":"n","source":{"kind":"bluetooth","challengeId":"c","vendorAccountId":"v"}})",
         R"({"name":"n","source":{"challengeId":"c","kind":"bluetooth"}})"},
        {"kind last", R"({"name":"n","source":{"vendorAccountId":"v","discoveryId":"d","kind":"vendor-account"}})",
         R"({"name":"n","source":{"discoveryId":"d","kind":"vendor-account","vendorAccountId":"v"}})"},
        {"no kind", R"({"name":"n","source":{"challengeId":"c"}})", nullptr, "source.kind"},
        {"kind a number", R"({"name":"n","source":{"kind":2,"challengeId":"c"}})", nullptr, "source.kind"},
        {"vendor source without discovery", R"({"name":"n","source":{"kind":"vendor-account","vendorAccountId":"v"}})", nullptr,
         "source.discoveryId"},
        {"bluetooth without challenge", R"({"name":"n","source":{"kind":"bluetooth"}})", nullptr, "source.challengeId"},
        {"source flat in the request", R"({"name":"n","kind":"bluetooth","challengeId":"c"})", nullptr, "source"},
    });

    // Wrong case, an underscore for the hyphen, and an empty string are all refused. There is no
    // unrecognized fallback here, because without a known kind there is no form to decode into.
    for (const char *kind : {"Bluetooth", "vendor_account", ""}) {
        const std::string text = std::string(R"({"name":"n","source":{"kind":")") + kind + R"(","challengeId":"c"}})";
        // EXPECT_THROW checks no more than the exception type, so the error is caught by hand to
        // examine its wording and path. Reaching ADD_FAILURE means the kind was accepted.
        try {
            (void)CinderlyJSON::decode<CreateSmokerRequest>(QByteArrayView(text.data(), qsizetype(text.size())));
            ADD_FAILURE() << kind;
        } catch (const platform::json::DecodeError &error) {
            EXPECT_EQ(error.description(), u"Unknown source kind."_s) << "the kind stays out of the reason";
            EXPECT_EQ(error.path(), u"source.kind"_s);
        }
    }
}

} // namespace
