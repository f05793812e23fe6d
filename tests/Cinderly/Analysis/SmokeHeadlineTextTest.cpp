/*
 * Checks the headline shown for a smoke by changing one Smoke step by step: it is built from foods
 * and duration once the smoke is loaded and has phases, and is the stored text otherwise.
 */
#include "Cinderly/Analysis/SmokeHeadlineText.h"
#include "Cinderly/Domain/Smoke.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

const Date headlineStart{std::chrono::milliseconds(1'750'000'000'000)};

// Planned lengths are in seconds: 4 h plus 2 h 40 min gives the 6 h 40 min expected below. The two
// foods with only an id still count towards "+ 2 more".
Smoke headlineSmoke()
{
    Smoke smoke;
    smoke.headline = u"From the service"_s;
    smoke.isLoaded = true;
    smoke.phases = {SmokePhase{.id = u"p1"_s, .plannedDuration = 4 * 3600}, SmokePhase{.id = u"p2"_s, .plannedDuration = 2 * 3600 + 40 * 60}};
    smoke.foods = {FoodItem{.id = u"f1"_s, .foodType = u"custom"_s, .customType = u"Brisket"_s, .weight = 12.5},
                   FoodItem{.id = u"f2"_s}, FoodItem{.id = u"f3"_s}};
    return smoke;
}

QString headlineOf(const Smoke &smoke)
{
    return smokeDisplayHeadline(smoke, QLocale::c(), QTimeZone::utc());
}

TEST(SmokeHeadlineText, TheServicesHeadlineUntilLoadedWithPhasesThenFoodAndDuration)
{
    Smoke smoke = headlineSmoke();
    EXPECT_EQ(headlineOf(smoke), u"12.5 lb brisket + 2 more \u00b7 6 h 40 min"_s);

    // Done: the time it really took.
    smoke.phases[0].startedAt = headlineStart;
    smoke.finishedAt = headlineStart + 5h;
    EXPECT_EQ(headlineOf(smoke), u"12.5 lb brisket + 2 more \u00b7 5 h"_s);

    // Without a weight the food name opens the headline and gets a capital; after "12.5 lb" it was
    // put in lower case.
    smoke.foods = {FoodItem{.id = u"f1"_s, .foodType = u"custom"_s, .customType = u"pork butt"_s}};
    EXPECT_EQ(headlineOf(smoke), u"Pork butt \u00b7 5 h"_s);
    smoke.foods.clear();
    EXPECT_EQ(headlineOf(smoke), u"5 h"_s);

    smoke.isLoaded = false;
    EXPECT_EQ(headlineOf(smoke), u"From the service"_s);
    // Loading is restored first, so the empty phase list alone causes the fallback.
    smoke.isLoaded = true;
    smoke.phases.clear();
    EXPECT_EQ(headlineOf(smoke), u"From the service"_s);
}

} // namespace

} // namespace cinderly
