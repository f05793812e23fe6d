// The status of a device on a smoke, as a table of device states, cook states and issues.

#include "LibraryFixture.h"

#include "Cinderly/Analysis/SmokeTimeText.h"
#include "Cinderly/Library/DeviceChipModel.h"
#include "Cinderly/Library/DeviceStatusText.h"

#include <QtTest/qsignalspy.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace librarytest {
namespace {

using cinderly::CookState;
using cinderly::DeviceState;
using cinderly::DeviceStatusText;
using Tone = DeviceStatusText::Tone;

// The pellet grill "Backyard" on a smoke, in `state`.
cinderly::SmokeDevice backyard(DeviceState state)
{
    // Only the name, kind label and state are filled in. A test that needs a smoker id, an issue,
    // a start phase or recording times sets them on the returned copy, as both tables below do in
    // their loops.
    cinderly::SmokeDevice device;
    device.name = u"Backyard"_s;
    device.kindLabel = u"Pellet grill"_s;
    device.state = state;
    return device;
}

// Each row becomes one device and at most one cook, and the result is checked four ways: the full
// sentence, the short state, the tone, and whether a fix is offered. The device's own state comes
// first. A cook's state is given only with a recording device, where it decides between live,
// stale, offline, stopped and not recording.
TEST(DeviceStatus, ReadsTheDeviceAndItsCook)
{
    cinderly::Smoke smoke;
    smoke.id = u"smoke-1"_s;
    cinderly::SmokePhase wrap;
    wrap.id = u"phase-wrap"_s;
    wrap.name = u"Wrap"_s;
    // The smoke has this one phase, so "phase-wrap" resolves to the name Wrap, while "phase-gone"
    // finds nothing and the text falls back to starting with the smoke.
    smoke.phases = {wrap};

    struct Row
    {
        const char *name;
        DeviceState state;
        // Empty means that no cook is passed at all, which differs from a cook in a quiet state: a
        // recording device without one is waiting for data.
        std::optional<CookState> cook;
        // Set for the failed rows only. The busy and limit codes have wordings of their own, and
        // "grill_offline" stands for a code without one, which reads as not available.
        std::optional<QString> issue;
        std::optional<QString> startPhase;
        QString text;
        QString state_;
        Tone tone;
        // Whether the status carries a fix, not which one. In this table it goes with the failed
        // rows alone; a stale cook shares their tone but offers none.
        bool fix;
    };
    const Row rows[] = {
        {"live cook", DeviceState::recording, CookState::live, {}, {}, u"Backyard · Live"_s, u"Live"_s, Tone::live, false},
        {"no cook yet", DeviceState::recording, {}, {}, {}, u"Backyard · waiting for data"_s, u"Waiting for data"_s, Tone::neutral, false},
        {"offline", DeviceState::recording, CookState::offline, {}, {}, u"Backyard · offline"_s, u"Offline"_s, Tone::neutral, false},
        {"stale", DeviceState::recording, CookState::stale, {}, {}, u"Backyard · stale"_s, u"Stale"_s, Tone::stale, false},
        {"stopped cook is not live", DeviceState::recording, CookState::stopped, {}, {}, u"Backyard · stopped"_s, u"Stopped"_s, Tone::neutral, false},
        {"unmonitored cook is not live", DeviceState::recording, CookState::notMonitoring, {}, {}, u"Backyard · not recording"_s,
         u"Not recording"_s, Tone::quiet, false},
        {"stopped", DeviceState::stopped, {}, {}, {}, u"Backyard · stopped"_s, u"Stopped"_s, Tone::neutral, false},
        {"busy elsewhere", DeviceState::failed, {}, u"smoker_busy"_s, {}, u"Backyard is recording for Ribs"_s,
         u"Recording for Ribs"_s, Tone::stale, true},
        {"limit", DeviceState::failed, {}, u"limit_reached"_s, {}, u"3 smokers are already recording"_s,
         u"3 smokers are already recording"_s, Tone::stale, true},
        {"other failure", DeviceState::failed, {}, u"grill_offline"_s, {}, u"Backyard isn't available"_s, u"Not available"_s, Tone::stale, true},
        {"starts at a phase", DeviceState::scheduled, {}, {}, u"phase-wrap"_s, u"Backyard · starts at Wrap"_s, u"Starts at Wrap"_s, Tone::info, false},
        {"unknown phase", DeviceState::scheduled, {}, {}, u"phase-gone"_s, u"Backyard · starts with the smoke"_s,
         u"Starts with the smoke"_s, Tone::info, false},
        {"unknown state", DeviceState::unknown, {}, {}, {}, u"Backyard · Pellet grill"_s, u"Pellet grill"_s, Tone::neutral, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        cinderly::SmokeDevice device = backyard(row.state);
        device.kind = u"smoker"_s;
        device.smokerID = u"smoker-1"_s;
        device.issue = row.issue;
        device.startPhaseID = row.startPhase;
        cinderly::Cook cook;
        // Without a cook in the row this object keeps its default state, which has no effect
        // because a null pointer is passed below in its place.
        if (row.cook)
            cook.state = *row.cook;
        // Stands in for the search for the smoke that a smoker records for. It knows "smoker-1"
        // only, so the busy row reads "Ribs" only if the device's own smoker id is what gets asked
        // about.
        const auto busy = [](const QString &smokerID) -> std::optional<QString> {
            return smokerID == u"smoker-1" ? std::optional(u"Ribs"_s) : std::nullopt;
        };
        const DeviceStatusText status = DeviceStatusText::forDevice(device, smoke, row.cook ? &cook : nullptr, busy);
        EXPECT_EQ(status.text, row.text);
        EXPECT_EQ(status.state, row.state_);
        EXPECT_EQ(status.tone, row.tone);
        EXPECT_EQ(status.fix.has_value(), row.fix);
    }
}

// A device can fail as busy with no smoker id set. The lookup is still called, and when it names
// no smoke the sentence says "another smoke" instead of leaving a gap where the title goes.
TEST(DeviceStatus, ABusySmokerWithoutAnIDAsksWithTheEmptyString)
{
    cinderly::SmokeDevice device;
    device.name = u"Patio"_s;
    device.state = DeviceState::failed;
    device.issue = u"smoker_busy"_s;
    // Starts as a text that the check below rejects, so a lookup that is never called fails the
    // test instead of passing as an empty id.
    QString asked = u"(not asked)"_s;
    const DeviceStatusText status = DeviceStatusText::forDevice(device, cinderly::Smoke(), nullptr, [&](const QString &id) {
        asked = id;
        return std::optional<QString>();
    });
    EXPECT_EQ(asked, QString());
    EXPECT_EQ(status.text, u"Patio is recording for another smoke"_s);
}

// The detail is what the chip shows beside the name. A stopped device gives its recorded span only
// when both ends are known, from the device or from its cook; otherwise it falls back to the plain
// state.
TEST(DeviceChip, SaysWhenAStoppedDeviceRecordedElseItsStateInLowerCase)
{
    cinderly::Smoke smoke;
    smoke.timeZoneID = u"UTC"_s;
    cinderly::SmokePhase wrap;
    wrap.id = u"phase-wrap"_s;
    wrap.name = u"Wrap"_s;
    smoke.phases = {wrap};
    const Date nine = fixtureNow - 3h;
    const Date one = fixtureNow + 1h;
    // The expected times go through the smoke's own formatter, in its UTC zone, so the rows check
    // which moments are shown and in what order without fixing how a clock time is written.
    const auto clock = [&](Date at) {
        return cinderly::SmokeTimeText::forSmoke(smoke).formatter.clockTime(cinderly::millisecondsSince1970(at));
    };
    // The trailing space lets a row put the weekday straight before the clock time of the end.
    const auto weekday = [&](Date at) {
        return cinderly::SmokeTimeText::forSmoke(smoke).formatter.weekdayText(cinderly::millisecondsSince1970(at)) + u' ';
    };

    struct Row
    {
        const char *name;
        DeviceState state;
        std::optional<CookState> cook;
        // These are the device's own times. They are left empty in the row that takes its span
        // from the cook, and the row with a start but no end has no cook to supply the missing
        // one.
        std::optional<Date> deviceStart;
        std::optional<Date> deviceEnd;
        bool compact;
        QString detail;
    };
    const Row rows[] = {
        {"live keeps its capital", DeviceState::recording, CookState::live, {}, {}, false, u"Live"_s},
        {"stale", DeviceState::recording, CookState::stale, {}, {}, false, u"stale"_s},
        {"stopped with the device's times", DeviceState::stopped, {}, nine, one, false, u"recorded "_s + clock(nine) + u" to "_s + clock(one)},
        {"stopped with the cook's times", DeviceState::stopped, CookState::stopped, {}, {}, false,
         u"recorded "_s + clock(fixtureNow - 2h) + u" to "_s + clock(fixtureNow)},
        {"stopped without an end", DeviceState::stopped, {}, nine, {}, false, u"stopped"_s},
        // Past a day the clock times repeat: the end carries its weekday.
        {"stopped after three days", DeviceState::stopped, {}, fixtureNow - 72h, fixtureNow, false,
         u"recorded "_s + clock(fixtureNow - 72h) + u" to "_s + weekday(fixtureNow) + clock(fixtureNow)},
        {"stopped after a day to the minute", DeviceState::stopped, {}, fixtureNow - 24h, fixtureNow, false,
         u"recorded "_s + clock(fixtureNow - 24h) + u" to "_s + clock(fixtureNow)},
        {"starts at a phase", DeviceState::scheduled, {}, {}, {}, false, u"starts at Wrap"_s},
        {"starts at a phase, compact", DeviceState::scheduled, {}, {}, {}, true, u"at Wrap"_s},
        {"unknown shows its kind", DeviceState::unknown, {}, {}, {}, false, u"pellet grill"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        cinderly::SmokeDevice device = backyard(row.state);
        // Set for all rows, though only the scheduled ones mention the phase: a leftover start
        // phase must not show once a device is recording or has stopped.
        device.startPhaseID = u"phase-wrap"_s;
        device.startedAt = row.deviceStart;
        device.stoppedAt = row.deviceEnd;
        cinderly::Cook cook;
        if (row.cook)
            cook.state = *row.cook;
        // The cook's span, two hours up to now, differs from the span of nine to one used for the
        // device, so a detail built from the wrong source would not match.
        cook.startedAt = fixtureNow - 2h;
        cook.stoppedAt = fixtureNow;
        const cinderly::DeviceChipText chip
            = cinderly::DeviceChipText::forDevice(device, smoke, row.cook ? &cook : nullptr, {}, row.compact);
        EXPECT_EQ(chip.detail, row.detail);
        // The spoken label puts the name and kind before the same detail, so a compact chip also
        // reads out its shortened form, "at Wrap".
        EXPECT_EQ(chip.accessibleLabel, u"Backyard, Pellet grill, "_s + row.detail);
    }
}

// The brisket plan's device failed because its smoker records the ribs: the chip of that device.
void showBusyPlansChip(StoreFixture &fixture, cinderly::FleetStore::SmokeMap &smokes, cinderly::DeviceChipModel &chip)
{
    // The map is handed back through the parameter so that the caller can go on editing the same
    // smokes and store them again. Starting from a fresh map would lose the failed state set here.
    smokes = fixture.store->smokes();
    cinderly::SmokeDevice &busy = smokes[u"brisket"_s].devices.first();
    busy.state = DeviceState::failed;
    busy.issue = u"smoker_busy"_s;
    // With the cook id cleared, the chip has no cook of its own to read, and its text must come
    // from the failure and the search through the other smokes.
    busy.cookID.reset();
    fixture.store->setSmokes(smokes);
    chip.setStore(fixture.store.get());
    chip.setSmokeID(u"brisket"_s);
    chip.setDeviceID(busy.id);
}

TEST(DeviceChip, NamesTheOtherSmokeABusySmokerRecordsFor)
{
    StoreFixture fixture;
    fixture.setSmokes({{u"ribs"_s, u"Ribs"_s, cinderly::SmokeStatus::active, -2, {}, {}, true, true},
                       {u"brisket"_s, u"Brisket"_s, cinderly::SmokeStatus::planned, 2, {}, {}, true}});
    cinderly::FleetStore::SmokeMap smokes;
    cinderly::DeviceChipModel chip;
    showBusyPlansChip(fixture, smokes, chip);
    ASSERT_TRUE(chip.found());
    EXPECT_EQ(chip.detail(), u"recording for Ribs"_s);
    EXPECT_EQ(chip.tone(), u"stale"_s);

    // Once nothing else records on it, the smoker's current smoke is the plan itself.
    smokes[u"ribs"_s].devices.first().state = DeviceState::stopped;
    // Nothing is set on the chip again: storing the smokes is enough for it to look up the other
    // smoke anew. The plan must not be named as the smoke that blocks itself, so the text turns
    // general.
    fixture.store->setSmokes(smokes);
    EXPECT_EQ(chip.detail(), u"recording for another smoke"_s);
}

// The chip follows every smoke for the one its smoker records for, and is told of each change of
// any of them: only those that change what it says reach its view.
TEST(DeviceChip, TellsItsViewOnlyOfAChangeItShows)
{
    StoreFixture fixture;
    fixture.setSmokes({{u"ribs"_s, u"Ribs"_s, cinderly::SmokeStatus::active, -2, {}, {}, true, true},
                       {u"brisket"_s, u"Brisket"_s, cinderly::SmokeStatus::planned, 2, {}, {}, true},
                       {u"june"_s, u"June chicken"_s, cinderly::SmokeStatus::done, -48}});
    cinderly::FleetStore::SmokeMap smokes;
    cinderly::DeviceChipModel chip;
    showBusyPlansChip(fixture, smokes, chip);
    // Attached after the chip is set up, so the signals of its first store, smoke and device are
    // not counted.
    QSignalSpy changed(&chip, &cinderly::DeviceChipModel::changed);

    // A change to a smoke that the chip's text does not name: the detail stays "recording for
    // Ribs", so nothing is signalled.
    smokes[u"june"_s].title = u"July chicken"_s;
    fixture.store->setSmokes(smokes);
    EXPECT_EQ(changed.count(), 0);

    smokes[u"ribs"_s].title = u"Spare ribs"_s;
    fixture.store->setSmokes(smokes);
    // The spy adds up over the whole test, so 1 means none for the chicken's new title and exactly
    // one for that of the ribs.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(chip.detail(), u"recording for Spare ribs"_s);
}

} // namespace
} // namespace librarytest
