#pragma once

#include "FakeFleetService.h"

#include "Cinderly/FleetStore/Announcer.h"
#include "Cinderly/FleetStore/FleetStore.h"

#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TestClock.h"
#include "Platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QtCore/qstringlist.h>
#include <QtTest/qsignalspy.h>

#include <chrono>
#include <memory>

namespace fleettest {

class RecordingAnnouncer final : public cinderly::Announcer
{
public:
    void announce(const QString &text) override { spoken.append(text); }
    QStringList spoken;
};

// 2025-03-01 12:00 UTC: the wall clock of the store's records.
inline cinderly::Date noon()
{
    return cinderly::Date(std::chrono::milliseconds(1'740'830'400'000));
}

// A store over the fake service, its timers on a test clock and its wall clock in the test's hand.
class StoreFixture : public ::testing::Test
{
protected:
    StoreFixture()
    {
        store = std::make_unique<cinderly::FleetStore>(
            service, cinderly::FleetStore::Environment{&clock, [this] { return wallNow; }, defaults});
        store->setOnChange([this] { ++onChangeCalls; });
        store->setAnnouncer(&announcer);
    }

    // Starts a task of the test and runs it to its first wait.
    template<class T>
    platform::TaskHandle<T> start(platform::Task<T> task)
    {
        auto handle = platform::launchDetached(std::move(task));
        platform::runPendingTasks();
        return handle;
    }

    void advance(std::chrono::milliseconds by)
    {
        clock.advance(by);
        platform::runPendingTasks();
    }

    platform::TestClock clock;
    cinderly::Date wallNow = noon();
    FakeFleetService service{clock};
    RecordingAnnouncer announcer;
    // In memory: nothing reaches the user's own settings.
    std::shared_ptr<platform::UserDefaults> defaults = std::make_shared<platform::UserDefaults>();
    std::unique_ptr<cinderly::FleetStore> store;
    int onChangeCalls = 0;
};

} // namespace fleettest
