/*
 * Checks how a smoke's phases, devices, notes, device marks and finish merge into one list of
 * timeline items, how that list is divided into titled groups, and which quick note presets come
 * first. The item tests call timelineItems on a smoke built by the helpers and compare ids, titles
 * and symbols. The group tests pass its result on to timelineGroups with a schedule computed from
 * the same smoke, since the group titles come from that schedule's phases.
 */
#include "Cinderly/Analysis/SmokeSchedule.h"
#include "Cinderly/Analysis/SmokeTimeText.h"
#include "Cinderly/SmokeDetail/TimelineItems.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace smokedetailtest {
namespace {

using cinderly::Date;
using cinderly::TimelineItem;
using Kind = cinderly::TimelineItem::Kind;

const Date t0{std::chrono::milliseconds(1'750'000'000'000)};

// The planned length is given in hours and stored in seconds, so 0.5 becomes 1800. A startedAt of
// nullopt leaves the phase unstarted.
cinderly::SmokePhase phase(const QString &id, const QString &name, cinderly::PhaseKind kind, std::optional<Date> startedAt,
                           double hours = 2)
{
    cinderly::SmokePhase made;
    made.id = id;
    made.name = name;
    made.kind = kind;
    made.plannedDuration = hours * 3600;
    made.startedAt = startedAt;
    return made;
}

// The default text keeps a note from being titled by its photos; the photo test passes an empty
// text to get that title.
cinderly::SmokeNote note(const QString &id, Date time, const QString &text = u"Looks good"_s)
{
    cinderly::SmokeNote made;
    made.id = id;
    made.time = time;
    made.text = text;
    return made;
}

// cookID ties the mark to the device with the same cookID, whose name then opens the item's title.
// The automatic flag decides which rules apply: the two-minute rule for user marks, or the filter
// by kind.
cinderly::DeviceMark mark(const QString &id, const QString &cookID, Date time, const QString &kind, bool automatic,
                          const QString &text = QString())
{
    cinderly::DeviceMark made;
    made.cookID = cookID;
    made.mark.id = id;
    made.mark.time = time;
    made.mark.kind = kind;
    made.mark.isAutomatic = automatic;
    made.mark.text = text;
    return made;
}

cinderly::Smoke baseSmoke()
{
    cinderly::Smoke smoke;
    smoke.id = u"smoke-1"_s;
    smoke.title = u"Brisket"_s;
    smoke.timeZoneID = u"UTC"_s;
    smoke.isLoaded = true;
    smoke.anchor = cinderly::ScheduleAnchor::start;
    smoke.anchorAt = t0;
    smoke.canEdit = true;
    return smoke;
}

// An item's id is its source id behind a prefix for its kind, such as "phase-p1" or "event-m1", so
// one list of strings checks both the order and the kinds.
QStringList ids(const QList<TimelineItem> &items)
{
    QStringList result;
    for (const TimelineItem &item : items)
        result.append(item.id());
    return result;
}

TEST(TimelineItems, MergeEverythingInTimeOrderWithTiesInAppendOrder)
{
    cinderly::Smoke smoke = baseSmoke();
    smoke.phases = {phase(u"p1"_s, u"Smoke"_s, cinderly::PhaseKind::smoke, t0 + 10min)};
    cinderly::SmokeDevice device;
    device.id = u"d1"_s;
    device.name = u"Backyard"_s;
    device.kind = u"smoker"_s;
    device.cookID = u"c1"_s;
    // Starts at the same instant as the phase, and stops at the same instant as the finish below,
    // to create the two ties.
    device.startedAt = t0 + 10min;
    device.stoppedAt = t0 + 5h;
    smoke.devices = {device};
    smoke.smokeNotes = {note(u"n1"_s, t0 + 1h)};
    smoke.finishedAt = t0 + 5h;
    smoke.deviceMarks = {mark(u"m1"_s, u"c1"_s, t0 + 3h, u"alert"_s, true, u"Grill too hot"_s)};

    const QList<TimelineItem> items = cinderly::timelineItems(smoke, {}, {}, false);
    // Equal times keep a fixed order: a phase start comes before a device start, and the finish
    // before a device stop. A sort that did not preserve the append order could swap either pair.
    EXPECT_EQ(ids(items), (QStringList{u"phase-p1"_s, u"start-d1"_s, u"note-n1"_s, u"event-m1"_s, u"finish"_s, u"stop-d1"_s}));
    EXPECT_EQ(items.at(0).title(), u"Smoke started"_s);
    EXPECT_EQ(items.at(0).symbol(), u"smoke"_s);
    EXPECT_EQ(items.at(1).title(), u"Backyard started recording"_s);
    EXPECT_EQ(items.at(3).title(), u"Backyard · Grill too hot"_s);
    EXPECT_TRUE(items.at(3).isSecondary());
    EXPECT_EQ(items.at(5).title(), u"Backyard stopped recording"_s);
    EXPECT_EQ(items.at(5).symbol(), u"stop.circle"_s);
}

// A user mark is dropped when it lies less than 120 s before or after an item such as a note. At
// exactly 120 s it stays.
TEST(TimelineItems, UserMarksCloseToAnotherItemAreDroppedButNeverAgainstEachOther)
{
    struct Case
    {
        const char *name;
        std::chrono::seconds offset;
        bool listed;
    };
    for (const Case &row : {Case{"119 s after the note", 119s, false}, Case{"120 s after the note", 120s, true},
                            Case{"119 s before the note", -119s, false}}) {
        SCOPED_TRACE(row.name);
        cinderly::Smoke smoke = baseSmoke();
        smoke.smokeNotes = {note(u"n1"_s, t0 + 1h)};
        // m2 lies 130 s after the note, so it clears the limit in each row. In the 120 s row m1 is
        // listed right beside it, which shows that user marks are not measured against one
        // another.
        smoke.deviceMarks = {mark(u"m1"_s, u"c1"_s, t0 + 1h + row.offset, u"spritzed"_s, false),
                             mark(u"m2"_s, u"c1"_s, t0 + 1h + 2min + 10s, u"wrapped"_s, false)};
        const QStringList listed = ids(cinderly::timelineItems(smoke, {}, {}, false));
        EXPECT_EQ(listed.contains(u"event-m1"_s), row.listed);
        // Ten seconds from the first mark and more than two minutes from the note.
        EXPECT_TRUE(listed.contains(u"event-m2"_s));
    }
}

TEST(TimelineItems, AutomaticMarksFollowTheirKindAndTheSwitch)
{
    cinderly::Smoke smoke = baseSmoke();
    // All five share one time, so the ids below come out in the order given here. No device has
    // the cook c9, so the titles fall back to "Smoker".
    smoke.deviceMarks = {mark(u"alert"_s, u"c9"_s, t0, u"alert"_s, true), mark(u"error"_s, u"c9"_s, t0, u"grill-error"_s, true),
                         mark(u"stall"_s, u"c9"_s, t0, u"stall-started"_s, true),
                         mark(u"started"_s, u"c9"_s, t0, u"cook-started"_s, true),
                         mark(u"stopped"_s, u"c9"_s, t0, u"cook-stopped"_s, true)};
    // With the switch off, alerts and grill errors are still listed. Turning it on adds the stall,
    // but the cook's start and stop stay out either way.
    EXPECT_EQ(ids(cinderly::timelineItems(smoke, {}, {}, false)), (QStringList{u"event-alert"_s, u"event-error"_s}));
    const QList<TimelineItem> all = cinderly::timelineItems(smoke, {}, {}, true);
    EXPECT_EQ(ids(all), (QStringList{u"event-alert"_s, u"event-error"_s, u"event-stall"_s}));
    // No device records the cook.
    EXPECT_TRUE(all.first().title().startsWith(u"Smoker · "_s));
}

TEST(TimelineItems, HiddenNotesAndPhotosAreLeftOut)
{
    cinderly::Smoke smoke = baseSmoke();
    cinderly::SmokeNote withPhotos = note(u"n1"_s, t0, QString());
    // One photo is hidden and one stays, so the note must survive with a single photo.
    withPhotos.photos = {cinderly::SmokePhoto{u"ph1"_s}, cinderly::SmokePhoto{u"ph2"_s}};
    smoke.smokeNotes = {withPhotos, note(u"n2"_s, t0 + 1h)};
    // The second argument hides whole notes by id and the third hides single photos. n2
    // disappears, while n1 loses ph1 and, having no text, is titled by the photo it keeps.
    const QList<TimelineItem> items = cinderly::timelineItems(smoke, {u"n2"_s}, {u"ph1"_s}, false);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.first().note.photos.size(), 1);
    EXPECT_EQ(items.first().title(), u"Photo"_s);
    EXPECT_EQ(items.first().symbol(), u"photo"_s);
}

TEST(TimelineGroups, TitlesFollowThePhasesWithASecondOfTolerance)
{
    cinderly::Smoke smoke = baseSmoke();
    // The preheat has no start although later phases do, so it must not take part in naming the
    // groups.
    smoke.phases = {phase(u"p0"_s, u"Preheat"_s, cinderly::PhaseKind::preheat, std::nullopt, 0.5),
                    phase(u"p1"_s, u"Smoke"_s, cinderly::PhaseKind::smoke, t0 + 1h, 4),
                    phase(u"p2"_s, u"Rest"_s, cinderly::PhaseKind::rest, t0 + 5h, 1)};
    smoke.finishedAt = t0 + 6h;
    const cinderly::SmokeSchedule schedule = cinderly::SmokeSchedule::forSmoke(smoke, t0 + 7h);
    // The preheat never started, so it was skipped: the smoke phase is the first.
    ASSERT_EQ(schedule.phases.first().status, cinderly::PhaseStatus::skipped);
    struct Case
    {
        const char *name;
        Date moment;
        QString title;
    };
    // A moment up to one second before a phase's start already belongs to that phase: 1 s early
    // gives "Smoke", 1.5 s early gives "Before". Two seconds past the finish is beyond the
    // tolerance and gives "After".
    for (const Case &row : {Case{"before the first phase that ran", t0 + 1h - 1500ms, u"Before"_s},
                            Case{"a second before it", t0 + 1h - 1s, u"Smoke"_s},
                            Case{"in the rest", t0 + 5h + 10min, u"Rest"_s},
                            Case{"after the finish", t0 + 6h + 2s, u"After"_s}}) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(cinderly::timelineGroupTitle(row.moment, schedule), row.title);
    }
    // The label names the phase at that moment, or says that it came before the smoke.
    EXPECT_EQ(cinderly::noteMomentLabel(t0 + 2h, schedule), u"during Smoke"_s);
    EXPECT_EQ(cinderly::noteMomentLabel(t0, schedule), u"before the smoke"_s);

    // One note for each expected group. The phase starts are items too, and they join these groups
    // instead of opening a second one with the same title.
    smoke.smokeNotes = {note(u"a"_s, t0), note(u"b"_s, t0 + 2h), note(u"c"_s, t0 + 5h + 1min), note(u"d"_s, t0 + 6h + 5min)};
    const QList<cinderly::TimelineGroup> groups = cinderly::timelineGroups(cinderly::timelineItems(smoke, {}, {}, false), schedule);
    QStringList titles;
    for (const cinderly::TimelineGroup &group : groups)
        titles.append(group.title);
    EXPECT_EQ(titles, (QStringList{u"Before"_s, u"Smoke"_s, u"Rest"_s, u"After"_s}));
    const cinderly::SmokeTimeText text = cinderly::SmokeTimeText::forSmoke(smoke);
    // A phase's heading adds its span, here from +1h to +5h, where its four planned hours end and
    // the rest begins. "Before" belongs to no phase, so its heading is the bare title.
    EXPECT_EQ(cinderly::timelineGroupHeading(u"Smoke"_s, schedule, smoke),
              u"Smoke · "_s + text.clockTime(t0 + 1h) + u" to "_s + text.clockTime(t0 + 5h));
    EXPECT_EQ(cinderly::timelineGroupHeading(u"Before"_s, schedule, smoke), u"Before"_s);
}

// Without phases there is nothing to divide by: notes two hours apart share one group, and a
// moment has no label. An empty item list gives no groups at all, not an empty "Notes" group.
TEST(TimelineGroups, WithoutPhasesEverythingIsNotesAndHasNoMomentLabel)
{
    cinderly::Smoke smoke = baseSmoke();
    smoke.smokeNotes = {note(u"a"_s, t0), note(u"b"_s, t0 + 2h)};
    const cinderly::SmokeSchedule schedule = cinderly::SmokeSchedule::forSmoke(smoke, t0 + 3h);
    const QList<cinderly::TimelineGroup> groups = cinderly::timelineGroups(cinderly::timelineItems(smoke, {}, {}, false), schedule);
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups.first().title, u"Notes"_s);
    EXPECT_FALSE(cinderly::noteMomentLabel(t0, schedule));
    EXPECT_TRUE(cinderly::timelineGroups({}, schedule).isEmpty());
}

TEST(QuickNotePresets, OnTheSmokerGoesOnceTheFoodIsOn)
{
    using cinderly::MarkPreset;
    cinderly::Smoke smoke = baseSmoke();
    smoke.phases = {phase(u"p1"_s, u"Smoke"_s, cinderly::PhaseKind::smoke, std::nullopt)};
    // Only the first three presets are compared, so the test fixes what leads the list and leaves
    // the rest open.
    EXPECT_EQ(cinderly::quickNotePresets(smoke).mid(0, 3), (QList<MarkPreset>{MarkPreset::onSmoker, MarkPreset::spritzed, MarkPreset::wrapped}));
    EXPECT_FALSE(cinderly::quickNotePresets(smoke).contains(MarkPreset::note));

    // Either sign is enough to count the food as on: a note with the onSmoker preset while no
    // phase has started, or a started smoke phase without such a note. Both drop onSmoker, and the
    // other presets move up.
    cinderly::Smoke noted = smoke;
    cinderly::SmokeNote onSmoker = note(u"n"_s, t0);
    onSmoker.preset = MarkPreset::onSmoker;
    noted.smokeNotes = {onSmoker};
    cinderly::Smoke started = smoke;
    started.phases.first().startedAt = t0;
    for (const cinderly::Smoke &after : {noted, started})
        EXPECT_EQ(cinderly::quickNotePresets(after).mid(0, 3), (QList<MarkPreset>{MarkPreset::spritzed, MarkPreset::wrapped, MarkPreset::sauced}));
}

} // namespace
} // namespace smokedetailtest
