/*
 * Checks the conversions between the service's models and the app's own smokes, phases and foods,
 * and the texts made from them: the timing log line and the export file name. No service is
 * involved and the tests share no state. Each builds its input by hand or from listRow and
 * detailOf, changes a few fields and compares the result. The models count in milliseconds, while
 * the app's durations are in seconds, so many expected values differ from their input by a factor
 * of 1000.
 */
#include "Cinderly/SmokeService/ExportFileName.h"
#include "Cinderly/SmokeService/SmokeConversions.h"
#include "Cinderly/SmokeService/SmokeTimingLog.h"

#include "CinderlyModels/Foundation/CookLists.h"
#include "CinderlyModels/Smokes/Smoke.h"
#include "CinderlyModels/Smokes/SmokeEntry.h"
#include "CinderlyModels/Smokes/SmokeList.h"

#include <gtest/gtest.h>

#include <QtCore/qset.h>

using namespace Qt::StringLiterals;
namespace models = cinderly::models;
using cinderly::Date;

namespace {

// The app's kind of time. It takes the same milliseconds as stamp, so an input and its expected
// result can be written with the same number.
Date at(std::int64_t milliseconds)
{
    return Date(std::chrono::milliseconds(milliseconds));
}

models::Timestamp stamp(std::int64_t milliseconds)
{
    return models::Timestamp{milliseconds};
}

// A row whose times agree: 1,000,000 + 4,000,500 = 5,000,500. The odd half second shows whether a
// conversion keeps fractions, as 4000.5 s.
models::SmokeListItem listRow()
{
    models::SmokeListItem row;
    row.id = u"S1"_s;
    row.title = u"Pork Butt"_s;
    row.status = models::SmokeStatus::active;
    row.timeZone = u"America/Chicago"_s;
    row.startAt = stamp(1'000'000);
    row.endAt = stamp(5'000'500);
    row.durationMs = 4'000'500;
    row.entryCount = 3;
    row.photoCount = 2;
    return row;
}

TEST(SmokeFromListRow, FillsTheListFieldsAndNothingLoaded)
{
    const cinderly::Smoke smoke = cinderly::makeSmoke(listRow());
    EXPECT_EQ(smoke.notes, QString());
    EXPECT_EQ(smoke.anchor, cinderly::ScheduleAnchor::end);
    // The row names no anchor, so the smoke is anchored at its end and takes endAt as the anchor's
    // time.
    EXPECT_EQ(smoke.anchorAt, at(5'000'500));
    EXPECT_EQ(smoke.reminders, cinderly::SmokeReminders::all);
    EXPECT_TRUE(smoke.canEdit);
    EXPECT_TRUE(smoke.canDelete);
    // listRow sets no creation or update time. Both come out as the start.
    EXPECT_EQ(smoke.createdAt, at(1'000'000));
    EXPECT_EQ(smoke.updatedAt, at(1'000'000));
    EXPECT_FALSE(smoke.isLoaded);
    EXPECT_TRUE(smoke.phases.isEmpty() && smoke.foods.isEmpty() && smoke.smokeNotes.isEmpty());
    // The count comes from the row's entryCount although no notes are loaded, so the number of
    // notes can't be read off smokeNotes until isLoaded is true.
    EXPECT_EQ(smoke.noteCount, 3);
    EXPECT_FALSE(smoke.coverPhotoID);
    EXPECT_FALSE(smoke.coverSize);
    ASSERT_TRUE(smoke.summary);
    EXPECT_DOUBLE_EQ(smoke.summary->duration, 4000.5);
    EXPECT_FALSE(smoke.summary->activePhaseKind);
}

// A value this code doesn't know must still give a usable smoke, so each kind has its own
// fallback: planned for the status, unknown for a device, custom for a phase.
TEST(SmokeFromListRow, UnknownStringsTakeTheirFallbacks)
{
    models::SmokeListItem row = listRow();
    row.status = models::SmokeStatus::unrecognized;
    models::SmokeDevice device;
    device.id = u"d1"_s;
    device.state = models::DeviceState::unrecognized;
    row.devices.push_back(device);
    row.activePhase = models::SmokeListItem::ActivePhase{u"p1"_s, models::PhaseKind::unrecognized, u"Odd"_s, stamp(1), stamp(2)};
    row.cover = models::SmokePhotoRef{u"ph1"_s, u"/t"_s, 480, 360};
    const cinderly::Smoke smoke = cinderly::makeSmoke(row);
    EXPECT_EQ(smoke.serverStatus, cinderly::SmokeStatus::planned);
    EXPECT_EQ(smoke.devices.value(0).state, cinderly::DeviceState::unknown);
    EXPECT_EQ(smoke.summary->activePhaseKind, cinderly::PhaseKind::custom);
    EXPECT_EQ(smoke.coverPhotoID, u"ph1"_s);
    // The extra parentheses are needed because the macro would otherwise split its arguments at
    // the comma inside the braces.
    EXPECT_EQ(smoke.coverSize, (cinderly::Size{480.0, 360.0}));
}

// A detail with a plan from 100 to 900 and no actual end. Anchor and reminders are unrecognized on
// purpose, so a smoke made from it has to use the fallbacks.
models::SmokeDetail detailOf(models::SmokeStatus status)
{
    models::SmokeDetail detail;
    detail.smoke.id = u"S1"_s;
    detail.smoke.status = status;
    detail.smoke.anchor = models::ScheduleAnchor::unrecognized;
    detail.smoke.reminders = models::SmokeReminders::unrecognized;
    detail.schedule.plannedStartAt = stamp(100);
    detail.schedule.projectedEndAt = stamp(900);
    detail.schedule.plannedMs = 800;
    return detail;
}

// Both conditions have to hold: an active smoke with an actual end at 700 still has no finish
// time, and neither has a done smoke without one.
TEST(SmokeFromDetail, FinishTimeOnlyForADoneSmokeWithAnActualEnd)
{
    struct Row { const char *name; models::SmokeStatus status; std::optional<std::int64_t> actualEnd; std::optional<std::int64_t> finished; };
    const Row rows[] = {
        {"done with end", models::SmokeStatus::done, 700, 700},
        {"done without end", models::SmokeStatus::done, std::nullopt, std::nullopt},
        {"active with end", models::SmokeStatus::active, 700, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        models::SmokeDetail detail = detailOf(row.status);
        if (row.actualEnd)
            detail.schedule.actualEndAt = stamp(*row.actualEnd);
        const cinderly::Smoke smoke = cinderly::makeSmoke(detail);
        EXPECT_EQ(smoke.finishedAt, row.finished ? std::optional<Date>(at(*row.finished)) : std::nullopt);
    }
}

TEST(SmokeFromDetail, FallbacksSummaryAndNoteOrder)
{
    models::SmokeDetail detail = detailOf(models::SmokeStatus::planned);
    // Times of 300, 100 and 300 in the service's order. "late" and "tie" are equal, so a sort that
    // isn't stable could swap them.
    for (const auto &[id, time] : {std::pair{u"late"_s, 300}, std::pair{u"early"_s, 100}, std::pair{u"tie"_s, 300}}) {
        models::SmokeEntry entry;
        entry.id = id;
        entry.at = stamp(time);
        // A preset name that doesn't exist. The note is expected to come through without a preset
        // and not be dropped.
        entry.preset = models::MarkKind(u"no-such-preset"_s);
        detail.entries.push_back(entry);
    }
    models::SmokeFood food;
    food.id = u"f1"_s;
    food.foodType = u"brisket"_s;
    detail.foods.push_back(food);
    models::Mark mark;
    mark.id = u"m1"_s;
    mark.createdAt = stamp(5);
    mark.updatedAt = stamp(5);
    detail.cookMarks.push_back(mark);
    // The same mark is used again and keeps createdAt at 5. With updatedAt at 6 it counts as
    // edited, while the first, with 5 and 5, does not.
    mark.id = u"m2"_s;
    mark.updatedAt = stamp(6);
    detail.cookMarks.push_back(mark);

    const cinderly::Smoke smoke = cinderly::makeSmoke(detail);
    EXPECT_EQ(smoke.anchor, cinderly::ScheduleAnchor::end);
    EXPECT_EQ(smoke.reminders, cinderly::SmokeReminders::all);
    EXPECT_TRUE(smoke.isLoaded);
    // With nothing started, the summary runs from the planned start to the projected end.
    EXPECT_EQ(smoke.summary->startAt, at(100));
    EXPECT_EQ(smoke.summary->endAt, at(900));
    ASSERT_EQ(smoke.smokeNotes.size(), 3);
    // Earliest first; notes of the same time keep the service's order.
    EXPECT_EQ(smoke.smokeNotes[0].id, u"early"_s);
    EXPECT_EQ(smoke.smokeNotes[1].id, u"late"_s);
    EXPECT_EQ(smoke.smokeNotes[2].id, u"tie"_s);
    EXPECT_FALSE(smoke.smokeNotes[0].preset);
    EXPECT_FALSE(smoke.foods.value(0).customType);
    EXPECT_FALSE(smoke.foods.value(0).weight);
    // The unit has a default even where no weight was given.
    EXPECT_EQ(smoke.foods.value(0).weightUnit, cinderly::WeightUnit::lb);
    EXPECT_FALSE(smoke.deviceMarks.value(0).mark.edited);
    EXPECT_TRUE(smoke.deviceMarks.value(1).mark.edited);
}

TEST(CopyPlan, EveryPhaseIsNewWithAFreshIdAndAName)
{
    models::PhaseInput input;
    input.id = u"service-id"_s;
    input.kind = models::PhaseKind::rest;
    input.plannedMs = 1500;
    const cinderly::SmokePhase first = cinderly::makeCopyPlanPhase(input);
    const cinderly::SmokePhase second = cinderly::makeCopyPlanPhase(input);
    // The input has no name, so the phase is named after its kind.
    EXPECT_EQ(first.name, u"Rest"_s);
    EXPECT_DOUBLE_EQ(first.plannedDuration, 1.5);
    EXPECT_FALSE(first.startedAt);
    EXPECT_TRUE(first.id.startsWith(u"new_"_s));
    // "new_" and 12 more characters. The service's id is not carried over, since the copy is a
    // phase of its own.
    EXPECT_EQ(first.id.size(), 16);
    // Turning everything to upper case and putting the prefix back must change nothing, so the
    // part after "new_" holds no lower-case letters.
    EXPECT_EQ(first.id, first.id.toUpper().replace(u"NEW_"_s, u"new_"_s));
    EXPECT_NE(first.id, second.id);
}

// Builds up one cook step by step. At first there is just its duration, 9000 ms or 9 s. Then the
// cook's facts give a temperature, and last the facts of its own take precedence over both.
TEST(PreviousSmokes, FactsOfTheirOwnElseOfTheCookElseTheDuration)
{
    models::PreviousCook cook;
    cook.cook.id = u"c1"_s;
    cook.cook.durationMs = 9000;
    EXPECT_DOUBLE_EQ(cinderly::makePreviousSmoke(cook).duration, 9.0);
    EXPECT_EQ(cinderly::makePreviousSmoke(cook).weightUnit, u"lb"_s);

    models::CookFacts cookFacts;
    cookFacts.unit = models::TemperatureUnit::fahrenheit;
    cookFacts.finalTemperature = 203;
    cook.cook.facts = cookFacts;
    EXPECT_EQ(cinderly::makePreviousSmoke(cook).finalTemperature, 203.0);

    models::CookFacts own;
    own.unit = models::TemperatureUnit::celsius;
    own.finalTemperature = 100;
    own.totalDurationMs = 4000;
    cook.facts = own;
    const cinderly::PreviousSmoke smoke = cinderly::makePreviousSmoke(cook);
    // 100 °C is 100 × 9 / 5 + 32 = 212 °F: the temperature is converted to Fahrenheit and not
    // passed on with its unit.
    EXPECT_EQ(smoke.finalTemperature, 212.0);
    EXPECT_DOUBLE_EQ(smoke.duration, 4.0);
}

// A length is held to the range and cut to whole milliseconds: 61.0009 s is 61,000.9 ms and is
// sent as 61,000, and 100 hours become 72, which is 259,200,000 ms. NaN compares false with
// everything, so it needs a result of its own, the minimum.
TEST(PhaseInputs, LengthsHeldBetweenAMinuteAnd72HoursAndNewPhasesWithoutId)
{
    struct Row { const char *name; double seconds; std::int64_t plannedMs; };
    const Row rows[] = {
        {"30 s", 30, 60'000}, {"60 s", 60, 60'000}, {"61 s", 61, 61'000}, {"fraction dropped", 61.0009, 61'000},
        {"100 hours", 360'000, 259'200'000}, {"not a number", std::nan(""), 60'000},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        cinderly::SmokePhase phase;
        phase.id = u"p1"_s;
        phase.plannedDuration = row.seconds;
        EXPECT_EQ(cinderly::makePhaseInput(phase).plannedMs, row.plannedMs);
    }
    cinderly::SmokePhase fresh;
    fresh.id = cinderly::newPhaseID();
    const models::PhaseInput sent = cinderly::makePhaseInput(fresh);
    // An id made on this device means nothing to the service, so it is left out and the phase
    // counts as new.
    EXPECT_FALSE(sent.id);
    // Not started: an explicit null, not a missing key.
    ASSERT_TRUE(sent.startedAt);
    EXPECT_TRUE(sent.startedAt->isNull());
    fresh.startedAt = at(1234);
    EXPECT_EQ(cinderly::makePhaseInput(fresh).startedAt->value(), stamp(1234));
}

TEST(FoodInputs, CustomTypesLabelsAndNotes)
{
    cinderly::FoodItem food;
    models::SmokeFoodInput input = cinderly::makeSmokeFoodInput(food);
    EXPECT_EQ(input.foodType, u"custom"_s);
    // A food with nothing filled in is sent as a custom type, which needs a name, so it gets
    // "Food".
    EXPECT_EQ(input.customType, u"Food"_s);
    EXPECT_FALSE(input.label);
    EXPECT_FALSE(input.notes);
    EXPECT_FALSE(input.weight);

    food.foodType = u"brisket"_s;
    food.customType = u"Ignored"_s;
    // 150 scalars, one of them a letter with a combining accent that must not be split.
    food.label = QString(99, u'a') + u"e\u0301"_s + QString(49, u'b');
    food.weight = 2.5;
    food.weightUnit = cinderly::WeightUnit::kg;
    input = cinderly::makeSmokeFoodInput(food);
    // A custom name goes out only with the custom type. Beside "brisket" it is dropped.
    EXPECT_FALSE(input.customType);
    // One more scalar would end the label on the bare e without its accent, so the cut comes
    // before the letter and leaves 99.
    EXPECT_EQ(*input.label, QString(99, u'a'));
    EXPECT_EQ(input.weight, (models::Weight{2.5, models::Weight::Unit::kg}));
}

TEST(TimingSummary, PhasesCutToWholeSecondsTimesInUtc)
{
    cinderly::SmokePhase first;
    first.plannedDuration = 2700;
    first.startedAt = at(1'740'808'800'000); // 2025-03-01T06:00:00Z
    cinderly::SmokePhase second;
    second.plannedDuration = 28800;
    EXPECT_EQ(cinderly::phaseTimingSummary({first, second}, std::nullopt),
              u"finished=none phases=[0:seconds=2700,start=2025-03-01T06:00:00Z;1:seconds=28800,start=none]"_s);
    // Cut, not rounded: 90.9 is written as 90.
    first.plannedDuration = 90.9;
    second.plannedDuration = 0;
    // Time 0 is a real finish time and must not be mistaken for none.
    EXPECT_EQ(cinderly::phaseTimingSummary({first, second}, at(0)),
              u"finished=1970-01-01T00:00:00Z phases=[0:seconds=90,start=2025-03-01T06:00:00Z;1:seconds=0,start=none]"_s);
    EXPECT_EQ(cinderly::phaseTimingSummary({}, std::nullopt), u"finished=none phases=[]"_s);
}

TEST(TimingLine, EventIdZoneAndFinishOnlyWhenDone)
{
    models::SmokeDetail detail = detailOf(models::SmokeStatus::active);
    detail.smoke.timeZone = u"America/Chicago"_s;
    // The smoke has an actual end but is still active, so the line must say finished=none. The
    // same time appears further down, once the status is done.
    detail.schedule.actualEndAt = stamp(0);
    models::SmokePhase phase;
    phase.plannedMs = 900'000;
    phase.startedAt = stamp(1'740'830'400'000);
    detail.phases.push_back(phase);
    EXPECT_EQ(cinderly::smokeTimingMessage(detail, u"loaded"_s),
              u"Smoke event=loaded id=S1 zone=America/Chicago finished=none phases=[0:seconds=900,start=2025-03-01T12:00:00Z]"_s);
    // The service's texts cannot forge a second line.
    detail.smoke.id = u"S1\nSmoke event=forged"_s;
    EXPECT_FALSE(cinderly::smokeTimingMessage(detail, u"loaded"_s).contains(u'\n'));
    detail.smoke.status = models::SmokeStatus::done;
    EXPECT_TRUE(cinderly::smokeTimingMessage(detail, u"created"_s).contains(u"finished=1970-01-01T00:00:00Z"_s));
}

TEST(ExportNames, DateFromTheSmokeAndASafeSlug)
{
    cinderly::Smoke smoke;
    smoke.title = u"Pork Butt"_s;
    smoke.summary = cinderly::SmokeSummary{};
    smoke.summary->startAt = at(1'741'305'600'000); // 2025-03-07T00:00:00Z
    // Set to 1970 so that a name that fell back to the current time is easy to tell from one dated
    // by the smoke.
    const Date now = at(0);
    EXPECT_EQ(cinderly::exportFileName(smoke, u"json"_s, now), u"Cinderly-2025-03-07-pork-butt.json"_s);
    EXPECT_EQ(cinderly::exportFileName(smoke, u"zip"_s, now), u"Cinderly-2025-03-07-pork-butt.zip"_s);
    // Without a smoke, both the date and the title have to come from somewhere else: from now and
    // from the fixed word "smoke".
    EXPECT_EQ(cinderly::exportFileName(std::nullopt, u"json"_s, now), u"Cinderly-1970-01-01-smoke.json"_s);
    // Without a summary the anchor; 20:00 in Chicago is the next day in UTC.
    smoke.summary.reset();
    smoke.anchorAt = at(1'741'399'200'000); // 2025-03-08T02:00:00Z
    EXPECT_EQ(cinderly::exportFileName(smoke, u"json"_s, now), u"Cinderly-2025-03-08-pork-butt.json"_s);

    // Letters are put in lower case and keep their accents. Each run of other characters becomes
    // one hyphen, and hyphens at the ends go: "--Ribs,  & Wings!--" gives "ribs-wings". If nothing
    // is left, the slug is "smoke". Slashes and dots go the same way, so a title can't lead into
    // another folder.
    struct Row { const char *name; QString title; QString slug; };
    const Row rows[] = {
        {"punctuation only", u" ?!. -- "_s, u"smoke"_s},
        {"runs and ends", u"--Ribs,  & Wings!--"_s, u"ribs-wings"_s},
        {"accents and digits", u"Crème Brûlée 2"_s, u"crème-brûlée-2"_s},
        {"path separators", u"../../etc/passwd"_s, u"etc-passwd"_s},
        {"combining accent kept whole", u"Cafe\u0301"_s, u"cafe\u0301"_s},
        {"control characters", u"a\nb\u0000c"_s, u"a-b-c"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(cinderly::exportSlug(row.title), row.slug);
    }
    // A long title in a script of three bytes a character still makes a name the disk takes.
    const QString slug = cinderly::exportSlug(QString(100, QChar(0x732a)));
    // The limit counts bytes, not characters: 100 characters of 3 bytes would be 300, and 200
    // bytes have room for 66 of them, 198 bytes. The date and the extension add to this, so the
    // slug has to stay well below the 255 bytes many file systems allow for a name.
    EXPECT_LE(slug.toUtf8().size(), 200);
    // The lower bound makes sure that the title is shortened to about what fits and not cut far
    // more than needed.
    EXPECT_GT(slug.size(), 60);
}

} // namespace
