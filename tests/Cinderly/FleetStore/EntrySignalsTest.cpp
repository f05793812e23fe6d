/*
 * Checks which ids the store announces when its cooks, smokes and commands change, next to the
 * signal for the whole collection. Replacing a whole set names just the entries that differ and
 * sends one collection signal, or none if nothing changed. Applying a single entry announces it
 * even when it is equal. The spies are made after the starting data is loaded, so they count only
 * the step under test.
 */
#include "Records.h"
#include "StoreFixture.h"

namespace fleettest {
namespace {

using cinderly::CommandKind;
using cinderly::CookState;
using cinderly::FleetStore;

using EntrySignals = StoreFixture;

// The ids a spy of a per-entry signal heard, sorted: the order among entries is not promised.
QStringList heard(const QSignalSpy &spy)
{
    // Repeats are kept, so an id announced twice appears twice and fails a comparison with a list
    // that names it once.
    QStringList ids;
    for (const QList<QVariant> &arguments : spy)
        ids.append(arguments.first().toString());
    ids.sort();
    return ids;
}

// The title can be set so that a test can make two smokes with the same id but different content.
cinderly::Smoke smoke(const QString &id, const QString &title = QStringLiteral("Brisket"))
{
    cinderly::Smoke made;
    made.id = id;
    made.title = title;
    return made;
}

TEST_F(EntrySignals, AFullLoadNamesEachCookItAddsReplacesOrRemovesOnce)
{
    const cinderly::Cook kept = cook(QStringLiteral("kept"), QStringLiteral("s1"), CookState::live, at(10));
    const cinderly::Cook changed = cook(QStringLiteral("changed"), QStringLiteral("s1"), CookState::live, at(11));
    const cinderly::Cook removed = cook(QStringLiteral("removed"), QStringLiteral("s2"), CookState::stopped, at(9));
    store->applyLoaded({}, {kept, changed, removed}, {}, {}, std::nullopt);

    QSignalSpy cookChanged(store.get(), &FleetStore::cookChanged);
    QSignalSpy cooksChanged(store.get(), &FleetStore::cooksChanged);
    // Keeps the id "changed" and differs only in its state, which makes it a replacement and not
    // an addition.
    cinderly::Cook stopped = changed;
    stopped.state = CookState::stopped;
    const cinderly::Cook added = cook(QStringLiteral("added"), QStringLiteral("s2"), CookState::waiting, at(12));
    store->applyLoaded({}, {kept, stopped, added}, {}, {}, std::nullopt);
    EXPECT_EQ(heard(cookChanged), (QStringList{QStringLiteral("added"), QStringLiteral("changed"), QStringLiteral("removed")}));
    // Three entries differ, yet the map as a whole is announced once.
    EXPECT_EQ(cooksChanged.count(), 1);

    // The same cooks again: nothing is announced, per entry or whole.
    cookChanged.clear();
    // Only cookChanged was cleared, so cooksChanged staying at 1 means this load added no signal.
    store->applyLoaded({}, {kept, stopped, added}, {}, {}, std::nullopt);
    EXPECT_EQ(cookChanged.count(), 0);
    EXPECT_EQ(cooksChanged.count(), 1);
}

TEST_F(EntrySignals, OneCookIsAnnouncedBeforeTheWholeMapEvenWhenUnchanged)
{
    const cinderly::Cook live = cook(QStringLiteral("c1"), QStringLiteral("s1"), CookState::live, at(10));
    // One list takes the entries of both signals, which shows their order; two separate spies
    // would give only counts.
    QStringList order;
    QObject::connect(store.get(), &FleetStore::cookChanged, [&](const QString &id) { order.append(id); });
    QObject::connect(store.get(), &FleetStore::cooksChanged, [&] { order.append(QStringLiteral("cooks")); });
    store->apply(live);
    // The same cook again: a full load would stay silent here, but applying one cook announces it
    // a second time.
    store->apply(live);
    EXPECT_EQ(order, (QStringList{QStringLiteral("c1"), QStringLiteral("cooks"), QStringLiteral("c1"), QStringLiteral("cooks")}));
}

TEST_F(EntrySignals, SmokesAreAnnouncedByIdWhenListedAppliedAndRemoved)
{
    // The second argument marks the list as full, so a smoke that a later full list lacks is
    // removed.
    store->mergeSmokes({smoke(QStringLiteral("a")), smoke(QStringLiteral("b"))}, true);
    QSignalSpy smokeChanged(store.get(), &FleetStore::smokeChanged);
    QSignalSpy smokesChanged(store.get(), &FleetStore::smokesChanged);

    // A full list without "a" and with "b" renamed and "c" new.
    store->mergeSmokes({smoke(QStringLiteral("b"), QStringLiteral("Ribs")), smoke(QStringLiteral("c"))}, true);
    EXPECT_EQ(heard(smokeChanged), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(smokesChanged.count(), 1);

    smokeChanged.clear();
    store->apply(smoke(QStringLiteral("d")));
    store->removeSmoke(QStringLiteral("b"));
    EXPECT_EQ(heard(smokeChanged), (QStringList{QStringLiteral("b"), QStringLiteral("d")}));
    // This spy was not cleared: one signal from the merge, one from applying d and one from
    // removing b.
    EXPECT_EQ(smokesChanged.count(), 3);
}

TEST_F(EntrySignals, ACommandIsAnnouncedByItsKeyAtEachStatus)
{
    store->setSmokers({smoker(QStringLiteral("s7"))});
    QSignalSpy commandChanged(store.get(), &FleetStore::commandChanged);
    // A setpoint belongs to the smoker and not to a probe, hence no probe index in the key.
    const QString key = FleetStore::commandKey(QStringLiteral("s7"), CommandKind::setpoint, std::nullopt);

    store->setSetpoint(225, QStringLiteral("s7"), false);
    // The command is sent by a task, which has to run before its sending record can be seen.
    platform::runPendingTasks();
    ASSERT_GE(commandChanged.count(), 2); // the draft, then the sending record
    for (const QList<QVariant> &arguments : commandChanged)
        EXPECT_EQ(arguments.first().toString(), key);

    commandChanged.clear();
    // Dropping all commands announces the one that was there, once, by the same key.
    store->setCommands({});
    EXPECT_EQ(heard(commandChanged), QStringList{key});
}

} // namespace
} // namespace fleettest
