#include "GrillBluetoothFixture.h"

#include <QtCore/qcoreapplication.h>

namespace setuptest {

std::vector<GrillBluetoothTest::Event> GrillBluetoothTest::take(cinderly::setup::ScanStream &stream)
{
    settle();
    std::vector<Event> events;
    testsupport::runTask([&]() -> platform::Task<void> {
        for (qsizetype left = stream.pendingCount(); left > 0; --left)
            events.push_back(*co_await stream.next());
    }());
    return events;
}

void GrillBluetoothTest::settle()
{
    // A report can resume a task that makes the next report: go on until none is queued a few
    // rounds in a row. Nothing here waits on the outside world, so no round blocks.
    int quiet = 0;
    for (int round = 0; round < 10'000 && quiet < 3; ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        platform::runPendingTasks();
        quiet = radio->pendingReports() == 0 ? quiet + 1 : 0;
    }
    EXPECT_GE(quiet, 3) << "the radio kept reporting";
}

FakeGrill &GrillBluetoothTest::nearbyGrill(const QString &name)
{
    FakeGrill &grill = radio->addGrill(name);
    if (!nearbyScan)
        nearbyScan.emplace(bluetooth.scan());
    radio->advertise(grill, -60);
    settle();
    return grill;
}

cinderly::setup::BluetoothSetupError setupErrorOf(const std::exception_ptr &failure)
{
    try {
        if (failure)
            std::rethrow_exception(failure);
        ADD_FAILURE() << "no failure";
    } catch (const cinderly::setup::BluetoothSetupError &error) {
        return error;
    } catch (const std::exception &other) {
        ADD_FAILURE() << "another failure: " << other.what();
    }
    return cinderly::setup::BluetoothSetupError::busy();
}

} // namespace setuptest
