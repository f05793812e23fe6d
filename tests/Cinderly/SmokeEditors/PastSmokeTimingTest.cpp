/*
 * Checks the functions that time a smoke entered after it took place. The finish is fixed, and
 * started phases are laid end to end back from it, while a phase without a start counts as skipped
 * and takes no time. editKind() sorts a change by comparing the lists before and after it, and
 * retime() answers with the matching adjustment: laying all phases back again, or moving one start
 * within the limits of startRange(). The helpers build phases on one fixed UTC day, so no result
 * depends on the machine's time zone.
 */
#include "Cinderly/SmokeEditors/PastSmokeTiming.h"

#include <gtest/gtest.h>

#include <QtCore/qdatetime.h>
#include <QtCore/qtimezone.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace pastsmoketest {
namespace {

using cinderly::Date;
using cinderly::PhaseKind;
using cinderly::SmokePhase;
namespace timing = cinderly::PastSmokeTiming;
using Kind = timing::EditKind;

// A time on 14 March 2026, UTC.
Date at(int hour, int minute, int second = 0)
{
    // Hours are added to midnight, so a time on another day is written by adding or subtracting
    // hours, as in at(0, 0) - 72h.
    return Date(std::chrono::milliseconds(QDateTime(QDate(2026, 3, 14), QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch()))
        + std::chrono::hours(hour) + std::chrono::minutes(minute) + std::chrono::seconds(second);
}

// Leaving out the start makes a skipped phase. The id doubles as the name.
SmokePhase phase(const QString &id, double seconds, std::optional<Date> start = std::nullopt)
{
    return SmokePhase{id, PhaseKind::custom, id, seconds, start};
}

// Skipped phases keep an empty entry, so the expected lists show which position was skipped.
QList<std::optional<Date>> startsOf(const QList<SmokePhase> &phases)
{
    QList<std::optional<Date>> starts;
    for (const SmokePhase &p : phases)
        starts.append(p.startedAt);
    return starts;
}

QList<double> durationsOf(const QList<SmokePhase> &phases)
{
    QList<double> durations;
    for (const SmokePhase &p : phases)
        durations.append(p.plannedDuration);
    return durations;
}

// Started phases of 30 min, 8 h and 1 h that end at 18:00.
QList<SmokePhase> laidBack()
{
    // Each start plus its duration is the next start: 08:30 + 30 min = 09:00, + 8 h = 17:00, + 1 h
    // = 18:00. The tests below rely on there being no gaps.
    return {phase(u"a"_s, 1800, at(8, 30)), phase(u"b"_s, 28800, at(9, 0)), phase(u"c"_s, 3600, at(17, 0))};
}

TEST(PastSmokeTiming, FillingBackwardLaysStartedPhasesBackFromTheFinishAndSkipsTheRest)
{
    // The starts of 00:00 only mark the phases as started; their values are replaced.
    const QList<SmokePhase> filled = timing::fillStartsBackward(
        {phase(u"a"_s, 1800, at(0, 0)), phase(u"b"_s, 28800, at(0, 0)), phase(u"c"_s, 3600, at(0, 0))}, at(18, 0));
    EXPECT_EQ(filled, laidBack());

    // The skipped phase keeps its two hours as a plan but takes no room: the last starts at 17:00
    // and the first at 16:30, directly before it.
    const QList<SmokePhase> skipped = timing::fillStartsBackward(
        {phase(u"a"_s, 1800, at(0, 0)), phase(u"x"_s, 7200), phase(u"c"_s, 3600, at(0, 0))}, at(18, 0));
    EXPECT_EQ(startsOf(skipped), (QList<std::optional<Date>>{at(16, 30), std::nullopt, at(17, 0)}));
    EXPECT_EQ(skipped[1].plannedDuration, 7200);

    // Unlike the backward fill, this also starts the phases that had no start. A phase of zero
    // length starts at the finish itself.
    EXPECT_EQ(startsOf(timing::markAllStarted({phase(u"a"_s, 1800), phase(u"b"_s, 0)}, at(18, 0))),
              (QList<std::optional<Date>>{at(17, 30), at(18, 0)}));
    EXPECT_TRUE(timing::markAllStarted({}, at(18, 0)).isEmpty());
}

TEST(PastSmokeTiming, EditsAreClassifiedByTheFirstRuleThatMatches)
{
    const QList<SmokePhase> before = laidBack();
    // Applies one change to a copy, so each case differs from the same starting list by that
    // change alone.
    auto with = [&](auto change) {
        QList<SmokePhase> after = before;
        change(after);
        return after;
    };
    // Cases with two changes at once show which one counts: order before duration, and duration or
    // a skip before a start. Name and kind play no part in the timing, so changing them counts as
    // unchanged.
    const struct
    {
        const char *name;
        QList<SmokePhase> from;
        QList<SmokePhase> to;
        Kind kind;
    } cases[] = {
        {"empty lists", {}, {}, Kind::unchanged},
        {"nothing", before, before, Kind::unchanged},
        {"a rename and a new kind", before, with([](auto &l) { l[1].name = u"Brisket"_s; l[1].kind = PhaseKind::rest; }), Kind::unchanged},
        {"a reorder", before, with([](auto &l) { l.swapItemsAt(0, 1); }), Kind::structure},
        {"a reorder with a new duration", before, with([](auto &l) { l.swapItemsAt(0, 1); l[2].plannedDuration = 60; }), Kind::structure},
        {"a removal", before, with([](auto &l) { l.removeAt(2); }), Kind::structure},
        {"a duration with a start", before, with([](auto &l) { l[0].plannedDuration = 1801; l[1].startedAt = at(9, 5); }), Kind::duration},
        {"a skip with a start", before, with([](auto &l) { l[0].startedAt.reset(); l[1].startedAt = at(9, 5); }), Kind::participation},
        {"a start", before, with([](auto &l) { l[2].startedAt = at(16, 0); }), Kind::start},
    };
    for (const auto &c : cases)
        EXPECT_EQ(timing::editKind(c.from, c.to), c.kind) << c.name;
    EXPECT_EQ(timing::editKindName(Kind::participation), u"participation"_s);
}

TEST(PastSmokeTiming, StructureDurationAndParticipationEditsKeepTheFinishFixed)
{
    const Date finish = at(18, 0);
    const QList<SmokePhase> before = laidBack();

    QList<SmokePhase> added = before;
    added[0].startedAt.reset();
    // The first phase is skipped here, so the new phase can be told from one that was skipped
    // before, though both have no start when retime() gets them.
    added = timing::fillStartsBackward(added, finish);
    QList<SmokePhase> withNew = added;
    // Two more hours before the last phase: it stays at 17:00, the new one starts at 15:00 and the
    // eight hours before that at 07:00.
    withNew.insert(2, phase(u"new"_s, 7200));
    const QList<SmokePhase> addedResult = timing::retime(added, withNew, finish);
    EXPECT_EQ(startsOf(addedResult), (QList<std::optional<Date>>{std::nullopt, at(7, 0), at(15, 0), at(17, 0)}))
        << "the new phase is started at once, the skipped one stays skipped";

    QList<SmokePhase> removed = before;
    removed.removeLast();
    EXPECT_EQ(startsOf(timing::retime(before, removed, finish)), (QList<std::optional<Date>>{at(9, 30), at(10, 0)}))
        << "the phase before the removed last one ends at the finish";

    QList<SmokePhase> longer = before;
    // From 8 to 9 hours: the phase still ends at 17:00, so its own start and the one before it
    // move an hour earlier.
    longer[1].plannedDuration = 32400;
    EXPECT_EQ(startsOf(timing::retime(before, longer, finish)), (QList<std::optional<Date>>{at(7, 30), at(8, 0), at(17, 0)}));

    QList<SmokePhase> skipped = before;
    // Without the last hour the eight-hour phase ends at 18:00 and so starts at 10:00. The skipped
    // phase keeps its planned duration.
    skipped[2].startedAt.reset();
    const QList<SmokePhase> skippedResult = timing::retime(before, skipped, finish);
    EXPECT_EQ(startsOf(skippedResult), (QList<std::optional<Date>>{at(9, 30), at(10, 0), std::nullopt}));
    EXPECT_EQ(durationsOf(skippedResult), durationsOf(before));

    QList<SmokePhase> renamed = before;
    renamed[0].name = u"Warm up"_s;
    EXPECT_EQ(timing::retime(before, renamed, finish), renamed);
}

TEST(PastSmokeTiming, AStartEditIsCutToTheMinuteClampedToItsRangeAndResizesItsNeighbours)
{
    const Date finish = at(18, 0);
    const QList<SmokePhase> before = laidBack();
    // The time is cut to the minute first and limited afterwards: 08:30:30 becomes 08:30, which is
    // less than a minute after the previous start, and so ends up as 08:31.
    const struct
    {
        const char *name;
        int position;
        Date entered;
        Date stored;
    } cases[] = {
        {"seconds are cut", 1, at(10, 7, 45), at(10, 7)},
        {"within a minute of the previous start", 1, at(8, 30, 30), at(8, 31)},
        {"before the previous start", 1, at(6, 0), at(8, 31)},
        {"within a minute of the next start", 1, at(16, 59, 50), at(16, 59)},
        {"within a minute of the finish", 2, at(17, 59, 59), at(17, 59)},
        {"more than 72 hours before the next start", 0, at(0, 0) - 72h, at(9, 0) - 72h},
    };
    for (const auto &c : cases) {
        QList<SmokePhase> edited = before;
        edited[c.position].startedAt = c.entered;
        const QList<SmokePhase> result = timing::retime(before, edited, finish);
        EXPECT_EQ(result[c.position].startedAt, c.stored) << c.name;
        for (int i = 0; i < result.size(); ++i) {
            // The edited phase and the one before it are left out, since the moved start is the
            // end of one and the beginning of the other.
            if (i != c.position && i != c.position - 1) {
                EXPECT_EQ(result[i].plannedDuration, before[i].plannedDuration) << c.name << ": phase " << i;
            }
        }
        // The phase runs to the next start, or to the finish if it is the last. Started at 10:07
        // instead of 09:00, the middle one lasts until 17:00, which is 24,780 seconds.
        const Date end = c.position + 1 < result.size() ? *result[c.position + 1].startedAt : finish;
        EXPECT_EQ(result[c.position].plannedDuration, double((end - c.stored).count()) / 1000.0) << c.name;
    }
}

TEST(PastSmokeTiming, StartRangesHoldSevenDaysBeforeTheFinishAndCollapseWhereTheirBoundsCross)
{
    const Date finish = at(18, 0);
    // A lone phase is bounded by the finish: at most 72 hours and at least one minute long.
    EXPECT_EQ(timing::startRange(0, {phase(u"a"_s, 3600, at(17, 0))}, finish),
              (cinderly::DateInterval{finish - 72h, finish - 1min}));
    const QList<SmokePhase> week = {phase(u"a"_s, 0, finish - 200h), phase(u"b"_s, 0, finish - 170h),
                                    phase(u"c"_s, 0, finish - 100h)};
    // The lower bound is the latest of three: a minute after the previous start, 72 hours before
    // the next (finish - 172h) and seven days before the finish (finish - 168h). The upper is the
    // earlier of a minute before the next start and 72 hours after the previous one, which is
    // finish - 128h.
    EXPECT_EQ(timing::startRange(1, week, finish), (cinderly::DateInterval{finish - 168h, finish - 128h}));

    const QList<SmokePhase> tight = {phase(u"a"_s, 50, at(10, 0)), phase(u"b"_s, 60, at(10, 0, 50)),
                                     phase(u"c"_s, 28690, at(10, 1, 50))};
    // A minute after the previous start is 10:01:00, but a minute before the next is 10:00:50. The
    // bounds cross, so the range shrinks to a single moment.
    EXPECT_EQ(timing::startRange(1, tight, finish), (cinderly::DateInterval{at(10, 0, 50), at(10, 0, 50)}));
    QList<SmokePhase> moved = tight;
    moved[1].startedAt = at(10, 40);
    const QList<SmokePhase> kept = timing::retime(tight, moved, finish);
    // With no room to move, the edit is dropped: the start keeps its 50 seconds uncut and no
    // duration changes.
    EXPECT_EQ(kept[1].startedAt, at(10, 0, 50));
    EXPECT_EQ(durationsOf(kept), durationsOf(tight));

    const QList<SmokePhase> wide = {phase(u"a"_s, 0, finish - 150h), phase(u"b"_s, 0, finish - 100h),
                                    phase(u"c"_s, 0, finish - 1h)};
    // The bounds here are finish - 73h and finish - 78h. The result is neither of them but the
    // phase's present start, which shows where a crossed range collapses to.
    EXPECT_EQ(timing::startRange(1, wide, finish), (cinderly::DateInterval{finish - 100h, finish - 100h}));
    // A skipped phase has a range as well, though it has no start of its own.
    EXPECT_EQ(timing::startRange(0, {phase(u"a"_s, 60)}, finish).start, finish - 72h);
}

TEST(PastSmokeTiming, MinutesAreCutDownwardAlsoBefore1970)
{
    // Cutting toward zero would turn -1 ms into 0, a later time. Cutting downward gives the minute
    // that contains it, from -60 s.
    EXPECT_EQ(timing::truncatedToMinute(Date(-1ms)), Date(-60s));
    EXPECT_EQ(timing::truncatedToMinute(Date(-60s)), Date(-60s));
    EXPECT_EQ(timing::truncatedToMinute(Date(119'999ms)), Date(60s));
}

} // namespace
} // namespace pastsmoketest
