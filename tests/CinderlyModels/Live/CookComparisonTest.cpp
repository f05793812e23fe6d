/*
 * Decodes cook comparisons from JSON and encodes them again. A row pairs its input with the text
 * expected back, whose keys are in alphabetical order, or with nullptr and the path of the key
 * that must be refused. The whole response goes first, then its marks, gaps and anchor source on
 * their own.
 */
#include "CinderlyModels/Live/CookComparison.h"
#include "CinderlyModels/RoundTrip.h"

#include <gtest/gtest.h>

using namespace cinderly::models;

namespace {

TEST(CookComparison, cooksAreAlignedByOffsetsAndNeedAUnit)
{
    // Offsets may be negative: the point lies at -60000, the mark at -5000, and the gap runs from
    // -1 to 5, across zero.
    const char *series = R"({"cookId":"k1","title":"Ribs","startedAt":10,"anchorAt":20,"anchorSource":"on-smoker-mark","channels":["pit","food-1"],"resolutionMs":60000,"points":[{"t":-60000,"n":1,"probes":[null]}],"marks":[{"offsetMs":-5000,"kind":"lit-candles","text":"","source":"person"}],"gaps":[{"fromOffsetMs":-1,"toOffsetMs":5}]})";
    roundtrip::check<CompareResponse>({
        {"no series", R"({"align":"start","unit":"F","cooks":[]})", R"({"align":"start","cooks":[],"unit":"F"})"},
        {"negative offsets, unknown alignment", (std::string(R"({"align":"by-weight","unit":"C","cooks":[)") + series + "]}").c_str(),
         R"({"align":"unrecognized","cooks":[{"anchorAt":20,"anchorSource":"on-smoker-mark","channels":["pit","food-1"],"cookId":"k1","gaps":[{"fromOffsetMs":-1,"toOffsetMs":5}],"marks":[{"kind":"lit-candles","offsetMs":-5000,"source":"person","text":""}],"points":[{"n":1,"probes":[null],"t":-60000}],"resolutionMs":60000,"startedAt":10,"title":"Ribs"}],"unit":"C"})"},
        {"unit missing", R"({"align":"start","cooks":[]})", nullptr, "unit"},
        {"alignment a number", R"({"align":1,"unit":"F","cooks":[]})", nullptr, "align"},
    });
    // An empty text passes in the series above, while a missing one is refused here.
    roundtrip::check<CompareResponse::CookSeries::Mark>({
        {"no source", R"({"offsetMs":1,"kind":"wrapped","text":""})", nullptr, "source"},
        {"no text", R"({"offsetMs":1,"kind":"wrapped","source":"person"})", nullptr, "text"},
        {"no offset", R"({"kind":"wrapped","text":"","source":"person"})", nullptr, "offsetMs"},
    });
    roundtrip::check<CompareResponse::CookSeries::GapOffset>({{"open", R"({"fromOffsetMs":1})", nullptr, "toOffsetMs"}});
    // A bare JSON string decodes straight to the enum, and an unknown word gives a value instead
    // of an error.
    EXPECT_EQ(CinderlyJSON::decode<CompareResponse::CookSeries::AnchorSource>(R"("anchor")"),
              CompareResponse::CookSeries::AnchorSource::unrecognized);
}

} // namespace
