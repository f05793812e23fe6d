/*
 * Checks the JSON form of the status, snapshot and platform values, and the verdicts worked out
 * for another app version. Decoding fills gaps with defaults but throws DecodeError for a wrong
 * type, and a decoded value survives being encoded and decoded again. The snapshot tests build on
 * evaluated(): a snapshot hands its status to a client of the same channel and works out the
 * verdicts afresh when the client's version differs.
 */
#include "TesselCore/ServiceStatus.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono;
using namespace tessel;
namespace json = platform::json;

TEST(ServiceStatus, decodesWithDefaultsAndRefusesWrongTypes)
{
    const ServiceStatus empty = json::decode<ServiceStatus>("{}");
    EXPECT_EQ(empty, ServiceStatus{});
    EXPECT_FALSE(empty.accountConfigured);
    EXPECT_TRUE(empty.diagnosticsEnabled);
    // Absent optionals are left out of the output instead of being written as null, while the two
    // plain flags appear even at their defaults.
    EXPECT_EQ(json::encode(empty, json::Form::Tessel), QByteArray(R"({"accountConfigured":false,"diagnosticsEnabled":true})"));

    // An explicit null counts as a missing key, so the flag keeps its default of true; a real
    // false turns it off.
    EXPECT_TRUE(json::decode<ServiceStatus>(R"({"diagnosticsEnabled":null,"service":null})").diagnosticsEnabled);
    EXPECT_FALSE(json::decode<ServiceStatus>(R"({"diagnosticsEnabled":false})").diagnosticsEnabled);
    const auto full = json::decode<ServiceStatus>(
        R"({"service":"tessel","project":"cinderly","productionVersion":"2.0","minimumVersion":"1.5","isPrerelease":false,"isDeprecated":true,"accountConfigured":true,"extra":[1]})");
    EXPECT_EQ(full.productionVersion, u"2.0"_s);
    EXPECT_EQ(full.isDeprecated, true);
    EXPECT_TRUE(full.accountConfigured);
    EXPECT_EQ(json::decode<ServiceStatus>(json::encode(full, json::Form::Tessel)), full);

    // Nothing is coerced: "true" as a string and 1 as a number are refused where a boolean
    // belongs, and so is an array in place of the object.
    for (const char *bad : {R"({"isPrerelease":"yes"})", R"({"accountConfigured":"true"})", R"({"isDeprecated":1})", "[]"})
        EXPECT_THROW(json::decode<ServiceStatus>(bad), json::DecodeError) << bad;
}

TEST(ServiceStatus, reEvaluatesVerdictsForAVersion)
{
    ServiceStatus status;
    status.isPrerelease = false;
    status.productionVersion = u"2.0"_s;
    status.minimumVersion = u"1.5"_s;
    const struct {
        const char *version;
        std::optional<bool> prerelease;
        std::optional<bool> deprecated;
    } cases[] = {{"2.1", true, false}, {"1.4", false, true}, {"2.0", false, false}, {"2.0.0", false, false}};
    // 2.1 is above production 2.0, hence a prerelease, and 1.4 is below minimum 1.5, hence
    // deprecated. 2.0.0 counts as equal to 2.0, which a plain text comparison would miss.
    for (const auto &c : cases) {
        const ServiceStatus evaluated = status.evaluated(QString::fromLatin1(c.version));
        EXPECT_EQ(evaluated.isPrerelease, c.prerelease) << c.version;
        EXPECT_EQ(evaluated.isDeprecated, c.deprecated) << c.version;
        EXPECT_EQ(evaluated.productionVersion, status.productionVersion);
    }
    EXPECT_EQ(status.isRelease(), true);

    // Without a prerelease verdict to start from, none is worked out, and the old isDeprecated is
    // dropped too, although both version bounds are still set.
    ServiceStatus unknown = status;
    unknown.isPrerelease.reset();
    unknown.isDeprecated = true;
    const ServiceStatus untouched = unknown.evaluated(u"9.0");
    EXPECT_EQ(untouched.isPrerelease, std::nullopt);
    EXPECT_EQ(untouched.isDeprecated, std::nullopt);
    EXPECT_EQ(untouched.isRelease(), std::nullopt);

    // With no bounds to compare against, the given prerelease verdict stays and the version is not
    // deprecated. A suffix as in 3.0-beta empties both verdicts.
    ServiceStatus bare;
    bare.isPrerelease = true;
    EXPECT_EQ(bare.evaluated(u"3.0").isPrerelease, true);
    EXPECT_EQ(bare.evaluated(u"3.0").isDeprecated, false);
    EXPECT_EQ(bare.evaluated(u"3.0-beta").isPrerelease, std::nullopt);
    EXPECT_EQ(bare.evaluated(u"3.0-beta").isDeprecated, std::nullopt);
}

TEST(ServiceSnapshot, givesTheStatusOnlyToTheSameBundleAndChannel)
{
    ServiceStatus status;
    status.isPrerelease = false;
    status.productionVersion = u"2.0"_s;
    const ServiceSnapshot snapshot{status, u"com.halvo.Cinderly"_s, u"2.0"_s, DistributionChannel::direct(),
                                   sys_days(2026y / March / 1) + 12h + 500ms};
    ClientIdentity identity{u"com.halvo.Cinderly"_s, u"2.0"_s, u"7"_s, DistributionChannel::direct(), ClientPlatform::macos};

    // The second half of the pair tells whether the verdicts were worked out again: false for the
    // stored version 2.0, true for 2.1.
    EXPECT_EQ(snapshot.statusFor(identity), std::pair(status, false));
    identity.version = u"2.1"_s;
    const auto reevaluated = snapshot.statusFor(identity);
    ASSERT_TRUE(reevaluated);
    EXPECT_TRUE(reevaluated->second);
    EXPECT_EQ(reevaluated->first.isPrerelease, true);
    identity.channel = DistributionChannel::appStore();
    EXPECT_EQ(snapshot.statusFor(identity), std::nullopt);
}

TEST(ServiceSnapshot, storesCheckedAtAsSecondsSince2001)
{
    // Ninety seconds and 250 ms after the start of 2001 in UTC become 90.25, a number binary
    // floating point holds exactly, so the text and the round trip can be compared for equality.
    const ServiceSnapshot snapshot{ServiceStatus{}, u"b"_s, u"1.0"_s, DistributionChannel{u"mac-direct"_s},
                                   sys_days(2001y / January / 1) + 90s + 250ms};
    const QByteArray bytes = json::encode(snapshot, json::Form::Tessel);
    EXPECT_EQ(bytes, QByteArray(R"({"status":{"accountConfigured":false,"diagnosticsEnabled":true},"bundleID":"b","appVersion":"1.0","channel":"mac-direct","checkedAt":90.25})"));
    EXPECT_EQ(json::decode<ServiceSnapshot>(bytes), snapshot);
    EXPECT_THROW(json::decode<ServiceSnapshot>(R"({"status":{},"bundleID":"b","appVersion":"1","channel":"c"})"), json::DecodeError);
    // Beyond what the clock holds, from a huge number down to some thousand years.
    for (const char *checkedAt : {"1e300", "5e10", "-5e10"}) {
        // 5e10 seconds are about 1,584 years, while 64-bit nanoseconds reach some 292 years either
        // side of 1970. The range has to be checked before the conversion, because turning an
        // out-of-range floating-point number into an integer is undefined.
        const QByteArray text = QByteArray(R"({"status":{},"bundleID":"b","appVersion":"1","channel":"c","checkedAt":)") + checkedAt + '}';
        EXPECT_THROW(json::decode<ServiceSnapshot>(text), json::DecodeError) << checkedAt;
    }
}

TEST(ClientPlatformCoding, isTheRawValueAndRefusesOtherSpellings)
{
    EXPECT_EQ(json::encode(ClientPlatform::visionos, json::Form::Tessel), QByteArray(R"("visionos")"));
    EXPECT_THROW(json::decode<ClientPlatform>(R"("macOS")"), json::DecodeError);
}
