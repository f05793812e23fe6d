#include "SceneFixtures.h"

#include "Cinderly/Scenes/MenuBarPanelModel.h"

using namespace Qt::StringLiterals;

namespace scenestest {

namespace {

using cinderly::AlertLevel;
using cinderly::CookState;
using cinderly::DeviceState;

// The popup's card and rows over a store with the followed smoke "s" (grill "a") and, for the
// rows, a smoke "front" on grill "z" that the setting can put on the card instead.
class MenuBarCardTest : public SceneStoreTest
{
protected:
    MenuBarCardTest() { model.setStore(&store); }

    QVariantMap card() { return model.card(); }

    QVariantMap row(const QString &smokeID)
    {
        for (const QVariant &row : model.otherRows()) {
            if (row.toMap().value(u"smokeID"_s) == smokeID)
                return row.toMap();
        }
        ADD_FAILURE() << "no row for " << smokeID.toStdString();
        return {};
    }

    cinderly::MenuBarPanelModel model;
};

struct ContactCase
{
    const char *name;
    CookState state;
    // The kind of a time-sensitive alert on the grill; empty for none.
    const char16_t *alertKind;
    bool stalled;
    const char16_t *cap;
    bool lostContact;
};

class MenuBarCardContactTest : public MenuBarCardTest, public ::testing::WithParamInterface<ContactCase>
{
};

// A grill goes quiet for a while before the service calls it offline: only a connection-lost alarm
// or an offline cook is lost contact, a stale one is not.
TEST_P(MenuBarCardContactTest, theCapAndLostContactFollowTheSmokesFacts)
{
    const ContactCase &given = GetParam();
    cinderly::Cook followed = cook(u"c"_s, u"a"_s, given.state, 9);
    cinderly::FoodItem brisket;
    brisket.label = u"Probe 1"_s;
    brisket.probeIndex = 0;
    brisket.target = 203;
    followed.foodItems = {brisket};
    followed.readings = {reading(10, 225, {140}), reading(11.5, 226, {150})};
    if (given.stalled)
        followed.stalls.append(cinderly::Stall{0, at(11), 150, std::nullopt});
    QList<cinderly::ActiveAlert> alerts;
    if (*given.alertKind) {
        cinderly::ActiveAlert lost = alert(u"al"_s, u"a"_s, AlertLevel::timeSensitive, 11.6, u"Grill a is quiet"_s);
        lost.kind = QString::fromUtf16(given.alertKind);
        alerts.append(lost);
    }
    cinderly::Cook front = cook(u"cf"_s, u"z"_s, CookState::live, 7);
    front.readings = {reading(11.9, 240, {120})};
    load({smoker(u"a"_s, u"Kettle"_s), smoker(u"z"_s, u"Offset"_s)}, {followed, front}, alerts);
    cinderly::Smoke smoke = runningSmoke(u"s"_s, 9, {u"c"_s});
    smoke.devices[0].smokerID = u"a"_s;
    cinderly::Smoke frontSmoke = runningSmoke(u"front"_s, 7, {u"cf"_s});
    frontSmoke.devices[0].smokerID = u"z"_s;
    setSmokes({smoke, frontSmoke});

    model.setMenuBarSmokerID(u"a"_s);
    ASSERT_EQ(card().value(u"smokeID"_s), u"s"_s);
    EXPECT_EQ(card().value(u"leadCap"_s).toString(), QString::fromUtf16(given.cap));
    EXPECT_EQ(card().value(u"lostContact"_s).toBool(), given.lostContact);
    EXPECT_EQ(card().value(u"aboutLine"_s).toString().startsWith(u"last reading "_s), given.lostContact)
        << card().value(u"aboutLine"_s).toString().toStdString();

    model.setMenuBarSmokerID(u"z"_s);
    ASSERT_EQ(card().value(u"smokeID"_s), u"front"_s);
    const QVariantMap other = row(u"s"_s);
    EXPECT_EQ(other.value(u"lostContact"_s).toBool(), given.lostContact);
    EXPECT_EQ(other.value(u"thumbDimmed"_s).toBool(), given.lostContact);
    EXPECT_EQ(other.value(u"temperature"_s).toString(), u"150\u00B0"_s);
    EXPECT_EQ(other.value(u"thumbKind"_s).toString(), u"curve"_s);
}

INSTANTIATE_TEST_SUITE_P(
    States, MenuBarCardContactTest,
    ::testing::Values(ContactCase{"live", CookState::live, u"", false, u"Probe 1 \u2192\u00A0203\u00B0", false},
                      ContactCase{"stale", CookState::stale, u"", false, u"Probe 1 \u2192\u00A0203\u00B0", false},
                      ContactCase{"offline", CookState::offline, u"", false, u"Probe 1 \u2192\u00A0203\u00B0 \u00B7 last", true},
                      ContactCase{"connectionLost", CookState::live, u"connection-lost", false,
                                  u"Probe 1 \u2192\u00A0203\u00B0 \u00B7 last", true},
                      ContactCase{"otherAlarm", CookState::live, u"probe-target-reached", false,
                                  u"Probe 1 \u2192\u00A0203\u00B0", false},
                      ContactCase{"stalled", CookState::live, u"", true, u"Probe 1 \u2192\u00A0203\u00B0 \u00B7 stalled", false},
                      ContactCase{"lostWhileStalled", CookState::offline, u"", true,
                                  u"Probe 1 \u2192\u00A0203\u00B0 \u00B7 last", true}),
    [](const ::testing::TestParamInfo<ContactCase> &info) { return std::string(info.param.name); });

struct LeadCase
{
    const char *name;
    // The first device (position 0) and the second (position 1): their states and their cooks'.
    DeviceState firstDevice;
    CookState firstCook;
    DeviceState secondDevice;
    CookState secondCook;
    // The row's subtitle starts with the lead device's name and shows its temperature.
    const char16_t *subtitle;
    const char16_t *temperature;
    // What a click on the row does.
    const char16_t *click;
};

class MenuBarLeadTest : public MenuBarCardTest, public ::testing::WithParamInterface<LeadCase>
{
};

// The lead is the first recording device by position, whatever its cook's state; a device that no
// longer records is never the lead, even with a live cook.
TEST_P(MenuBarLeadTest, aRowFollowsTheFirstRecordingDeviceByPosition)
{
    const LeadCase &given = GetParam();
    cinderly::Cook first = cook(u"c0"_s, u"a"_s, given.firstCook, 9);
    first.readings = {reading(11.5, 225, {120})};
    cinderly::Cook second = cook(u"c1"_s, u"b"_s, given.secondCook, 9);
    second.readings = {reading(11.5, 250, {180})};
    cinderly::Cook front = cook(u"cf"_s, u"z"_s, CookState::live, 7);
    front.readings = {reading(11.9, 240, {100})};
    load({smoker(u"a"_s, u"Kettle"_s), smoker(u"b"_s, u"Pellet"_s), smoker(u"z"_s, u"Offset"_s)},
         {first, second, front});
    cinderly::Smoke smoke = runningSmoke(u"s"_s, 9, {u"c1"_s, u"c0"_s});
    // Listed out of order: the position decides.
    smoke.devices[0] = grillDevice(u"d1"_s, 1, u"c1"_s, u"b"_s);
    smoke.devices[0].state = given.secondDevice;
    smoke.devices[1] = grillDevice(u"d0"_s, 0, u"c0"_s, u"a"_s);
    smoke.devices[1].state = given.firstDevice;
    cinderly::Smoke frontSmoke = runningSmoke(u"front"_s, 7, {u"cf"_s});
    frontSmoke.devices[0].smokerID = u"z"_s;
    setSmokes({smoke, frontSmoke});
    model.setMenuBarSmokerID(u"z"_s);

    const QVariantMap other = row(u"s"_s);
    EXPECT_TRUE(other.value(u"subtitle"_s).toString().startsWith(QString::fromUtf16(given.subtitle)))
        << other.value(u"subtitle"_s).toString().toStdString();
    EXPECT_EQ(other.value(u"temperature"_s).toString(), QString::fromUtf16(given.temperature));
    EXPECT_EQ(model.activateRow(u"s"_s), QString::fromUtf16(given.click));
}

INSTANTIATE_TEST_SUITE_P(
    Devices, MenuBarLeadTest,
    ::testing::Values(
        LeadCase{"bothRecording", DeviceState::recording, CookState::live, DeviceState::recording, CookState::live,
                 u"Grill a", u"120\u00B0", u"choose"},
        LeadCase{"firstStoppedRecording", DeviceState::stopped, CookState::live, DeviceState::recording,
                 CookState::live, u"Grill b", u"180\u00B0", u"choose"},
        // The first recording device leads even when its cook has stopped: the row then opens the smoke.
        LeadCase{"firstCookStopped", DeviceState::recording, CookState::stopped, DeviceState::recording,
                 CookState::live, u"Grill a", u"120\u00B0", u"open"}),
    [](const ::testing::TestParamInfo<LeadCase> &info) { return std::string(info.param.name); });

TEST_F(MenuBarCardTest, aRowWithoutALeadShowsItsLanesOrItsFoodAndTheHeadline)
{
    cinderly::Cook front = cook(u"cf"_s, u"z"_s, CookState::live, 7);
    load({smoker(u"z"_s, u"Offset"_s)}, {front});
    cinderly::Smoke frontSmoke = runningSmoke(u"front"_s, 7, {u"cf"_s});
    frontSmoke.devices[0].smokerID = u"z"_s;
    cinderly::Smoke plain = runningSmoke(u"plain"_s, 8, {});
    cinderly::Smoke phased = runningSmoke(u"phased"_s, 9, {});
    cinderly::SmokePhase smoking;
    smoking.id = u"p1"_s;
    smoking.name = u"Smoke"_s;
    smoking.plannedDuration = 4 * 3600;
    smoking.startedAt = at(9);
    phased.phases = {smoking};
    setSmokes({frontSmoke, plain, phased});
    model.setMenuBarSmokerID(u"z"_s);

    EXPECT_EQ(row(u"plain"_s).value(u"thumbKind"_s), u"symbol"_s);
    EXPECT_EQ(row(u"plain"_s).value(u"subtitle"_s), u"In progress"_s);
    EXPECT_EQ(row(u"phased"_s).value(u"thumbKind"_s), u"lanes"_s);
    EXPECT_FALSE(row(u"phased"_s).value(u"hasTemperature"_s).toBool());
    EXPECT_EQ(model.activateRow(u"phased"_s), u"open"_s);
}

} // namespace

} // namespace scenestest
