/*
 * Checks the credentials sent when linking a vendor account: how the two forms are encoded, how
 * the kind key chooses between them when decoding, and what their printed form reveals. A
 * VendorCredential holds one form and encodes as that form's own flat object, with no wrapper
 * around it. Decoding through VendorCredential accepts known kinds only, while decoding a single
 * form directly does not check its kind.
 */
#include "CinderlyModels/RoundTrip.h"
#include "CinderlyModels/Smokers/VendorCredential.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace cinderly::models;

namespace {

// The constructors take no kind argument, so a credential built in code carries the right one by
// itself. A country of nullopt leaves no key behind.
TEST(VendorCredentials, constructorsSetTheKindAndOptionalCountriesAreLeftOut)
{
    EXPECT_EQ(CinderlyJSON::encode(PasswordCredential(u"a@b.example"_s, u"hunter2"_s, std::nullopt)),
              QByteArray(R"({"email":"a@b.example","kind":"password","password":"hunter2"})"));
    EXPECT_EQ(CinderlyJSON::encode(VendorCredential{PasswordCredential(u"a@b.example"_s, u"pw"_s, u"US"_s)}),
              QByteArray(R"({"country":"US","email":"a@b.example","kind":"password","password":"pw"})"));
    EXPECT_EQ(CinderlyJSON::encode(LinkVendorAccountRequest{
                  u"pit-boss"_s, {Auth0CodeCredential(u"c0de"_s, u"verifier"_s, u"cinderly://auth0/callback"_s, std::nullopt)}}),
              QByteArray(R"({"adapter":"pit-boss","credential":{"code":"c0de","codeVerifier":"verifier","kind":"auth0-code","redirectUri":"cinderly://auth0/callback"}})"));

    // The braced list keeps both credentials alive for the whole loop, so binding them by
    // reference is fine. The forms differ in their country as well: one has it and the other does
    // not.
    for (const VendorCredential &credential :
         {VendorCredential{PasswordCredential(u"e"_s, u"p"_s, u"US"_s)},
          VendorCredential{Auth0CodeCredential(u"c"_s, u"v"_s, u"r"_s, std::nullopt)}}) {
        const VendorCredential back = CinderlyJSON::decode<VendorCredential>(CinderlyJSON::encode(credential));
        EXPECT_EQ(back, credential);
        EXPECT_EQ(qHash(back), qHash(credential));
    }
}

// A key belonging to the other form is ignored and not written back. A null country means absent,
// but a null password fails just like a missing one, because that key is required.
TEST(VendorCredentials, theKindInsideThePayloadPicksTheForm)
{
    roundtrip::check<VendorCredential>({
        {"auth0 with a stray email", R"({"kind":"auth0-code","code":"c","codeVerifier":"v","redirectUri":"r","email":"x"})",
         R"({"code":"c","codeVerifier":"v","kind":"auth0-code","redirectUri":"r"})"},
        {"country null", R"({"kind":"password","email":"e","password":"p","country":null})",
         R"({"email":"e","kind":"password","password":"p"})"},
        {"no kind", R"({"email":"e","password":"p"})", nullptr, "kind"},
        {"kind a number", R"({"kind":1,"email":"e","password":"p"})", nullptr, "kind"},
        {"password missing", R"({"kind":"password","email":"e"})", nullptr, "password"},
        {"password null", R"({"kind":"password","email":"e","password":null})", nullptr, "password"},
        {"verifier missing", R"({"kind":"auth0-code","code":"c","redirectUri":"r"})", nullptr, "codeVerifier"},
    });
    // The credential's own path is prefixed with "credential". A missing email therefore gives
    // credential.email, while an unknown kind, reported with an empty path, gives just
    // "credential".
    roundtrip::check<LinkVendorAccountRequest>({
        {"credential fails the request", R"({"adapter":"pit-boss","credential":{"kind":"password"}})", nullptr, "credential.email"},
        {"unknown kind names the credential", R"({"adapter":"pit-boss","credential":{"kind":"apple"}})", nullptr, "credential"},
    });

    // Each payload has a valid email and password, so the kind is the only thing that can be
    // refused.
    for (const char *kind : {"Password", "auth0_code", ""}) {
        const std::string text = std::string(R"({"kind":")") + kind + R"(","email":"e","password":"p"})";
        try {
            (void)CinderlyJSON::decode<VendorCredential>(QByteArrayView(text.data(), qsizetype(text.size())));
            ADD_FAILURE() << kind;
        } catch (const platform::json::DecodeError &error) {
            EXPECT_EQ(error.description(), u"Unknown credential kind."_s) << "the kind stays out of the reason";
            // The path is empty because the error is about the credential as a whole. This differs
            // from a missing or numeric kind, which is reported at "kind".
            EXPECT_EQ(error.path(), QString());
        }
    }
}

// The kind is an ordinary string field of the form, so "legacy" survives decoding and is written
// back unchanged. Code that decodes a form directly has to check the kind itself.
TEST(VendorCredentials, aCredentialReadAloneKeepsAnyKind)
{
    const PasswordCredential odd = CinderlyJSON::decode<PasswordCredential>(R"({"kind":"legacy","email":"e","password":"p"})");
    EXPECT_EQ(odd.kind, u"legacy"_s);
    EXPECT_EQ(CinderlyJSON::encode(odd), QByteArray(R"({"email":"e","kind":"legacy","password":"p"})"));
}

// GoogleTest prints values when a comparison fails, so a secret in the printed form would end up
// in test logs.
TEST(VendorCredentials, printersNeverShowTheSecrets)
{
    const LinkVendorAccountRequest withPassword{u"pit-boss"_s, {PasswordCredential(u"cook@example.com"_s, u"s3cr3t-pw"_s, u"US"_s)}};
    const std::string printed = testing::PrintToString(withPassword);
    EXPECT_EQ(printed.find("s3cr3t-pw"), std::string::npos) << printed;
    // Requiring the email to appear proves that the printer was really used; an empty output would
    // pass the check above.
    EXPECT_NE(printed.find("cook@example.com"), std::string::npos) << printed;

    // Both the code and its verifier must stay hidden, also when they are printed through the
    // enclosing VendorCredential.
    const VendorCredential withCode{Auth0CodeCredential(u"auth-c0de"_s, u"pkce-v3rifier"_s, u"cinderly://cb"_s, std::nullopt)};
    const std::string printedCode = testing::PrintToString(withCode);
    EXPECT_EQ(printedCode.find("auth-c0de"), std::string::npos) << printedCode;
    EXPECT_EQ(printedCode.find("pkce-v3rifier"), std::string::npos) << printedCode;
}

} // namespace
