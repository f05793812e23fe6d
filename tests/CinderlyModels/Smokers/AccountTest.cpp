/*
 * Drives the account models through JSON and checks the exact text that comes back. Tables go to
 * roundtrip::check, which reads a row, writes it back, compares the text whole and reads that text
 * again; a row that must fail names the path of its bad value. Direct encode and decode calls
 * cover what a table can't express, such as default-made requests, printed forms and lookups.
 * Expected texts have their keys in alphabetical order without spaces, so a new field has to be
 * added at its sorted place. The tests share no state.
 */
#include "CinderlyModels/Foundation/StringValues.h"
#include "CinderlyModels/RoundTrip.h"
#include "CinderlyModels/Smokers/AccountDeletion.h"
#include "CinderlyModels/Smokers/Me.h"
#include "CinderlyModels/Smokers/NotificationSettings.h"
#include "CinderlyModels/Smokers/Session.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace cinderly::models;

namespace {

TEST(Account, sessionsKeepUnknownCredentialsAndClients)
{
    // An unknown text for credential or client still reads, but its spelling is lost: "android" is
    // written back as "unrecognized". Matching is case-sensitive, so "Web-Session" is unknown too.
    // A missing client is an error, not an unknown one.
    roundtrip::check<Session>({
        {"no token, no expiry", R"({"accountId":"a","credential":"tessel-assertion","client":"macos","isPrerelease":false})",
         R"({"accountId":"a","client":"macos","credential":"tessel-assertion","isPrerelease":false})"},
        {"capitalised credential, unknown client", R"({"accountId":"a","credential":"Web-Session","client":"android","isPrerelease":true,"csrfToken":"t","expiresAt":9})",
         R"({"accountId":"a","client":"unrecognized","credential":"unrecognized","csrfToken":"t","expiresAt":9,"isPrerelease":true})"},
        {"client missing", R"({"accountId":"a","credential":"web-session","isPrerelease":true})", nullptr, "client"},
    });
    // The fallback has a raw text of its own, which is what lets a written "unrecognized" be read
    // back to the same value.
    EXPECT_EQ(fromRawValue<Session::Credential>(u"unrecognized"), Session::Credential::unrecognized);

    const Session session = CinderlyJSON::decode<Session>(
        R"({"accountId":"a","credential":"web-session","client":"web","isPrerelease":false,"csrfToken":"csrf-9a8b7c"})");
    // The printed form must leave out the CSRF token, since GoogleTest prints values in its
    // failure messages. Encoding does write the token, as the second row above shows.
    const std::string printed = testing::PrintToString(session);
    EXPECT_EQ(printed.find("csrf-9a8b7c"), std::string::npos) << printed;
    // fromRawValue itself is strict and returns nothing for an unknown text; turning that into
    // unrecognized is the work of the JSON decoding.
    EXPECT_EQ(fromRawValue<Session::Credential>(u"tessel_token"), std::nullopt);
}

TEST(Account, overviewsTellAnEmptyAttentionListFromNone)
{
    // The members stand without their braces so that rows can append further ones before object()
    // closes them.
    const QByteArray keys =
        R"("accountId":"a","limits":{"concurrentCooks":2,"activeCooks":1,"registeredSmokers":3,"smokers":10,"autoStopHours":[]},"settings":{"unit":"C","defaultAutoStopHours":24,"timeZone":"Europe/Berlin"},"adapters":[],"serverTime":5)";
    const auto object = [](const QByteArray &members) { return ("{" + members + "}").toStdString(); };
    const char *without =
        R"({"accountId":"a","adapters":[],"limits":{"activeCooks":1,"autoStopHours":[],"concurrentCooks":2,"registeredSmokers":3,"smokers":10},"serverTime":5,"settings":{"defaultAutoStopHours":24,"timeZone":"Europe/Berlin","unit":"C"}})";
    // Rows keep bare pointers into the strings made by object(). These temporaries live until the
    // end of this whole call, so the rows can't be moved into a named array without also storing
    // the strings. An absent list and an empty one must stay apart, and an attention entry of
    // unknown kind is kept with its id. The unit is strict: "K" fails the whole overview at
    // settings.unit.
    roundtrip::check<Me>({
        {"no attention list", object(keys).c_str(), without},
        {"empty attention list", object(keys + R"(,"needsAttention":[])").c_str(),
         R"({"accountId":"a","adapters":[],"limits":{"activeCooks":1,"autoStopHours":[],"concurrentCooks":2,"registeredSmokers":3,"smokers":10},"needsAttention":[],"serverTime":5,"settings":{"defaultAutoStopHours":24,"timeZone":"Europe/Berlin","unit":"C"}})"},
        {"unknown attention kind", object(keys + R"(,"needsAttention":[{"kind":"smoker-lost","id":"s"},{"kind":"grill-password","id":"t"}])").c_str(),
         R"({"accountId":"a","adapters":[],"limits":{"activeCooks":1,"autoStopHours":[],"concurrentCooks":2,"registeredSmokers":3,"smokers":10},"needsAttention":[{"id":"s","kind":"unrecognized"},{"id":"t","kind":"grill-password"}],"serverTime":5,"settings":{"defaultAutoStopHours":24,"timeZone":"Europe/Berlin","unit":"C"}})"},
        {"a limit missing fails the whole", R"({"accountId":"a","limits":{"concurrentCooks":2,"activeCooks":1,"registeredSmokers":3,"autoStopHours":[]},"settings":{"unit":"C","defaultAutoStopHours":24,"timeZone":"UTC"},"adapters":[],"serverTime":5})",
         nullptr, "limits.smokers"},
        {"settings in kelvin", R"({"accountId":"a","limits":{"concurrentCooks":2,"activeCooks":1,"registeredSmokers":3,"smokers":1,"autoStopHours":[]},"settings":{"unit":"K","defaultAutoStopHours":24,"timeZone":"UTC"},"adapters":[],"serverTime":5})",
         nullptr, "settings.unit"},
    });
    // The photo limits are optional: the overviews above read without them. When present they are
    // written as a nested object, sorted like the rest.
    roundtrip::check<Limits>({
        {"with photo limits", R"({"concurrentCooks":1,"activeCooks":0,"registeredSmokers":1,"smokers":1,"autoStopHours":[4,8],"photos":{"count":1,"bytes":2,"maxCount":3,"maxBytes":4,"perSmoke":5,"perEntry":6}})",
         R"({"activeCooks":0,"autoStopHours":[4,8],"concurrentCooks":1,"photos":{"bytes":2,"count":1,"maxBytes":4,"maxCount":3,"perEntry":6,"perSmoke":5},"registeredSmokers":1,"smokers":1})"},
    });
}

TEST(Account, settingsUpdatesWriteOnlyWhatIsGiven)
{
    // An empty optional leaves its key out, so an update with nothing set is an empty object and
    // not a set of nulls.
    EXPECT_EQ(CinderlyJSON::encode(SettingsUpdate{}), QByteArray("{}"));
    EXPECT_EQ(CinderlyJSON::encode(SettingsUpdate{std::nullopt, std::nullopt, u"America/Los_Angeles"_s}),
              QByteArray(R"({"timeZone":"America/Los_Angeles"})"));
    EXPECT_EQ(CinderlyJSON::encode(SettingsUpdate{TemperatureUnit::celsius, 12, std::nullopt}),
              QByteArray(R"({"defaultAutoStopHours":12,"unit":"C"})"));
    // The unit has no lenient fallback in an update either, so an unknown one is an error.
    roundtrip::check<SettingsUpdate>({{"unknown unit", R"({"unit":"X"})", nullptr, "unit"}});
}

TEST(Account, aDisabledAdapterIsOneListedAndSwitchedOff)
{
    Me me{};
    EXPECT_FALSE(me.isAdapterDisabled(u"pit-boss"));
    // The last member of an entry is its enabled flag. The first id is listed twice, off and then
    // on, and still counts as disabled, so a later enabled entry doesn't override an earlier
    // disabled one.
    me.adapters = {AdapterStatus{u"pit-boss"_s, u"Pit Boss"_s, false}, AdapterStatus{u"simulator"_s, u"Simulator"_s, true},
                   AdapterStatus{u"pit-boss"_s, u"Pit Boss again"_s, true}};
    EXPECT_TRUE(me.isAdapterDisabled(u"pit-boss"));
    EXPECT_FALSE(me.isAdapterDisabled(u"simulator"));
    // An id that isn't listed counts as not disabled, as with the empty list above, and the
    // comparison is case-sensitive.
    EXPECT_FALSE(me.isAdapterDisabled(u"traeger"));
    EXPECT_FALSE(me.isAdapterDisabled(u"Pit-Boss"));
}

TEST(Account, emailAlertsAndTheirUpdates)
{
    // When settings are read, a null address means the same as none and is not written back. Kinds
    // are kept as plain text, so an unknown one survives verbatim instead of becoming
    // "unrecognized". An empty list of kinds is fine, a missing one is an error.
    roundtrip::check<NotificationSettings>({
        {"no address", R"({"email":{"verified":false,"enabled":false,"kinds":[]}})", R"({"email":{"enabled":false,"kinds":[],"verified":false}})"},
        {"null address, unknown kind kept", R"({"email":{"address":null,"verified":true,"enabled":true,"kinds":["grill-off","pellets-low"]}})",
         R"({"email":{"enabled":true,"kinds":["grill-off","pellets-low"],"verified":true}})"},
        {"verified missing", R"({"email":{"enabled":true,"kinds":[]}})", nullptr, "email.verified"},
        {"kinds missing", R"({"email":{"verified":true,"enabled":true}})", nullptr, "email.kinds"},
    });
    EXPECT_EQ(CinderlyJSON::encode(NotificationSettingsUpdate{}), QByteArray("{}"));
    // Giving an empty email part differs from giving none: the key is written with an empty
    // object.
    EXPECT_EQ(CinderlyJSON::encode(NotificationSettingsUpdate{NotificationSettingsUpdate::Email{}}), QByteArray(R"({"email":{}})"));
    EXPECT_EQ(CinderlyJSON::encode(NotificationSettingsUpdate{NotificationSettingsUpdate::Email{std::nullopt, false}}),
              QByteArray(R"({"email":{"enabled":false}})"));
    // The address of an update has three states, held as an optional around a Nullable: left out,
    // null to remove it, or a text to set it.
    EXPECT_EQ(CinderlyJSON::encode(NotificationSettingsUpdate{NotificationSettingsUpdate::Email{Nullable<QString>(u"a@b.example"_s), true}}),
              QByteArray(R"({"email":{"address":"a@b.example","enabled":true}})"));
    // Unlike in the settings above, null must survive the round trip here, because dropping it
    // would turn a removal into no change.
    roundtrip::check<NotificationSettingsUpdate>({
        {"address removed", R"({"email":{"address":null}})", R"({"email":{"address":null}})"},
        {"address a number", R"({"email":{"address":5}})", nullptr, "email.address"},
    });
    const auto removed = CinderlyJSON::decode<NotificationSettingsUpdate>(R"({"email":{"address":null}})");
    // Both optionals must hold something before the next line reaches through them; the address is
    // present and its content is null.
    ASSERT_TRUE(removed.email && removed.email->address);
    EXPECT_TRUE(removed.email->address->isNull());
}

TEST(Account, deletionConfirmsWithTheWordAndKeepsUnknownStates)
{
    // A default-made request already carries the confirming word, so the caller doesn't supply it.
    EXPECT_EQ(CinderlyJSON::encode(DeleteAccountRequest{}), QByteArray(R"({"confirm":"DELETE"})"));
    // Leniency covers unknown texts only: "queued" becomes "unrecognized", while a boolean in the
    // same place is an error.
    roundtrip::check<DeleteAccountResponse>({
        {"client finishes", R"({"deleted":true,"tesselDeletion":"client"})", R"({"deleted":true,"tesselDeletion":"client"})"},
        {"unknown state", R"({"deleted":false,"tesselDeletion":"queued"})", R"({"deleted":false,"tesselDeletion":"unrecognized"})"},
        {"deleted missing", R"({"tesselDeletion":"done"})", nullptr, "deleted"},
        {"state a flag", R"({"deleted":true,"tesselDeletion":true})", nullptr, "tesselDeletion"},
    });
}

} // namespace
