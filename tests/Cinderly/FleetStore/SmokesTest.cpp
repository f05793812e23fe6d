/*
 * Checks how the store keeps smokes and answers questions about them. Small builders make smokes
 * in two shapes, the short one of a list and the loaded one with phases and notes, and the tests
 * feed them in through apply(), which replaces a stored smoke, or mergeSmokes(), which combines a
 * list with what is there. The lists by status and the lookups by smoker or cook are then read
 * back from that stored state. Signals and onChangeCalls are counted to pin down how often
 * observers are told.
 */
#include "Records.h"
#include "StoreFixture.h"

#include "Cinderly/Domain/SmokeSummary.h"

namespace fleettest {
namespace {

using cinderly::DeviceState;
using cinderly::FleetStore;
using cinderly::Smoke;
using cinderly::SmokeDevice;
using cinderly::SmokePhase;
using cinderly::SmokeStatus;

using Smokes = StoreFixture;

// Leaves isLoaded unset and has no phases, so the status and start can only come from the server's
// status, the anchor time or a summary.
Smoke listed(const QString &id, SmokeStatus status = SmokeStatus::planned, cinderly::Date anchorAt = at(12))
{
    Smoke made;
    made.id = id;
    made.title = QStringLiteral("Listed ") + id;
    made.serverStatus = status;
    made.anchorAt = anchorAt;
    return made;
}

// Without a smokerID the device belongs to no smoker and must not match a lookup by smoker.
SmokeDevice device(const QString &id, const std::optional<QString> &smokerID, DeviceState state = DeviceState::scheduled)
{
    SmokeDevice made;
    made.id = id;
    made.smokerID = smokerID;
    made.state = state;
    return made;
}

// Takes hours and stores seconds, so 1 becomes 3600. A phase without startedAt is only planned.
SmokePhase phase(const QString &id, double hours, std::optional<cinderly::Date> startedAt = std::nullopt)
{
    SmokePhase made;
    made.id = id;
    made.plannedDuration = hours * 3600;
    made.startedAt = startedAt;
    return made;
}

// A smoke with its detail: two phases of two hours that end at its anchor time.
Smoke loaded(const QString &id, cinderly::Date anchorAt = at(12))
{
    Smoke made = listed(id, SmokeStatus::planned, anchorAt);
    made.isLoaded = true;
    made.notes = QStringLiteral("Loaded notes");
    // One hour each, which puts the planned start two hours before the anchor: 10:00 for the
    // default of 12:00.
    made.phases = {phase(QStringLiteral("p1"), 1), phase(QStringLiteral("p2"), 1)};
    return made;
}

// Keeps the order of the list, so comparing the IDs also checks the sorting.
QStringList idsOf(const QList<Smoke> &smokes)
{
    QStringList ids;
    for (const Smoke &each : smokes)
        ids.append(each.id);
    return ids;
}

TEST_F(Smokes, AListKeepsLoadedDetailAndTakesTheListsFields)
{
    Smoke stored = loaded(QStringLiteral("a"));
    SmokeDevice storedA = device(QStringLiteral("A"), QStringLiteral("s1"));
    // Only the stored device knows its start phase. The list entry for A lacks it, so the merge
    // has to match devices by ID and carry it over.
    storedA.startPhaseID = QStringLiteral("p2");
    stored.devices = {storedA, device(QStringLiteral("B"), QStringLiteral("s2"))};
    stored.finishedAt = at(13);
    store->apply(stored);

    Smoke item = listed(QStringLiteral("a"), SmokeStatus::done);
    item.title = QStringLiteral("New title");
    item.noteCount = 4;
    // The list names A and C but not B: A takes the new state, B goes and C is added, which leaves
    // two devices.
    item.devices = {device(QStringLiteral("A"), QStringLiteral("s1"), DeviceState::recording), device(QStringLiteral("C"), QStringLiteral("s3"))};
    store->mergeSmokes({item}, false);

    const Smoke merged = *store->smoke(QStringLiteral("a"));
    EXPECT_TRUE(merged.isLoaded);
    EXPECT_EQ(merged.phases, stored.phases);
    EXPECT_EQ(merged.notes, QStringLiteral("Loaded notes"));
    EXPECT_EQ(merged.finishedAt, at(13));
    EXPECT_EQ(merged.title, QStringLiteral("New title"));
    EXPECT_EQ(merged.serverStatus, SmokeStatus::done);
    EXPECT_EQ(merged.noteCount, 4);
    ASSERT_EQ(merged.devices.size(), 2);
    EXPECT_EQ(merged.devices[0].state, DeviceState::recording);
    EXPECT_EQ(merged.devices[0].startPhaseID, QStringLiteral("p2"));
    EXPECT_EQ(merged.devices[1].id, QStringLiteral("C"));

    // Without devices in the list entry the stored ones stay.
    store->mergeSmokes({listed(QStringLiteral("a"))}, false);
    // These are still A and C from the first merge.
    EXPECT_EQ(store->smoke(QStringLiteral("a"))->devices.size(), 2);
}

TEST_F(Smokes, MergingOrReplacingAllAndLoadedFlag)
{
    store->apply(listed(QStringLiteral("kept")));
    Smoke unloaded = listed(QStringLiteral("u"));
    // This smoke isn't loaded, so its notes are not detail worth keeping: the merge takes the
    // list's version and they end up empty.
    unloaded.notes = QStringLiteral("stale");
    store->apply(unloaded);
    // The two apply() calls above may already have been counted, so the count starts again here.
    onChangeCalls = 0;
    QSignalSpy loadedChanged(store.get(), &FleetStore::smokesLoadedChanged);

    Smoke first = listed(QStringLiteral("u"));
    first.title = QStringLiteral("first");
    Smoke second = listed(QStringLiteral("u"));
    second.title = QStringLiteral("second");
    // The same ID twice in one list: the later entry wins. With false, smokes the list doesn't
    // name stay, here "kept".
    store->mergeSmokes({first, second}, false);
    EXPECT_TRUE(store->smoke(QStringLiteral("kept")));
    EXPECT_EQ(store->smoke(QStringLiteral("u"))->title, QStringLiteral("second"));
    EXPECT_TRUE(store->smoke(QStringLiteral("u"))->notes.isEmpty());
    EXPECT_TRUE(store->smokesLoaded());

    // With true the list is the full truth, so an empty one removes everything. The loaded flag
    // was already set by the first merge and doesn't signal again, and each of the two merges
    // reports one change, however many smokes it touches.
    store->mergeSmokes({}, true);
    EXPECT_TRUE(store->smokes().isEmpty());
    EXPECT_EQ(loadedChanged.count(), 1);
    EXPECT_EQ(onChangeCalls, 2);
}

TEST_F(Smokes, StoringAListShapedSmokeOverALoadedOneDropsTheDetail)
{
    store->apply(loaded(QStringLiteral("a")));
    // Created after the first apply(), so only the overwrite and the removal of an unknown ID add
    // to the count of two.
    QSignalSpy smokesChanged(store.get(), &FleetStore::smokesChanged);
    store->apply(listed(QStringLiteral("a")));
    EXPECT_FALSE(store->smoke(QStringLiteral("a"))->isLoaded);
    store->removeSmoke(QStringLiteral("missing"));
    EXPECT_EQ(smokesChanged.count(), 2);
}

TEST_F(Smokes, ListsFollowTheEffectiveStatusAndStart)
{
    // The server calls this one active, but its loaded phases have not started, and the phases
    // decide: it is listed as upcoming.
    Smoke plannedActive = loaded(QStringLiteral("planned-by-phases"), at(20));
    plannedActive.serverStatus = SmokeStatus::active;
    Smoke running = loaded(QStringLiteral("running"), at(20));
    // The opposite case: planned for the server, yet a started phase makes it active.
    running.phases[1].startedAt = at(9);
    Smoke finished = loaded(QStringLiteral("finished"));
    finished.finishedAt = at(14);
    finished.phases[0].startedAt = at(10);
    // Loaded but without phases, so the server's status stands and the smoke stays active even
    // though finishedAt is set.
    Smoke finishedWithoutPhases = listed(QStringLiteral("no-phases-finish"), SmokeStatus::active, at(6));
    finishedWithoutPhases.isLoaded = true;
    finishedWithoutPhases.finishedAt = at(7);
    Smoke summarised = listed(QStringLiteral("summarised"), SmokeStatus::planned, at(30));
    summarised.summary = cinderly::SmokeSummary{};
    // The summary's start at 15 takes the place of the anchor at 30, which sorts this smoke before
    // the one starting at 18.
    summarised.summary->startAt = at(15);
    Smoke laterDone = listed(QStringLiteral("later-done"), SmokeStatus::done, at(11));

    for (const Smoke &each : {plannedActive, running, finished, finishedWithoutPhases, summarised, laterDone})
        store->apply(each);

    // The planned smoke with phases starts two hours before its anchor at 20:00.
    EXPECT_EQ(idsOf(store->upcomingSmokes()), (QStringList{QStringLiteral("summarised"), QStringLiteral("planned-by-phases")}));
    // Upcoming smokes come earliest first; active and past ones come latest first. In the past
    // list the start at 11 precedes the one at 10.
    EXPECT_EQ(idsOf(store->activeSmokes()), (QStringList{QStringLiteral("running"), QStringLiteral("no-phases-finish")}));
    EXPECT_EQ(idsOf(store->pastSmokes()), (QStringList{QStringLiteral("later-done"), QStringLiteral("finished")}));
}

TEST_F(Smokes, CurrentSmokePrefersARecordingDeviceThenTheLatestStart)
{
    Smoke older = listed(QStringLiteral("older"), SmokeStatus::active, at(8));
    // Starts long before "newer", so it is chosen for s1 only because its device is recording.
    older.devices = {device(QStringLiteral("d"), QStringLiteral("s1"), DeviceState::recording)};
    Smoke newer = listed(QStringLiteral("newer"), SmokeStatus::planned, at(20));
    newer.devices = {device(QStringLiteral("d"), QStringLiteral("s1")), device(QStringLiteral("e"), QStringLiteral("s2"))};
    Smoke earlier = listed(QStringLiteral("earlier"), SmokeStatus::planned, at(18));
    earlier.devices = {device(QStringLiteral("d"), QStringLiteral("s2"))};
    Smoke unassigned = listed(QStringLiteral("unassigned"), SmokeStatus::planned, at(30));
    unassigned.devices = {device(QStringLiteral("d"), std::nullopt)};
    for (const Smoke &each : {older, newer, earlier, unassigned})
        store->apply(each);

    EXPECT_EQ(store->currentSmoke(QStringLiteral("s1"))->id, QStringLiteral("older"));
    EXPECT_EQ(store->recordingSmoke(QStringLiteral("s1"))->id, QStringLiteral("older"));
    // Nothing records on s2, so the later start decides: 20 beats 18. The smoke at 30 would win,
    // but its device has no smoker.
    EXPECT_EQ(store->currentSmoke(QStringLiteral("s2"))->id, QStringLiteral("newer"));
    EXPECT_FALSE(store->recordingSmoke(QStringLiteral("s2")));
    EXPECT_FALSE(store->currentSmoke(QStringLiteral("s3")));
}

TEST_F(Smokes, LookupsOfCooksAndSmokers)
{
    // Before any smokers are set, both lookups answer with nothing instead of failing.
    EXPECT_FALSE(store->soleSmoker());
    EXPECT_TRUE(store->availableSmokers(std::nullopt).isEmpty());

    Smoke smoke = listed(QStringLiteral("sm"));
    SmokeDevice recorded = device(QStringLiteral("d"), QStringLiteral("s2"));
    recorded.cookID = QStringLiteral("c1");
    smoke.devices = {recorded, device(QStringLiteral("e"), std::nullopt)};
    store->apply(smoke);
    store->apply(cook(QStringLiteral("c1"), QStringLiteral("s2"), cinderly::CookState::stopped, at(1)));
    // The names mix case and digits on purpose: "grill 2" has to sort before "Grill 10", which a
    // plain comparison of characters would reverse. s2 is missing from the result because the
    // smoke already uses it.
    store->setSmokers({smoker(QStringLiteral("s1"), QStringLiteral("Grill 10")), smoker(QStringLiteral("s2"), QStringLiteral("Grill 3")),
                       smoker(QStringLiteral("s3"), QStringLiteral("grill 2"))});

    EXPECT_EQ(store->smokeForCook(QStringLiteral("c1"))->id, QStringLiteral("sm"));
    EXPECT_FALSE(store->smokeForCook(QStringLiteral("c2")));
    EXPECT_EQ(store->cook(recorded)->id, QStringLiteral("c1"));
    EXPECT_FALSE(store->cook(device(QStringLiteral("e"), std::nullopt)));
    EXPECT_FALSE(store->soleSmoker());

    QStringList names;
    for (const cinderly::Smoker &each : store->availableSmokers(smoke))
        names.append(each.name);
    EXPECT_EQ(names, (QStringList{QStringLiteral("grill 2"), QStringLiteral("Grill 10")}));
    // With no smoke given, nothing is in use and all three smokers are offered.
    EXPECT_EQ(store->availableSmokers(std::nullopt).size(), 3);
}

TEST_F(Smokes, AFailedReloadRecordsTheProblemOnceAndMarksTheStoreLoaded)
{
    service.failure = cinderly::ServiceError::message(QStringLiteral("Smokes didn't load."));
    QSignalSpy problemChanged(store.get(), &FleetStore::loadProblemChanged);
    auto reload = start(store->reloadSmokes());
    ASSERT_TRUE(reload.isFinished());
    EXPECT_EQ(store->loadProblem(), QStringLiteral("Smokes didn't load."));
    // A failure also ends the first load; otherwise the store would go on looking as if it were
    // still waiting.
    EXPECT_TRUE(store->hasLoaded());
    start(store->reloadSmokes());
    // The second reload does reach the service, as the calls show, but it brings the same problem
    // text, so the signal isn't repeated.
    EXPECT_EQ(problemChanged.count(), 1);
    EXPECT_EQ(service.calls, (QStringList{QStringLiteral("listSmokes all"), QStringLiteral("listSmokes all")}));
}

} // namespace
} // namespace fleettest
