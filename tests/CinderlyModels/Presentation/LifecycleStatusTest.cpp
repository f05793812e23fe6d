// What a smoker card shows for each state of its cook.

#include "CinderlyModels/Presentation/LifecycleStatus.h"
#include "PresentationTestSupport.h"

#include <gtest/gtest.h>

namespace lifecycle_status_test {

using namespace cinderly::models;
using presentation_test::wall;

// Durations are in milliseconds, the unit that after() adds to a Timestamp.
constexpr std::int64_t second = 1000;
constexpr std::int64_t minute = 60 * second;

const char *const zoneId = "America/Los_Angeles";

// A cook that started at 6:00 AM on March 7 and ends at 6:00 AM the next day. lastReadingAt,
// stoppedAt and stopReason are left alone, so a test that does not set them exercises the
// fallbacks.
Cook cook(CookState state)
{
    Cook c;
    c.state = state;
    c.streamState = StreamState::held;
    c.startedAt = wall(zoneId, 2026, 3, 7, 6, 0);
    c.autoStopAt = wall(zoneId, 2026, 3, 8, 6, 0);
    c.autoStopHours = 24;
    return c;
}

// Power has three states: on, off and not reported. The cards treat a missing value differently
// from false, so callers pass nullopt on purpose.
Reading reading(Timestamp at, std::optional<bool> power)
{
    Reading r;
    r.receivedAt = at;
    r.state.power = power;
    return r;
}

// Supplies the constructor with no previous cook and a fixed zone and locale, so expected clock
// times do not depend on the machine. A test about the previous cook must call the constructor
// itself.
LifecycleStatus status(const std::optional<Cook> &c, const std::optional<Reading> &latest, Timestamp now,
                       const std::optional<QString> &stoppedBy = std::nullopt)
{
    return LifecycleStatus(c, latest, now, std::nullopt, Timestamp{}, stoppedBy, presentation_test::usFormatter(zoneId));
}

// A negative amount gives an earlier time, which is how the tests place readings before now.
Timestamp after(const Timestamp &t, std::int64_t ms)
{
    return Timestamp{t.milliseconds + ms};
}

// Used for lines with a middle dot or a dash; UTF-16 literals keep those characters independent of
// the narrow character set.
QString text(const char16_t *utf16)
{
    return QString::fromUtf16(utf16);
}

TEST(LifecycleStatus, withoutACookOnlyTellsOfThePreviousOne)
{
    const LifecycleStatus none = status(std::nullopt, std::nullopt, Timestamp{});
    EXPECT_EQ(none.badge, LifecycleBadge::notMonitoring);
    EXPECT_EQ(none.ageLine, QStringLiteral("No cooks yet"));
    EXPECT_FALSE(none.showsNumbers);
    EXPECT_FALSE(none.endsLine);
    EXPECT_EQ(none.commands, CommandAvailability::hidden());
    EXPECT_EQ(none.setpointControls, CommandAvailability::hidden());
    // Calls the constructor directly because status() passes no previous cook. 8:00 PM on March 3
    // in Los Angeles is already March 4 in UTC, so the expected date also shows that the
    // formatter's zone is used.
    const LifecycleStatus earlier(std::nullopt, std::nullopt, Timestamp{}, QStringLiteral("Brisket"), wall(zoneId, 2026, 3, 3, 20, 0),
                                  std::nullopt, presentation_test::usFormatter(zoneId));
    EXPECT_EQ(earlier.ageLine, QStringLiteral("Last cook: Brisket, Mar 3, 2026"));
}

TEST(LifecycleStatus, waitsForTheFirstReadingThenSaysWhenTheCookStops)
{
    const Cook waiting = cook(CookState::waiting);
    // One millisecond short of ten minutes, the last moment at which the gentle notice applies.
    // The check further down, at exactly 600 seconds, already gets the stronger one, so the limit
    // is inclusive.
    const LifecycleStatus early = status(waiting, std::nullopt, after(waiting.startedAt, 600 * second - 1));
    EXPECT_EQ(early.badge, LifecycleBadge::waiting);
    EXPECT_EQ(early.ageLine, text(u"Monitoring since 6:00 AM · no reading yet"));
    EXPECT_EQ(early.notice, QStringLiteral("Waiting for the grill's first reading. Turn the grill on, or check that it's connected to Wi-Fi."));
    // This is the clock time of autoStopAt; the line does not say that it falls on the next day.
    EXPECT_EQ(early.endsLine, QStringLiteral("Ends 6:00 AM"));
    EXPECT_TRUE(early.showsNumbers);
    EXPECT_FALSE(early.dimsNumbers);
    EXPECT_EQ(early.commands, CommandAvailability::hidden());
    // The 9:00 AM in the notice is three hours after the 6:00 AM start, in line with the "3 hours"
    // that the smart-stop notice quotes for a stopped cook.
    const LifecycleStatus late = status(waiting, std::nullopt, after(waiting.startedAt, 600 * second));
    EXPECT_EQ(late.notice, QStringLiteral("No reading after 10 minutes. Check that the grill is on and connected to Wi-Fi. "
                                          "Cinderly stops this cook at 9:00 AM if nothing arrives."));
}

TEST(LifecycleStatus, liveCardsCarryChipsNoticesAndControlsByGrillAndStream)
{
    Cook live = cook(CookState::live);
    // 65 minutes after the start, which every row shows as "1 h 5 min".
    const Timestamp now = after(live.startedAt, 65 * minute);
    struct Case
    {
        const char *name;
        StreamState stream;
        std::optional<Reading> latest;
        std::vector<LifecycleChip> chips;
        bool offNotice;
        bool contestedNotice;
        CommandAvailability setpoint;
    };
    // Only a reading that says the power is off brings the chip and disables the setpoint; unknown
    // power is treated like on. When the grill is off and another app is connected, both chips
    // appear in this order, but the single notice is the one about the grill being off.
    const Case cases[] = {
        {"power unknown", StreamState::held, reading(after(now, -42 * second), std::nullopt), {}, false, false, CommandAvailability::available()},
        {"power on", StreamState::held, reading(after(now, -42 * second), true), {}, false, false, CommandAvailability::available()},
        {"grill off", StreamState::held, reading(after(now, -42 * second), false), {LifecycleChip::grillOff}, true, false,
         CommandAvailability::disabled(QStringLiteral("Turn the grill on to change this."))},
        {"another app", StreamState::contested, reading(after(now, -42 * second), true), {LifecycleChip::anotherApp}, false, true,
         CommandAvailability::available()},
        {"grill off and another app", StreamState::contested, reading(after(now, -42 * second), false),
         {LifecycleChip::grillOff, LifecycleChip::anotherApp}, true, false, CommandAvailability::disabled(QStringLiteral("Turn the grill on to change this."))},
    };
    for (const Case &c : cases) {
        live.streamState = c.stream;
        const LifecycleStatus s = status(live, c.latest, now);
        EXPECT_EQ(s.badge, LifecycleBadge::live) << c.name;
        EXPECT_EQ(s.chips, c.chips) << c.name;
        // Testing the optional first makes a missing notice count as false, so rows without a
        // notice need no separate branch and nothing empty is dereferenced.
        EXPECT_EQ(s.notice && s.notice->startsWith(QStringLiteral("The grill reports it's off.")), c.offNotice) << c.name;
        EXPECT_EQ(s.notice && s.notice->startsWith(QStringLiteral("Another app is connected")), c.contestedNotice) << c.name;
        EXPECT_EQ(s.setpointControls, c.setpoint) << c.name;
        // Commands stay available even when the grill is off; only the setpoint controls are
        // disabled then.
        EXPECT_EQ(s.commands, CommandAvailability::available()) << c.name;
        EXPECT_EQ(s.ageLine, text(u"Updated 42 s ago · cooking 1 h 5 min")) << c.name;
        EXPECT_FALSE(s.dimsNumbers) << c.name;
    }
    live.streamState = StreamState::held;
    // Without any reading the age becomes a dash, while the cooking time still counts from the
    // start.
    EXPECT_EQ(status(live, std::nullopt, now).ageLine, text(u"Updated — ago · cooking 1 h 5 min"));
    // The cook's own lastReadingAt wins over the newest reading: the line says 3 minutes although
    // the reading passed in is one second old.
    live.lastReadingAt = after(now, -3 * minute);
    EXPECT_EQ(status(live, reading(after(now, -1 * second), true), now).ageLine, text(u"Updated 3 min ago · cooking 1 h 5 min"));
    // A state this build does not know reads as live.
    Cook unknown = cook(CookState::unrecognized);
    // Compares whole statuses, so a field that differs between the two states fails here even if
    // no other check names it.
    EXPECT_EQ(status(unknown, std::nullopt, now), status(cook(CookState::live), std::nullopt, now));
}

// The time of the last sign of life comes from the cook's lastReadingAt, then from the newest
// reading, then from the start of the cook. The same minutes appear in the age line and in the
// caution on the controls.
TEST(LifecycleStatus, staleCardsCautionWithTheMinutesSinceTheLastReading)
{
    Cook stale = cook(CookState::stale);
    // A contested stream still earns its chip on a stale card, but unlike on a live card it brings
    // no notice.
    stale.streamState = StreamState::contested;
    const Timestamp now = wall(zoneId, 2026, 3, 7, 9, 0);
    struct Case { const char *name; std::optional<Timestamp> lastReadingAt; std::optional<Reading> latest; const char16_t *age; const char *minutes; };
    // Minutes are rounded down: 7 min 59 s before 9:00 AM is 8:52:01, shown as 7 minutes and 8:52
    // AM. The start at 6:00 AM gives 180, not split into hours. For a reading in the future only
    // the age is clamped to 0; the clock time still shows 9:01 AM.
    const Case cases[] = {
        {"from the cook's last reading", after(now, -7 * minute - 59 * second), std::nullopt, u"No reading for 7 min · values as of 8:52 AM", "7"},
        {"from the newest reading", std::nullopt, reading(after(now, -30 * second), true), u"No reading for 0 min · values as of 8:59 AM", "0"},
        {"from the start", std::nullopt, std::nullopt, u"No reading for 180 min · values as of 6:00 AM", "180"},
        // Clock skew: a reading stamped ahead of now is not "-1 min" old.
        {"stamped in the future", after(now, 90 * second), std::nullopt, u"No reading for 0 min · values as of 9:01 AM", "0"},
    };
    for (const Case &c : cases) {
        stale.lastReadingAt = c.lastReadingAt;
        const LifecycleStatus s = status(stale, c.latest, now);
        EXPECT_EQ(s.badge, LifecycleBadge::stale) << c.name;
        EXPECT_EQ(s.ageLine, text(c.age)) << c.name;
        const auto caution = CommandAvailability::caution(QStringLiteral("The grill hasn't reported for ") + QString::fromLatin1(c.minutes)
                                                          + QStringLiteral(" minutes. Cinderly checks that it's on before sending."));
        EXPECT_EQ(s.commands, caution) << c.name;
        EXPECT_EQ(s.setpointControls, caution) << c.name;
        EXPECT_EQ(s.chips, std::vector<LifecycleChip>{LifecycleChip::anotherApp}) << c.name;
        EXPECT_TRUE(s.dimsNumbers) << c.name;
        EXPECT_FALSE(s.notice) << c.name;
    }
}

// The stream is contested here too, yet an offline card shows no chip. Its age does split into
// hours, so 75 minutes reads "1 h 15 min", where a stale card would keep counting minutes.
TEST(LifecycleStatus, offlineCardsDisableControlsAndCountClampedMinutes)
{
    Cook offline = cook(CookState::offline);
    offline.streamState = StreamState::contested;
    offline.lastReadingAt = wall(zoneId, 2026, 3, 7, 8, 0);
    const LifecycleStatus shortly = status(offline, std::nullopt, after(*offline.lastReadingAt, 45 * second));
    EXPECT_EQ(shortly.ageLine, text(u"Offline for 0 min · last reading 8:00 AM"));
    EXPECT_TRUE(shortly.chips.empty());
    EXPECT_EQ(shortly.commands, CommandAvailability::disabled(QStringLiteral("Controls return when the grill reports again.")));
    EXPECT_EQ(shortly.setpointControls, shortly.commands);
    EXPECT_EQ(status(offline, std::nullopt, after(*offline.lastReadingAt, 75 * minute)).ageLine, text(u"Offline for 1 h 15 min · last reading 8:00 AM"));
}

TEST(LifecycleStatus, stoppedCardsSayWhyAndHowLongTheCookRan)
{
    Cook stopped = cook(CookState::stopped);
    const Timestamp now = wall(zoneId, 2026, 3, 7, 16, 30);
    // Without stoppedAt, now stands in for the end: 6:00 AM to 4:30 PM gives 10 h 30 min. Once
    // stoppedAt is set to 2:00 PM it decides both the clock time and the length, and the zero
    // minutes of 8 h are left out.
    const LifecycleStatus running = status(stopped, std::nullopt, now);
    EXPECT_EQ(running.ageLine, text(u"Stopped at 4:30 PM · cooked 10 h 30 min"));
    EXPECT_FALSE(running.endsLine);
    EXPECT_EQ(running.commands, CommandAvailability::hidden());
    EXPECT_TRUE(running.dimsNumbers);
    stopped.stoppedAt = wall(zoneId, 2026, 3, 7, 14, 0);
    EXPECT_EQ(status(stopped, std::nullopt, now).ageLine, text(u"Stopped at 2:00 PM · cooked 8 h"));

    struct Case { const char *name; std::optional<CookStopReason> reason; std::optional<Reading> latest; std::optional<QString> by; std::optional<QString> notice; };
    // A stop by a person names that person, or says "You" when no name is passed. A smart stop has
    // two texts, chosen by the latest reading: power off means the grill was turned off, while a
    // missing reading or unknown power means that nothing arrived. A deleted account and a missing
    // reason give no notice.
    const Case cases[] = {
        {"by a named person", CookStopReason::person, std::nullopt, QStringLiteral("Sam"), QStringLiteral("Sam stopped this cook.")},
        {"by you", CookStopReason::person, std::nullopt, std::nullopt, QStringLiteral("You stopped this cook.")},
        {"auto-stop", CookStopReason::autoStop, std::nullopt, std::nullopt, QStringLiteral("Stopped after 24 hours, the auto-stop you chose.")},
        {"smart stop, grill off", CookStopReason::smartStop, reading(now, false), std::nullopt,
         QStringLiteral("Stopped because the grill turned off and stayed quiet for 30 minutes.")},
        {"smart stop without a reading", CookStopReason::smartStop, std::nullopt, std::nullopt, QStringLiteral("Stopped because no reading arrived for 3 hours.")},
        {"smart stop, power unknown", CookStopReason::smartStop, reading(now, std::nullopt), std::nullopt, QStringLiteral("Stopped because no reading arrived for 3 hours.")},
        {"smoker removed", CookStopReason::smokerRemoved, std::nullopt, std::nullopt, QStringLiteral("Stopped when the smoker was removed.")},
        {"account deleted", CookStopReason::accountDeleted, std::nullopt, std::nullopt, std::nullopt},
        {"no reason", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        stopped.stopReason = c.reason;
        // Both sides are optionals, so a row expecting nullopt fails if the notice is an empty
        // string.
        EXPECT_EQ(status(stopped, c.latest, now, c.by).notice, c.notice) << c.name;
    }
}

// Spot checks of the lookup functions rather than a full table; the anotherApp chip shares the
// stale tone with the stale badge.
TEST(LifecycleStatus, badgesAndChipsHaveTheirTitlesSymbolsAndTones)
{
    EXPECT_EQ(title(LifecycleBadge::notMonitoring), QStringLiteral("Not monitoring"));
    EXPECT_EQ(symbol(LifecycleBadge::live), QStringLiteral("dot.radiowaves.left.and.right"));
    EXPECT_EQ(tone(LifecycleBadge::live), StatusTone::live);
    EXPECT_EQ(tone(LifecycleBadge::stale), StatusTone::stale);
    EXPECT_EQ(symbol(LifecycleBadge::stopped), QStringLiteral("stop.circle"));
    EXPECT_EQ(title(LifecycleChip::anotherApp), QStringLiteral("Another app"));
    EXPECT_EQ(tone(LifecycleChip::anotherApp), StatusTone::stale);
    EXPECT_EQ(tone(LifecycleChip::grillOff), StatusTone::neutral);
    // Raw values are spelled like the enumerators and matched by case: "notMonitoring" is found,
    // while "grilloff" does not match grillOff and gives an empty optional.
    EXPECT_EQ(platform::json::fromRawValue<LifecycleBadge>(std::string_view("notMonitoring")), LifecycleBadge::notMonitoring);
    EXPECT_FALSE(platform::json::fromRawValue<LifecycleChip>(std::string_view("grilloff")));
    EXPECT_EQ(platform::json::rawValue(StatusTone::alarm), QStringLiteral("alarm"));
}

} // namespace lifecycle_status_test
