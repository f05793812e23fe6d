/*
 * Checks the two ways in which text becomes an Intent: a shortcut's name, which yields an intent
 * with preset values, and a command line, whose first argument names a method and whose others
 * fill that intent's fields by position. Both give nullopt for what they don't accept, and the
 * command line also reports a problem.
 */
#include "Cinderly/Scenes/AppShortcuts.h"
#include "Cinderly/Scenes/IntentCommandLine.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

TEST(AppShortcuts, eightShortcutsInTheirOrderEachWithItsIntentsDefaults)
{
    QStringList names;
    for (const AppShortcut &shortcut : appShortcuts()) {
        names.append(QLatin1String(shortcut.name));
        EXPECT_TRUE(QLatin1String(shortcut.phrases).endsWith(QLatin1String("in Cinderly"))) << shortcut.name;
    }
    // Compared as a whole list, so adding, dropping or moving a shortcut fails here.
    EXPECT_EQ(names, (QStringList{u"quick-note"_s, u"wrapped"_s, u"pulled"_s, u"check-a-smoke"_s,
                                  u"set-grill-temperature"_s, u"start-a-smoke"_s, u"stop-recording"_s,
                                  u"keep-recording"_s}));
    EXPECT_EQ(shortcutIntent(u"quick-note"_s), Intent(AddMarkIntent{MarkPresetOption::spritzed, std::nullopt, std::nullopt}));
    EXPECT_EQ(shortcutIntent(u"wrapped"_s), Intent(MarkWrappedIntent{}));
    EXPECT_EQ(shortcutIntent(u"check-a-smoke"_s), Intent(CheckCookIntent{}));
    EXPECT_EQ(shortcutIntent(u"keep-recording"_s), Intent(ExtendCookIntent{}));
    // The lookup takes the shortcut's own hyphenated name; this spelling of "stop-recording" finds
    // nothing.
    EXPECT_EQ(shortcutIntent(u"StopRecording"_s), std::nullopt);
}

TEST(IntentCommandLine, argumentsInTheMethodsOrderMakeItsIntent)
{
    struct Case
    {
        QStringList arguments;
        std::optional<Intent> intent;
    };
    // An empty argument holds its place for an absent value: CheckCook with "" and "s1" leaves the
    // first field unset and fills the second. Trailing optional values may be left out, but a
    // missing required one, a surplus one or a word where a number belongs makes the whole line
    // fail.
    const Case cases[] = {
        {{u"AddMark"_s, u"wrapped"_s, u"s1|2"_s}, AddMarkIntent{MarkPresetOption::wrapped, u"s1|2"_s, std::nullopt}},
        {{u"CheckCook"_s, QString(), u"s1"_s}, CheckCookIntent{std::nullopt, u"s1"_s}},
        {{u"CheckCook"_s}, CheckCookIntent{}},
        {{u"StepSetpoint"_s, u"s1"_s, u"-2"_s}, StepSetpointIntent{u"s1"_s, -2}},
        {{u"SetGrillTemperature"_s, u"225"_s}, SetGrillTemperatureIntent{225, std::nullopt}},
        {{u"SetGrillTemperature"_s, u"hot"_s}, std::nullopt},
        {{u"StepSetpoint"_s, u"s1"_s}, std::nullopt},
        {{u"AddMark"_s, u"note"_s}, std::nullopt},
        {{u"ExtendCook"_s, u"s1"_s, u"extra"_s}, std::nullopt},
        {{u"Activate"_s}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.arguments.join(u' ').toStdString());
        QString problem;
        EXPECT_EQ(intentOfCommandLine(each.arguments, &problem), each.intent);
        // A problem is written exactly when no intent comes back, so a caller can rely on either
        // one.
        EXPECT_EQ(problem.isEmpty(), each.intent.has_value());
    }
}

} // namespace

} // namespace cinderly
