/*
 * Checks the facts a smoke's detail screen states about its progress: the status block, the row of
 * summary cells and the note carried over from an earlier smoke. A smoke is built per test and
 * passed in directly, with its schedule computed at one fixed instant; cooks and source smokes are
 * looked up in the fixture's store by id. The results are maps and lists read by key, which small
 * helpers turn into short strings so that whole lists can be compared.
 */
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/FleetStore/IdleFleetService.h"
#include "Cinderly/SmokeDetail/SmokeFacts.h"

#include "Cinderly/Analysis/SmokeTimeText.h"

#include "Platform/UserDefaults.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace smokedetailtest {
namespace {

using cinderly::Date;

// Clock of the store and reference for the fixture's times; the expected seconds below are
// differences from it.
const Date factsNow{std::chrono::milliseconds(1'750'000'000'000)};

// An absent key gives an empty string, so comparing with QString() also covers a value that was
// never set.
QString text(const QVariantMap &map, const QString &key)
{
    return map.value(key).toString();
}

// What each cell says, as "label=value" ("label=<seconds>s" for durations).
QStringList cellTexts(const QVariantList &cells)
{
    QStringList texts;
    for (const QVariant &cell : cells) {
        const QVariantMap map = cell.toMap();
        // Durations are compared as raw seconds, before any formatting. QString::number writes a
        // double with six significant digits, so 30600 appears as "30600", but values from a
        // million up would turn to exponent form.
        const QString value = map.value(u"kind"_s) == u"duration"_s ? QString::number(map.value(u"seconds"_s).toDouble()) + u's'
                                                                       : map.value(u"value"_s).toString();
        texts.append(map.value(u"label"_s).toString() + u'=' + value);
    }
    return texts;
}

// A store of fixture records: a cook with four probe labels whose last reading has probes 0, 1 and
// 3, and smokes given per test.
class SmokeFacts : public ::testing::Test
{
protected:
    // Sets up two contrasting cooks: cook-1 is live with one reading a minute old, cook-2 is
    // stopped and has none. No smoker is loaded, so the "Grill b" in the expected texts comes from
    // the device.
    SmokeFacts()
    {
        cinderly::Cook cook;
        cook.id = u"cook-1"_s;
        cook.smokerID = u"smoker-1"_s;
        cook.state = cinderly::CookState::live;
        cook.startedAt = factsNow - 3h;
        cook.probeLabels = {u"Brisket"_s, u"Point"_s, u"Flat"_s, u"Air"_s};
        cinderly::Reading reading;
        reading.time = factsNow - 1min;
        reading.grill = 250;
        reading.setpoint = 225;
        reading.probes = {165.0, 170.0, std::nullopt, 180.0};
        cook.readings.append(reading);
        // The stall on probe 3 is listed first and began earlier. Code that took the first stall
        // without looking at the probe would show 50 minutes, 3000 s, where 2400 s is expected.
        cinderly::Stall other{3, factsNow - 50min, 150.0, std::nullopt};
        cinderly::Stall open{0, factsNow - 40min, 160.0, std::nullopt};
        cook.stalls = {other, open};
        cinderly::Cook silent;
        silent.id = u"cook-2"_s;
        silent.state = cinderly::CookState::stopped;
        silent.startedAt = factsNow - 3h;
        silent.probeLabels = {u"Ribs"_s};
        store.applyLoaded({}, {cook, silent}, {}, {}, std::nullopt);
    }

    // The device is recording from the outset, so what the facts show turns on whether cookID
    // leads to a cook in the store.
    static cinderly::SmokeDevice device(const QString &id, std::int64_t position, const QString &cookID)
    {
        cinderly::SmokeDevice made;
        made.id = id;
        made.position = position;
        made.kind = u"smoker"_s;
        made.name = u"Grill "_s + id;
        made.state = cinderly::DeviceState::recording;
        made.cookID = cookID;
        return made;
    }
    // Preheat of 30 min, then smoke of 8 h, anchored at `start`.
    static cinderly::Smoke smoke(Date start)
    {
        cinderly::Smoke made;
        made.id = u"smoke-1"_s;
        made.title = u"Brisket"_s;
        made.timeZoneID = u"UTC"_s;
        made.isLoaded = true;
        made.anchor = cinderly::ScheduleAnchor::start;
        made.anchorAt = start;
        cinderly::SmokePhase preheat;
        preheat.id = u"p0"_s;
        preheat.kind = cinderly::PhaseKind::preheat;
        preheat.name = u"Preheat"_s;
        preheat.plannedDuration = 1800;
        cinderly::SmokePhase smoking;
        smoking.id = u"p1"_s;
        smoking.kind = cinderly::PhaseKind::smoke;
        smoking.name = u"Smoke"_s;
        smoking.plannedDuration = 8 * 3600;
        made.phases = {preheat, smoking};
        return made;
    }
    // The phases started as planned, the smoke 30 minutes after the preheat. That makes 90 minutes
    // on the smoker, 5400 s, and leaves 28800 - 5400 = 23400 s of the eight hours.
    static cinderly::Smoke running()
    {
        cinderly::Smoke made = smoke(factsNow - 2h);
        made.phases[0].startedAt = factsNow - 2h;
        made.phases[1].startedAt = factsNow - 90min;
        return made;
    }
    // Schedule and facts use the same instant; a different one for either would skew the time left
    // and the countdown.
    QVariantMap facts(const cinderly::Smoke &shown) const
    {
        return cinderly::statusFacts(store, shown, cinderly::SmokeSchedule::forSmoke(shown, factsNow), factsNow,
                                     cinderly::TemperatureUnit::fahrenheit);
    }
    QStringList cells(const cinderly::Smoke &shown) const
    {
        return cellTexts(cinderly::summaryCells(store, shown, cinderly::SmokeSchedule::forSmoke(shown, factsNow), factsNow,
                                                cinderly::TemperatureUnit::fahrenheit));
    }

    // Must stay above the store, whose initializer uses it: members are constructed in the order
    // they are declared.
    cinderly::IdleFleetService service;
    cinderly::FleetStore store{service, cinderly::FleetStore::Environment{nullptr, [] { return factsNow; },
                                                                          std::make_shared<platform::UserDefaults>()}};
};

// A recording device whose cook the store lacks is passed over; probes without a value in the last
// reading are left out, and the grill always closes the list.
TEST_F(SmokeFacts, ShowTheFirstKnownCooksLiveTemperatures)
{
    cinderly::Smoke shown = running();
    // The device at position 0 names a cook that is not in the store, so the one at position 1 has
    // to supply the temperatures.
    shown.devices = {device(u"a"_s, 0, u"missing"_s), device(u"b"_s, 1, u"cook-1"_s)};
    const QVariantMap live = facts(shown);
    ASSERT_EQ(text(live, u"kind"_s), u"live"_s);
    EXPECT_EQ(text(live.value(u"primary"_s).toMap(), u"value"_s), u"165°"_s);
    QStringList readings;
    for (const QVariant &reading : live.value(u"readings"_s).toList())
        readings.append(text(reading.toMap(), u"label"_s) + u'=' + text(reading.toMap(), u"value"_s));
    // Brisket is the primary value and is not repeated here. Flat, at index 2, has no value, so
    // the list goes from Point straight to Air.
    EXPECT_EQ(readings, (QStringList{u"Point=170°"_s, u"Air=180°"_s, u"Grill=250°"_s}));
    EXPECT_FALSE(live.value(u"dimmed"_s).toBool());
    // Spoken probe numbers count from one: index 0 is "probe 1".
    EXPECT_TRUE(text(live, u"accessibleName"_s).startsWith(u"Grill b, Brisket, probe 1, 165 degrees Fahrenheit. Grill b, Point"_s));

    // A stopped cook without readings: dashes, no further probes, dimmed.
    shown.devices = {device(u"c"_s, 0, u"cook-2"_s)};
    const QVariantMap silent = facts(shown);
    EXPECT_EQ(text(silent.value(u"primary"_s).toMap(), u"value"_s), u"—"_s);
    // The single entry left is the grill, which stays in the list even with nothing to show.
    ASSERT_EQ(silent.value(u"readings"_s).toList().size(), 1);
    EXPECT_EQ(text(silent.value(u"readings"_s).toList().first().toMap(), u"value"_s), u"—"_s);
    EXPECT_TRUE(silent.value(u"dimmed"_s).toBool());
}

TEST_F(SmokeFacts, SayWhenAPlanStartsWhatIsLeftAndHowLongItTook)
{
    // The cap names the first phase, here the preheat, and the countdown runs to the anchor 90
    // minutes ahead.
    const QVariantMap ahead = facts(smoke(factsNow + 90min));
    EXPECT_EQ(text(ahead, u"kind"_s), u"start"_s);
    EXPECT_EQ(text(ahead, u"cap"_s), u"Start preheating"_s);
    EXPECT_EQ(text(ahead, u"countdown"_s), u"in 1 h 30 min"_s);
    // A start already past has no countdown.
    EXPECT_EQ(text(facts(smoke(factsNow - 10min)), u"countdown"_s), QString());

    // Anchored but without phases, the smoke has nothing to count down to, so a plain text takes
    // the place of the start.
    cinderly::Smoke empty = smoke(factsNow);
    empty.phases.clear();
    EXPECT_EQ(text(facts(empty), u"text"_s), u"No phases yet"_s);

    // Running without a known cook: the time left in the active phase.
    const QVariantMap left = facts(running());
    EXPECT_EQ(text(left, u"cap"_s), u"Left in Smoke"_s);
    EXPECT_DOUBLE_EQ(left.value(u"seconds"_s).toDouble(), 8 * 3600 - 90 * 60);

    cinderly::Smoke done = running();
    // Time taken runs from the start of the preheat, two hours ago, to the finish 30 minutes ago:
    // 90 minutes. Counting from the smoke phase would give 60.
    done.finishedAt = factsNow - 30min;
    const QVariantMap took = facts(done);
    EXPECT_EQ(text(took, u"kind"_s), u"took"_s);
    EXPECT_DOUBLE_EQ(took.value(u"seconds"_s).toDouble(), 90 * 60);
    const cinderly::SmokeTimeText clock = cinderly::SmokeTimeText::forSmoke(done);
    EXPECT_EQ(text(took, u"servedAt"_s), u"Served at "_s + clock.clockTime(factsNow - 30min));
    // Just the presence of a comparison with the plan is checked, not its wording.
    EXPECT_FALSE(text(took, u"againstPlan"_s).isEmpty());

    // Three days on: the serve carries its weekday, here as in the summary's cell.
    cinderly::Smoke threeDays = done;
    // The finish stays where it was, so the smoke now spans 73.5 hours. Anchor and both phases
    // move together, which keeps the plan and the actual starts in step.
    threeDays.anchorAt = factsNow - 74h;
    threeDays.phases[0].startedAt = factsNow - 74h;
    threeDays.phases[1].startedAt = factsNow - 73h;
    const QString served = clock.formatter.weekdayText(cinderly::millisecondsSince1970(factsNow - 30min)) + u' '
                           + clock.clockTime(factsNow - 30min);
    EXPECT_EQ(text(facts(threeDays), u"servedAt"_s), u"Served at "_s + served);
    EXPECT_TRUE(cells(threeDays).contains(u"Served="_s + served)) << cells(threeDays).join(u"; "_s).toStdString();
}

TEST_F(SmokeFacts, SummaryCellsFollowTheSmokesState)
{
    cinderly::Smoke planned = smoke(factsNow + 1h);
    const QStringList plannedCells = cells(planned);
    ASSERT_EQ(plannedCells.size(), 3);
    // The first cell has neither a label nor a text under "value", so cellTexts reduces it to a
    // bare equals sign.
    EXPECT_EQ(plannedCells.at(0), u"="_s);
    EXPECT_TRUE(plannedCells.at(1).startsWith(u"Serve="_s));
    EXPECT_FALSE(plannedCells.at(1).contains(u"Serve at"_s));
    // The planned total covers both phases: 1800 s of preheat and 28800 s of smoke make 30600.
    EXPECT_EQ(plannedCells.at(2), u"In all=30600s"_s);

    // On the smoker counts from the smoke phase, not the preheat; the open stall on the first probe
    // grows with now, the one on another probe is not shown.
    cinderly::Smoke live = running();
    live.devices = {device(u"b"_s, 0, u"cook-1"_s)};
    // The grill's label carries the setpoint of 225 from the last reading, while its value is the
    // measured 250. The stall's 2400 s are the 40 minutes since it began.
    EXPECT_EQ(cells(live), (QStringList{u"Brisket=165°"_s, u"Point=170°"_s, u"Air=180°"_s, u"Grill · set 225°=250°"_s,
                                        u"On the smoker=5400s"_s, u"Stall=2400s"_s}));

    // Without a live device, the time left leads.
    EXPECT_EQ(cells(running()), (QStringList{u"Left in Smoke=23400s"_s, u"On the smoker=5400s"_s}));
}

TEST_F(SmokeFacts, BringBackTheSourcesNoteOnlyBeforeTheCopyStarts)
{
    cinderly::Smoke source = running();
    source.id = u"source"_s;
    source.notes = u"Wrap earlier."_s;
    cinderly::Smoke copy = smoke(factsNow + 1h);
    copy.id = u"copy"_s;
    copy.sourceSmokeID = u"source"_s;
    // The source has to be in the store, because the copy knows it just by sourceSmokeID.
    store.mergeSmokes({source, copy}, true);
    const auto note = [&](const cinderly::Smoke &shown) {
        return cinderly::lastTimeNote(store, shown, cinderly::SmokeSchedule::forSmoke(shown, factsNow));
    };
    EXPECT_EQ(note(copy), u"Wrap earlier."_s);

    cinderly::Smoke started = copy;
    // One started phase is enough to end the reminder, even with the anchor still an hour ahead.
    started.phases[0].startedAt = factsNow - 1min;
    EXPECT_EQ(note(started), std::nullopt);

    // A source with empty notes gives no value at all, not an empty string. The edit is made on
    // the local smoke, so it must be applied to the store before it counts.
    source.notes.clear();
    store.apply(source);
    EXPECT_EQ(note(copy), std::nullopt);
    // The copy still names the removed source; an id that leads nowhere is answered the same way
    // as an empty note.
    store.removeSmoke(source.id);
    EXPECT_EQ(note(copy), std::nullopt);
}

} // namespace
} // namespace smokedetailtest
