#include "TesselDevice/NetworkConnectivity.h"
#include "TesselDevice/QueuedPathMonitor.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qtestsupport_core.h>
#include <QtCore/qthread.h>

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

using tessel::NetworkConnectivity;
using tessel::PathMonitor;

namespace {

// A monitor the test drives. Like a platform monitor, it may still deliver an update that was
// already on its way when it was cancelled.
class FakePathMonitor final : public PathMonitor
{
public:
    void start(Handler handler) override { m_handler = std::move(handler); }
    void cancel() override { m_cancelled = true; }

    void deliver(bool usable) const { m_handler(usable); }
    bool isCancelled() const { return m_cancelled; }

private:
    Handler m_handler;
    bool m_cancelled = false;
};

class NetworkConnectivityTest : public ::testing::Test
{
protected:
    std::unique_ptr<NetworkConnectivity> makeConnectivity()
    {
        return std::make_unique<NetworkConnectivity>([this] {
            monitors.push_back(std::make_shared<FakePathMonitor>());
            return monitors.back();
        });
    }
    std::function<void(bool)> recordChanges()
    {
        return [this](bool online) { changes.push_back(online); };
    }

    std::vector<std::shared_ptr<FakePathMonitor>> monitors;
    std::vector<bool> changes;
};

TEST_F(NetworkConnectivityTest, ReportsOnlyChangesFromAnOfflineStart)
{
    struct Row
    {
        const char *name;
        std::vector<bool> updates;
        std::vector<bool> reported;
        bool online;
    };
    const Row rows[] = {
        {"no update yet", {}, {}, false},
        {"first update unusable", {false}, {}, false},
        {"first update usable", {true}, {true}, true},
        {"repeated values", {true, true, false, false, true}, {true, false, true}, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        monitors.clear();
        changes.clear();
        const auto connectivity = makeConnectivity();
        connectivity->start(recordChanges());
        for (bool usable : row.updates)
            monitors.front()->deliver(usable);

        EXPECT_EQ(changes, row.reported);
        EXPECT_EQ(connectivity->isOnline(), row.online);
    }
}

TEST_F(NetworkConnectivityTest, UpdatesOfAStoppedMonitorAreDropped)
{
    const auto connectivity = makeConnectivity();
    connectivity->start(recordChanges());
    monitors[0]->deliver(true);

    connectivity->stop();
    monitors[0]->deliver(false);

    EXPECT_TRUE(monitors[0]->isCancelled());
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_TRUE(connectivity->isOnline());
}

TEST_F(NetworkConnectivityTest, ARestartComparesAgainstTheStateBeforeTheStop)
{
    const auto connectivity = makeConnectivity();
    connectivity->start(recordChanges());
    monitors[0]->deliver(true);
    connectivity->stop();

    connectivity->start(recordChanges());
    monitors[1]->deliver(true);
    EXPECT_EQ(changes, std::vector<bool>{true});

    monitors[1]->deliver(false);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(NetworkConnectivityTest, StartingAgainReplacesTheRunningMonitor)
{
    const auto connectivity = makeConnectivity();
    connectivity->start(recordChanges());
    connectivity->start(recordChanges());

    EXPECT_TRUE(monitors[0]->isCancelled());
    EXPECT_FALSE(monitors[1]->isCancelled());
    monitors[0]->deliver(true);
    EXPECT_TRUE(changes.empty());
    monitors[1]->deliver(true);
    EXPECT_EQ(changes, std::vector<bool>{true});
}

TEST_F(NetworkConnectivityTest, ReleasingItCancelsTheMonitorAndDropsLateUpdates)
{
    auto connectivity = makeConnectivity();
    connectivity->start(recordChanges());

    connectivity.reset();
    EXPECT_TRUE(monitors[0]->isCancelled());
    monitors[0]->deliver(true);
    EXPECT_TRUE(changes.empty());
}

TEST(QueuedPathMonitor, OnlyADisconnectedMachineIsOffline)
{
    using Reachability = QNetworkInformation::Reachability;
    EXPECT_TRUE(tessel::QueuedPathMonitor::isUsable(Reachability::Unknown));
    EXPECT_FALSE(tessel::QueuedPathMonitor::isUsable(Reachability::Disconnected));
    EXPECT_TRUE(tessel::QueuedPathMonitor::isUsable(Reachability::Local));
    EXPECT_TRUE(tessel::QueuedPathMonitor::isUsable(Reachability::Site));
    EXPECT_TRUE(tessel::QueuedPathMonitor::isUsable(Reachability::Online));
}

TEST(QueuedPathMonitor, ReportsOnTheMainThreadWhoeverStartsIt)
{
    tessel::QueuedPathMonitor monitor;
    std::vector<std::pair<bool, QThread *>> reports;
    std::thread starter([&] {
        monitor.start([&](bool usable) { reports.emplace_back(usable, QThread::currentThread()); });
    });
    starter.join();
    EXPECT_TRUE(reports.empty());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.empty(); }, 5000));
    EXPECT_EQ(reports.front().second, QCoreApplication::instance()->thread());
    // Without a backend (no NetworkManager) the machine counts as online.
    const QNetworkInformation *information = QNetworkInformation::instance();
    EXPECT_EQ(reports.front().first, !information || tessel::QueuedPathMonitor::isUsable(information->reachability()));

    monitor.cancel();
    QCoreApplication::processEvents();
    EXPECT_EQ(reports.size(), 1u);
}

} // namespace
