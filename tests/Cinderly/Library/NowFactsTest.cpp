// The facts of a smoke in progress: which device they follow, which alert is the alarm, and the
// headline and probe line that follow from the lead cook.

#include "LibraryFixture.h"

#include "Cinderly/Analysis/FleetRecords.h"
#include "Cinderly/Library/NowFacts.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace librarytest {
namespace {

using cinderly::ActiveAlert;
using cinderly::AlertLevel;
using cinderly::Cook;
using cinderly::CookState;
using cinderly::DeviceState;
using cinderly::NowFacts;

// The cook id ties the device to an entry in the test's cooks; the name repeats the id.
cinderly::SmokeDevice device(const QString &id, qint64 position, DeviceState state, const QString &cookID)
{
    cinderly::SmokeDevice device;
    device.id = id;
    device.position = position;
    device.name = id;
    device.state = state;
    device.cookID = cookID;
    return device;
}

// A cook with a single reading of one probe, taken one minute before fixtureNow, at 11:59 UTC.
// Tests of the last contact count on that minute.
Cook cook(const QString &id, const QString &smokerID, double probe, CookState state = CookState::live)
{
    Cook cook;
    cook.id = id;
    cook.smokerID = smokerID;
    cook.state = state;
    cook.startedAt = fixtureNow - std::chrono::hours(2);
    cinderly::Reading reading;
    reading.time = fixtureNow - std::chrono::minutes(1);
    reading.probes = {probe};
    cook.readings.append(reading);
    return cook;
}

ActiveAlert alert(const QString &smokerID, AlertLevel level, const QString &title)
{
    ActiveAlert alert;
    alert.smokerID = smokerID;
    alert.level = level;
    alert.title = title;
    alert.kind = u"probe-target-reached"_s;
    return alert;
}

class Facts : public testing::Test
{
protected:
    // The records point at the cooks member and the lookup reads alerts by smoker id, so a test
    // fills both before calling this. A smoker without an entry gives an empty list, which means
    // no alerts.
    NowFacts facts(const cinderly::Smoke &smoke)
    {
        const cinderly::FleetRecords fleet{&cooks, nullptr, fixtureNow};
        return NowFacts::make(fleet, [this](const QString &smokerID) { return alerts.value(smokerID); }, smoke, fixtureNow);
    }

    QHash<QString, Cook> cooks;
    QHash<QString, QList<ActiveAlert>> alerts;
};

TEST_F(Facts, TheLeadIsTheFirstRecordingDeviceByPosition)
{
    cooks = {{u"c1"_s, cook(u"c1"_s, u"s1"_s, 150)}, {u"c2"_s, cook(u"c2"_s, u"s2"_s, 170)}};
    cinderly::Smoke smoke = makeSmoke({u"smoke"_s, u"Two grills"_s, cinderly::SmokeStatus::active, -2});
    // The device in position 2 is listed first, so taking the first of the list would give "back"
    // and 170 instead of "front" and 150.
    smoke.devices = {device(u"back"_s, 2, DeviceState::recording, u"c2"_s), device(u"front"_s, 1, DeviceState::recording, u"c1"_s)};
    const NowFacts result = facts(smoke);
    ASSERT_TRUE(result.lead);
    EXPECT_EQ(result.lead->first.id, u"front"_s);
    EXPECT_EQ(result.latestReading(), 150.0);
}

TEST_F(Facts, OnlyATimeSensitiveAlertOfARecordingDeviceIsTheAlarm)
{
    cooks = {{u"c1"_s, cook(u"c1"_s, u"s1"_s, 150)}, {u"c2"_s, cook(u"c2"_s, u"s2"_s, 170)}, {u"c3"_s, cook(u"c3"_s, u"s3"_s, 120)}};
    // Each smoker tests one rule: s1 records but its alert is of a lower level, s3 has the right
    // level but its device is stopped, and only s2 meets both.
    alerts = {{u"s1"_s, {alert(u"s1"_s, AlertLevel::active, u"Getting close"_s)}},
              {u"s2"_s, {alert(u"s2"_s, AlertLevel::timeSensitive, u"Brisket is ready"_s)}},
              {u"s3"_s, {alert(u"s3"_s, AlertLevel::timeSensitive, u"Not recording"_s)}}};
    cinderly::Smoke smoke = makeSmoke({u"smoke"_s, u"Three grills"_s, cinderly::SmokeStatus::active, -2});
    smoke.devices = {device(u"one"_s, 1, DeviceState::recording, u"c1"_s), device(u"two"_s, 2, DeviceState::recording, u"c2"_s),
                     device(u"three"_s, 3, DeviceState::stopped, u"c3"_s)};
    const NowFacts result = facts(smoke);
    // The alarm comes from the second device and doesn't change the lead, which still goes by
    // position.
    EXPECT_EQ(result.lead->first.id, u"one"_s);
    ASSERT_TRUE(result.alarm);
    EXPECT_EQ(result.alarm->title, u"Brisket is ready"_s);
}

TEST_F(Facts, AStoppedDeviceLeadsWhenNothingRecordsAndRaisesNoAlarm)
{
    cooks = {{u"c3"_s, cook(u"c3"_s, u"s3"_s, 120, CookState::stopped)}};
    alerts = {{u"s3"_s, {alert(u"s3"_s, AlertLevel::timeSensitive, u"Done"_s)}}};
    cinderly::Smoke smoke = makeSmoke({u"smoke"_s, u"One grill"_s, cinderly::SmokeStatus::active, -2});
    // The first device records, but its cook isn't in the store, so it is passed over. The stopped
    // one leads instead, and its time-sensitive alert still counts for nothing.
    smoke.devices = {device(u"missing"_s, 1, DeviceState::recording, u"not-in-store"_s), device(u"three"_s, 2, DeviceState::stopped, u"c3"_s)};
    const NowFacts result = facts(smoke);
    EXPECT_EQ(result.lead->first.id, u"three"_s);
    EXPECT_FALSE(result.alarm);
}

TEST_F(Facts, ContactLostFromTheAlarmOrAnOfflineCook)
{
    // No alert is set in this test, so the lost contact follows from the offline state of the cook
    // alone.
    Cook offline = cook(u"c1"_s, u"s1"_s, 150, CookState::offline);
    cinderly::FoodItem food;
    food.probeIndex = 0;
    food.target = 203;
    offline.foodItems = {food};
    cooks = {{u"c1"_s, offline}};
    cinderly::Smoke smoke = makeSmoke({u"smoke"_s, u"Offline"_s, cinderly::SmokeStatus::active, -2});
    smoke.devices = {device(u"one"_s, 1, DeviceState::recording, u"c1"_s)};
    const NowFacts result = facts(smoke);
    EXPECT_TRUE(result.lostContact());
    EXPECT_EQ(result.lastContactAt(), fixtureNow - std::chrono::minutes(1));
    // The target 203 comes from the food on probe 0, and the last word marks the reading as an old
    // one. The escape takes exactly four hex digits, so the 203 after it stays text; the no-break
    // space keeps arrow and target together.
    EXPECT_EQ(result.probeLine(cinderly::TemperatureUnit::fahrenheit)->end, u" →\u00A0203° · last"_s)
        << result.probeLine(cinderly::TemperatureUnit::fahrenheit)->text().toStdString();
}

TEST_F(Facts, AnOngoingStallOnProbeOneHeadsTheFacts)
{
    Cook stalled = cook(u"c1"_s, u"s1"_s, 160);
    cinderly::Stall stall;
    stall.probeIndex = 0;
    // Without an end the stall runs until fixtureNow: 75 minutes, shown as 1 h 15 min.
    stall.startedAt = fixtureNow - std::chrono::minutes(75);
    stalled.stalls = {stall};
    cooks = {{u"c1"_s, stalled}};
    cinderly::Smoke smoke = makeSmoke({u"smoke"_s, u"Stalled"_s, cinderly::SmokeStatus::active, -2});
    smoke.devices = {device(u"one"_s, 1, DeviceState::recording, u"c1"_s)};
    EXPECT_EQ(facts(smoke).headline(), u"Stalled · 1 h 15 min"_s);

    // Changed in the map itself, which the next call of facts reads again. A stall that has ended
    // no longer heads the facts.
    cooks[u"c1"_s].stalls.first().endedAt = fixtureNow - std::chrono::minutes(5);
    EXPECT_FALSE(facts(smoke).headline().startsWith(u"Stalled"_s));
}

TEST_F(Facts, TheSpokenSummaryNamesTheSmokeItsStateAndTheLeadProbe)
{
    struct Case
    {
        const char *name;
        CookState state;
        std::optional<QString> alarmKind;
        bool readings;
        cinderly::TemperatureUnit unit;
        QString expected;
    };
    // The label is taken from a cook, so the expected sentences don't depend on how a probe
    // without a name is called.
    const QString probe = u"lead, "_s + cook(u"c"_s, u"s"_s, 0).probeLabel(0) + u", "_s;
    // The {headline} mark is filled in from the result, so these rows fix the order and the
    // punctuation of the sentence and not the headline's words. The reading of 212 is the same in
    // each row that has one; in Celsius it is (212 - 32) * 5 / 9 = 100.
    const QList<Case> cases{
        {"live", CookState::live, std::nullopt, true, cinderly::TemperatureUnit::fahrenheit,
         u"Ribs. {headline}. "_s + probe + u"212 degrees Fahrenheit"_s},
        {"in Celsius", CookState::live, std::nullopt, true, cinderly::TemperatureUnit::celsius,
         u"Ribs. {headline}. "_s + probe + u"100 degrees Celsius"_s},
        {"an alarm speaks its title", CookState::live, u"probe-target-reached"_s, true, cinderly::TemperatureUnit::fahrenheit,
         u"Ribs. Ribs are ready. "_s + probe + u"212 degrees Fahrenheit"_s},
        {"contact lost says when the last reading came", CookState::live, u"connection-lost"_s, true,
         cinderly::TemperatureUnit::fahrenheit, u"Ribs. Lost contact. "_s + probe + u"212 degrees Fahrenheit, last reading at 11:59"_s},
        {"an offline cook without readings has no probe part", CookState::offline, std::nullopt, false,
         cinderly::TemperatureUnit::fahrenheit, u"Ribs. {headline}"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Cook lead = cook(u"c"_s, u"s"_s, 212, c.state);
        if (!c.readings)
            lead.readings.clear();
        cooks = {{u"c"_s, lead}};
        // Drops the alarm of the row before, which would otherwise speak in a row that has none.
        alerts.clear();
        if (c.alarmKind) {
            ActiveAlert alarm = alert(u"s"_s, AlertLevel::timeSensitive, u"Ribs are ready"_s);
            // The title is the same for both kinds, yet with a lost connection the summary says
            // "Lost contact" and leaves the title out.
            alarm.kind = *c.alarmKind;
            alerts = {{u"s"_s, {alarm}}};
        }
        cinderly::Smoke smoke = makeSmoke({u"smoke"_s, u"Ribs"_s, cinderly::SmokeStatus::active, -2});
        smoke.devices = {device(u"lead"_s, 1, DeviceState::recording, u"c"_s)};
        const NowFacts result = facts(smoke);
        QString expected = c.expected;
        expected.replace(u"{headline}"_s, result.headline());
        // Locale and time zone are fixed, so the last reading is spoken as 11:59 on any machine.
        EXPECT_EQ(result.spokenSummary(c.unit, QLocale(QLocale::English, QLocale::UnitedKingdom), QTimeZone::utc()).toStdString(),
                  expected.toStdString());
    }
}

} // namespace
} // namespace librarytest
