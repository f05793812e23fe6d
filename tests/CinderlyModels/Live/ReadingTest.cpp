/*
 * Decodes JSON texts into readings, encodes them again and compares the result, then looks probes
 * up by channel in a reading built by hand. The first test drives the shared round-trip checker
 * with rows of input and expected outcome, while the second calls the lookup directly, so a
 * failure there can't come from the JSON code.
 */
#include "CinderlyModels/Live/Reading.h"
#include "CinderlyModels/RoundTrip.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace cinderly::models;

namespace {

TEST(Readings, partsStatesAndProbesDecodeWithoutDefaults)
{
    // The second text of a row is the expected encoding: keys in alphabetical order, and absent
    // members such as unit left out rather than written as null. Where it is nullptr, decoding
    // must fail at the path that follows, so a probe lacking its channel reports
    // probes[0].channel.
    roundtrip::check<Reading>({
        {"everything", R"({"receivedAt":100,"unit":"F","grill":225.5,"setpoint":225,"probes":[{"channel":"food-1","connected":true,"temperature":151.25,"target":203}],"state":{"power":true,"fan":true,"auger":false,"igniter":false,"light":true,"errors":["ER1","noP"]},"partial":false})",
         R"({"grill":225.5,"partial":false,"probes":[{"channel":"food-1","connected":true,"target":203,"temperature":151.25}],"receivedAt":100,"setpoint":225,"state":{"auger":false,"errors":["ER1","noP"],"fan":true,"igniter":false,"light":true,"power":true},"unit":"F"})"},
        {"empty state, no unit, probe with channel only", R"({"receivedAt":100,"grill":90,"probes":[{"channel":"food-2"}],"state":{},"partial":true})",
         R"({"grill":90,"partial":true,"probes":[{"channel":"food-2"}],"receivedAt":100,"state":{}})"},
        {"partial missing", R"({"receivedAt":100,"probes":[],"state":{}})", nullptr, "partial"},
        {"probes missing", R"({"receivedAt":100,"state":{},"partial":false})", nullptr, "probes"},
        {"state null", R"({"receivedAt":100,"probes":[],"state":null,"partial":false})", nullptr, "state"},
        {"received at missing", R"({"probes":[],"state":{},"partial":false})", nullptr, "receivedAt"},
        {"probe without channel", R"({"receivedAt":1,"probes":[{"temperature":1}],"state":{},"partial":false})", nullptr, "probes[0].channel"},
        {"error code not text", R"({"receivedAt":1,"probes":[],"state":{"errors":[3]},"partial":false})", nullptr, "state.errors[0]"},
    });
}

TEST(Readings, probeFindsTheFirstEntryOfAChannel)
{
    Reading reading{};
    EXPECT_EQ(reading.probe(u"food-1"), std::nullopt);
    // Two entries share food-1, with 150 and 99 degrees, so the lookup below shows that the
    // earlier one wins.
    reading.probes = {ProbeReading{u"food-1"_s, true, 150.0, std::nullopt}, ProbeReading{u"food-2"_s, false, std::nullopt, std::nullopt},
                      ProbeReading{u"food-1"_s, true, 99.0, std::nullopt}};
    EXPECT_EQ(reading.probe(u"food-1")->temperature, 150.0);
    EXPECT_EQ(reading.probe(u"food-2")->connected, false);
    EXPECT_EQ(reading.probe(u"food-3"), std::nullopt);
    // Channels compare with case, so Food-1 finds nothing although food-1 is present twice.
    EXPECT_EQ(reading.probe(u"Food-1"), std::nullopt);
}

} // namespace
