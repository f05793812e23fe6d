/*
 * Checks which alerts the store lists, presents and announces, and the lookups for idle smokers
 * and the latest past cook. Alerts arrive one by one through receive or as a whole list; the id
 * decides whether one is new. A new alert that may interrupt becomes the presented alarm and is
 * spoken, while the others are stored. Removing an alert lets its id count as new again, but one
 * the user closed stays quiet for as long as that store object lives.
 */
#include "Records.h"
#include "StoreFixture.h"

#include <functional>

namespace fleettest {
namespace {

using cinderly::ActiveAlert;
using cinderly::AlertLevel;
using cinderly::CookState;
using cinderly::FleetStore;

using Alerts = StoreFixture;

// Keeps the order of the list, so comparing the result checks order as well as content.
QStringList idsOf(const QList<ActiveAlert> &alerts)
{
    QStringList ids;
    for (const ActiveAlert &each : alerts)
        ids.append(each.id);
    return ids;
}

TEST_F(Alerts, AnAlertIsPresentedAndAnnouncedOnceAndAKnownIdIsIgnored)
{
    store->receive(alert(QStringLiteral("a1"), QStringLiteral("s1"), AlertLevel::timeSensitive));
    store->receive(alert(QStringLiteral("a2"), QStringLiteral("s1"), AlertLevel::timeSensitive));
    // The later alert takes the place of the earlier one as the presented alarm, though both were
    // spoken.
    EXPECT_EQ(store->presentedAlert()->id, QStringLiteral("a2"));
    EXPECT_EQ(announcer.spoken, (QStringList{QStringLiteral("Title a1. Body a1"), QStringLiteral("Title a2. Body a2")}));
    EXPECT_EQ(onChangeCalls, 2);

    QSignalSpy alertsChanged(store.get(), &FleetStore::alertsChanged);
    // Level and title differ from the first a1, so the id alone must be what makes the store
    // ignore it.
    ActiveAlert again = alert(QStringLiteral("a1"), QStringLiteral("s1"), AlertLevel::passive);
    again.title = QStringLiteral("Changed");
    store->receive(again);
    EXPECT_EQ(alertsChanged.count(), 0);
    EXPECT_EQ(store->alerts().size(), 2);
    EXPECT_EQ(store->presentedAlert()->id, QStringLiteral("a2"));
    EXPECT_EQ(announcer.spoken.size(), 2);
    EXPECT_EQ(onChangeCalls, 2);
}

TEST_F(Alerts, PassiveAndRefusedAlertsAreOnlyStored)
{
    int asked = 0;
    // The hook has a say only over alerts that would otherwise interrupt. The passive alert is
    // settled by its level, so the count stays at 0 until the second one arrives.
    store->setPresentsAlarm([&](const ActiveAlert &alert) {
        ++asked;
        return alert.smokerID != QStringLiteral("muted");
    });
    store->receive(alert(QStringLiteral("quiet"), QStringLiteral("s1"), AlertLevel::passive));
    EXPECT_EQ(asked, 0);
    store->receive(alert(QStringLiteral("refused"), QStringLiteral("muted")));
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(store->presentedAlert());
    EXPECT_TRUE(announcer.spoken.isEmpty());
    EXPECT_EQ(store->alerts().size(), 2);
    // Storing an alert counts as a change even when nobody is interrupted.
    EXPECT_EQ(onChangeCalls, 2);
}

TEST_F(Alerts, RemovingAlwaysNotifiesAndClearsTheAlarmOnlyForItsId)
{
    store->receive(alert(QStringLiteral("a1"), QStringLiteral("s1")));
    store->receive(alert(QStringLiteral("a2"), QStringLiteral("s1")));
    QSignalSpy alertsChanged(store.get(), &FleetStore::alertsChanged);
    store->removeAlert(QStringLiteral("unknown"));
    // An id the store does not hold is signalled like any other removal.
    EXPECT_EQ(alertsChanged.count(), 1);
    store->removeAlert(QStringLiteral("a1"));
    EXPECT_EQ(store->presentedAlert()->id, QStringLiteral("a2"));
    store->removeAlert(QStringLiteral("a2"));
    EXPECT_FALSE(store->presentedAlert());
    // Two alerts received and three removals, the unknown id included, make five.
    EXPECT_EQ(onChangeCalls, 5);

    // Received again after removal, it is new.
    store->receive(alert(QStringLiteral("a1"), QStringLiteral("s1")));
    EXPECT_EQ(store->presentedAlert()->id, QStringLiteral("a1"));
}

// The service sends a firing alert again after the store let it go: it cleared it for a moment,
// a full load left it out, or its card dismissed it. Closed by the user, it is listed again and
// interrupts nobody for as long as the store lives; a store made anew (the next start) presents it.
TEST_F(Alerts, AnAlertTheUserClosedIsNotPresentedAgainWhileTheStoreLives)
{
    struct Row
    {
        const char *name;
        // How the user closed it, and how the store let it go before it came again.
        bool onItsCard;
        // Runs after the user has closed the alert and before the same alert arrives again.
        std::function<void(FleetStore &)> letGo;
    };
    // The last two rows have nothing left to do in letGo. In one the alert is still in the store's
    // list when it comes again; in the other the dismissal has already let it go.
    const Row rows[] = {
        {"closed in the banner, cleared by the service", false, [](FleetStore &store) { store.removeAlert(QStringLiteral("a1")); }},
        {"closed in the banner, left out of a full load", false,
         [](FleetStore &store) { store.applyLoaded({}, {}, {}, {}, std::nullopt); }},
        {"closed in the banner, still held", false, [](FleetStore &) {}},
        {"dismissed on its card", true, [](FleetStore &) {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        announcer.spoken.clear();
        // The store remembers closed ids for its whole life. With one store for all rows, a1 would
        // still count as closed in the second row and its first arrival would not be presented.
        store = std::make_unique<FleetStore>(service, FleetStore::Environment{&clock, [this] { return wallNow; }, defaults});
        // The announcer is set on a store, not shared between them, so the new one needs it before
        // the first alert arrives.
        store->setAnnouncer(&announcer);
        QSignalSpy arrived(store.get(), &FleetStore::alertArrived);
        const ActiveAlert reached = alert(QStringLiteral("a1"), QStringLiteral("s1"), AlertLevel::timeSensitive);
        store->receive(reached);
        ASSERT_EQ(store->presentedAlert(), reached);
        if (row.onItsCard)
            store->dismissAlert(QStringLiteral("a1"));
        else
            store->clearPresentedAlert();
        EXPECT_FALSE(store->presentedAlert());
        row.letGo(*store);

        store->receive(reached);
        EXPECT_FALSE(store->presentedAlert());
        // The repeated alert is listed once, whether or not the store still held it. One spoken
        // text and one alertArrived, both from the first arrival, show that the repeat interrupted
        // nobody.
        EXPECT_EQ(idsOf(store->alerts()), QStringList{QStringLiteral("a1")});
        EXPECT_EQ(announcer.spoken.size(), 1);
        EXPECT_EQ(arrived.count(), 1);

        // Another alert still interrupts.
        store->receive(alert(QStringLiteral("a2"), QStringLiteral("s1"), AlertLevel::timeSensitive));
        ASSERT_TRUE(store->presentedAlert());
        EXPECT_EQ(store->presentedAlert()->id, QStringLiteral("a2"));
    }

    // The next start's store presents it again.
    store = std::make_unique<FleetStore>(service, FleetStore::Environment{&clock, [this] { return wallNow; }, defaults});
    store->receive(alert(QStringLiteral("a1"), QStringLiteral("s1"), AlertLevel::timeSensitive));
    ASSERT_TRUE(store->presentedAlert());
    EXPECT_EQ(store->presentedAlert()->id, QStringLiteral("a1"));
}

// Closing the banner of one alert leaves another received again after its removal to the rule that
// a removed alert comes back as new.
TEST_F(Alerts, AnAlertRemovedWithoutBeingClosedIsPresentedAgain)
{
    store->receive(alert(QStringLiteral("a1"), QStringLiteral("s1"), AlertLevel::timeSensitive));
    store->receive(alert(QStringLiteral("a2"), QStringLiteral("s1"), AlertLevel::timeSensitive));
    // The alarm on show is a2, so this closes a2 alone. a1 was merely displaced by it and does not
    // count as closed by the user.
    store->clearPresentedAlert();
    store->removeAlert(QStringLiteral("a1"));
    store->receive(alert(QStringLiteral("a1"), QStringLiteral("s1"), AlertLevel::timeSensitive));
    ASSERT_TRUE(store->presentedAlert());
    EXPECT_EQ(store->presentedAlert()->id, QStringLiteral("a1"));
}

TEST_F(Alerts, ASmokersAlertsListTimeSensitiveFirstThenLatestThenArrival)
{
    // Times are in hours, so 12 + 5 / 60.0 is five minutes past twelve. The division needs the
    // 60.0, as 5 / 60 in integers would be 0.
    store->setAlerts({alert(QStringLiteral("active"), QStringLiteral("s1"), AlertLevel::active, at(12 + 5 / 60.0)),
                      alert(QStringLiteral("urgent"), QStringLiteral("s1"), AlertLevel::timeSensitive, at(12)),
                      alert(QStringLiteral("passive"), QStringLiteral("s1"), AlertLevel::passive, at(12 + 10 / 60.0)),
                      alert(QStringLiteral("tie"), QStringLiteral("s1"), AlertLevel::active, at(12 + 5 / 60.0)),
                      alert(QStringLiteral("other"), QStringLiteral("s2"), AlertLevel::timeSensitive, at(13)),
                      alert(QStringLiteral("none"), std::nullopt, AlertLevel::timeSensitive, at(13))});
    // "urgent" is the oldest of the four and still comes first. After it time alone decides: the
    // passive alert of 12:10 comes before the active ones of 12:05, which keep their order of
    // arrival. Alerts of another smoker, or of none, are left out.
    EXPECT_EQ(idsOf(store->alerts(QStringLiteral("s1"))),
              (QStringList{QStringLiteral("urgent"), QStringLiteral("passive"), QStringLiteral("active"), QStringLiteral("tie")}));
}

TEST_F(Alerts, IdleSmokersAreThoseNotRecordingInFileBrowserOrder)
{
    store->setSmokers({smoker(QStringLiteral("1"), QStringLiteral("b")), smoker(QStringLiteral("2"), QStringLiteral("a10")),
                       smoker(QStringLiteral("3"), QStringLiteral("A")), smoker(QStringLiteral("4"), QStringLiteral("a9")),
                       smoker(QStringLiteral("5"), QStringLiteral("busy")), smoker(QStringLiteral("6"), QStringLiteral("a"))});
    // A waiting cook counts as recording and takes "busy" off the list, while a stopped one leaves
    // its smoker "b" idle.
    store->setCooks({{QStringLiteral("w"), cook(QStringLiteral("w"), QStringLiteral("5"), CookState::waiting, at(1))},
                     {QStringLiteral("d"), cook(QStringLiteral("d"), QStringLiteral("1"), CookState::stopped, at(1))}});
    QStringList names;
    for (const cinderly::Smoker &each : store->idleSmokers())
        names.append(each.name);
    // Equal names under the order keep the store's order.
    EXPECT_EQ(names, (QStringList{QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("a9"), QStringLiteral("a10"),
                                  QStringLiteral("b")}));
}

TEST_F(Alerts, TheLatestPastCookSkipsRecordingOnes)
{
    // The live cook is the newest but does not count as past. A cook in the state notMonitoring
    // does, and loses here only by being a day older than the stopped one.
    store->setCooks({{QStringLiteral("today"), cook(QStringLiteral("today"), QStringLiteral("s"), CookState::live, at(24))},
                     {QStringLiteral("yesterday"), cook(QStringLiteral("yesterday"), QStringLiteral("s"), CookState::stopped, at(0))},
                     {QStringLiteral("older"), cook(QStringLiteral("older"), QStringLiteral("s"), CookState::notMonitoring, at(-24))}});
    EXPECT_EQ(store->latestPastCook(QStringLiteral("s"))->id, QStringLiteral("yesterday"));
    EXPECT_FALSE(store->latestPastCook(QStringLiteral("nobody")));
}

} // namespace
} // namespace fleettest
