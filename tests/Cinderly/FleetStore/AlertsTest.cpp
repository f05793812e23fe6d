#include "Records.h"
#include "StoreFixture.h"

namespace fleettest {
namespace {

using cinderly::ActiveAlert;
using cinderly::AlertLevel;
using cinderly::CookState;
using cinderly::FleetStore;

using Alerts = StoreFixture;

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
    EXPECT_EQ(store->presentedAlert()->id, QStringLiteral("a2"));
    EXPECT_EQ(announcer.spoken, (QStringList{QStringLiteral("Title a1. Body a1"), QStringLiteral("Title a2. Body a2")}));
    EXPECT_EQ(onChangeCalls, 2);

    QSignalSpy alertsChanged(store.get(), &FleetStore::alertsChanged);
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
    EXPECT_EQ(onChangeCalls, 2);
}

TEST_F(Alerts, RemovingAlwaysNotifiesAndClearsTheAlarmOnlyForItsId)
{
    store->receive(alert(QStringLiteral("a1"), QStringLiteral("s1")));
    store->receive(alert(QStringLiteral("a2"), QStringLiteral("s1")));
    QSignalSpy alertsChanged(store.get(), &FleetStore::alertsChanged);
    store->removeAlert(QStringLiteral("unknown"));
    EXPECT_EQ(alertsChanged.count(), 1);
    store->removeAlert(QStringLiteral("a1"));
    EXPECT_EQ(store->presentedAlert()->id, QStringLiteral("a2"));
    store->removeAlert(QStringLiteral("a2"));
    EXPECT_FALSE(store->presentedAlert());
    EXPECT_EQ(onChangeCalls, 5);

    // Received again after removal, it is new.
    store->receive(alert(QStringLiteral("a1"), QStringLiteral("s1")));
    EXPECT_EQ(store->presentedAlert()->id, QStringLiteral("a1"));
}

TEST_F(Alerts, ASmokersAlertsListTimeSensitiveFirstThenLatestThenArrival)
{
    store->setAlerts({alert(QStringLiteral("active"), QStringLiteral("s1"), AlertLevel::active, at(12 + 5 / 60.0)),
                      alert(QStringLiteral("urgent"), QStringLiteral("s1"), AlertLevel::timeSensitive, at(12)),
                      alert(QStringLiteral("passive"), QStringLiteral("s1"), AlertLevel::passive, at(12 + 10 / 60.0)),
                      alert(QStringLiteral("tie"), QStringLiteral("s1"), AlertLevel::active, at(12 + 5 / 60.0)),
                      alert(QStringLiteral("other"), QStringLiteral("s2"), AlertLevel::timeSensitive, at(13)),
                      alert(QStringLiteral("none"), std::nullopt, AlertLevel::timeSensitive, at(13))});
    EXPECT_EQ(idsOf(store->alerts(QStringLiteral("s1"))),
              (QStringList{QStringLiteral("urgent"), QStringLiteral("passive"), QStringLiteral("active"), QStringLiteral("tie")}));
}

TEST_F(Alerts, IdleSmokersAreThoseNotRecordingInFileBrowserOrder)
{
    store->setSmokers({smoker(QStringLiteral("1"), QStringLiteral("b")), smoker(QStringLiteral("2"), QStringLiteral("a10")),
                       smoker(QStringLiteral("3"), QStringLiteral("A")), smoker(QStringLiteral("4"), QStringLiteral("a9")),
                       smoker(QStringLiteral("5"), QStringLiteral("busy")), smoker(QStringLiteral("6"), QStringLiteral("a"))});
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
    store->setCooks({{QStringLiteral("today"), cook(QStringLiteral("today"), QStringLiteral("s"), CookState::live, at(24))},
                     {QStringLiteral("yesterday"), cook(QStringLiteral("yesterday"), QStringLiteral("s"), CookState::stopped, at(0))},
                     {QStringLiteral("older"), cook(QStringLiteral("older"), QStringLiteral("s"), CookState::notMonitoring, at(-24))}});
    EXPECT_EQ(store->latestPastCook(QStringLiteral("s"))->id, QStringLiteral("yesterday"));
    EXPECT_FALSE(store->latestPastCook(QStringLiteral("nobody")));
}

} // namespace
} // namespace fleettest
