// The badge of a smoker's state and the line of a grill command, from the domain's records: the
// words, symbols and tones chosen in C++, and the views drawing what they are handed.

#include "DesignView.h"

#include "Cinderly/DesignSystem/CommandStatusLook.h"
#include "Cinderly/DesignSystem/Palette.h"
#include "Cinderly/DesignSystem/StatusBadgeLook.h"

#include <QtQuick/qquickitem.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace cinderly::designtest {
namespace {

// Compares the whole look for a state, since no single field tells the states apart by tone:
// waiting, offline and stopped share the Neutral tone and differ by label and symbol alone.
TEST(StatusBadgeLook, NamesEachMonitoringState)
{
    struct Row
    {
        CookState state;
        QString label;
        QString symbol;
        StatusTone tone;
    };
    // The rows are written out by hand, so a state added to CookState is not covered until it gets
    // a row here.
    const Row rows[] = {
        {CookState::waiting, u"Waiting"_s, u"hourglass"_s, StatusTone::Neutral},
        {CookState::live, u"Live"_s, u"dot.radiowaves.left.and.right"_s, StatusTone::Live},
        {CookState::stale, u"Stale"_s, u"clock.badge.exclamationmark"_s, StatusTone::Stale},
        {CookState::offline, u"Offline"_s, u"wifi.slash"_s, StatusTone::Neutral},
        {CookState::stopped, u"Stopped"_s, u"stop.circle"_s, StatusTone::Neutral},
        {CookState::notMonitoring, u"Not recording"_s, u"moon.zzz"_s, StatusTone::Quiet},
    };
    // The braces fill the look in the order label, symbol, tone. The label is streamed so that a
    // failure says which row it came from.
    for (const Row &row : rows)
        EXPECT_EQ(StatusBadgeLook::of(row.state), (StatusBadgeLook{row.label, row.symbol, row.tone})) << row.label.toStdString();
}

// Runs one command per phase through the look and checks symbol, tone and text apart, so a failure
// shows which of the three went wrong.
TEST(CommandStatusLook, TakesItsSymbolAndToneFromThePhaseAndItsTextFromTheCommand)
{
    struct Row
    {
        const char *name;
        CommandKind kind;
        // What the number means depends on the kind: 225 is a temperature for a setpoint, while 1
        // for the light reads as "On". Powering off carries no value, hence the optional.
        std::optional<double> value;
        CommandPhase phase;
        QString text;
        QString symbol;
        StatusTone tone;
    };
    using namespace std::chrono;
    // The moment is built from UTC calendar parts, and the look is asked for in UTC below, so
    // 14:32 reads as 2:32 PM whatever the time zone of the machine.
    const Date at = time_point_cast<milliseconds>(sys_days(year(2026) / 12 / 16) + hours(14) + minutes(32));
    // Two rows keep sources apart. The notConfirmed row asks for 250 but its text must quote 219,
    // the reading held by the phase. The notSent row has "Confirmed" as its reason, yet must still
    // get the alarm symbol and tone, so neither may be picked from the words.
    const Row rows[] = {
        {"willSend", CommandKind::setpoint, 225, CommandPhase::willSend(), u"Will send 225°…"_s, u"pencil"_s, StatusTone::Info},
        {"pending", CommandKind::probeTarget, 203, CommandPhase::pending(), u"Sending 203°…"_s, u"arrow.up.circle"_s,
         StatusTone::Info},
        {"acknowledged", CommandKind::light, 1, CommandPhase::acknowledged(), u"Sent · waiting for the grill to show On"_s,
         u"paperplane"_s, StatusTone::Info},
        {"confirmed", CommandKind::setpoint, 225, CommandPhase::confirmed(at), u"Confirmed 225° at 2:32\u202fPM"_s,
         u"checkmark.circle.fill"_s, StatusTone::Live},
        {"notConfirmed", CommandKind::setpoint, 250, CommandPhase::notConfirmed(219),
         u"Not confirmed after 90 seconds. The grill reports 219°."_s, u"questionmark.circle"_s, StatusTone::Stale},
        {"notSent", CommandKind::powerOff, std::nullopt, CommandPhase::notSent(u"Confirmed"_s), u"Not sent: Confirmed"_s,
         u"xmark.octagon.fill"_s, StatusTone::Alarm},
        {"replaced", CommandKind::unit, 1, CommandPhase::replaced(), u"Replaced"_s, u"arrow.uturn.backward.circle"_s,
         StatusTone::Info},
    };
    // A fixed locale keeps the clock text on the 12-hour form with "PM", independent of the
    // settings of the machine.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (const Row &row : rows) {
        CommandStatus command;
        command.kind = row.kind;
        command.value = row.value;
        command.phase = row.phase;
        const CommandStatusLook look = CommandStatusLook::of(command, TemperatureUnit::fahrenheit, english, QTimeZone::utc());
        EXPECT_EQ(look.symbol, row.symbol) << row.name;
        EXPECT_EQ(look.tone, row.tone) << row.name;
        // Locales differ in the space before "PM"; the rest is the status line as it stands.
        EXPECT_EQ(QString(look.text).replace(u' ', u'\u202f'), QString(row.text).replace(u' ', u'\u202f')) << row.name;
    }
}

TEST(StatusBadgeLook, TheBadgeShowsTheLookItIsHandedAndKeepsItsCompactFlag)
{
    DesignView view;
    QQuickItem *badge = view.load(u"StatusBadge { compact: true }"_s);
    ASSERT_TRUE(badge) << view.lastErrors().toStdString();
    // setProperty reports a wrong name or type just by its return value, which is not looked at
    // here; the checks on label and tone below are what show that the look arrived.
    badge->setProperty("look", QVariant::fromValue(StatusBadgeLook::of(CookState::stale)));
    view.settle();
    EXPECT_EQ(view.get(u"badgeLabel"_s).property("text").toString(), u"Stale"_s);
    EXPECT_EQ(badge->property("tone").toInt(), int(StatusTone::Stale));
    EXPECT_TRUE(badge->property("compact").toBool());
    EXPECT_TRUE(view.get(u"badgeCapsule"_s).isVisible());

    // The same badge gets a second look, so the capsule has to go from shown to hidden, and
    // compact, set once in the QML, has to outlive both changes.
    badge->setProperty("look", QVariant::fromValue(StatusBadgeLook::of(CookState::notMonitoring)));
    view.settle();
    EXPECT_EQ(view.get(u"badgeLabel"_s).property("text").toString(), u"Not recording"_s);
    EXPECT_FALSE(view.get(u"badgeCapsule"_s).isVisible());
    EXPECT_TRUE(badge->property("compact").toBool());
}

TEST(CommandStatusLook, ACommandNotSentIsDrawnOnTheAlarmCapsule)
{
    DesignView view;
    QQuickItem *line = view.load(u"CommandStatusLine {}"_s);
    ASSERT_TRUE(line) << view.lastErrors().toStdString();
    CommandStatus command;
    // The kind stays at its default; the value is read as a temperature in the second half of the
    // test.
    command.value = 225;
    command.phase = CommandPhase::notSent(u"The grill is offline."_s);
    line->setProperty("look", QVariant::fromValue(CommandStatusLook::of(command, TemperatureUnit::fahrenheit)));
    view.settle();
    EXPECT_TRUE(view.get(u"alarmCapsule"_s).isVisible());
    EXPECT_EQ(view.get(u"statusText"_s).property("text").toString(), u"Not sent: The grill is offline."_s);
    // The test never sets an appearance, and expects the light variant of the palette colour.
    EXPECT_EQ(view.get(u"statusText"_s).property("color").value<QColor>(), Palette::onAlarm().light);
    EXPECT_EQ(view.get(u"statusSymbol"_s).property("name").toString(), u"xmark.octagon.fill"_s);

    // The line holds a look made earlier, not the command, so changing the phase does nothing on
    // screen until a new look is made and handed over.
    command.phase = CommandPhase::pending();
    // The value is kept in Fahrenheit and converted for display: (225 - 32) × 5 / 9 is 107.2,
    // shown as 107°.
    line->setProperty("look", QVariant::fromValue(CommandStatusLook::of(command, TemperatureUnit::celsius)));
    view.settle();
    EXPECT_FALSE(view.get(u"alarmCapsule"_s).isVisible());
    EXPECT_EQ(view.get(u"statusText"_s).property("text").toString(), u"Sending 107°…"_s);
    EXPECT_EQ(view.get(u"statusText"_s).property("color").value<QColor>(), Palette::info().light);
}

} // namespace
} // namespace cinderly::designtest
