/*
 * Checks the small value types a client is set up with: the addresses in its configuration, the
 * distribution channel, the identity read from a bundle, and the raw text of several enums. A
 * common thread is exact matching: text in another letter case or a value of another type is not
 * converted but treated as absent or unknown.
 */
#include "TesselCore/ClientIdentity.h"
#include "TesselCore/LogLevel.h"
#include "TesselCore/OurAppDestination.h"
#include "TesselCore/TesselConfiguration.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace tessel;

TEST(TesselConfiguration, apiRootIsProjectAndVersionBelowTheBase)
{
    const TesselConfiguration configuration{u"cinderly"_s, QUrl(u"https://tessel.example.invalid"_s), u"com.halvo.cinderly.auth"_s};
    const QUrl root = configuration.apiRootURL();
    EXPECT_EQ(root.toString(), u"https://tessel.example.invalid/cinderly/v1"_s);
    // The root has no trailing slash, so resolving a relative address replaces its last segment.
    // That is why the address repeats v1: /cinderly/v1 with v1/devices/check-in gives
    // /cinderly/v1/devices/check-in.
    EXPECT_EQ(root.resolved(QUrl(u"v1/devices/check-in"_s)).path(), u"/cinderly/v1/devices/check-in"_s);

    // The slashes in the project name are encoded, so the name stays one path segment and its dots
    // cannot climb out of it. The slash at the end of the base does not lead to a double one.
    const TesselConfiguration hostile{u"a/../b"_s, QUrl(u"https://tessel.example.invalid/"_s), {}};
    EXPECT_EQ(hostile.apiRootURL().path(QUrl::FullyEncoded), u"/a%2F..%2Fb/v1"_s);
}

TEST(TesselConfiguration, baseAddressesAreHttpsOriginsFromTheBuild)
{
    // An empty path matters because the API root appends the project and version to the base.
    for (const QUrl &url : {TesselConfiguration::productionBaseURL(), TesselConfiguration::stagingBaseURL()}) {
        EXPECT_TRUE(url.isValid());
        EXPECT_EQ(url.scheme(), u"https"_s);
        EXPECT_TRUE(url.path().isEmpty());
    }
    EXPECT_NE(TesselConfiguration::productionBaseURL(), TesselConfiguration::stagingBaseURL());
}

TEST(DistributionChannel, onlyTheTwoExactDirectSpellingsAreDirect)
{
    const struct {
        const char *name;
        QString raw;
        bool direct;
    } cases[] = {
        {"direct", u"direct"_s, true},
        {"mac-direct", u"mac-direct"_s, true},
        {"app store", u"app-store"_s, false},
        {"unspecified", QString(), false},
        {"capital letter", u"Direct"_s, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DistributionChannel{c.raw}.isDirect(), c.direct) << c.name;
}

TEST(ClientIdentity, readsTextValuesFromTheBundleAndTreatsOthersAsAbsent)
{
    // The version is a number on purpose: it must read as an empty string, not as the text 2.5.
    // The map also has no channel, which must give the unspecified one.
    const QVariantMap info{
        {u"CFBundleIdentifier"_s, u"com.halvo.Cinderly"_s},
        {u"CFBundleShortVersionString"_s, 2.5},
        {u"CFBundleVersion"_s, u"42"_s},
    };
    const ClientIdentity identity = ClientIdentity::fromBundle(info);
    EXPECT_EQ(identity.bundleID, u"com.halvo.Cinderly"_s);
    EXPECT_EQ(identity.version, QString());
    EXPECT_EQ(identity.build, u"42"_s);
    EXPECT_EQ(identity.channel, DistributionChannel::unspecified());
    EXPECT_EQ(identity.platform, ClientPlatform::macos);

    QVariantMap withChannel = info;
    withChannel.insert(ClientIdentity::distributionChannelKey(), u"mac-direct"_s);
    EXPECT_TRUE(ClientIdentity::fromBundle(withChannel).channel.isDirect());
}

TEST(RawValues, matchExactlyAndCaseSensitively)
{
    EXPECT_EQ(clientPlatformFromRawValue(u"visionos"), ClientPlatform::visionos);
    EXPECT_EQ(clientPlatformFromRawValue(u"macOS"), std::nullopt);
    EXPECT_EQ(rawValue(ClientPlatform::macos), u"macos"_s);

    EXPECT_EQ(logLevelFromRawValue(u"warning"), LogLevel::warning);
    EXPECT_EQ(logLevelFromRawValue(u"Warning"), std::nullopt);
    EXPECT_EQ(logLevelFromRawValue(u"WARNING"), std::nullopt);
    // Going to the raw text and back must return the same level, which fails if two levels share a
    // text or one is not recognised.
    for (const auto level : {LogLevel::debug, LogLevel::info, LogLevel::notice, LogLevel::warning, LogLevel::error})
        EXPECT_EQ(logLevelFromRawValue(rawValue(level)), level);

    EXPECT_EQ(ourAppDestinationFromRawValue(u"testflight"), OurAppDestination::testFlight);
    EXPECT_EQ(ourAppDestinationFromRawValue(u"TestFlight"), std::nullopt);
    EXPECT_EQ(rawValue(OurAppDestination::appStore), u"appstore"_s);
    EXPECT_EQ(title(OurAppDestination::appStore), u"App Store"_s);
}
