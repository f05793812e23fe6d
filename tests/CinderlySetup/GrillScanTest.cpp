/*
 * Checks the scan stream: which events it yields, when the radio scans and how a scan ends. A test
 * opens a stream with scan, changes the radio's state or advertises to it, and calls take to let
 * the reports arrive and drain the events, so a comparison covers just what came since the
 * previous take. A scan that reaches its 30-second deadline yields a finished event; one ended by
 * a radio that cannot serve, a newer scan or stopScan closes its stream without that event.
 */
#include "GrillBluetoothFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

using cinderly::setup::Advertisement;
using cinderly::setup::BluetoothAvailability;
using cinderly::setup::BluetoothScanEvent;
using cinderly::setup::BluetoothSetupError;
using cinderly::setup::NearbyGrill;
using setuptest::GrillBluetoothTest;
using setuptest::setupErrorOf;

using GrillScan = GrillBluetoothTest;

// The expected result of a take in which the state was the only thing reported; a further event
// would make the comparison fail.
std::vector<BluetoothScanEvent> availability(BluetoothAvailability state)
{
    return {BluetoothScanEvent::availability(state)};
}

TEST_F(GrillScan, NothingReachesTheRadioBeforeTheFirstScan)
{
    EXPECT_EQ(radiosMade, 0);
    // connect does not create the radio itself: before a first scan it fails with the state still
    // unknown, and the factory's counter stays at 0.
    const auto connecting = start(bluetooth.connect(QUuid::createUuid()));
    finish(connecting);
    EXPECT_EQ(setupErrorOf(failureOf(connecting)), BluetoothSetupError::unavailable(BluetoothAvailability::unknown));
    EXPECT_EQ(radiosMade, 0);
}

TEST_F(GrillScan, WaitsForTheRadioThenScansUntilItsTimeIsUp)
{
    radio->setState(BluetoothAvailability::unknown);
    auto stream = bluetooth.scan();
    EXPECT_EQ(take(stream), availability(BluetoothAvailability::unknown));
    EXPECT_FALSE(radio->isScanning());
    EXPECT_EQ(clock.sleeperCount(), 0u) << "no deadline runs while the radio is not ready";

    // A minute is longer than the whole scan time, so a deadline counted from the call to scan
    // would already have ended the stream.
    clock.advance(1min);
    radio->setState(BluetoothAvailability::poweredOn);
    EXPECT_EQ(take(stream), availability(BluetoothAvailability::poweredOn));
    EXPECT_TRUE(radio->isScanning());
    EXPECT_EQ(clock.nextDeadline(), clock.now() + 30s);

    clock.advance(29s);
    EXPECT_FALSE(stream.isFinished());
    clock.advance(1s);
    EXPECT_EQ(take(stream), std::vector<BluetoothScanEvent>{BluetoothScanEvent::finished()});
    EXPECT_TRUE(ended(stream));
    EXPECT_FALSE(radio->isScanning());
}

TEST_F(GrillScan, ARadioThatCannotServeEndsTheScanAtOnce)
{
    for (const BluetoothAvailability state : {BluetoothAvailability::unauthorized, BluetoothAvailability::unsupported}) {
        radio->setState(state);
        // Lets a queued state report be delivered before the scan opens, so that the stream yields
        // the state just once.
        settle();
        auto stream = bluetooth.scan();
        EXPECT_EQ(take(stream), availability(state)) << "and no finished event";
        EXPECT_TRUE(ended(stream));
        EXPECT_EQ(clock.sleeperCount(), 0u);
    }
    // Neither state may start the radio's scan, not even briefly.
    EXPECT_EQ(radio->scanStarts(), 0);
}

// Each advertisement of a scan and the event it makes, if any.
struct Heard
{
    const char *what;
    Advertisement advertisement;
    std::optional<BluetoothScanEvent> event;
};

// Builds the grill an event should carry. The board is fixed, so name must begin with PBM2 in
// upper or lower case: "pbm2-77" keeps its spelling as controllerID while the board reads PBM2.
NearbyGrill heardGrill(const QUuid &id, const QString &name, int rssi, std::optional<bool> connectable)
{
    NearbyGrill grill;
    grill.id = id;
    grill.controllerID = name;
    grill.board = u"PBM2"_s;
    grill.rssi = rssi;
    grill.connectable = connectable;
    grill.support.supported = true;
    return grill;
}

TEST_F(GrillScan, ReportsANewGrillAndThenOnlyChangesOfSignalBandOrConnectability)
{
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    const QString name = u"PBM2-00AB12"_s;
    const std::optional<QString> none;
    // The rows depend on their order, since each is judged against what was last reported. -70 and
    // -75 share a band, -60 and -62 share a stronger one, and -90 lies in a weaker one. An rssi of
    // 127 means not measured: a known grill keeps its last value, here -60, and a new one starts
    // at -100.
    const std::vector<Heard> script{
        {"first", {a, name, none, -70, {}}, BluetoothScanEvent::found(heardGrill(a, name, -70, {}))},
        {"sameBand", {a, name, none, -75, {}}, std::nullopt},
        {"strongerBand", {a, name, none, -60, {}}, BluetoothScanEvent::updated(heardGrill(a, name, -60, {}))},
        {"unmeasuredKeepsTheLast", {a, name, none, 127, {}}, std::nullopt},
        {"connectableSaid", {a, name, none, 127, true}, BluetoothScanEvent::updated(heardGrill(a, name, -60, true))},
        {"connectableUnsaidKeepsIt", {a, name, none, -62, {}}, std::nullopt},
        {"weakBandKeepsConnectable", {a, name, none, -90, {}}, BluetoothScanEvent::updated(heardGrill(a, name, -90, true))},
        {"firstHeardUnmeasured", {b, none, u"pbm2-77"_s, 127, {}}, BluetoothScanEvent::found(heardGrill(b, u"pbm2-77"_s, -100, {}))},
        {"notAPitBoss", {QUuid::createUuid(), u"Kettle-1"_s, none, -40, {}}, std::nullopt},
        {"noName", {QUuid::createUuid(), none, none, -40, {}}, std::nullopt},
    };
    auto stream = bluetooth.scan();
    EXPECT_EQ(take(stream), availability(BluetoothAvailability::poweredOn));
    for (const Heard &heard : script) {
        SCOPED_TRACE(heard.what);
        radio->advertise(heard.advertisement);
        // Drained after each advertisement, so an event counts for the row that caused it.
        const auto events = take(stream);
        if (heard.event)
            EXPECT_EQ(events, std::vector<BluetoothScanEvent>{*heard.event});
        else
            EXPECT_TRUE(events.empty());
    }
}

TEST_F(GrillScan, TheNameDecidesSupportAndTheLocalNameComesFirst)
{
    auto stream = bluetooth.scan();
    // Discards the availability event, so that events[0] below is the first grill.
    take(stream);
    const QUuid test = QUuid::createUuid();
    const QUuid unlisted = QUuid::createUuid();
    // The two names disagree on purpose: the local name PBX1 is an unsupported board, while the
    // other, PBM2, would be supported. The next advertisement has no local name, so its other name
    // is used.
    radio->advertise(Advertisement{test, u"PBX1-0001"_s, u"PBM2-1"_s, -50, {}});
    radio->advertise(Advertisement{unlisted, std::nullopt, u"PBQ9-1"_s, -50, {}});
    const auto events = take(stream);
    ASSERT_EQ(events.size(), 2u);
    // std::get throws if the event is not a Found, which fails the test.
    const NearbyGrill &unsupported = std::get<BluetoothScanEvent::Found>(events[0].value).grill;
    EXPECT_EQ(unsupported.board, u"PBX1"_s);
    EXPECT_EQ(unsupported.support.reason, cinderly::models::GrillSupport::Reason::unsupportedBoard);
    const NearbyGrill &unknown = std::get<BluetoothScanEvent::Found>(events[1].value).grill;
    EXPECT_TRUE(unknown.unlistedBoard);
    EXPECT_EQ(unknown.support.reason, cinderly::models::GrillSupport::Reason::notDansons);
}

TEST_F(GrillScan, AGrillNeverRecognisedCannotBeConnectedTo)
{
    // The stream must stay in scope, because dropping it would end the scan. The kettle is then
    // heard but not remembered, so connecting reports an unknown grill and not an unavailable
    // radio.
    auto stream = bluetooth.scan();
    const QUuid kettle = QUuid::createUuid();
    radio->advertise(Advertisement{kettle, u"Kettle-1"_s, std::nullopt, -40, {}});
    settle();
    const auto connecting = start(bluetooth.connect(kettle));
    finish(connecting);
    EXPECT_EQ(setupErrorOf(failureOf(connecting)), BluetoothSetupError::grillNotFound());
}

TEST_F(GrillScan, ARadioThatGoesOffAndComesBackKeepsTheFirstDeadline)
{
    auto stream = bluetooth.scan();
    EXPECT_EQ(take(stream), availability(BluetoothAvailability::poweredOn));
    clock.advance(10s);
    radio->setState(BluetoothAvailability::poweredOff);
    EXPECT_EQ(take(stream), availability(BluetoothAvailability::poweredOff));
    clock.advance(5s);
    radio->setState(BluetoothAvailability::poweredOn);
    EXPECT_EQ(take(stream), availability(BluetoothAvailability::poweredOn));
    EXPECT_TRUE(radio->isScanning());
    // The radio's scan does not resume by itself: the central starts it a second time when the
    // power returns.
    EXPECT_EQ(radio->scanStarts(), 2);
    // 10 + 5 + 15 seconds make up the 30 counted from the first start; the time spent powered off
    // counts too.
    clock.advance(15s);
    EXPECT_EQ(take(stream), std::vector<BluetoothScanEvent>{BluetoothScanEvent::finished()});
    EXPECT_TRUE(ended(stream));
}

TEST_F(GrillScan, ANewerScanEndsTheOlderOneWhichThenLeavesItAlone)
{
    // Held in an optional so that the test can destroy it while the newer scan runs.
    std::optional<cinderly::setup::ScanStream> older = bluetooth.scan();
    take(*older);
    clock.advance(10s);
    auto newer = bluetooth.scan();
    EXPECT_TRUE(ended(*older)) << "finished without a finished event";
    // Dropping a stream normally stops the radio's scan, but this one no longer owns it, so the
    // newer scan must go on.
    older.reset();
    EXPECT_TRUE(radio->isScanning());
    EXPECT_EQ(take(newer), availability(BluetoothAvailability::poweredOn));
    // The newer scan began at 10 seconds, so the older deadline would fall 20 seconds into it.
    // Passing 29 seconds shows that it is gone.
    clock.advance(29s);
    EXPECT_FALSE(newer.isFinished()) << "the older scan's deadline went with it";
    clock.advance(1s);
    EXPECT_EQ(take(newer), std::vector<BluetoothScanEvent>{BluetoothScanEvent::finished()});
}

TEST_F(GrillScan, AReaderThatStopsListeningOrAStopEndsTheScan)
{
    {
        auto dropped = bluetooth.scan();
        // Checked without settling: with the radio already on, scan starts it during the call.
        EXPECT_TRUE(radio->isScanning());
    }
    // Destroying the stream stops the radio and removes the deadline at once, with no report to
    // wait for.
    EXPECT_FALSE(radio->isScanning());
    EXPECT_EQ(clock.sleeperCount(), 0u);

    auto stopped = bluetooth.scan();
    take(stopped);
    bluetooth.stopScan();
    // ended also requires that no event is left unread, so a finished event after stopScan would
    // fail here.
    EXPECT_TRUE(ended(stopped));
    EXPECT_FALSE(radio->isScanning());
    EXPECT_EQ(clock.sleeperCount(), 0u);
}

} // namespace
