/*
 * Checks the JSON forms of a linked vendor account, its sign-in methods and the grills found in
 * it, from single records up to the combined account-with-grills reply. Rows go through
 * roundtrip::check with the text expected back, or nullptr and the path that must fail. Across
 * these types unknown enumerated words become "unrecognized", absent optionals stay absent, and an
 * error deep inside a list fails the whole reply with its index in the path. One test works on
 * values built in memory to pin down which sign-in method a lookup returns.
 */
#include "CinderlyModels/RoundTrip.h"
#include "CinderlyModels/Smokers/DiscoveredGrill.h"
#include "CinderlyModels/Smokers/VendorAccount.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace cinderly::models;
using roundtrip::object;

namespace {

// A fragment without braces that leaves out status and methods, so each case can append its own or
// omit one to provoke the error.
const QByteArray accountKeys = R"("id":"v1","adapter":"pit-boss","emailHint":"c***@example.com","grillCount":2,"createdAt":5)";

// Only the hyphenated spelling "needs-attention" is known. The underscore and camel case spellings
// still decode, but as unrecognized.
TEST(VendorAccounts, statusesAreLenientAndOptionalsLeftOut)
{
    // canAddAuth0 has three states: a null is dropped on writing, while an explicit false is
    // written back, so false must not be treated as absent. The methods list may be empty but must
    // be present.
    roundtrip::check<VendorAccount>({
        {"needs attention", object(accountKeys + R"(,"status":"needs-attention","methods":[])").c_str(),
         R"({"adapter":"pit-boss","createdAt":5,"emailHint":"c***@example.com","grillCount":2,"id":"v1","methods":[],"status":"needs-attention"})"},
        {"underscore spelling", object(accountKeys + R"(,"status":"needs_attention","methods":[],"canAddAuth0":null,"statusReason":null,"lastSyncAt":null)").c_str(),
         R"({"adapter":"pit-boss","createdAt":5,"emailHint":"c***@example.com","grillCount":2,"id":"v1","methods":[],"status":"unrecognized"})"},
        {"camel case spelling, cannot add", object(accountKeys + R"(,"status":"needsAttention","methods":[],"canAddAuth0":false)").c_str(),
         R"({"adapter":"pit-boss","canAddAuth0":false,"createdAt":5,"emailHint":"c***@example.com","grillCount":2,"id":"v1","methods":[],"status":"unrecognized"})"},
        {"methods missing", object(accountKeys + R"(,"status":"ok")").c_str(), nullptr, "methods"},
        {"a method without status", object(accountKeys + R"(,"status":"ok","methods":[{"id":"m","method":"pitboss-password"}])").c_str(),
         nullptr, "methods[0].status"},
        {"status an object", object(accountKeys + R"(,"status":{},"methods":[])").c_str(), nullptr, "status"},
    });
    // An empty lastFailureCode is a value and is written back as "", whereas the null
    // lastSuccessAt disappears. Testing the code for emptiness instead of presence would lose that
    // difference.
    roundtrip::check<VendorSignInMethod>({
        {"unknown method, empty failure code", R"({"id":"m","method":"pitboss-apple","status":"rejected","lastFailureCode":"","lastFailureAt":3,"lastSuccessAt":null})",
         R"({"id":"m","lastFailureAt":3,"lastFailureCode":"","method":"unrecognized","status":"rejected"})"},
    });
}

// The id must end in a null character, because fromUtf16 without a length reads up to it. Values
// are given by position, so a change to the order of the fields in VendorSignInMethod affects this
// helper.
VendorSignInMethod method(const char16_t *id, VendorSignInMethod::Method kind)
{
    return VendorSignInMethod{QString::fromUtf16(id), kind, VendorSignInMethod::Status::healthy, std::nullopt, std::nullopt, std::nullopt};
}

// Both lookups search the list in order and give nullopt when no method of that kind is there,
// which covers the empty list too.
TEST(VendorAccounts, theFirstMethodOfEachKindIsFound)
{
    using Method = VendorSignInMethod::Method;
    VendorAccount account{};
    EXPECT_EQ(account.auth0Method(), std::nullopt);
    EXPECT_EQ(account.passwordMethod(), std::nullopt);

    // Puts an unknown method first and two of each kind after it in mixed order. The answers must
    // be a1 and p1, so a lookup that took the last match would give a2 and p2 and fail.
    account.methods = {method(u"x", Method::unrecognized), method(u"p1", Method::pitbossPassword), method(u"a1", Method::pitbossAuth0),
                       method(u"a2", Method::pitbossAuth0), method(u"p2", Method::pitbossPassword)};
    EXPECT_EQ(account.auth0Method()->id, u"a1"_s);
    EXPECT_EQ(account.passwordMethod()->id, u"p1"_s);

    // With a password method and an unknown one left, the auth0 lookup stays empty: an
    // unrecognized method does not stand in for it.
    account.methods = {method(u"p1", Method::pitbossPassword), method(u"x", Method::unrecognized)};
    EXPECT_EQ(account.auth0Method(), std::nullopt);
}

// The records keep what was received without reconciling it. An unsupported grill needs no reason,
// and contradictory-looking flags may all be true together.
TEST(DiscoveredGrills, supportAndFlagsAreKeptAsReceived)
{
    roundtrip::check<GrillSupport>({
        {"supported alone", R"({"supported":true})", R"({"supported":true})"},
        {"prime polaris", R"({"supported":false,"reason":"prime-polaris","detail":"Uses the Polaris cloud."})",
         R"({"detail":"Uses the Polaris cloud.","reason":"prime-polaris","supported":false})"},
        {"unknown reason", R"({"supported":false,"reason":"polaris"})", R"({"reason":"unrecognized","supported":false})"},
        {"null reason, no detail", R"({"supported":false,"reason":null})", R"({"supported":false})"},
        {"reason a number", R"({"supported":false,"reason":4})", nullptr, "reason"},
    });

    // Sets smokerId, claimedElsewhere and removedFromAccount at once, and expects all three back.
    // The null isNew and modelCode are left out of the written form.
    const char *grill = R"({"discoveryId":"d1","nickname":"Deck","controllerHint":"wifi","support":{"supported":true},"smokerId":"s1","claimedElsewhere":true,"removedFromAccount":true,"isNew":null,"modelCode":null,"firstSeenAt":7})";
    const char *grillWritten = R"({"claimedElsewhere":true,"controllerHint":"wifi","discoveryId":"d1","firstSeenAt":7,"nickname":"Deck","removedFromAccount":true,"smokerId":"s1","support":{"supported":true}})";
    // The second row has isNew set to false, which is written back, unlike the null in the first
    // row. Support is required to carry its supported flag, and the error path names both levels.
    roundtrip::check<DiscoveredGrill>({
        {"a smoker already, flagged twice", grill, grillWritten},
        {"new, with model", R"({"discoveryId":"d2","nickname":"Patio","modelCode":"PB820","modelName":"Pro 820","board":"esp32","controllerHint":"wifi","support":{"supported":false},"claimedElsewhere":false,"removedFromAccount":false,"isNew":false,"firstSeenAt":8})",
         R"({"board":"esp32","claimedElsewhere":false,"controllerHint":"wifi","discoveryId":"d2","firstSeenAt":8,"isNew":false,"modelCode":"PB820","modelName":"Pro 820","nickname":"Patio","removedFromAccount":false,"support":{"supported":false}})"},
        {"support without its flag", R"({"discoveryId":"d","nickname":"n","controllerHint":"h","support":{},"claimedElsewhere":false,"removedFromAccount":false,"firstSeenAt":1})",
         nullptr, "support.supported"},
    });
    // A list without syncedAt is valid, but items must be present even when empty. In the last row
    // the first grill is good and the second has nothing but an id, so the path points at index 1
    // and the missing nickname.
    roundtrip::check<DiscoveredGrillList>({
        {"empty, never synced", R"({"vendorAccountId":"v1","items":[]})", R"({"items":[],"vendorAccountId":"v1"})"},
        {"items missing", R"({"vendorAccountId":"v1","syncedAt":3})", nullptr, "items"},
        {"one bad grill", (std::string(R"({"vendorAccountId":"v1","items":[)") + grill + R"(,{"discoveryId":"d9"}]})").c_str(), nullptr,
         "items[1].nickname"},
    });
    // The account and its grills decode as one unit. An empty method object inside the account
    // fails the pair, although the grills beside it are well formed.
    roundtrip::check<VendorAccountWithGrills>({
        {"linked", (R"({"account":)" + object(accountKeys + R"(,"status":"linking","methods":[])") + R"(,"grills":{"vendorAccountId":"v1","syncedAt":9,"items":[]}})").c_str(),
         R"({"account":{"adapter":"pit-boss","createdAt":5,"emailHint":"c***@example.com","grillCount":2,"id":"v1","methods":[],"status":"linking"},"grills":{"items":[],"syncedAt":9,"vendorAccountId":"v1"}})"},
        {"a bad method fails the pair", (R"({"account":)" + object(accountKeys + R"(,"status":"ok","methods":[{}])") + R"(,"grills":{"vendorAccountId":"v1","items":[]}})").c_str(),
         nullptr, "account.methods[0].id"},
    });
}

} // namespace
