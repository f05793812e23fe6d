/*
 * Pins the line of text shown for a command in each phase, and how phases and whole statuses
 * compare. The status helper builds the command, and a table pairs it with a display unit and the
 * exact line expected. Temperatures are held in Fahrenheit and converted only for display. Locale
 * and time zone are passed in, so the expected times do not depend on the machine.
 */
#include "Cinderly/Domain/CommandStatus.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

// 2024-01-15 18:30:00 UTC.
const Date confirmedAt = Date(1'705'343'400'000ms);

// Ids are fixed, so two results differ only by kind, value and phase.
CommandStatus status(CommandKind kind, std::optional<double> value, CommandPhase phase)
{
    CommandStatus s;
    s.id = u"cmd_1"_s;
    s.smokerID = u"smk_1"_s;
    s.kind = kind;
    s.value = value;
    s.phase = std::move(phase);
    return s;
}

// The value is read by kind: a temperature for setpoints and probe targets, but 0 or 1 for light
// and unit, where a missing value reads as 0.
TEST(CommandStatus, statusLineByKindAndPhase)
{
    struct Row
    {
        const char *name;
        CommandStatus status;
        TemperatureUnit unit;
        QString line;
    };
    using K = CommandKind;
    using P = CommandPhase;
    const auto F = TemperatureUnit::fahrenheit;
    const auto C = TemperatureUnit::celsius;
    // In Celsius 225 becomes (225 - 32) / 1.8 = 107.2, shown as 107. 224.5 must give 225, which
    // rounding half to even would not. A missing temperature, or one too large for a whole number,
    // shows a dash. Light and unit report "no change" whatever reading the phase carries, and a
    // unit command names the unit it asks for, not the one on display.
    const Row rows[] = {
        {"power off pending has no value", status(K::powerOff, std::nullopt, P::pending()), F, u"Sending —…"_s},
        {"power off confirmed", status(K::powerOff, std::nullopt, P::confirmed(confirmedAt)), F, u"Confirmed — at 6:30 PM"_s},
        {"light off held", status(K::light, 0, P::willSend()), F, u"Will send Off…"_s},
        {"light absent held", status(K::light, std::nullopt, P::willSend()), F, u"Will send Off…"_s},
        {"light on held", status(K::light, 1, P::willSend()), F, u"Will send On…"_s},
        {"unit to Celsius acknowledged", status(K::unit, 1, P::acknowledged()), F, u"Sent · waiting for the grill to show °C"_s},
        {"unit to Fahrenheit acknowledged", status(K::unit, 0, P::acknowledged()), C, u"Sent · waiting for the grill to show °F"_s},
        {"unit absent acknowledged", status(K::unit, std::nullopt, P::acknowledged()), C, u"Sent · waiting for the grill to show °F"_s},
        {"light not confirmed says no change", status(K::light, 1, P::notConfirmed(0)), F,
         u"Not confirmed after 90 seconds. The grill reports no change."_s},
        {"unit not confirmed says no change", status(K::unit, 1, P::notConfirmed(std::nullopt)), F,
         u"Not confirmed after 90 seconds. The grill reports no change."_s},
        {"setpoint not confirmed, nothing reported", status(K::setpoint, 225, P::notConfirmed(std::nullopt)), F,
         u"Not confirmed after 90 seconds. The grill reports —."_s},
        {"setpoint not confirmed, reported in Celsius", status(K::setpoint, 225, P::notConfirmed(212)), C,
         u"Not confirmed after 90 seconds. The grill reports 100°."_s},
        {"setpoint pending in Celsius", status(K::setpoint, 225, P::pending()), C, u"Sending 107°…"_s},
        {"setpoint rounded half up", status(K::setpoint, 224.5, P::pending()), F, u"Sending 225°…"_s},
        {"probe target confirmed", status(K::probeTarget, 203, P::confirmed(confirmedAt)), F, u"Confirmed 203° at 6:30 PM"_s},
        {"not sent keeps the reason's own case", status(K::setpoint, 225, P::notSent(u"the grill is offline"_s)), F,
         u"Not sent: the grill is offline"_s},
        {"replaced", status(K::setpoint, 225, P::replaced()), F, u"Replaced"_s},
        {"a value too large for whole numbers", status(K::setpoint, 1e300, P::pending()), F, u"Sending —…"_s},
    };
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (const Row &row : rows)
        EXPECT_EQ(row.status.statusLine(row.unit, english, QTimeZone::utc()), row.line) << row.name;
}

// A phase is compared together with its payload, so one millisecond or another reason makes it
// different. No reading differs from a reading of 0, while 0.0 and -0.0 are equal as numbers.
TEST(CommandStatus, phasesCompareWithTheirPayloads)
{
    EXPECT_NE(CommandPhase::confirmed(confirmedAt), CommandPhase::confirmed(confirmedAt + 1ms));
    EXPECT_EQ(CommandPhase::notConfirmed(std::nullopt), CommandPhase::notConfirmed(std::nullopt));
    EXPECT_NE(CommandPhase::notConfirmed(std::nullopt), CommandPhase::notConfirmed(0));
    EXPECT_EQ(CommandPhase::notConfirmed(0.0), CommandPhase::notConfirmed(-0.0));
    EXPECT_NE(CommandPhase::notSent(u"a"_s), CommandPhase::notSent(u"b"_s));
    EXPECT_NE(CommandPhase::pending(), CommandPhase::acknowledged());

    const CommandStatus first = status(CommandKind::setpoint, 225, CommandPhase::confirmed(confirmedAt));
    CommandStatus second = first;
    // Equal statuses must hash alike to work as hash keys. Different hashes are not demanded of
    // the unequal pair below, since collisions are allowed.
    EXPECT_EQ(qHash(first), qHash(second));
    second.phase = CommandPhase::confirmed(confirmedAt + 1s);
    EXPECT_NE(first, second);

    // An acknowledged command is still in flight because the grill has yet to show the change;
    // confirmed and replaced ones are settled.
    EXPECT_TRUE(CommandPhase::acknowledged().isInFlight());
    EXPECT_FALSE(CommandPhase::replaced().isInFlight());
    EXPECT_FALSE(CommandPhase::confirmed(confirmedAt).isInFlight());
}

} // namespace

} // namespace cinderly
