/*
 * Tests the live snapshot in three ways: its JSON form, its estimate lookup, and its equality and
 * hash. The JSON cases start from the required keys in the shared header and append members, so an
 * appended key that is already there replaces the earlier value. The other two tests work on
 * snapshots in memory, changing one part at a time.
 */
#include "CinderlyModels/Live/LiveSnapshot.h"
#include "CinderlyModels/RoundTrip.h"
#include "LiveJson.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;
using namespace cinderly::models;
using livejson::object;

namespace {

TEST(LiveSnapshots, requiredListsHaveNoDefaultAndNestedFailuresFailTheSnapshot)
{
    const QByteArray keys = livejson::snapshotKeys;
    // The expected output for the shortest input, with keys in alphabetical order.
    const char *minimal = R"({"activeAlerts":[],"estimates":[],"openCommands":[],"recentMarks":[],"seq":7,"serverTime":50,"smokerId":"s","viewers":1})";
    const std::string full = object(keys + R"(,"cook":)" + livejson::cook + R"(,"latest":)" + livejson::reading +
                                    R"(,"foodItems":[)" + livejson::foodItem + R"(],"fastMode":true)");
    // Written out in full because appending can override a key but cannot take one away.
    const std::string withoutAlerts = object(
        R"("smokerId":"s","serverTime":50,"seq":7,"estimates":[],"openCommands":[],"recentMarks":[],"viewers":1)");
    // Null food items vanish on encoding, but an empty list stays as [], so "not given" and "none"
    // remain distinct. The sequence rows sit on the limit of a signed 64-bit integer:
    // 9223372036854775807 must come back digit for digit, which a double could not hold, and one
    // more is refused.
    roundtrip::check<LiveSnapshot>({
        {"optional parts absent", livejson::snapshot.constData(), minimal},
        {"food items null", object(keys + R"(,"foodItems":null,"cook":null)").c_str(), minimal},
        {"food items empty", object(keys + R"(,"foodItems":[])").c_str(),
         R"({"activeAlerts":[],"estimates":[],"foodItems":[],"openCommands":[],"recentMarks":[],"seq":7,"serverTime":50,"smokerId":"s","viewers":1})"},
        {"largest sequence number", object(keys + R"(,"seq":9223372036854775807)").c_str(),
         R"({"activeAlerts":[],"estimates":[],"openCommands":[],"recentMarks":[],"seq":9223372036854775807,"serverTime":50,"smokerId":"s","viewers":1})"},
        {"estimate with channel and stall only", object(keys + R"(,"estimates":[{"channel":"food-1","stalled":false}])").c_str(),
         R"({"activeAlerts":[],"estimates":[{"channel":"food-1","stalled":false}],"openCommands":[],"recentMarks":[],"seq":7,"serverTime":50,"smokerId":"s","viewers":1})"},
        {"alerts missing", withoutAlerts.c_str(), nullptr, "activeAlerts"},
        {"estimates null", object(keys + R"(,"estimates":null)").c_str(), nullptr, "estimates"},
        {"sequence number with a fraction", object(keys + R"(,"seq":7.5)").c_str(), nullptr, "seq"},
        {"sequence number past int64", object(keys + R"(,"seq":9223372036854775808)").c_str(), nullptr, "seq"},
        {"stall null", object(keys + R"(,"estimates":[{"channel":"food-1","stalled":null}])").c_str(), nullptr, "estimates[0].stalled"},
        {"bad cook", object(keys + R"(,"cook":{"id":"k"})").c_str(), nullptr, "cook.smokerId"},
        {"bad command", object(keys + R"(,"openCommands":[)" + livejson::command + R"(,{"id":"c2"}])").c_str(), nullptr,
         "openCommands[1].smokerId"},
        {"bad mark", object(keys + R"(,"recentMarks":[{"id":"m"}])").c_str(), nullptr, "recentMarks[0].cookId"},
    });

    // Decodes the input that has the optional parts filled in, then checks that encoding loses
    // none of them.
    const LiveSnapshot snapshot = CinderlyJSON::decode<LiveSnapshot>(QByteArrayView(full.data(), qsizetype(full.size())));
    EXPECT_EQ(snapshot.cook->title, u"Brisket"_s);
    EXPECT_EQ(snapshot.latest->receivedAt, Timestamp{100});
    EXPECT_EQ(snapshot.foodItems->size(), 1u);
    EXPECT_EQ(snapshot.fastMode, true);
    EXPECT_EQ(CinderlyJSON::decode<LiveSnapshot>(CinderlyJSON::encode(snapshot)), snapshot);
}

TEST(LiveSnapshots, estimateLookupTakesTheFirstMatch)
{
    LiveSnapshot snapshot{};
    EXPECT_EQ(snapshot.estimate(u"food-1"), std::nullopt);
    // Two estimates share food-1. The lookup must return the one with 900, which stands first, not
    // the earlier time of 100.
    snapshot.estimates = {Estimate{u"food-1"_s, Timestamp{900}, 0.5, false}, Estimate{u"food-2"_s, std::nullopt, std::nullopt, true},
                          Estimate{u"food-1"_s, Timestamp{100}, 2.0, false}};
    EXPECT_EQ(snapshot.estimate(u"food-1")->etaAt, Timestamp{900});
    EXPECT_TRUE(snapshot.estimate(u"food-2")->stalled);
    EXPECT_EQ(snapshot.estimate(u"pit"), std::nullopt);
}

TEST(LiveSnapshots, theServiceClockTakesPartInEquality)
{
    const LiveSnapshot first = CinderlyJSON::decode<LiveSnapshot>(livejson::snapshot);
    LiveSnapshot later = first;
    later.serverTime = Timestamp{51};
    EXPECT_NE(later, first);
    // Unequal values may share a hash in general, so this is stricter than hashing demands: it
    // shows that serverTime feeds the hash. Putting the old time back must restore both equality
    // and hash.
    EXPECT_NE(qHash(later), qHash(first));
    later.serverTime = first.serverTime;
    EXPECT_EQ(later, first);
    EXPECT_EQ(qHash(later), qHash(first));
}

} // namespace
