#pragma once

#include "FakeGrillRadio.h"

#include "CinderlySetup/GrillBluetooth.h"

#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TestClock.h"

#include "TestSupport/RunTask.h"

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <vector>

namespace setuptest {

// A central over the fake radio, its time limits on a test clock.
class GrillBluetoothTest : public ::testing::Test
{
protected:
    using Event = cinderly::setup::BluetoothScanEvent;

    // The events the stream holds once the radio's reports have reached the central.
    std::vector<Event> take(cinderly::setup::ScanStream &stream);
    // Whether the stream has ended, with every event read.
    static bool ended(const cinderly::setup::ScanStream &stream) { return stream.isFinished() && stream.pendingCount() == 0; }
    // Lets queued reports and the tasks they resume run.
    void settle();

    // A grill advertised during a scan, so the central can connect to it.
    FakeGrill &nearbyGrill(const QString &name = QStringLiteral("PBM2-00AB12"));

    template<class T>
    platform::TaskHandle<T> start(platform::Task<T> task)
    {
        return platform::launch(&owner, std::move(task));
    }
    // The error a finished task ended with.
    template<class T>
    static std::exception_ptr failureOf(const platform::TaskHandle<T> &handle)
    {
        return testsupport::failureOf([&] { static_cast<void>(handle.result()); });
    }
    template<class T>
    void finish(const platform::TaskHandle<T> &handle)
    {
        ASSERT_TRUE(testsupport::waitUntil([&] { return handle.isFinished(); }));
    }

    std::unique_ptr<FakeGrillRadio> ownedRadio = std::make_unique<FakeGrillRadio>();
    FakeGrillRadio *radio = ownedRadio.get();
    int radiosMade = 0;
    platform::TestClock clock;
    cinderly::setup::GrillBluetooth bluetooth{[this](cinderly::setup::BluetoothRadioDelegate &delegate) {
                                                  ++radiosMade;
                                                  radio->attach(delegate);
                                                  return std::unique_ptr<cinderly::setup::BluetoothRadio>(std::move(ownedRadio));
                                              },
                                              clock};
    testsupport::TaskOwner owner;
    // The nearby grills' scan, kept open.
    std::optional<cinderly::setup::ScanStream> nearbyScan;
};

// The setup error a failure is, or a test failure.
cinderly::setup::BluetoothSetupError setupErrorOf(const std::exception_ptr &failure);

} // namespace setuptest
