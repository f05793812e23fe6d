/*
 * Checks what the store holds after setters, full loads and single-record changes, and what it
 * derives from those records, such as the active and earlier cooks. Signal spies, the fixture's
 * count of change hook calls and the fake service's counters are read separately, because a change
 * may reach one and not another. Work that a connection change starts needs the pending tasks run
 * before its result can be checked. GoogleTest builds a new fixture for each test, so no state
 * carries over.
 */
#include "Records.h"
#include "StoreFixture.h"

#include "Cinderly/Domain/FoodItem.h"

namespace fleettest {
namespace {

using cinderly::AccountState;
using cinderly::CookState;
using cinderly::FleetStore;
using cinderly::TemperatureUnit;

using StoreState = StoreFixture;

// After a load the store gives the unit back as the account side of accountUnit() and the hours as
// that of defaultAutoStop().
AccountState accountWith(TemperatureUnit unit, std::int64_t hours)
{
    AccountState account;
    account.accountID = QStringLiteral("acct");
    account.settings = {unit, hours};
    return account;
}

TEST_F(StoreState, StartsOnlineUnloadedWithEmptySettingsAndItsCreationTime)
{
    EXPECT_EQ(store->connection(), FleetStore::ClientConnection::online());
    EXPECT_FALSE(store->hasLoaded());
    EXPECT_EQ(store->accountUnit(), cinderly::SyncedSetting<TemperatureUnit>{});
    EXPECT_EQ(store->defaultAutoStop(), cinderly::SyncedSetting<std::int64_t>{});
    EXPECT_EQ(store->now(), noon());
    // The fixture never attaches the store itself, so this shows that the store's construction
    // does it.
    EXPECT_EQ(service.attached, store.get());
}

TEST_F(StoreState, SettersNotifyOnlyRealChanges)
{
    store->setSmokers({smoker(QStringLiteral("a")), smoker(QStringLiteral("b"))});
    QSignalSpy smokersChanged(store.get(), &FleetStore::smokersChanged);
    // Newly made but equal records: the setter compares values, so no signal goes out. The same
    // two in another order, below, are a change, because the list's order counts.
    store->setSmokers({smoker(QStringLiteral("a")), smoker(QStringLiteral("b"))});
    EXPECT_EQ(smokersChanged.count(), 0);
    store->setSmokers({smoker(QStringLiteral("b")), smoker(QStringLiteral("a"))});
    EXPECT_EQ(smokersChanged.count(), 1);

    QSignalSpy connectionChanged(store.get(), &FleetStore::connectionChanged);
    store->setConnection(FleetStore::ClientConnection::offline(at(1)));
    store->setConnection(FleetStore::ClientConnection::offline(at(1)));
    // The first call leaves online and notifies; the second carries the same time and is equal. A
    // later offline time, as in the next step, is a new value.
    EXPECT_EQ(connectionChanged.count(), 1);
    store->setConnection(FleetStore::ClientConnection::offline(at(2)));
    EXPECT_EQ(connectionChanged.count(), 2);
    // Observable setters never call the change hook.
    EXPECT_EQ(onChangeCalls, 0);
}

TEST_F(StoreState, OnlyAStraightStepFromOfflineToOnlineSendsQueuedNotes)
{
    struct Case
    {
        const char *name;
        std::vector<FleetStore::ClientConnection> steps;
        int flushes;
    };
    const FleetStore::ClientConnection offline = FleetStore::ClientConnection::offline(at(1));
    // The flush depends on the state just before online, not on having been offline at some point:
    // offline, reconnecting, online gives 0 flushes, while offline, online gives 1.
    const std::vector<Case> cases = {
        {"offline then online", {offline, FleetStore::ClientConnection::online()}, 1},
        {"through reconnecting", {offline, FleetStore::ClientConnection::reconnecting(), FleetStore::ClientConnection::online()}, 0},
        {"online again", {FleetStore::ClientConnection::online()}, 0},
        {"through unreachable", {offline, {FleetStore::ClientConnection::Unreachable{5}}, FleetStore::ClientConnection::online()}, 0},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        // Each case starts from online. The pending tasks run before the counter is cleared, so a
        // flush left over from this reset or the case before can't be counted in this one.
        store->setConnection(FleetStore::ClientConnection::online());
        platform::runPendingTasks();
        service.flushes = 0;
        for (const auto &step : each.steps)
            store->setConnection(step);
        // The count is read only after the pending tasks have run, since the flush is started as a
        // task.
        platform::runPendingTasks();
        EXPECT_EQ(service.flushes, each.flushes);
    }
}

TEST_F(StoreState, FlushAfterComingBackOnlineReportsUndeliveredNotes)
{
    // The fake hands this report back from the flush, and the store turns it into the toast
    // checked below. Two deleted smokes give the plural sentence.
    service.flushReport.smokeDeleted = 2;
    store->setConnection(FleetStore::ClientConnection::offline(at(1)));
    store->setConnection(FleetStore::ClientConnection::online());
    platform::runPendingTasks();
    ASSERT_TRUE(store->toast());
    EXPECT_EQ(store->toast()->text, QStringLiteral("2 notes couldn't be saved because their smokes were deleted."));
}

TEST_F(StoreState, FullLoadReplacesEveryListKeepsTheLaterOfTwoCooksAndCallsTheHookOnce)
{
    cinderly::Cook first = cook(QStringLiteral("c1"), QStringLiteral("s1"), CookState::live, at(10));
    // Both cooks have the id c1 and the store keeps cooks by id, so the second in the list
    // replaces the first and one remains.
    cinderly::Cook later = first;
    later.title = QStringLiteral("later");
    // A problem is set beforehand so that the load has something to clear.
    store->setLoadProblem(QStringLiteral("down"));
    store->applyLoaded({smoker(QStringLiteral("s1"))}, {first, later}, {alert(QStringLiteral("a1"), QStringLiteral("s1"))},
                       {vendorAccount(QStringLiteral("v1"))}, accountWith(TemperatureUnit::celsius, 8));

    EXPECT_EQ(store->smokers().size(), 1);
    ASSERT_EQ(store->cooks().size(), 1);
    EXPECT_EQ(store->cooks().value(QStringLiteral("c1")).title, QStringLiteral("later"));
    EXPECT_EQ(store->alerts().size(), 1);
    EXPECT_EQ(store->vendorAccounts().size(), 1);
    EXPECT_EQ(store->accountUnit().account, TemperatureUnit::celsius);
    EXPECT_EQ(store->defaultAutoStop().account, 8);
    EXPECT_TRUE(store->hasLoaded());
    EXPECT_FALSE(store->loadProblem());
    // Five kinds of record arrive in one load, but the hook runs once for the whole of it.
    EXPECT_EQ(onChangeCalls, 1);

    // A load replaces and doesn't merge: empty lists remove what was there. The store still counts
    // as loaded, so an empty account differs from one not yet fetched.
    store->applyLoaded({}, {}, {}, {}, std::nullopt);
    EXPECT_TRUE(store->smokers().isEmpty());
    EXPECT_TRUE(store->cooks().isEmpty());
    EXPECT_TRUE(store->hasLoaded());
}

TEST_F(StoreState, AnAccountInTheLoadAlwaysNotifiesTheSettingsAndKeepsWhatIsBeingSent)
{
    store->applyLoaded({}, {}, {}, {}, accountWith(TemperatureUnit::fahrenheit, 8));
    cinderly::SyncedSetting<TemperatureUnit> sending = store->accountUnit();
    // Stands for a change the user has made that the service hasn't confirmed: the account still
    // says Fahrenheit while Celsius is on its way.
    sending.sending = TemperatureUnit::celsius;
    store->setAccountUnit(sending);

    QSignalSpy unitChanged(store.get(), &FleetStore::accountUnitChanged);
    // The account is the same as in the first load, so the signal comes from the load itself and
    // not from a difference. The value being sent must survive, or a load in mid-change would undo
    // the user's choice on screen.
    store->applyLoaded({}, {}, {}, {}, accountWith(TemperatureUnit::fahrenheit, 8));
    EXPECT_EQ(unitChanged.count(), 1);
    EXPECT_EQ(store->accountUnit().sending, TemperatureUnit::celsius);

    // Signed out: both sides go, the one being sent too.
    store->applyLoaded({}, {}, {}, {}, std::nullopt);
    EXPECT_EQ(store->accountUnit(), cinderly::SyncedSetting<TemperatureUnit>{});
    EXPECT_EQ(store->defaultAutoStop(), cinderly::SyncedSetting<std::int64_t>{});
}

TEST_F(StoreState, SingleRecordsKeepTheirPlaceAndVendorChangesSkipTheHook)
{
    store->setSmokers({smoker(QStringLiteral("a")), smoker(QStringLiteral("b")), smoker(QStringLiteral("c"))});
    // A known id is replaced where it stands, at index 1, and the unknown d goes to the end.
    store->apply(smoker(QStringLiteral("b"), QStringLiteral("renamed")));
    store->apply(smoker(QStringLiteral("d")));
    ASSERT_EQ(store->smokers().size(), 4);
    EXPECT_EQ(store->smokers()[1].name, QStringLiteral("renamed"));
    EXPECT_EQ(store->smokers()[3].id, QStringLiteral("d"));
    store->removeSmoker(QStringLiteral("a"));
    EXPECT_EQ(store->smokers().first().id, QStringLiteral("b"));
    // Two applied smokers and one removal make 3; the plain setter at the top adds nothing.
    EXPECT_EQ(onChangeCalls, 3);

    QSignalSpy cooksChanged(store.get(), &FleetStore::cooksChanged);
    const cinderly::Cook same = cook(QStringLiteral("c1"), QStringLiteral("b"), CookState::live, at(1));
    store->apply(same);
    // The record equals the one just stored, yet it notifies. This is unlike the list setters,
    // which compare first, so a listener can't take this signal as proof of a difference.
    store->apply(same);
    // An in-place change always notifies.
    EXPECT_EQ(cooksChanged.count(), 2);

    // Cleared so that the last check counts the vendor account changes alone.
    onChangeCalls = 0;
    store->apply(vendorAccount(QStringLiteral("v1")));
    store->apply(vendorAccount(QStringLiteral("v2")));
    store->setNewGrillsOnAccount(3);
    // The count of new grills belongs to v2. Removing v1 therefore leaves the 3 in place, while
    // removing v2 clears both the count and the id.
    store->setNewGrillsAccountID(QStringLiteral("v2"));
    store->removeVendorAccount(QStringLiteral("v1"));
    EXPECT_EQ(store->newGrillsOnAccount(), 3);
    store->removeVendorAccount(QStringLiteral("v2"));
    EXPECT_EQ(store->newGrillsOnAccount(), 0);
    EXPECT_FALSE(store->newGrillsAccountID());
    EXPECT_EQ(onChangeCalls, 0);
}

TEST_F(StoreState, ActiveCookIsTheLatestRecordingOne)
{
    // For s, done has the latest time but is stopped, so it is passed over, and waiting at 9 beats
    // live at 8: a waiting cook counts as recording. For t the only cook is stopped, which leaves
    // no active one.
    store->setCooks({{QStringLiteral("old"), cook(QStringLiteral("old"), QStringLiteral("s"), CookState::live, at(8))},
                     {QStringLiteral("new"), cook(QStringLiteral("new"), QStringLiteral("s"), CookState::waiting, at(9))},
                     {QStringLiteral("done"), cook(QStringLiteral("done"), QStringLiteral("s"), CookState::stopped, at(10))},
                     {QStringLiteral("only"), cook(QStringLiteral("only"), QStringLiteral("t"), CookState::stopped, at(10))}});
    EXPECT_EQ(store->activeCook(QStringLiteral("s"))->id, QStringLiteral("new"));
    EXPECT_FALSE(store->activeCook(QStringLiteral("t")));
}

TEST_F(StoreState, ActiveCooksPutAlertingSmokersFirstThenStateThenLatestStart)
{
    // The waiting cook has the latest time, 11, and still comes last, and the live one at 10 comes
    // before the stale one at 9. State is thus weighed before start time.
    store->setCooks({{QStringLiteral("live"), cook(QStringLiteral("live"), QStringLiteral("a"), CookState::live, at(10))},
                     {QStringLiteral("waiting"), cook(QStringLiteral("waiting"), QStringLiteral("b"), CookState::waiting, at(11))},
                     {QStringLiteral("stale"), cook(QStringLiteral("stale"), QStringLiteral("c"), CookState::stale, at(9))}});
    // Asks the store anew at each call, so the same lambda shows the order before and after the
    // alert.
    auto ids = [this] {
        QStringList found;
        for (const cinderly::Cook &each : store->activeCooks())
            found.append(each.id);
        return found;
    };
    EXPECT_EQ(ids(), (QStringList{QStringLiteral("live"), QStringLiteral("stale"), QStringLiteral("waiting")}));
    // The alert is on smoker b, which lifts its waiting cook over both others; those two keep
    // their order.
    store->setAlerts({alert(QStringLiteral("x"), QStringLiteral("b"), cinderly::AlertLevel::timeSensitive)});
    EXPECT_EQ(ids(), (QStringList{QStringLiteral("waiting"), QStringLiteral("live"), QStringLiteral("stale")}));
}

TEST_F(StoreState, EarlierCooksAreTheThreeLatestFinishedWithTheFoodAndNeverTheExcludedOne)
{
    FleetStore::CookMap cooks;
    for (int hour = 1; hour <= 5; ++hour) {
        cinderly::Cook made = cook(QStringLiteral("c%1").arg(hour), QStringLiteral("s"), CookState::stopped, at(hour));
        cinderly::FoodItem brisket;
        brisket.foodType = QStringLiteral("brisket");
        cinderly::FoodItem unnamed;
        // The item without a food type comes first, so a match has to look past a cook's first
        // food.
        made.foodItems = {unnamed, brisket};
        cooks.insert(made.id, made);
    }
    // Same food and the latest time of all, 6, but still live: it would lead the list if finished
    // cooks weren't the only ones taken.
    cinderly::Cook recording = cook(QStringLiteral("live"), QStringLiteral("s"), CookState::live, at(6));
    recording.foodItems = cooks.value(QStringLiteral("c1")).foodItems;
    cooks.insert(recording.id, recording);
    store->setCooks(cooks);

    auto ids = [](const QList<cinderly::Cook> &list) {
        QStringList found;
        for (const cinderly::Cook &each : list)
            found.append(each.id);
        return found;
    };
    EXPECT_EQ(ids(store->earlierCooks(QStringLiteral("brisket"))),
              (QStringList{QStringLiteral("c5"), QStringLiteral("c4"), QStringLiteral("c3")}));
    // With c4 left out, c2 moves up and there are still three: the exclusion comes before the
    // limit.
    EXPECT_EQ(ids(store->earlierCooks(QStringLiteral("brisket"), QStringLiteral("c4"))),
              (QStringList{QStringLiteral("c5"), QStringLiteral("c3"), QStringLiteral("c2")}));
    // An item without a food type never matches, not even an empty type asked for.
    EXPECT_TRUE(store->earlierCooks(QString()).isEmpty());
}

TEST_F(StoreState, AVendorAccountNeedingAPasswordShowsOnlyWhileNothingRecords)
{
    store->setVendorAccounts({vendorAccount(QStringLiteral("ok")),
                              vendorAccount(QStringLiteral("stale"), cinderly::VendorAccount::Health::needsNewPassword)});
    EXPECT_EQ(store->vendorAccountNeedingPassword()->id, QStringLiteral("stale"));
    // One cook that is only waiting is enough to hold the password request back, although the
    // account's health is unchanged.
    store->apply(cook(QStringLiteral("c"), QStringLiteral("s"), CookState::waiting, at(1)));
    EXPECT_FALSE(store->vendorAccountNeedingPassword());
}

} // namespace
} // namespace fleettest
