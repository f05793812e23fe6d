/*
 * Checks the values of BuildInfo directly and then through its dictionary. Identifier and channel
 * are held to exact strings, while version, build number and group need only be present.
 */
#include "Platform/BuildInfo.h"

#include <gtest/gtest.h>

using platform::BuildInfo;

TEST(BuildInfo, identifiesThisBuild)
{
    EXPECT_EQ(BuildInfo::bundleIdentifier(), QStringLiteral("com.halvo.Cinderly"));
    EXPECT_EQ(BuildInfo::distributionChannel(), QStringLiteral("direct"));
    EXPECT_FALSE(BuildInfo::marketingVersion().isEmpty());
    EXPECT_FALSE(BuildInfo::buildNumber().isEmpty());
    EXPECT_FALSE(BuildInfo::applicationGroup().isEmpty());
}

TEST(BuildInfo, offersTheValuesUnderTheirInfoKeys)
{
    // The entries are compared with the accessors, so a new version needs no change here. A
    // missing key would read as an empty string, which the test above rules out as a value.
    const QVariantMap info = BuildInfo::infoDictionary();
    EXPECT_EQ(info.value(QStringLiteral("CFBundleIdentifier")).toString(), BuildInfo::bundleIdentifier());
    EXPECT_EQ(info.value(QStringLiteral("CFBundleShortVersionString")).toString(), BuildInfo::marketingVersion());
    EXPECT_EQ(info.value(QStringLiteral("CFBundleVersion")).toString(), BuildInfo::buildNumber());
    EXPECT_EQ(info.value(QStringLiteral("TesselDistributionChannel")).toString(), BuildInfo::distributionChannel());
    EXPECT_EQ(info.value(QStringLiteral("CinderlyAppGroup")).toString(), BuildInfo::applicationGroup());
}
