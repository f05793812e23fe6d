/*
 * Checks the values that the device page's model and the auto-stop sheet's model derive from a
 * `FleetStore`, without drawing a view. The fixture holds one smoker and one cook as plain
 * members; a test edits them and calls `show()`, which loads them into the store together with a
 * smoke that holds the device. The models read the store by the ids they were given, so one model
 * serves a whole table of cases. Time is fixed: the store's clock, the ticks and the sheet's
 * `setNow()` get their moments from the tests, and elapsed times come out the same on each run.
 */
#include "Cinderly/DesignSystem/IconCatalog.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/LiveDevice/DeviceLiveModel.h"
#include "Cinderly/LiveDevice/LiveSheetModels.h"
#include "Cinderly/FleetStore/IdleFleetService.h"

#include "Platform/Tasks/TestClock.h"
#include "Platform/UserDefaults.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qlocale.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace livedevicetest {
namespace {

using cinderly::DeviceState;

const cinderly::Date pageNow = cinderly::Date(1'750'000'000'000ms);

// The page's reading of a store whose one smoke holds one device in the state a case gives.
class DevicePageModel : public ::testing::Test
{
protected:
    // The model gets its store and ids while the store is still empty. It is never told of later
    // data directly: what `show()` puts into the store has to reach it from there.
    DevicePageModel()
        : store(service, cinderly::FleetStore::Environment{&clock, [] { return pageNow; },
                                                           std::make_shared<platform::UserDefaults>()})
    {
        smoker.id = u"smoker-1"_s;
        smoker.name = u"Backyard"_s;
        smoker.profile.canPowerOff = true;
        smoker.profile.hasLight = true;
        cook.id = u"cook-1"_s;
        cook.smokerID = smoker.id;
        cook.state = cinderly::CookState::live;
        cook.startedAt = pageNow - 1h;
        model.setStore(&store);
        model.setSmokeID(u"smoke-1"_s);
        model.setDeviceID(u"device-1"_s);
    }

    // Replaces the store's content with the fixture's present `smoker` and `cook` and a smoke
    // holding one device in the given state. The lists take copies, so a test that edits `cook`
    // must call this again before the model can see the edit.
    void show(DeviceState state, bool withCook, bool canEdit, std::optional<QString> issue = std::nullopt)
    {
        store.applyLoaded({smoker}, withCook ? QList<cinderly::Cook>{cook} : QList<cinderly::Cook>{}, {}, {}, std::nullopt);
        cinderly::Smoke smoke;
        smoke.id = u"smoke-1"_s;
        smoke.title = u"Brisket night"_s;
        smoke.canEdit = canEdit;
        cinderly::SmokeDevice device;
        device.id = u"device-1"_s;
        device.kind = u"smoker"_s;
        device.name = u"Backyard"_s;
        device.kindLabel = u"Smoker"_s;
        device.smokerID = smoker.id;
        // The device names the cook only when the cook was loaded as well, so a case without a
        // cook has neither the record nor a reference to it.
        if (withCook)
            device.cookID = cook.id;
        device.state = state;
        device.issue = issue;
        smoke.devices = {device};
        // The `true` hands the list over as the whole one: a later merge of an empty list with the
        // same flag takes the device off the page.
        store.mergeSmokes({smoke}, true);
    }

    // The page's values with those a reading changes.
    QVariantMap page() const
    {
        QVariantMap values = model.page();
        // `insert` with a map overwrites keys that are already there, so a value present in both
        // is taken from `reading()`.
        values.insert(model.reading());
        return values;
    }
    // Returns the actions in the order of the menu, so comparing with a list also checks that
    // order. The symbol check runs on whatever menu a test asks about.
    QStringList menuActions() const
    {
        QStringList actions;
        for (const QVariant &item : model.menu()) {
            actions.append(item.toMap().value(u"action"_s).toString());
            // Every item draws a symbol the icon font has.
            EXPECT_TRUE(cinderly::IconCatalog::contains(item.toMap().value(u"symbol"_s).toString()))
                << item.toMap().value(u"symbol"_s).toString().toStdString();
        }
        return actions;
    }

    // Declaration order matters: the store is built from the clock and the service, and the model
    // points to the store. Destruction runs the other way, so the model goes before the store, and
    // the store before what it was given.
    platform::TestClock clock;
    cinderly::IdleFleetService service;
    cinderly::FleetStore store;
    cinderly::DeviceLiveModel model;
    cinderly::Smoker smoker;
    cinderly::Cook cook;
};

TEST_F(DevicePageModel, EachDeviceStateHasItsContentAndMenu)
{
    struct Case
    {
        const char *name;
        DeviceState state;
        bool withCook;
        bool canEdit;
        QString content;
        // Empty where the content carries no sentence of its own; the text is then not compared.
        QString text;
        QStringList menu;
    };
    // The right to edit does not decide the whole menu: a stopped device on a smoke that cannot be
    // edited offers nothing, while a failed one still offers "retry" and "dontUse", though not
    // "remove".
    const Case cases[] = {
        {"recording", DeviceState::recording, true, true, u"live"_s, QString(), {u"autoStop"_s, u"stop"_s, u"remove"_s}},
        {"recording without its cook", DeviceState::recording, false, true, u"note"_s, u"Waiting for the first reading."_s,
         {u"stop"_s, u"remove"_s}},
        {"stopped without a cook", DeviceState::stopped, false, true, u"note"_s, u"Not used for this smoke."_s,
         {u"remove"_s}},
        {"stopped on a smoke that cannot be edited", DeviceState::stopped, true, false, u"recorded"_s, QString(), {}},
        {"failed", DeviceState::failed, false, false, u"failed"_s, u"Not available"_s, {u"retry"_s, u"dontUse"_s}},
        {"scheduled", DeviceState::scheduled, false, true, u"scheduled"_s, u"Starts with the smoke"_s,
         {u"dontUse"_s, u"remove"_s}},
        {"unknown", DeviceState::unknown, false, true, u"note"_s,
         u"This kind of device needs a newer version of Cinderly."_s, {u"remove"_s}},
    };
    for (const Case &c : cases) {
        show(c.state, c.withCook, c.canEdit);
        EXPECT_TRUE(page().value(u"found"_s).toBool()) << c.name;
        EXPECT_EQ(page().value(u"content"_s).toString(), c.content) << c.name;
        if (!c.text.isEmpty()) {
            // The three texts are joined so that one comparison covers the expected one and the
            // emptiness of the others. For the scheduled device the sum is "Starts with the
            // smoke"; a note left over from an earlier row would lengthen it and fail.
            const QString shown = page().value(u"noteText"_s).toString() + page().value(u"failureText"_s).toString()
                + page().value(u"scheduledText"_s).toString();
            EXPECT_EQ(shown, c.text) << c.name;
        }
        EXPECT_EQ(menuActions(), c.menu) << c.name;
    }
}

TEST_F(DevicePageModel, TurnOffIsOfferedOnlyWhileTheGrillReportsPowerAndTheLightSendsItsOpposite)
{
    show(DeviceState::recording, true, true);
    EXPECT_FALSE(page().value(u"showsTurnOff"_s).toBool());
    EXPECT_EQ(page().value(u"lightText"_s), u"Light"_s);
    // The value is what a press would send, not the present state. Without a reading the light
    // counts as off, so a press sends 1; once a reading says it is on, the label becomes "Light
    // Off" and the value 0.
    EXPECT_EQ(page().value(u"lightValue"_s), 1);

    cinderly::Reading reading;
    reading.time = pageNow;
    reading.power = true;
    reading.light = true;
    cook.readings.append(reading);
    show(DeviceState::recording, true, true);
    EXPECT_TRUE(page().value(u"showsTurnOff"_s).toBool());
    EXPECT_TRUE(menuActions().contains(u"powerOff"_s));
    EXPECT_EQ(page().value(u"lightText"_s), u"Light Off"_s);
    EXPECT_EQ(page().value(u"lightValue"_s), 0);
    EXPECT_EQ(page().value(u"removeTitle"_s), u"Remove Backyard and delete what it recorded?"_s);
    EXPECT_TRUE(page().value(u"removeNeedsConfirmation"_s).toBool());
}

TEST_F(DevicePageModel, ControlsWaitWhileTheGrillIsOfflineOrOff)
{
    // The cook has no readings yet, so the disabled controls follow from its state alone. Below,
    // the cook is live again and a reading with the power off disables the capsule, with a
    // different explanation.
    cook.state = cinderly::CookState::offline;
    show(DeviceState::recording, true, true);
    EXPECT_TRUE(page().value(u"capsuleDisabled"_s).toBool());
    EXPECT_TRUE(page().value(u"commandsDisabled"_s).toBool());
    EXPECT_EQ(page().value(u"explanationText"_s), u"Controls return when the grill reports again."_s);

    cook.state = cinderly::CookState::live;
    cinderly::Reading off;
    off.time = pageNow;
    off.power = false;
    cook.readings.append(off);
    show(DeviceState::recording, true, true);
    EXPECT_TRUE(page().value(u"capsuleDisabled"_s).toBool());
    EXPECT_EQ(page().value(u"explanationText"_s), u"Turn the grill on to change this."_s);

    // A setpoint being sent takes the line's place.
    store.setSetpoint(250, smoker.id, true);
    EXPECT_EQ(page().value(u"commandLine"_s), u"status"_s);

    // The reading with the power off is still in the cook, so the capsule disappears because of
    // the waiting state and not for lack of a reading.
    cook.state = cinderly::CookState::waiting;
    show(DeviceState::recording, true, true);
    EXPECT_FALSE(page().value(u"showsCapsule"_s).toBool());
}

TEST_F(DevicePageModel, ADeviceThatLeavesTheSmokeEmptiesThePage)
{
    show(DeviceState::recording, true, true);
    ASSERT_TRUE(page().value(u"found"_s).toBool());
    // An empty list that counts as the whole list removes the smoke. The model keeps its ids and
    // must report that nothing is found rather than go on showing the last values.
    store.mergeSmokes({}, true);
    EXPECT_FALSE(page().value(u"found"_s).toBool());
    EXPECT_FALSE(model.statusRow().value(u"shown"_s).toBool());
}

TEST_F(DevicePageModel, TheStatusRowCountsFromTheLastActivityAtEachTick)
{
    show(DeviceState::recording, true, true);
    // The tick is in milliseconds since 1970, held in a double. It equals `pageNow`, one hour
    // after the cook's start, which gives "1 h" in one text and "1 h 0 min" in the other.
    model.setTick(double(cinderly::millisecondsSince1970(pageNow)));
    EXPECT_EQ(model.statusRow().value(u"recordingText"_s), u"Recording 1 h"_s);
    EXPECT_EQ(model.statusRow().value(u"badgeLabel"_s), u"Live \u00B7 1 h 0 min"_s);
}

// The auto-stop sheet offers only the hour counts whose moment is still ahead of the time it is
// drawn at; one that falls exactly now is past.
TEST_F(DevicePageModel, AnAutoStopRowIsOpenOnlyWhileItsMomentIsAhead)
{
    struct Case
    {
        const char *name;
        std::chrono::seconds elapsed;
        QList<int> open;
    };
    // The edges: 14,400 seconds are exactly 4 hours, so that row's moment equals the present and
    // is closed, while 72 hours less a second leaves the last row open for one second more.
    const Case cases[] = {
        {"just started", 0s, {4, 8, 12, 24, 48, 72}},
        {"five hours in", 5h, {8, 12, 24, 48, 72}},
        {"exactly four hours in", 14'400s, {8, 12, 24, 48, 72}},
        {"a second before 72 hours", 72h - 1s, {72}},
        {"past 72 hours", 73h, {}},
    };
    cinderly::AutoStopSheetModel sheet;
    sheet.setStore(&store);
    sheet.setCookID(cook.id);
    sheet.setNow(double(cinderly::millisecondsSince1970(pageNow)));
    for (const Case &c : cases) {
        // The start moves and the sheet's time stays, so the sheet has to work out its rows again
        // from the store for each case.
        cook.startedAt = pageNow - c.elapsed;
        show(DeviceState::recording, true, true);
        QList<int> hours;
        QList<int> open;
        for (const QVariant &row : sheet.rows()) {
            hours.append(row.toMap().value(u"hours"_s).toInt());
            if (row.toMap().value(u"open"_s).toBool())
                open.append(hours.back());
        }
        // Rows whose moment has passed stay in the list; only their `open` value changes.
        EXPECT_EQ(hours, (QList<int>{4, 8, 12, 24, 48, 72})) << c.name;
        EXPECT_EQ(open, c.open) << c.name;
    }
}

// A row's stop time names its weekday only when it falls on another day than the one the sheet is
// drawn on: a cook started at 22:00 stops at 02:00 the next day after 4 hours.
TEST_F(DevicePageModel, AnAutoStopRowNamesTheWeekdayOnlyOfAnotherDay)
{
    // Local time, because "another day" is a question of the local calendar and not of UTC.
    const QDateTime started(QDate(2025, 1, 14), QTime(22, 0));
    const auto at = [](const QDateTime &local) { return cinderly::Date(std::chrono::milliseconds(local.toMSecsSinceEpoch())); };
    cook.startedAt = at(started);
    show(DeviceState::recording, true, true);
    cinderly::AutoStopSheetModel sheet;
    sheet.setStore(&store);
    sheet.setCookID(cook.id);
    // Row 0 is the 4-hour row, the first of the list, and here it always stands for 02:00 on 15
    // January; only the moment of drawing varies.
    const auto fourHourRow = [&](const QDateTime &drawn) {
        sheet.setNow(double(drawn.toMSecsSinceEpoch()));
        return sheet.rows().value(0).toMap().value(u"time"_s).toString();
    };
    // Drawn at 23:00 on the 14th, the stop falls on the next day and gets a weekday. Two hours
    // later, at 01:00 on the 15th, the same stop is today's and gets none.
    const QString sameEvening = fourHourRow(started.addSecs(3600));
    const QString nextMorning = fourHourRow(started.addSecs(3 * 3600));
    const QString weekday = QLocale().toString(QDate(2025, 1, 15), u"ddd"_s);
    // Comparing the two texts with each other keeps the test free of the locale's time format. The
    // check for a 2 below fits both "02:00" and "2:00 AM".
    EXPECT_EQ(sameEvening, weekday + u' ' + nextMorning);
    EXPECT_FALSE(nextMorning.contains(weekday)) << nextMorning.toStdString();
    EXPECT_TRUE(nextMorning.contains(u'2')) << nextMorning.toStdString();
}

} // namespace
} // namespace livedevicetest
