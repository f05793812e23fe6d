#include "CinderlyModels/Foundation/StringValues.h"
#include "CinderlyModels/Live/ReadingSeries.h"
#include "CinderlyModels/RoundTrip.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace cinderly::models;

namespace {

TEST(ReadingSeries, pointsKeepOnePositionPerChannel)
{
    roundtrip::check<SeriesPoint>({
        {"null in the middle", R"({"t":1718000000000,"n":3,"grill":225.5,"probes":[70.5,null,80],"power":true})",
         R"({"grill":225.5,"n":3,"power":true,"probes":[70.5,null,80],"t":1718000000000})"},
        {"no probes", R"({"t":-5,"n":0,"probes":[]})", R"({"n":0,"probes":[],"t":-5})"},
        {"probes missing", R"({"t":1,"n":1})", nullptr, "probes"},
        {"probes null", R"({"t":1,"n":1,"probes":null})", nullptr, "probes"},
        {"probe value text", R"({"t":1,"n":1,"probes":[1,"2"]})", nullptr, "probes[1]"},
        {"time with a fraction", R"({"t":1.5,"n":1,"probes":[]})", nullptr, "t"},
        {"count missing", R"({"t":1,"probes":[]})", nullptr, "n"},
    });
    const SeriesPoint point = CinderlyJSON::decode<SeriesPoint>(R"({"t":1,"n":1,"probes":[70.5,null,80]})");
    EXPECT_EQ(point.probes, (std::vector<std::optional<double>>{70.5, std::nullopt, 80.0}));
}

TEST(ReadingSeries, pagesNeedTheirListsAndKeepUnknownReasons)
{
    const QByteArray keys = R"("cookId":"k","from":1,"to":2,"resolutionMs":15000,"channels":["pit","food-1"],"points":[],"source":"hot")";
    const auto object = [](const QByteArray &members) { return ("{" + members + "}").toStdString(); };
    roundtrip::check<ReadingSeries>({
        {"last page without unit", object(keys + R"(,"gaps":[])").c_str(),
         R"({"channels":["pit","food-1"],"cookId":"k","from":1,"gaps":[],"points":[],"resolutionMs":15000,"source":"hot","to":2})"},
        {"open gap, unknown reason and source", object(R"("cookId":"k","from":1,"to":2,"resolutionMs":0,"unit":"C","channels":[],"points":[],"source":"cold","nextFrom":3,"gaps":[{"from":1,"reason":"maintenance"}])").c_str(),
         R"({"channels":[],"cookId":"k","from":1,"gaps":[{"from":1,"reason":"unrecognized"}],"nextFrom":3,"points":[],"resolutionMs":0,"source":"unrecognized","to":2,"unit":"C"})"},
        {"gaps missing", object(keys).c_str(), nullptr, "gaps"},
        {"gap without reason", object(keys + R"(,"gaps":[{"from":1,"to":2}])").c_str(), nullptr, "gaps[0].reason"},
        {"source missing", R"({"cookId":"k","from":1,"to":2,"resolutionMs":0,"channels":[],"points":[],"gaps":[]})", nullptr, "source"},
        {"a bad point", object(keys.left(keys.indexOf("\"points\"")) + R"("points":[{"t":1,"n":1,"probes":[]},{"t":2}],"gaps":[],"source":"hot")").c_str(),
         nullptr, "points[1].n"},
    });
    EXPECT_EQ(CinderlyJSON::decode<Gap>(R"({"from":1,"to":9,"reason":"stream-contested"})").reason, Gap::Reason::streamContested);
}

TEST(ReadingSeries, probeChannelsLeaveOutEveryPit)
{
    ReadingSeries series{};
    EXPECT_TRUE(series.probeChannels().empty());
    series.channels = {u"pit"_s, u"food-1"_s, u"food-2"_s};
    EXPECT_EQ(series.probeChannels(), (std::vector<QString>{u"food-1"_s, u"food-2"_s}));
    series.channels = {u"food-2"_s, u"pit"_s, u"food-1"_s, u"pit"_s, u"Pit"_s};
    EXPECT_EQ(series.probeChannels(), (std::vector<QString>{u"food-2"_s, u"food-1"_s, u"Pit"_s}));
}

TEST(ReadingSeries, resolutionsAreStrictQueryValues)
{
    EXPECT_EQ(fromRawValue<ReadingResolution>(u"5m"), ReadingResolution::minutes5);
    EXPECT_EQ(rawValue(ReadingResolution::seconds15), u"15s"_s);
    EXPECT_EQ(rawValue(ReadingResolution::auto_), u"auto"_s);
    for (const char16_t *text : {u"5M", u"5min", u"300s", u""})
        EXPECT_EQ(fromRawValue<ReadingResolution>(QStringView(text)), std::nullopt);
    constexpr auto cases = allCases<ReadingResolution>();
    EXPECT_EQ(cases.size(), 8u);
    EXPECT_EQ(cases.back(), ReadingResolution::minutes10);
}

} // namespace
