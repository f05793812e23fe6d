/*
 * Checks the sentence that answers how a cook is going, built from a smoker snapshot, an optional
 * probe index, a unit and the current time. One test alters a standard snapshot row by row to
 * cover states, estimates and missing values; the other covers the choice of probe and the
 * conversion to Celsius. All times are set relative to the fixed clockNow, so the minutes spoken
 * do not depend on when the test runs.
 */
#include "Cinderly/Scenes/CookCheckAnswer.h"

#include "CinderlyWidgets/WidgetFixtures.h"
#include "CinderlyModels/Presentation/LocaleText.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qlocale.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

using widgettest::clockNow;

// Kettle at 226, set to 225, with Brisket at 165 aiming for 203.
SmokerSnapshot kettle(CookState state)
{
    SmokerSnapshot smoker = widgettest::recordingSmoker(u"k"_s, state);
    smoker.name = u"Kettle"_s;
    smoker.probes = {widgettest::probeSnapshot(0, u"Brisket"_s, 165, 203)};
    // This age is what the offline answer speaks as 12 minutes.
    smoker.lastReadingAt = clockNow - 12min;
    return smoker;
}

TEST(CookCheckAnswer, spokenByStateWithTheEstimateRounded)
{
    struct Row
    {
        const char *name;
        std::function<void(SmokerSnapshot &)> change;
        QString answer;
    };
    // Formatted with the machine's own locale and time zone, as the answer is, so the expected
    // text matches wherever the test runs.
    const QString lastReading = cinderly::models::localeText::shortTime(
        QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(clockNow - 12min)).time(), QLocale());
    // Estimates are rounded for speech: 9 minutes become 5 rather than the nearer 10, 13 become
    // 15, 66 become 70 and 151 become 150. One that has already passed is dropped, and the probe
    // falls back to its plain target.
    const Row rows[] = {
        {"an estimate 151 minutes away", [](SmokerSnapshot &s) { s.probes[0].etaAt = clockNow + 151min; },
         u"Kettle is at 226 degrees, set to 225. Brisket is 165, about 2 hours 30 minutes from 203. That's an estimate."_s},
        {"stalled without an estimate", [](SmokerSnapshot &s) { s.probes[0].stalled = true; },
         u"Kettle is at 226 degrees, set to 225. Brisket is 165, in a stall, heading for 203."_s},
        {"an estimate in the past is ignored",
         [](SmokerSnapshot &s) { s.probes[0].etaAt = clockNow - 1min; },
         u"Kettle is at 226 degrees, set to 225. Brisket is 165, target 203."_s},
        {"9 minutes are spoken as 5", [](SmokerSnapshot &s) { s.probes[0].etaAt = clockNow + 9min; },
         u"Kettle is at 226 degrees, set to 225. Brisket is 165, about 5 minutes from 203. That's an estimate."_s},
        {"13 minutes as 15", [](SmokerSnapshot &s) { s.probes[0].etaAt = clockNow + 13min; },
         u"Kettle is at 226 degrees, set to 225. Brisket is 165, about 15 minutes from 203. That's an estimate."_s},
        {"66 minutes as 1 hour 10 minutes", [](SmokerSnapshot &s) { s.probes[0].etaAt = clockNow + 66min; },
         u"Kettle is at 226 degrees, set to 225. Brisket is 165, about 1 hour 10 minutes from 203. That's an estimate."_s},
        {"offline, without a target",
         [](SmokerSnapshot &s) {
             s.state = CookState::offline;
             // Without a target the probe's sentence ends after its value.
             s.probes[0].target.reset();
         },
         u"Kettle hasn't reported for 12 minutes. At "_s + lastReading + u" it was 226 degrees, set to 225. Brisket is 165."_s},
        {"offline without a last reading",
         [](SmokerSnapshot &s) {
             s.state = CookState::stale;
             // With no time to count from, the minutes are 0 and "the last reading" stands in for
             // the clock time.
             s.lastReadingAt.reset();
             s.probes.clear();
         },
         u"Kettle hasn't reported for 0 minutes. At the last reading it was 226 degrees, set to 225."_s},
        {"waiting says nothing more", [](SmokerSnapshot &s) { s.state = CookState::waiting; },
         u"Kettle is waiting for the grill's first reading."_s},
        {"no grill reading and no setpoint",
         [](SmokerSnapshot &s) {
             // A missing grill value is spoken as "unknown", while a missing setpoint or probe
             // value drops its part of the answer.
             s.grill.reset();
             s.setpoint.reset();
             s.probes[0].value.reset();
         },
         u"Kettle is at unknown degrees."_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row changes a fresh snapshot, so no change carries over to the next.
        SmokerSnapshot smoker = kettle(CookState::live);
        row.change(smoker);
        EXPECT_EQ(cookCheckAnswer(smoker, std::nullopt, TemperatureUnit::fahrenheit, clockNow), row.answer);
    }
}

TEST(CookCheckAnswer, theAskedProbeElseTheOneClosestToItsTargetInTheUnit)
{
    SmokerSnapshot smoker = kettle(CookState::live);
    // Point is 13 degrees from its target and Flat 53, so Point is chosen when no probe is asked
    // for. Ribs has no value and cannot be chosen that way.
    smoker.probes = {widgettest::probeSnapshot(0, u"Flat"_s, 150, 203), widgettest::probeSnapshot(1, u"Point"_s, 190, 203),
                     widgettest::probeSnapshot(2, u"Ribs"_s, std::nullopt)};
    // Each temperature is converted and rounded by itself: 226 is 107.8, spoken as 108, and 225 is
    // 107.2, spoken as 107.
    EXPECT_EQ(cookCheckAnswer(smoker, std::nullopt, TemperatureUnit::celsius, clockNow),
              u"Kettle is at 108 degrees, set to 107. Point is 88, target 95."_s);
    // Index 0 is a real request, not the absence of one: Flat is spoken although Point is closer.
    EXPECT_EQ(cookCheckAnswer(smoker, 0, TemperatureUnit::fahrenheit, clockNow),
              u"Kettle is at 226 degrees, set to 225. Flat is 150, target 203."_s);
    // An asked probe without a value says nothing of probes; an unknown index falls back.
    EXPECT_EQ(cookCheckAnswer(smoker, 2, TemperatureUnit::fahrenheit, clockNow), u"Kettle is at 226 degrees, set to 225."_s);
    EXPECT_EQ(cookCheckAnswer(smoker, 7, TemperatureUnit::fahrenheit, clockNow),
              u"Kettle is at 226 degrees, set to 225. Point is 190, target 203."_s);
}

} // namespace

} // namespace cinderly
