/*
 * Checks how the client describes itself to the service: the identity headers taken from a bundle,
 * the socket address derived from the base URL, and the installation identifier kept in user
 * defaults. Identity and configuration are plain values, built, changed and compared in place. The
 * installation tests write to a defaults store first and then ask for the identifier, because
 * asking also replaces an unusable entry.
 */
#include "Support/ClientFixtures.h"

#include "CinderlyAPI/Core/AppIdentity.h"
#include "CinderlyAPI/Core/CinderlyConfiguration.h"
#include "CinderlyAPI/Core/InstallationID.h"

#include "Platform/UserDefaults.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using cinderly::api::AppIdentity;
using cinderly::api::CinderlyConfiguration;
using cinderly::api::InstallationID;

namespace {

TEST(AppIdentity, FromABundleTakesOnlyTextValues)
{
    // The channel is the number 7, not text, so it comes out empty instead of as "7". No entry
    // supplies the app version, which is empty too.
    const AppIdentity identity = AppIdentity::fromBundle({{u"CFBundleIdentifier"_s, u"com.halvo.Cinderly"_s},
                                                          {u"CFBundleVersion"_s, u"42"_s},
                                                          {u"TesselDistributionChannel"_s, 7}});
    EXPECT_EQ(identity.bundleID, u"com.halvo.Cinderly"_s);
    EXPECT_EQ(identity.appVersion, QString());
    EXPECT_EQ(identity.build, u"42"_s);
    EXPECT_EQ(identity.channel, QString());
    EXPECT_EQ(identity.platform, u"macos"_s);
    EXPECT_EQ(identity.clientKind, cinderly::models::ClientKind::macos);
}

TEST(AppIdentity, HeadersIncludeEmptyValuesButNoEmptyChannel)
{
    AppIdentity identity = apitest::testIdentity();
    identity.appVersion.clear();
    // The whole table is compared, so the cleared version must still be present with an empty
    // value.
    EXPECT_EQ(identity.headers(), (cinderly::api::HeaderTable{{u"X-Tessel-Bundle-ID"_s, u"com.halvo.Cinderly"_s},
                                                              {u"X-Tessel-App-Version"_s, QString()},
                                                              {u"X-Tessel-Build"_s, u"7"_s},
                                                              {u"X-Tessel-Platform"_s, u"macos"_s},
                                                              {u"X-Tessel-Channel"_s, u"direct"_s}}));
    identity.channel.clear();
    // Five headers less the channel leave four.
    EXPECT_EQ(identity.headers().size(), 4u);
}

TEST(CinderlyConfiguration, SocketOriginChangesOnlyTheScheme)
{
    // QUrl lower-cases a scheme when it parses, so HTTP gives ws just as http does. A scheme that
    // is neither, such as ftp, ends up as wss. Host, port and path stay as they were.
    const std::pair<QString, QString> cases[] = {
        {u"https://cinderly.test:8443/edge"_s, u"wss://cinderly.test:8443/edge"_s},
        {u"http://127.0.0.1:8641"_s, u"ws://127.0.0.1:8641"_s},
        {u"HTTP://127.0.0.1:8641"_s, u"ws://127.0.0.1:8641"_s},
        {u"ftp://cinderly.test"_s, u"wss://cinderly.test"_s},
    };
    for (const auto &[base, socket] : cases) {
        CinderlyConfiguration configuration = apitest::testConfiguration(QUrl(base));
        EXPECT_EQ(configuration.socketBaseURL(), QUrl(socket)) << base.toStdString();
    }
}

TEST(CinderlyConfiguration, BuiltInOriginsAndEquality)
{
    EXPECT_EQ(CinderlyConfiguration::productionBaseURL().scheme(), u"https"_s);
    EXPECT_EQ(CinderlyConfiguration::localDevelopmentBaseURL().scheme(), u"http"_s);
    CinderlyConfiguration absent = apitest::testConfiguration();
    CinderlyConfiguration empty = absent;
    // The copy differs in this one field, so the inequality shows that equality takes the user
    // agent into account.
    empty.userAgent = QString();
    EXPECT_NE(absent, empty);
}

TEST(InstallationID, KeepsAUsableIdentifierAndReplacesEveryOther)
{
    // Lengths 16 and 64 are both accepted, 15 and 65 are not. The last two rows have a permitted
    // length, so it is their characters that rule them out.
    const struct
    {
        const char *name;
        std::optional<QString> stored;
        bool kept;
    } cases[] = {
        {"nothing stored", std::nullopt, false},
        {"15 characters", QString(15, u'a'), false},
        {"16 characters", QString(16, u'a'), true},
        {"64 characters", QString(64, u'B'), true},
        {"65 characters", QString(65, u'a'), false},
        {"a UUID", u"0F3A2C1E-1111-4222-8333-944455556666"_s, true},
        {"a line break", u"0123456789abcdef\r\nX-Evil: 1"_s, false},
        {"non-ASCII letters", u"éééééééééééééééééééé"_s, false},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        platform::UserDefaults defaults;
        if (row.stored) {
            EXPECT_TRUE(defaults.setString(InstallationID::defaultsKey(), *row.stored));
        }
        const QString identifier = InstallationID::value(defaults);
        if (row.kept) {
            EXPECT_EQ(identifier, *row.stored);
        } else {
            // A UUID without braces: 32 hexadecimal digits and four hyphens.
            EXPECT_EQ(identifier.size(), 36);
            EXPECT_EQ(identifier, identifier.toUpper());
            // With nothing stored the optional is empty and differs from any string, so this check
            // matters for the rejected values.
            EXPECT_NE(identifier, row.stored);
            EXPECT_EQ(InstallationID::value(defaults), identifier) << "stored for the next call";
        }
    }
}

TEST(InstallationID, AValueOfAnotherTypeIsReplaced)
{
    platform::UserDefaults defaults;
    // The key is spelled out here, so renaming it in the code would fail this test.
    EXPECT_TRUE(defaults.setInteger(u"CinderlyKit.installationID"_s, 12));
    EXPECT_EQ(InstallationID::value(defaults).size(), 36);
    EXPECT_TRUE(defaults.stringValue(u"CinderlyKit.installationID"_s).has_value());
}

} // namespace
