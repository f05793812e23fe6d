/*
 * Checks what a smoke's detail screen derives from its records: device cards and their spoken
 * labels, the chart of a recording, timeline times and headings, and the condition for asking for
 * earlier smokes. The fixture fills a store with one smoker and one live cook, and a test links a
 * device to a cook through its cookID. Smokes go straight to devicesSection, which answers with
 * nested maps read by key, while the timeline and chart look a smoke up by id and so need it put
 * in the store first. Time is one constant instant throughout, and the chevron test also loads the
 * QML card to measure it.
 */
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/FleetStore/IdleFleetService.h"
#include "Cinderly/SmokeDetail/SmokeChartCard.h"
#include "Cinderly/SmokeDetail/SmokeDevices.h"
#include "Cinderly/SmokeDetail/TimelineModel.h"

#include "Cinderly/Analysis/SmokeTimeText.h"

#include "Cinderly/DesignSystem/Theme.h"
#include "Cinderly/DesignSystem/ThemeFonts.h"

#include "Platform/UserDefaults.h"
#include "ViewTestSupport/ViewHarness.h"

#include <QtQuick/qquickitem.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace smokedetailtest {
namespace {

using cinderly::Date;

// The store's clock, the schedules and the sections all take this one instant, so elapsed times
// such as the two hours of the fixture's cook come out the same on each run.
const Date deviceNow{std::chrono::milliseconds(1'750'000'000'000)};

// A store of fixture records: a smoker recording a cook, and smokes given per test.
class DeviceCards : public ::testing::Test
{
protected:
    // Loads the live cook that tests refer to as cook-1. Its middle probe, Point, is labelled but
    // has no value in any reading, which lets a test tell a labelled probe from one that has
    // something to show.
    DeviceCards()
    {
        cinderly::Smoker smoker;
        smoker.id = u"smoker-1"_s;
        smoker.name = u"Backyard"_s;
        cinderly::Cook cook;
        cook.id = u"cook-1"_s;
        cook.smokerID = smoker.id;
        cook.state = cinderly::CookState::live;
        cook.startedAt = deviceNow - 2h;
        cook.probeLabels = {u"Brisket"_s, u"Point"_s, u"Flat"_s};
        // Both ends are included, so this makes 25 readings, the last exactly at deviceNow. There
        // the first probe stands at 100 + 120 / 2 = 160 and the third at 150.
        for (int minute = 0; minute <= 120; minute += 5) {
            cinderly::Reading reading;
            reading.time = cook.startedAt + std::chrono::minutes(minute);
            reading.grill = 250;
            reading.probes = {100.0 + minute / 2.0, std::nullopt, 90.0 + minute / 2.0};
            cook.readings.append(reading);
        }
        store.applyLoaded({smoker}, {cook}, {}, {}, std::nullopt);
    }

    // Leaves out cookID, smokerID, times and issue, so a test must set those its state needs. The
    // name comes from the id: "b" gives "Grill b", which the spoken labels below rely on.
    static cinderly::SmokeDevice device(const QString &id, std::int64_t position, cinderly::DeviceState state)
    {
        cinderly::SmokeDevice made;
        made.id = id;
        made.position = position;
        made.kind = u"smoker"_s;
        made.name = u"Grill "_s + id;
        made.kindLabel = u"Smoker"_s;
        made.state = state;
        return made;
    }
    // Gives a running, editable smoke whose single phase began two hours before deviceNow with
    // eight planned. Tests turn it into a plan, a finished smoke or a read-only one by changing
    // the returned copy.
    cinderly::Smoke smoke(QList<cinderly::SmokeDevice> devices) const
    {
        cinderly::Smoke made;
        made.id = u"smoke-1"_s;
        made.title = u"Brisket"_s;
        made.timeZoneID = u"UTC"_s;
        made.isLoaded = true;
        made.canEdit = true;
        made.anchor = cinderly::ScheduleAnchor::start;
        made.anchorAt = deviceNow - 2h;
        cinderly::SmokePhase phase;
        phase.id = u"p1"_s;
        phase.kind = cinderly::PhaseKind::smoke;
        phase.name = u"Smoke"_s;
        phase.plannedDuration = 8 * 3600;
        phase.startedAt = deviceNow - 2h;
        made.phases = {phase};
        made.devices = std::move(devices);
        return made;
    }
    // Builds the schedule at the same instant it passes on as now, so the two cannot disagree. The
    // unit is fixed to Fahrenheit; a test that needs Celsius calls devicesSection itself.
    QVariantMap section(const cinderly::Smoke &shown, bool showsAge = false) const
    {
        return cinderly::devicesSection(store, shown, cinderly::SmokeSchedule::forSmoke(shown, deviceNow), deviceNow,
                                        cinderly::TemperatureUnit::fahrenheit, showsAge);
    }

    // Declared before the store because members are constructed in this order and the store's
    // initializer uses the service; destruction runs the other way, so the store goes first.
    cinderly::IdleFleetService service;
    cinderly::FleetStore store{service, cinderly::FleetStore::Environment{nullptr, [] { return deviceNow; },
                                                                          std::make_shared<platform::UserDefaults>()}};
};

TEST_F(DeviceCards, ListByPositionAndShowTheRecordingsFirstTwoProbes)
{
    // Position 0 has to bring this device to the front although it is handed over second. The
    // other two share position 2 and are expected as a, then c.
    cinderly::SmokeDevice recording = device(u"b"_s, 0, cinderly::DeviceState::recording);
    recording.cookID = u"cook-1"_s;
    recording.smokerID = u"smoker-1"_s;
    const QVariantMap shown = section(smoke({device(u"a"_s, 2, cinderly::DeviceState::scheduled), recording,
                                             device(u"c"_s, 2, cinderly::DeviceState::stopped)}), true);
    ASSERT_TRUE(shown.value(u"shown"_s).toBool());
    const QVariantList cards = shown.value(u"cards"_s).toList();
    QStringList order;
    for (const QVariant &card : cards)
        order.append(card.toMap().value(u"id"_s).toString());
    EXPECT_EQ(order, (QStringList{u"b"_s, u"a"_s, u"c"_s}));

    // The recording device sorted first, so this is the card with temperatures.
    const QVariantMap live = cards.first().toMap();
    QStringList labels;
    for (const QVariant &reading : live.value(u"readings"_s).toList())
        labels.append(reading.toMap().value(u"label"_s).toString());
    // The grill, then the first two probes with a value: the point has none.
    EXPECT_EQ(labels, (QStringList{u"Grill"_s, u"Brisket"_s, u"Flat"_s}));
    EXPECT_EQ(live.value(u"badgeLabel"_s).toString(), u"Live"_s);
    // The age text is looked for because this test passes true for showsAge. Just the leading word
    // is checked, not how the age is written.
    EXPECT_TRUE(live.value(u"detail"_s).toString().contains(u"updated "_s));
    EXPECT_EQ(cards.at(1).toMap().value(u"body"_s).toString(), u"Starts with the smoke"_s);
    // A stopped device with no start or stop time reads as unused; the three-day test below sets
    // both times and gets "Recorded" instead.
    EXPECT_EQ(cards.at(2).toMap().value(u"body"_s).toString(), u"Not used for this smoke"_s);
}

// The card speaks every probe that has a value, named as the cook names it, where it shows two.
TEST_F(DeviceCards, TheSpokenLabelNamesTheGrillThenEveryProbeWithAValue)
{
    // The probe is an index from 0, so food(1, ...) belongs to the second label. The type is a raw
    // key such as "brisket", not the text that is spoken.
    const auto food = [](std::int64_t probe, const QString &label, const QString &type) {
        cinderly::FoodItem item;
        item.id = u"food-"_s + QString::number(probe);
        item.probeIndex = probe;
        item.label = label;
        item.foodType = type;
        return item;
    };
    // Labels and probes are paired by index and may differ in length, which is how a row states a
    // value without a label or no probes at all.
    struct Case
    {
        const char *name;
        QList<QString> labels;
        QList<std::optional<double>> probes;
        QList<cinderly::FoodItem> foods;
        cinderly::TemperatureUnit unit;
        QString spoken;
    };
    // What a Fahrenheit row with a grill at 250 speaks before its probes; the row without labels
    // expects exactly this and nothing more.
    const QString start = u"Grill b, Smoker, Live, grill 250 degrees Fahrenheit"_s;
    // With two foods on probe 1, the first in the list names it: "Butt" is spoken for "Right" and
    // "Second" is not, while probe 0 has no food and keeps "Left". A label of blanks counts as
    // none, so the type "brisket" gives "Brisket". In Celsius, 250 becomes (250 - 32) * 5 / 9 =
    // 121.1, spoken as 121, and 212 becomes 100.
    const QList<Case> cases{
        {"three probes, all spoken", {u"Brisket"_s, u"Point"_s, u"Flat"_s}, {150.0, 160.0, 170.0}, {}, cinderly::TemperatureUnit::fahrenheit,
         start + u", Brisket 150 degrees Fahrenheit, Point 160 degrees Fahrenheit, Flat 170 degrees Fahrenheit"_s},
        {"a probe without a value is passed over", {u"Brisket"_s, u"Point"_s, u"Flat"_s}, {150.0, std::nullopt, 170.0}, {},
         cinderly::TemperatureUnit::fahrenheit, start + u", Brisket 150 degrees Fahrenheit, Flat 170 degrees Fahrenheit"_s},
        {"a value past the labels is not a probe", {u"Brisket"_s}, {150.0, 160.0}, {}, cinderly::TemperatureUnit::fahrenheit,
         start + u", Brisket 150 degrees Fahrenheit"_s},
        {"the food on a probe names it", {u"Left"_s, u"Right"_s}, {150.0, 160.0},
         {food(1, u"Butt"_s, u"pork_butt"_s), food(1, u"Second"_s, QString())}, cinderly::TemperatureUnit::fahrenheit,
         start + u", Left 150 degrees Fahrenheit, Butt 160 degrees Fahrenheit"_s},
        {"an unlabelled food gives its type's name", {u"Left"_s}, {150.0}, {food(0, u"  "_s, u"brisket"_s)},
         cinderly::TemperatureUnit::fahrenheit, start + u", Brisket 150 degrees Fahrenheit"_s},
        {"in Celsius", {u"Point"_s}, {212.0}, {}, cinderly::TemperatureUnit::celsius,
         u"Grill b, Smoker, Live, grill 121 degrees Celsius, Point 100 degrees Celsius"_s},
        {"no probes", {}, {150.0}, {}, cinderly::TemperatureUnit::fahrenheit, start},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        // Works on a copy of the stored cook, so its id, smoker and live state carry over while
        // the row replaces labels, foods and readings.
        cinderly::Cook cook = *store.cook(u"cook-1"_s);
        cook.probeLabels = row.labels;
        cook.foodItems = row.foods;
        cinderly::Reading reading;
        reading.time = deviceNow;
        reading.grill = 250;
        reading.probes = row.probes;
        // The earlier readings are dropped so that the row's single reading is the last one, taken
        // at deviceNow.
        cook.readings = {};
        cook.readings.append(reading);
        // The smoker is handed back along with the changed cook, since the next row dereferences
        // the lookups of both.
        store.applyLoaded({*store.smoker(u"smoker-1"_s)}, {cook}, {}, {}, std::nullopt);
        cinderly::SmokeDevice recording = device(u"b"_s, 0, cinderly::DeviceState::recording);
        recording.cookID = u"cook-1"_s;
        recording.smokerID = u"smoker-1"_s;
        const cinderly::Smoke shown = smoke({recording});
        // Taking the card with value(0) yields an empty map when there is no card, so such a row
        // fails on its text and the loop goes on.
        const QVariantMap card = cinderly::devicesSection(store, shown, cinderly::SmokeSchedule::forSmoke(shown, deviceNow),
                                                          deviceNow, row.unit, false)
                                     .value(u"cards"_s)
                                     .toList()
                                     .value(0)
                                     .toMap();
        EXPECT_EQ(card.value(u"accessibleName"_s).toString(), row.spoken);
    }

    // Without a reading, or without recording, no temperature is spoken.
    cinderly::SmokeDevice waiting = device(u"b"_s, 0, cinderly::DeviceState::scheduled);
    // The linked cook still holds the last row's reading, with the grill at 250, so it is not a
    // lack of readings that keeps this label silent.
    waiting.cookID = u"cook-1"_s;
    const cinderly::Smoke planned = smoke({waiting});
    EXPECT_EQ(section(planned).value(u"cards"_s).toList().value(0).toMap().value(u"accessibleName"_s).toString(),
              u"Grill b, Smoker, Waiting"_s);
}

// A recording of three days reads as three days: on the card, its end carries its weekday, and so
// do the times of the timeline's items and phase headings after its first day.
TEST_F(DeviceCards, ARecordingOfThreeDaysWritesTheWeekdayOfItsLaterDays)
{
    cinderly::Cook cook;
    cook.id = u"cook-long"_s;
    cook.smokerID = u"smoker-1"_s;
    cook.state = cinderly::CookState::stopped;
    cook.startedAt = deviceNow - 72h;
    cook.stoppedAt = deviceNow;
    // Changes a copy of the map and sets it back whole, which keeps cook-1 beside the new record.
    cinderly::FleetStore::CookMap cooks = store.cooks();
    cooks.insert(cook.id, cook);
    store.setCooks(cooks);
    cinderly::SmokeDevice stopped = device(u"a"_s, 0, cinderly::DeviceState::stopped);
    stopped.cookID = cook.id;
    // The device carries the recording's times itself, so they are copied from the cook to keep
    // the two records in agreement.
    stopped.startedAt = cook.startedAt;
    stopped.stoppedAt = cook.stoppedAt;
    cinderly::Smoke recorded = smoke({stopped});
    // The helper starts a smoke two hours ago; anchor and phase move back together so that the
    // phase also covers the 72 hours.
    recorded.anchorAt = cook.startedAt;
    recorded.phases.front().startedAt = cook.startedAt;
    const Date noteTime = cook.startedAt + 1h;
    const Date laterNoteTime = deviceNow - 1h;
    // One note falls an hour into the first day and one an hour before the end, 71 hours in, so
    // the timeline has to write one time without a weekday and one with it. Ids built from the
    // milliseconds keep the two notes distinct.
    for (const Date time : {noteTime, laterNoteTime}) {
        cinderly::SmokeNote note;
        note.id = u"note-"_s + QString::number(cinderly::millisecondsSince1970(time));
        note.time = time;
        note.text = u"Looking good"_s;
        recorded.smokeNotes.append(note);
    }
    store.setSmokes({{recorded.id, recorded}});

    // Expected texts come from the smoke's own time formatter, not from literals, so the test
    // checks where a weekday appears and leaves the clock format open.
    const cinderly::SmokeTimeText text = cinderly::SmokeTimeText::forSmoke(recorded);
    const auto clock = [&](Date at) { return text.clockTime(at); };
    const auto dayAndClock = [&](Date at) {
        return text.formatter.weekdayText(cinderly::millisecondsSince1970(at)) + u' ' + clock(at);
    };
    const QVariantMap card = section(recorded).value(u"cards"_s).toList().value(0).toMap();
    EXPECT_EQ(card.value(u"body"_s).toString(), u"Recorded "_s + clock(cook.startedAt) + u" to "_s + dayAndClock(deviceNow));

    // The heading check below expects the phase to end at this finish, 72 hours after its start,
    // and not after the eight planned hours. The store holds a copy made before the change, so the
    // smoke is set again.
    recorded.finishedAt = deviceNow;
    store.setSmokes({{recorded.id, recorded}});
    cinderly::TimelineModel timeline;
    timeline.setStore(&store);
    timeline.setSmokeID(recorded.id);
    // Role numbers are found by name, which keeps the test independent of their values.
    const QHash<int, QByteArray> roles = timeline.roleNames();
    const int timeRole = roles.key("time");
    const int headingRole = roles.key("heading");
    QStringList times;
    QStringList headings;
    for (int row = 0; row < timeline.rowCount(); ++row) {
        times.append(timeline.data(timeline.index(row), timeRole).toString());
        headings.append(timeline.data(timeline.index(row), headingRole).toString());
    }
    // The rows also hold other items, so the checks look for a text among them and print the whole
    // list on failure.
    EXPECT_TRUE(times.contains(clock(noteTime))) << times.join(u" | "_s).toStdString();
    EXPECT_TRUE(times.contains(dayAndClock(laterNoteTime))) << times.join(u" | "_s).toStdString();
    EXPECT_TRUE(headings.contains(u"Smoke · "_s + clock(cook.startedAt) + u" to "_s + dayAndClock(deviceNow)))
        << headings.join(u" | "_s).toStdString();

    // A day exactly keeps the clock times alone.
    recorded.smokeNotes.clear();
    // A finished smoke hides its devices section, so the finish is taken away before the card is
    // read again.
    recorded.finishedAt.reset();
    // At exactly 24 hours both ends show the same clock time, and still no weekday is written.
    // Cook and device both get the new start, while the smoke's anchor and phase stay 72 hours
    // back: the card goes by the length of the recording, not of the smoke.
    cook.startedAt = deviceNow - 24h;
    cooks.insert(cook.id, cook);
    store.setCooks(cooks);
    stopped.startedAt = cook.startedAt;
    recorded.devices = {stopped};
    store.setSmokes({{recorded.id, recorded}});
    EXPECT_EQ(section(recorded).value(u"cards"_s).toList().value(0).toMap().value(u"body"_s).toString(),
              u"Recorded "_s + clock(cook.startedAt) + u" to "_s + clock(deviceNow));
}

// The issue key on a failed device selects the sentence on its card. Withdrawing canEdit on the
// same smoke then has to turn canRetry off, with the devices unchanged.
TEST_F(DeviceCards, AFailedDeviceSaysWhyAndOffersTheFixOnlyToEditors)
{
    cinderly::SmokeDevice busy = device(u"a"_s, 0, cinderly::DeviceState::failed);
    busy.issue = u"smoker_busy"_s;
    cinderly::SmokeDevice limit = device(u"b"_s, 1, cinderly::DeviceState::failed);
    limit.issue = u"limit_reached"_s;
    cinderly::Smoke shown = smoke({busy, limit});
    QVariantList cards = section(shown).value(u"cards"_s).toList();
    EXPECT_EQ(cards.at(0).toMap().value(u"body"_s).toString(), u"Recording for another smoke"_s);
    EXPECT_EQ(cards.at(1).toMap().value(u"body"_s).toString(), u"3 smokers are already recording"_s);
    EXPECT_TRUE(cards.at(0).toMap().value(u"canRetry"_s).toBool());
    shown.canEdit = false;
    cards = section(shown).value(u"cards"_s).toList();
    EXPECT_FALSE(cards.at(0).toMap().value(u"canRetry"_s).toBool());
}

// At the regular text sizes a chevron in the bottom trailing corner of the card's content tells
// that the card opens its device; at the accessibility sizes there is none.
TEST_F(DeviceCards, AChevronShowsTheCardOpensItsDeviceOnlyAtTheRegularSizes)
{
    cinderly::SmokeDevice recording = device(u"b"_s, 0, cinderly::DeviceState::recording);
    recording.cookID = u"cook-1"_s;
    recording.smokerID = u"smoker-1"_s;
    // The cards are computed once and handed to QML as plain values, so the views below need no
    // store. One failed and one recording device show that the chevron does not depend on the
    // state.
    const QVariantList cards = section(smoke({device(u"a"_s, 1, cinderly::DeviceState::failed), recording})).value(u"cards"_s).toList();
    ASSERT_EQ(cards.size(), 2);
    struct Case
    {
        cinderly::TypeSize size;
        bool shown;
    };
    // The two groups meet between xxxLarge, the last size here with a chevron, and accessibility1,
    // the first without. Four sizes and two cards make eight views.
    for (const Case &row : {Case{cinderly::TypeSize::large, true}, Case{cinderly::TypeSize::xxxLarge, true},
                            Case{cinderly::TypeSize::accessibility1, false}, Case{cinderly::TypeSize::accessibility3, false}}) {
        for (const QVariant &values : cards) {
            SCOPED_TRACE(int(row.size));
            SCOPED_TRACE(values.toMap().value(u"id"_s).toString().toStdString());
            // A new harness per card gives each its own engine, and the type scale is set on that
            // engine's theme before the card loads.
            viewtest::ViewHarness view({u"Cinderly.SmokeDetail"_s}, QSize(420, 600));
            cinderly::Theme &theme = *cinderly::Theme::of(&view.engine());
            theme.setTypeScale(cinderly::TypeScale::fromDesktop(row.size));
            QQuickItem *card = view.load(u"DeviceCard { width: 360 }"_s, {{u"values"_s, values}});
            ASSERT_TRUE(card) << view.lastErrors().toStdString();
            // The item must settle before visibility and geometry are read, as bindings and layout
            // may still be pending after loading.
            view.settle();
            // The lookup also runs at the accessibility sizes, so the item has to exist there and
            // be invisible.
            QQuickItem &chevron = view.get(u"deviceChevron"_s);
            EXPECT_EQ(chevron.isVisible(), row.shown);
            if (!row.shown)
                continue;
            EXPECT_EQ(chevron.property("name").toString(), u"chevron.right"_s);
            EXPECT_EQ(chevron.property("color").value<QColor>(), theme.palette()->inkTertiary());
            const QFont font = chevron.property("font").value<QFont>();
            EXPECT_EQ(font.weight(), QFont::DemiBold);
            // Its corner is the content's: inside the card's padding on the trailing and bottom sides.
            const qreal padding = view.get(u"deviceCardSurface"_s).property("padding").toReal();
            // Maps the chevron's own rectangle into the card's coordinates; only then can its
            // edges be compared with the card's width of 360 and its height, less the padding.
            const QRectF box = chevron.mapRectToItem(card, QRectF(0, 0, chevron.width(), chevron.height()));
            EXPECT_DOUBLE_EQ(box.right(), card->width() - padding);
            EXPECT_DOUBLE_EQ(box.bottom(), card->height() - padding);
        }
    }
}

TEST_F(DeviceCards, TheSectionHidesForADoneSmokeAndOffersAddingUpToFour)
{
    // Without devices, the section is there just for someone who can edit; a reader would have
    // nothing to see.
    cinderly::Smoke none = smoke({});
    EXPECT_TRUE(section(none).value(u"shown"_s).toBool());
    none.canEdit = false;
    EXPECT_FALSE(section(none).value(u"shown"_s).toBool());

    cinderly::Smoke three = smoke({device(u"a"_s, 0, cinderly::DeviceState::scheduled), device(u"b"_s, 1, cinderly::DeviceState::scheduled),
                                   device(u"c"_s, 2, cinderly::DeviceState::scheduled)});
    EXPECT_TRUE(section(three).value(u"showsAddButton"_s).toBool());
    // The fourth device reaches the limit: three still offer the button, four do not, although the
    // smoke remains editable.
    three.devices.append(device(u"d"_s, 3, cinderly::DeviceState::scheduled));
    EXPECT_FALSE(section(three).value(u"showsAddButton"_s).toBool());
    // The finish outweighs the four devices and the right to edit, which are both still in place.
    three.finishedAt = deviceNow;
    EXPECT_FALSE(section(three).value(u"shown"_s).toBool());
}

TEST_F(DeviceCards, TheChartShowsARecordingAndPagesItsWindow)
{
    cinderly::SmokeDevice recording = device(u"b"_s, 0, cinderly::DeviceState::recording);
    recording.cookID = u"cook-1"_s;
    recording.smokerID = u"smoker-1"_s;
    recording.startedAt = deviceNow - 2h;
    // Puts two smokes in the store, as the card finds its smoke by id. The helper's phase has
    // already started, so the plan clears that start and moves its anchor an hour ahead.
    store.mergeSmokes({smoke({recording}), [&] {
                           cinderly::Smoke plan = smoke({});
                           plan.id = u"plan"_s;
                           plan.phases.first().startedAt.reset();
                           plan.anchorAt = deviceNow + 1h;
                           return plan;
                       }()},
                      true);
    cinderly::SmokeChartCard card;
    card.setStore(&store);
    // The card takes now as milliseconds in a double, so it is set to the same instant the store's
    // clock gives.
    card.setNow(double(cinderly::millisecondsSince1970(deviceNow)));
    card.setSmokeID(u"smoke-1"_s);
    EXPECT_EQ(card.shows(), u"chart"_s);
    EXPECT_TRUE(card.showsControls());
    EXPECT_FALSE(card.showsPaging());

    // A window of 30 minutes over two hours of readings leaves 90 minutes before it, so paging
    // back opens up. Nothing lies after a window that ends now, so paging forward stays closed
    // until one step back sets pagedEnd.
    card.setRange(u"30m"_s);
    ASSERT_TRUE(card.canPageEarlier());
    EXPECT_FALSE(card.canPageLater());
    card.pageEarlier();
    EXPECT_TRUE(card.pagedEnd().has_value());
    EXPECT_TRUE(card.canPageLater());
    // A new choice returns to the live window.
    card.setRange(u"2h"_s);
    EXPECT_FALSE(card.pagedEnd().has_value());

    // The same card switches smokes here; without a started phase or a device it falls back to
    // lanes and drops its controls.
    card.setSmokeID(u"plan"_s);
    EXPECT_EQ(card.shows(), u"lanes"_s);
    EXPECT_FALSE(card.showsControls());
}

TEST_F(DeviceCards, EarlierSmokesAreAskedForOnlyWhileTheSmokeIsOpenAndNamesAFood)
{
    // The custom name defaults to none, which lets one row give the type "custom" without naming
    // the food.
    const auto food = [](const QString &type, std::optional<QString> custom = std::nullopt) {
        cinderly::FoodItem made;
        made.id = u"food-"_s + type;
        made.foodType = type;
        made.customType = std::move(custom);
        return made;
    };
    struct Case
    {
        const char *name;
        QList<cinderly::FoodItem> foods;
        bool finished;
        bool shown;
    };
    // The first food decides: in the last row it has no type, and the "ribs" after it do not make
    // up for that. The type "custom" counts only with a name beside it.
    const QList<Case> cases{
        {"running with a food", {food(u"brisket"_s)}, false, true},
        {"finished", {food(u"brisket"_s)}, true, false},
        {"no food", {}, false, false},
        {"custom food named", {food(u"custom"_s, u"Pork & beans"_s)}, false, true},
        {"custom food without a name", {food(u"custom"_s)}, false, false},
        {"first food has no type", {food(QString()), food(u"ribs"_s)}, false, false},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        // The base smoke has a started phase and no finish, so it is open unless the row finishes
        // it.
        cinderly::Smoke shown = smoke({});
        shown.foods = row.foods;
        if (row.finished)
            shown.finishedAt = deviceNow;
        EXPECT_EQ(cinderly::showsPreviousSmokes(shown), row.shown);
    }
}

} // namespace
} // namespace smokedetailtest
