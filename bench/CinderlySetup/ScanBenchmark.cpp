// A 30-second scan with duplicates on hears every advertisement of every device: each one is
// recognised and judged against the catalogue on the main thread, and only a new grill or a
// change of signal band or connectability may reach the list the user sees.

#include "CinderlySetup/DansonsBoard.h"
#include "CinderlySetup/GrillBluetooth.h"
#include "CinderlySetup/GrillSupportCheck.h"

#include "bench/Support/EventLoop.h"

#include <QtCore/qstring.h>

#include <benchmark/benchmark.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

namespace setup = cinderly::setup;

constexpr int grillCount = 20;
constexpr int advertisementsPerRun = 10'000;

// A radio whose advertisements the benchmark hands to the central itself, between its calls.
class BenchRadio final : public setup::BluetoothRadio
{
public:
    explicit BenchRadio(setup::BluetoothRadioDelegate &delegate) : delegate(delegate) {}

    setup::BluetoothAvailability state() const override { return setup::BluetoothAvailability::poweredOn; }
    void startScan() override {}
    void stopScan() override {}
    void connectPeripheral(const QUuid &) override {}
    void cancelConnection(const QUuid &) override {}
    void discoverServices(const QUuid &, const QUuid &) override {}
    void discoverCharacteristics(const QUuid &, const QUuid &, const QList<QUuid> &) override {}
    void setNotify(const QUuid &, const QUuid &, bool) override {}
    void read(const QUuid &, const QUuid &) override {}
    void write(const QUuid &, const QUuid &, const QByteArray &) override {}
    qsizetype maximumWriteLength(const QUuid &) const override { return 20; }

    setup::BluetoothRadioDelegate &delegate;
};

// Twenty controllers on boards across the catalogue, some it does not list.
std::vector<setup::Advertisement> grills()
{
    const QStringList boards{u"PBM2"_s, u"PBL3"_s, u"PBV"_s,  u"PBC"_s,  u"LBL"_s,  u"LFS"_s,  u"PBX1"_s,
                             u"PBQ9"_s, u"PBA"_s,  u"PBT"_s,  u"PBVA"_s, u"PBC2"_s, u"PBG"_s,  u"PBP"_s,
                             u"PBB"_s,  u"PBD"_s,  u"PBE"_s,  u"PBL2"_s, u"PBV2"_s, u"PBM"_s};
    std::vector<setup::Advertisement> heard;
    for (int index = 0; index < grillCount; ++index) {
        setup::Advertisement advertisement;
        advertisement.peripheral = QUuid::createUuid();
        advertisement.localName = boards.at(index) + u"-%1"_s.arg(0xA1B2C3 + index, 0, 16).toUpper();
        heard.push_back(advertisement);
    }
    return heard;
}

// The RSSI of the n-th advertisement of a grill: jitter of a few dBm inside a band, and every
// 250th advertisement a step into another band.
int rssiAt(int round, int grill)
{
    const int band = (round / 250 + grill) % 3;
    const int base = band == 0 ? -55 : band == 1 ? -72 : -88;
    return base + (round * 7 + grill * 3) % 5;
}

void RecognitionAndCatalogue(benchmark::State &state)
{
    const std::vector<setup::Advertisement> heard = grills();
    std::size_t next = 0;
    for (auto _ : state) {
        const QString &name = *heard[next++ % heard.size()].localName;
        auto board = setup::DansonsBoard::recognize(name);
        auto support = setup::GrillSupportCheck::evaluate(name, std::nullopt, std::nullopt);
        benchmark::DoNotOptimize(board);
        benchmark::DoNotOptimize(support);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RecognitionAndCatalogue);

void DuplicateAdvertisements(benchmark::State &state)
{
    const std::vector<setup::Advertisement> heard = grills();
    // What the list must show: each grill once, then each change of its band.
    std::size_t expectedEvents = 0;
    for (int grill = 0; grill < grillCount; ++grill) {
        std::optional<setup::SignalStrength> last;
        for (int round = 0; round < advertisementsPerRun / grillCount; ++round) {
            const auto band = setup::signalStrength(rssiAt(round, grill));
            expectedEvents += last != band;
            last = band;
        }
    }

    // The scan's deadline waits on the event loop's timer.
    benchsupport::ensureCoreApplication();
    std::size_t events = 0;
    for (auto _ : state) {
        BenchRadio *radio = nullptr;
        setup::GrillBluetooth bluetooth([&](setup::BluetoothRadioDelegate &delegate) {
            auto made = std::make_unique<BenchRadio>(delegate);
            radio = made.get();
            return std::unique_ptr<setup::BluetoothRadio>(std::move(made));
        });
        setup::ScanStream stream = bluetooth.scan();
        for (int round = 0; round < advertisementsPerRun / grillCount; ++round) {
            for (int grill = 0; grill < grillCount; ++grill) {
                setup::Advertisement advertisement = heard[std::size_t(grill)];
                advertisement.rssi = rssiAt(round, grill);
                radio->delegate.discovered(advertisement);
            }
        }
        // The first event is the radio's state.
        events = std::size_t(stream.pendingCount()) - 1;
    }
    if (events != expectedEvents)
        state.SkipWithError("the list changed on something other than a new grill or a new band");
    state.counters["listChanges"] = double(events);
    state.counters["perAdvertisement"] =
        benchmark::Counter(double(advertisementsPerRun), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * advertisementsPerRun);
}
BENCHMARK(DuplicateAdvertisements)->Unit(benchmark::kMillisecond);

} // namespace
