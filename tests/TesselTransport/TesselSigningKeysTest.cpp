#include "TesselTransport/TesselSigningKeys.h"
#include "TesselTransport/TesselSigningKeyConfiguration.h"

#include "TesselCore/TesselConfiguration.h"

#include "Platform/Json/Json.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using tessel::TesselConfiguration;
using tessel::TesselSigningKeys;

TEST(TesselSigningKeys, builtInTableFollowsTheWholeBaseURL)
{
    const TesselSigningKeys production = TesselSigningKeys::builtIn(TesselConfiguration::productionBaseURL());
    EXPECT_EQ(production.keys.keys(), QList<QString>{tessel::TesselSigningKeyConfiguration::productionKeyID()});
    const TesselSigningKeys staging = TesselSigningKeys::builtIn(TesselConfiguration::stagingBaseURL());
    EXPECT_EQ(staging.keys.keys(), QList<QString>{tessel::TesselSigningKeyConfiguration::stagingKeyID()});

    QUrl withSlash = TesselConfiguration::productionBaseURL();
    withSlash.setPath(u"/"_s);
    EXPECT_TRUE(TesselSigningKeys::builtIn(withSlash).keys.isEmpty());
    EXPECT_TRUE(TesselSigningKeys::builtIn(QUrl(u"http://127.0.0.1:8080"_s)).keys.isEmpty());
}

TEST(TesselSigningKeys, publishedListKeepsTheFirstDecodableEntryOfEachKeyID)
{
    const auto published = platform::json::decode<TesselSigningKeys::Published>(
        R"({"keys":[{"kid":"a","publicKey":"not base64!","note":1},{"kid":"a","publicKey":"AAE"},)"
        R"({"kid":"b","publicKey":"_w=="},{"kid":"a","publicKey":"AAI"}]})");
    const TesselSigningKeys table = TesselSigningKeys::fromPublished(published);
    EXPECT_EQ(table.keys, (QMap<QString, QByteArray>{{u"a"_s, QByteArray("\x00\x01", 2)}, {u"b"_s, "\xff"}}));

    EXPECT_TRUE(TesselSigningKeys::fromPublished(platform::json::decode<TesselSigningKeys::Published>(R"({"keys":[]})"))
                    .keys.isEmpty());
    EXPECT_THROW(platform::json::decode<TesselSigningKeys::Published>(R"({"keys":[{"kid":"a"}]})"),
                 platform::json::DecodeError);
}
