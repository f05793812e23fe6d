/*
 * Checks the list models and single-entry items over a FleetStore: a change is made to the store,
 * and the rows, values and signals that follow are compared with what views need. Where the
 * signals of a list matter, the ModelSpy is created only after the model has its store, so its log
 * starts empty and holds just the later changes. Where the order is the store's own, some tests
 * compare with the store's list instead of repeating its sorting rule. Single-entry items are
 * watched with QSignalSpy, to show that changes to other entries stay silent.
 */
#include "ModelSpy.h"
#include "Records.h"
#include "StoreFixture.h"

#include "Cinderly/Fleet/AlertListModel.h"
#include "Cinderly/Fleet/CookListModel.h"
#include "Cinderly/Fleet/RecordValues.h"
#include "Cinderly/Fleet/SmokeListModel.h"
#include "Cinderly/Fleet/SmokePartsModels.h"
#include "Cinderly/Fleet/SmokerListModel.h"
#include "Cinderly/Fleet/StoreItems.h"

using namespace Qt::StringLiterals;

namespace fleettest {
namespace {

using cinderly::AlertLevel;
using cinderly::Cook;
using cinderly::CookState;
using cinderly::FleetStore;
using cinderly::Smoke;
using cinderly::SmokeStatus;

// Takes the cook by value, so the caller's copy stays as it was. Calls add up: a cook with a
// reading at hour 9, passed again with hour 9.1, comes back with two readings, the later one last.
Cook withReading(Cook cook, double hours, std::optional<double> grill)
{
    cinderly::Reading reading;
    reading.time = at(hours);
    reading.grill = grill;
    // The same setpoint in every reading, so two readings differ in time and grill alone; the
    // checks of changed roles rely on it.
    reading.setpoint = 225;
    cook.readings.append(reading);
    return cook;
}

// The start hour decides the place among past smokes, where the newest start stands first.
Smoke listedSmoke(const QString &id, SmokeStatus status, double startHours)
{
    Smoke smoke;
    smoke.id = id;
    smoke.title = u"Smoke "_s + id;
    smoke.serverStatus = status;
    smoke.anchorAt = at(startHours);
    return smoke;
}

QStringList ids(const QList<Smoke> &smokes)
{
    QStringList list;
    for (const Smoke &smoke : smokes)
        list.append(smoke.id);
    return list;
}

using ListModels = StoreFixture;

TEST_F(ListModels, AReadingChangesOnlyTheRolesItTouchesInItsSmokersRow)
{
    QList<Cook> cooks;
    // One live recording for each smoker, all at 220°, so a signal for the wrong row would show up
    // under another smoker's key.
    for (const QString &id : {u"s1"_s, u"s2"_s, u"s3"_s})
        cooks.append(withReading(cook(u"c-"_s + id, id, CookState::live, at(8)), 9, 220));
    store->applyLoaded({smoker(u"s1"_s), smoker(u"s2"_s), smoker(u"s3"_s)}, cooks, {}, {}, std::nullopt);
    cinderly::SmokerListModel model;
    model.setStore(store.get());
    ModelSpy spy(model);
    ASSERT_EQ(model.keys(), (QStringList{u"s1"_s, u"s2"_s, u"s3"_s}));
    EXPECT_EQ(model.valueAt(1, u"grillText"_s), u"220°"_s);

    // Keeps the reading of hour 9 and adds a newer one, so the row has to show the last reading,
    // not the first.
    Cook second = withReading(cooks[1], 9.1, 231);
    store->apply(second);
    EXPECT_EQ(spy.changesOf, (QHash<QString, int>{{u"s2"_s, 1}}));
    EXPECT_EQ(spy.rolesOf.value(u"s2"_s), (QSet<QString>{u"grill"_s, u"grillText"_s, u"lastReadingAt"_s}));
    EXPECT_EQ(model.valueAt(1, u"grillText"_s), u"231°"_s);

    // The same temperature later: only the time moves.
    spy.clear();
    store->apply(withReading(second, 9.2, 231));
    EXPECT_EQ(spy.rolesOf.value(u"s2"_s), QSet<QString>{u"lastReadingAt"_s});
    EXPECT_TRUE(spy.events.isEmpty());

    // The unit is a text of every row.
    spy.clear();
    model.setUnit(u"C"_s);
    // 231 °F is (231 - 32) * 5 / 9 = 110.6 °C, shown rounded as 111°.
    EXPECT_EQ(model.valueAt(1, u"grillText"_s), u"111°"_s);
    EXPECT_EQ(spy.changesOf.size(), 3);
}

TEST_F(ListModels, ASmokersRowFollowsItsRecordingAndTheListFollowsTheSmokers)
{
    store->applyLoaded({smoker(u"s1"_s), smoker(u"s2"_s)}, {}, {}, {}, std::nullopt);
    cinderly::SmokerListModel model;
    model.setStore(store.get());
    ModelSpy spy(model);
    EXPECT_FALSE(model.valueAt(0, u"isRecording"_s).toBool());
    EXPECT_FALSE(model.valueAt(0, u"grillText"_s).isValid());

    store->apply(cook(u"c1"_s, u"s1"_s, CookState::waiting, at(10)));
    EXPECT_TRUE(model.valueAt(0, u"isRecording"_s).toBool());
    EXPECT_EQ(model.valueAt(0, u"cookState"_s), u"waiting"_s);
    // A recording still without readings has no temperature to show.
    EXPECT_FALSE(model.valueAt(0, u"grillText"_s).isValid());
    // A newer recording of the same smoker takes the row over; the older one stopping changes nothing.
    store->apply(cook(u"c2"_s, u"s1"_s, CookState::live, at(11)));
    EXPECT_EQ(model.valueAt(0, u"cookID"_s), u"c2"_s);
    store->apply(cook(u"c1"_s, u"s1"_s, CookState::stopped, at(10)));
    EXPECT_EQ(model.valueAt(0, u"cookID"_s), u"c2"_s);
    // c1 has already stopped, so s1 is left without a recording and its cook roles turn invalid
    // instead of falling back to the older one.
    store->apply(cook(u"c2"_s, u"s1"_s, CookState::stopped, at(11)));
    EXPECT_FALSE(model.valueAt(0, u"isRecording"_s).toBool());
    EXPECT_FALSE(model.valueAt(0, u"cookID"_s).isValid());
    // QHash::value gives 0 for a key never counted, so s2's row got no signal from all the changes
    // to s1.
    EXPECT_EQ(spy.changesOf.value(u"s2"_s), 0);

    spy.clear();
    store->apply(smoker(u"s3"_s));
    store->removeSmoker(u"s1"_s);
    store->setSmokers({smoker(u"s3"_s), smoker(u"s2"_s)});
    EXPECT_EQ(model.keys(), (QStringList{u"s3"_s, u"s2"_s}));
    // From s1, s2: s3 comes in as row 2, s1 leaves row 0, and then s3 goes from row 1 to row 0.
    // The new order has to arrive as a move, because a reset would make views rebuild all their
    // rows.
    EXPECT_EQ(spy.events, (QStringList{u"insert 2-2"_s, u"remove 0-0"_s, u"move 1>0"_s}));
}

TEST_F(ListModels, RecordingsStandInTheStoresOrderAndMoveWhenTheirPlaceChanges)
{
    store->applyLoaded({smoker(u"s1"_s), smoker(u"s2"_s), smoker(u"s3"_s)},
                       {cook(u"live"_s, u"s1"_s, CookState::live, at(10)), cook(u"waiting"_s, u"s2"_s, CookState::waiting, at(11)),
                        cook(u"done"_s, u"s3"_s, CookState::stopped, at(9))},
                       {}, {}, std::nullopt);
    cinderly::CookListModel active;
    active.setStore(store.get());
    ModelSpy spy(active);
    // The live recording stands first although the waiting one started an hour later, so the start
    // alone does not decide.
    EXPECT_EQ(active.keys(), (QStringList{u"live"_s, u"waiting"_s}));

    // A reading leaves the order; a time-sensitive alert of the waiting one's smoker moves it first.
    store->apply(withReading(store->cook(u"live"_s).value(), 10.5, 230));
    EXPECT_TRUE(spy.events.isEmpty());
    store->receive(alert(u"a1"_s, u"s2"_s, AlertLevel::timeSensitive));
    EXPECT_EQ(active.keys(), (QStringList{u"waiting"_s, u"live"_s}));
    EXPECT_TRUE(active.valueAt(0, u"hasTimeSensitiveAlert"_s).toBool());
    store->removeAlert(u"a1"_s);
    // Stopping takes the recording out of the list.
    store->apply(cook(u"live"_s, u"s1"_s, CookState::stopped, at(10)));
    EXPECT_EQ(active.keys(), QStringList{u"waiting"_s});

    cinderly::CookListModel past;
    past.setWhich(u"past"_s);
    past.setStore(store.get());
    // Past recordings stand with the newest start first: hour 10 before hour 9.
    EXPECT_EQ(past.keys(), (QStringList{u"live"_s, u"done"_s}));
}

TEST_F(ListModels, SmokesStandInTheStoresOrderAndANewOneGoesInAtItsRow)
{
    QList<Smoke> smokes;
    // Starts fall on the even hours 0 to 38, for the ids done-00 to done-19.
    for (int index = 0; index < 20; ++index)
        smokes.append(listedSmoke(u"done-%1"_s.arg(index, 2, 10, QLatin1Char('0')), SmokeStatus::done, index * 2));
    smokes.append(listedSmoke(u"planned"_s, SmokeStatus::planned, 100));
    // Two with the same start: the smaller id first, as the store has it.
    smokes.append(listedSmoke(u"tie-b"_s, SmokeStatus::done, 7));
    // Hour 7 lies between done-03 at 6 and done-04 at 8. tie-b is added before tie-a, so the order
    // of adding can't pass for the order by id.
    smokes.append(listedSmoke(u"tie-a"_s, SmokeStatus::done, 7));
    store->mergeSmokes(smokes, true);

    cinderly::SmokeListModel past;
    past.setStore(store.get());
    ModelSpy spy(past);
    EXPECT_EQ(past.keys(), ids(store->pastSmokes()));
    // 20 finished smokes and the two with equal starts; the planned one doesn't count as past.
    EXPECT_EQ(past.total(), 22);

    // Hour 13 falls between done-06 at 12 and done-07 at 14. The 13 smokes done-07 to done-19 are
    // newer and stand before it, so it goes in at row 13.
    store->apply(listedSmoke(u"new"_s, SmokeStatus::done, 13));
    EXPECT_EQ(past.keys(), ids(store->pastSmokes()));
    const int row = past.indexOf(u"new"_s);
    EXPECT_EQ(spy.events, QStringList{u"insert %1-%1"_s.arg(row)});
    EXPECT_EQ(past.valueAt(row, u"title"_s), u"Smoke new"_s);

    // A planned smoke that finishes joins the past; a removed one leaves it; a retitled one stays put.
    spy.clear();
    store->apply(listedSmoke(u"planned"_s, SmokeStatus::done, 100));
    store->removeSmoke(u"done-05"_s);
    // Hour 20 is the start done-10 already has. With another start the row could move and add an
    // event to the two expected below.
    Smoke retitled = listedSmoke(u"done-10"_s, SmokeStatus::done, 20);
    retitled.title = u"Pork butt"_s;
    store->apply(retitled);
    EXPECT_EQ(past.keys(), ids(store->pastSmokes()));
    // One insert for the planned smoke and one remove for done-05; the new title gives only
    // dataChanged.
    EXPECT_EQ(spy.events.size(), 2);
    EXPECT_EQ(spy.rolesOf.value(u"done-10"_s), (QSet<QString>{u"title"_s, u"smoke"_s}));

    cinderly::SmokeListModel latest;
    latest.setLimit(4);
    latest.setStore(store.get());
    EXPECT_EQ(latest.keys(), ids(store->pastSmokes()).mid(0, 4));
    // 22, plus the new and the once planned smoke, less done-05, is 23. The limit cuts the rows to
    // 4 but leaves the total alone.
    EXPECT_EQ(latest.total(), 23);
    cinderly::SmokeListModel upcoming;
    upcoming.setWhich(u"upcoming"_s);
    upcoming.setStore(store.get());
    EXPECT_EQ(upcoming.count(), 0);
}

TEST_F(ListModels, AnotherStoreIsOneResetAndAStoreThatGoesLeavesTheListEmpty)
{
    store->mergeSmokes({listedSmoke(u"a"_s, SmokeStatus::done, 1)}, true);
    FakeFleetService otherService{clock};
    // A second store on its own service, sharing the clock and defaults of the fixture. The
    // service is declared first, so it outlives the store made on it.
    auto other = std::make_unique<FleetStore>(otherService, FleetStore::Environment{&clock, [this] { return wallNow; }, defaults});
    other->mergeSmokes({listedSmoke(u"b"_s, SmokeStatus::done, 1), listedSmoke(u"c"_s, SmokeStatus::done, 2)}, true);

    cinderly::SmokeListModel past;
    past.setStore(store.get());
    ModelSpy spy(past);
    QSignalSpy totals(&past, &cinderly::SmokeListModel::totalChanged);
    past.setStore(other.get());
    // Swapping stores must not show up as single removes and inserts, since the rows of the two
    // stores have nothing to do with each other.
    EXPECT_EQ(spy.events, QStringList{u"reset"_s});
    EXPECT_EQ(past.keys(), (QStringList{u"c"_s, u"b"_s}));
    EXPECT_EQ(past.total(), 2);
    EXPECT_GE(totals.count(), 1);

    // The old store's changes reach the list no more.
    store->apply(listedSmoke(u"d"_s, SmokeStatus::done, 3));
    EXPECT_EQ(past.count(), 2);

    spy.clear();
    // Destroys the store while the model still points to it. The model has to let go of the
    // pointer and drop its rows, or a later read would reach a dead object.
    other.reset();
    EXPECT_EQ(past.store(), nullptr);
    EXPECT_EQ(past.count(), 0);
    EXPECT_EQ(spy.events, QStringList{u"reset"_s});
}

TEST_F(ListModels, NotesAndPhotosWhoseDeletionWaitsAreLeftOut)
{
    Smoke smoke = listedSmoke(u"sm1"_s, SmokeStatus::active, 1);
    cinderly::SmokeNote first{u"n1"_s, at(2), u"Wrapped"_s, cinderly::MarkPreset::wrapped, {}, std::nullopt, false};
    cinderly::SmokeNote second{u"n2"_s, at(3), u"Bark looks good"_s, std::nullopt, {}, std::nullopt, false};
    second.photos = {cinderly::SmokePhoto{u"p1"_s, u"n2"_s, 800, 600, 80, 60, at(3), std::nullopt},
                     cinderly::SmokePhoto{u"p2"_s, u"n2"_s, 800, 600, 80, 60, at(3), std::nullopt}};
    // The list takes copies, so the photos must be on the second note before this line.
    smoke.smokeNotes = {first, second};
    store->apply(smoke);

    cinderly::NoteListModel notes;
    notes.setSmokeID(u"sm1"_s);
    notes.setStore(store.get());
    cinderly::PhotoListModel photos;
    photos.setSmokeID(u"sm1"_s);
    photos.setNoteID(u"n2"_s);
    photos.setStore(store.get());
    ASSERT_EQ(notes.keys(), (QStringList{u"n1"_s, u"n2"_s}));
    EXPECT_EQ(notes.valueAt(0, u"symbol"_s), cinderly::symbol(cinderly::MarkPreset::wrapped));
    EXPECT_EQ(notes.valueAt(1, u"photoCount"_s), 2);

    store->deleteNote(u"sm1"_s, first);
    store->deletePhoto(u"sm1"_s, second.photos.first());
    EXPECT_EQ(notes.keys(), QStringList{u"n2"_s});
    // Row 0 is n2 now that n1 is hidden, and its count falls from 2 to 1 because p1 waits for
    // deletion too.
    EXPECT_EQ(notes.valueAt(0, u"photoCount"_s), 1);
    EXPECT_EQ(photos.keys(), QStringList{u"p2"_s});

    // The toast at this point belongs to the photo's deletion, the later of the two, so p1 comes
    // back, and at its old place.
    start(store->undo(*store->toast()->undo));
    EXPECT_EQ(photos.keys(), (QStringList{u"p1"_s, u"p2"_s}));
}

TEST_F(ListModels, AnItemFollowsItsOwnEntryAlone)
{
    store->setSmokers({smoker(u"s1"_s), smoker(u"s2"_s)});
    cinderly::CommandStatusItem setpoint;
    setpoint.setSmokerID(u"s1"_s);
    setpoint.setStore(store.get());
    cinderly::CookItem recording;
    recording.setCookID(u"c1"_s);
    recording.setStore(store.get());
    QSignalSpy statusChanged(&setpoint, &cinderly::CommandStatusItem::statusChanged);
    QSignalSpy cookChanged(&recording, &cinderly::CookItem::cookChanged);
    EXPECT_FALSE(setpoint.status().isValid());
    EXPECT_FALSE(recording.cook().isValid());

    // Both changes belong to s2, so an item that passed on every change of the store would signal
    // here.
    store->setSetpoint(250, u"s2"_s, true);
    store->apply(cook(u"c2"_s, u"s2"_s, CookState::live, at(1)));
    EXPECT_EQ(statusChanged.count(), 0);
    EXPECT_EQ(cookChanged.count(), 0);

    store->setSetpoint(225, u"s1"_s, true);
    ASSERT_EQ(statusChanged.count(), 1);
    const auto status = setpoint.status().value<cinderly::CommandStatusValue>();
    EXPECT_EQ(status.phase(), u"willSend"_s);
    EXPECT_EQ(status.value(), 225.0);
    store->apply(withReading(cook(u"c1"_s, u"s1"_s, CookState::live, at(1)), 2, 210));
    // The recording and its reading arrive in one apply, so there is one signal for both.
    ASSERT_EQ(cookChanged.count(), 1);
    EXPECT_EQ(recording.latestReading().value<cinderly::ReadingValue>().grill(), 210.0);
}

} // namespace
} // namespace fleettest
