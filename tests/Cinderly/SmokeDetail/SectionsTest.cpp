/*
 * Checks what the detail page's sections show for a smoke: the primary action, the verdict against
 * the plan, the status lines, the finish prompt, the schedule table and the about section. The
 * tests build a Smoke in memory with sectionPhase and sectionSmoke, and those that depend on time
 * derive a SmokeSchedule from it for a chosen moment. They then compare the strings and flags that
 * come back. Moments are offsets from sectionStart and are passed in as arguments, so a schedule
 * must be computed again whenever the smoke or the moment changes.
 */
#include "Cinderly/Analysis/SmokeSchedule.h"
#include "Cinderly/Analysis/SmokeTimeText.h"
#include "Cinderly/SmokeDetail/SmokeSections.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace smokedetailtest {
namespace {

using cinderly::Date;

// Serves both as the plan's anchor and as the start of the first running phase, so a phase that
// started here ran exactly to plan and expected ends can be added up from planned durations.
const Date sectionStart{std::chrono::milliseconds(1'750'000'000'000)};

// Without startedAt the phase is still only planned, which is how the tests tell a plan from a
// running smoke.
cinderly::SmokePhase sectionPhase(const QString &id, cinderly::PhaseKind kind, const QString &name, std::chrono::minutes planned,
                                  std::optional<Date> startedAt = std::nullopt)
{
    cinderly::SmokePhase phase;
    phase.id = id;
    phase.kind = kind;
    phase.name = name;
    // The model holds a planned duration as a double in seconds, so 30min becomes 1800.0.
    phase.plannedDuration = double(std::chrono::duration_cast<std::chrono::seconds>(planned).count());
    phase.startedAt = startedAt;
    return phase;
}

// The plan is anchored at its start: one unstarted phase of 120 minutes ends at sectionStart + 2h.
// finishedAt stays unset and editing is allowed; tests that need otherwise change the returned
// value.
cinderly::Smoke sectionSmoke(QList<cinderly::SmokePhase> phases)
{
    cinderly::Smoke smoke;
    smoke.id = u"s"_s;
    smoke.title = u"Ribs"_s;
    smoke.timeZoneID = u"UTC"_s;
    smoke.isLoaded = true;
    smoke.anchor = cinderly::ScheduleAnchor::start;
    smoke.anchorAt = sectionStart;
    smoke.canEdit = true;
    smoke.phases = std::move(phases);
    return smoke;
}

// Flattens an action's step into one string. Starting phase a gives "startPhase:a", opening a
// sheet gives "sheet:editSchedule", and an action with no step gives ":", because a missing map
// key reads as an empty string.
QString runOf(const QVariantMap &action)
{
    const QVariantMap step = action.value(u"run"_s).toMap();
    return step.value(u"kind"_s).toString() + u':' + step.value(u"phaseID"_s).toString()
           + step.value(u"sheet"_s).toMap().value(u"kind"_s).toString();
}

TEST(PrimaryAction, FollowsTheSchedule)
{
    using cinderly::PhaseKind;
    struct Case
    {
        const char *name;
        cinderly::Smoke smoke;
        Date now;
        QString title;
        QString symbol;
        QString run;
        QString earlier;
    };
    // Set apart from the table because finishedAt is not a parameter of sectionSmoke.
    cinderly::Smoke finished = sectionSmoke({sectionPhase(u"a"_s, PhaseKind::smoke, u"Smoke"_s, 120min, sectionStart)});
    finished.finishedAt = sectionStart + 3h;
    const QList<Case> cases{
        {"a plan without phases", sectionSmoke({}), sectionStart - 1h, u"Add Phase"_s, u"plus"_s, u"sheet:editSchedule"_s, QString()},
        {"a plan", sectionSmoke({sectionPhase(u"a"_s, PhaseKind::preheat, u"Preheat"_s, 30min)}), sectionStart - 1h,
         u"Start Preheat"_s, u"flame.fill"_s, u"startPhase:a"_s, u"Started Earlier…"_s},
        {"a smoke with a next phase",
         sectionSmoke({sectionPhase(u"a"_s, PhaseKind::smoke, u"Smoke"_s, 120min, sectionStart), sectionPhase(u"b"_s, PhaseKind::rest, u"Rest"_s, 60min)}),
         sectionStart + 1h, u"Done · Start Rest"_s, u"bed.double.fill"_s, u"startPhase:b"_s, u"Started Earlier…"_s},
        {"a smoke in its last phase", sectionSmoke({sectionPhase(u"a"_s, PhaseKind::custom, u"Cook"_s, 120min, sectionStart)}),
         sectionStart + 1h, u"Done · Finish"_s, u"checkmark.circle.fill"_s, u"finish:"_s, u"Finished Earlier…"_s},
        {"a finished smoke", finished, sectionStart + 4h, QString(), QString(), u":"_s, QString()},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        const cinderly::SmokeSchedule schedule = cinderly::SmokeSchedule::forSmoke(row.smoke, row.now);
        const QVariantMap action = cinderly::primaryAction(row.smoke, schedule);
        EXPECT_EQ(action.value(u"title"_s).toString(), row.title);
        EXPECT_EQ(action.value(u"symbol"_s).toString(), row.symbol);
        EXPECT_EQ(runOf(action), row.run);
        EXPECT_EQ(action.value(u"earlierTitle"_s).toString(), row.earlier);
    }
    // A smoke that cannot be edited must not offer an enabled action, even where an editable plan
    // would offer to start its first phase.
    cinderly::Smoke locked = sectionSmoke({sectionPhase(u"a"_s, PhaseKind::smoke, u"Smoke"_s, 60min)});
    locked.canEdit = false;
    EXPECT_FALSE(cinderly::primaryAction(locked, cinderly::SmokeSchedule::forSmoke(locked, sectionStart - 1h)).value(u"enabled"_s).toBool());
}

// The difference is rounded to whole minutes first and compared with the five minutes of grace
// afterwards. 4 min 29 s rounds to 4 and counts as on time, while 4 min 30 s rounds to 5 and is
// reported.
TEST(AgainstPlan, RoundsToWholeMinutesWithFiveMinutesOfGrace)
{
    struct Case
    {
        std::chrono::milliseconds over;
        QString text;
    };
    for (const Case &row : {Case{4min + 29s, u"On time"_s}, Case{4min + 30s, u"5 min over"_s}, Case{-(70min), u"1 h 10 min under"_s}}) {
        SCOPED_TRACE(row.text.toStdString());
        cinderly::Smoke smoke = sectionSmoke({sectionPhase(u"a"_s, cinderly::PhaseKind::smoke, u"Smoke"_s, 120min, sectionStart)});
        // The plan is two hours, so row.over is the exact deviation: the -70min row finishes 50
        // minutes after the start.
        smoke.finishedAt = sectionStart + 2h + row.over;
        // The moment lies hours after the finish, so the text can match only if it is measured to
        // finishedAt and not to now.
        const cinderly::SmokeSchedule schedule = cinderly::SmokeSchedule::forSmoke(smoke, sectionStart + 10h);
        EXPECT_EQ(cinderly::againstPlanText(smoke, schedule), row.text);
    }
}

TEST(StatusLines, SayWhenAPlanEndsAndWhichRemindersAreSet)
{
    cinderly::Smoke smoke = sectionSmoke({sectionPhase(u"a"_s, cinderly::PhaseKind::smoke, u"Smoke"_s, 120min)});
    // Expected times go through the same formatter as the text under test, so the test does not
    // fix a clock format of its own.
    const cinderly::SmokeTimeText text = cinderly::SmokeTimeText::forSmoke(smoke);
    struct Case
    {
        cinderly::SmokeReminders reminders;
        QString second;
    };
    for (const Case &row : {Case{cinderly::SmokeReminders::off, u"No reminders"_s},
                            Case{cinderly::SmokeReminders::first, u"A reminder at "_s + text.clockTime(sectionStart)},
                            Case{cinderly::SmokeReminders::all, u"Reminders at every phase, the first at "_s + text.clockTime(sectionStart)}}) {
        smoke.reminders = row.reminders;
        const cinderly::StatusLines lines = cinderly::smokeStatusLines(smoke, cinderly::SmokeSchedule::forSmoke(smoke, sectionStart - 1h), sectionStart - 1h);
        EXPECT_EQ(lines.first, u"Done about "_s + text.clockTime(sectionStart + 2h));
        EXPECT_EQ(lines.second, row.second);
    }
    // With no phases there is no end to announce, so the first line is absent.
    const cinderly::Smoke empty = sectionSmoke({});
    EXPECT_FALSE(cinderly::smokeStatusLines(empty, cinderly::SmokeSchedule::forSmoke(empty, sectionStart - 1h), sectionStart - 1h).first);
}

TEST(FinishPrompt, ShowsOnlyMoreThanSixHoursPastTheExpectedEnd)
{
    cinderly::Smoke smoke = sectionSmoke({sectionPhase(u"a"_s, cinderly::PhaseKind::smoke, u"Smoke"_s, 120min, sectionStart),
                                          sectionPhase(u"b"_s, cinderly::PhaseKind::rest, u"Rest"_s, 60min)});
    // Two hours of smoke plus one of rest. The end stays there although the rest has not started
    // and the first phase has long overrun by the time the prompt is asked for.
    const Date expected = sectionStart + 3h;
    // Captures smoke by reference and computes a new schedule on each call, so the later change to
    // canEdit reaches the last check.
    const auto prompt = [&](Date now) { return cinderly::finishPrompt(smoke, cinderly::SmokeSchedule::forSmoke(smoke, now), now); };
    // The limit is strict: exactly six hours past the end shows nothing, and one second more shows
    // the prompt.
    EXPECT_FALSE(prompt(expected + 6h).value(u"shown"_s).toBool());
    const QVariantMap shown = prompt(expected + 6h + 1s);
    EXPECT_TRUE(shown.value(u"shown"_s).toBool());
    EXPECT_EQ(shown.value(u"finishAtTitle"_s).toString(), u"Finish at "_s + cinderly::SmokeTimeText::forSmoke(smoke).clockTime(expected));
    // The prompt proposes the expected end as the finish time, not the current moment, and carries
    // it as milliseconds in a double.
    EXPECT_EQ(shown.value(u"at"_s).toDouble(), double(cinderly::millisecondsSince1970(expected)));
    smoke.canEdit = false;
    EXPECT_FALSE(prompt(expected + 7h).value(u"shown"_s).toBool());
}

TEST(ScheduleTable, MarksOverrunsAndProjectionsOnceTheSmokeRuns)
{
    // Phase a was planned for 60 minutes and ran 65, until b started. At +80min b has been running
    // for 15 minutes and c is still ahead, so the three rows cover a finished, an active and a
    // projected phase.
    cinderly::Smoke smoke = sectionSmoke({sectionPhase(u"a"_s, cinderly::PhaseKind::smoke, u"Smoke"_s, 60min, sectionStart),
                                          sectionPhase(u"b"_s, cinderly::PhaseKind::tenderize, u"Wrap"_s, 60min, sectionStart + 65min),
                                          sectionPhase(u"c"_s, cinderly::PhaseKind::rest, u"Rest"_s, 60min)});
    const QVariantMap table = cinderly::scheduleTable(smoke, cinderly::SmokeSchedule::forSmoke(smoke, sectionStart + 80min), sectionStart + 80min);
    EXPECT_EQ(table.value(u"startHeader"_s).toString(), u"Started"_s);
    const QVariantList rows = table.value(u"rows"_s).toList();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows.at(0).toMap().value(u"actualStrong"_s).toBool());
    EXPECT_EQ(rows.at(1).toMap().value(u"state"_s).toString(), u"active"_s);
    EXPECT_EQ(rows.at(1).toMap().value(u"actual"_s).toString(), u"15 min"_s);
    // A start that has not happened is marked as an estimate, and its actual duration is a dash
    // instead of zero.
    EXPECT_TRUE(rows.at(2).toMap().value(u"start"_s).toString().startsWith(u"≈ "_s));
    EXPECT_EQ(rows.at(2).toMap().value(u"actual"_s).toString(), u"—"_s);

    // Here a overruns by 4 min 59 s and is not emphasised, while five full minutes above were. The
    // table does not round up first, unlike againstPlanText, which already reports 4 min 30 s as
    // five minutes over.
    cinderly::Smoke fourMinutes = smoke;
    fourMinutes.phases[1].startedAt = sectionStart + 64min + 59s;
    const QVariantList close = cinderly::scheduleTable(fourMinutes, cinderly::SmokeSchedule::forSmoke(fourMinutes, sectionStart + 80min), sectionStart + 80min)
                                   .value(u"rows"_s).toList();
    EXPECT_FALSE(close.at(0).toMap().value(u"actualStrong"_s).toBool());
}

TEST(AboutSection, OffersDeleteOnlyWithTheRightToDelete)
{
    cinderly::Smoke smoke = sectionSmoke({});
    // The right to edit does not bring the delete button; canDelete alone differs between this
    // check and the one below.
    smoke.canEdit = true;
    smoke.canDelete = false;
    EXPECT_FALSE(cinderly::aboutSection(smoke, u"UTC"_s).value(u"showsDelete"_s).toBool());
    smoke.canDelete = true;
    // While a device is recording, the button stays visible but disabled, and a hint is shown with
    // it.
    cinderly::SmokeDevice recording;
    recording.state = cinderly::DeviceState::recording;
    smoke.devices = {recording};
    const QVariantMap about = cinderly::aboutSection(smoke, u"UTC"_s);
    EXPECT_TRUE(about.value(u"showsDelete"_s).toBool());
    EXPECT_FALSE(about.value(u"deleteEnabled"_s).toBool());
    EXPECT_TRUE(about.value(u"recordingHint"_s).toBool());
    // The second argument is the zone to compare with: the smoke's zone is named only when it
    // differs, so UTC against UTC leaves the text empty.
    EXPECT_TRUE(about.value(u"timeZone"_s).toString().isEmpty());
    EXPECT_FALSE(cinderly::aboutSection(smoke, u"Europe/Paris"_s).value(u"timeZone"_s).toString().isEmpty());
}

} // namespace
} // namespace smokedetailtest
