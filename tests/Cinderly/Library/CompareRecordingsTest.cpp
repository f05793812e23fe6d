// Recordings of every length on the comparison as the application fetches them: the service thins
// a long history to a few hundred points, and each recording stays one line with the pit figures
// of its full readings.

#include "../App/AppFixture.h"

#include "Cinderly/Analysis/CompareChart.h"
#include "Cinderly/Analysis/CookSummary.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/Library/CompareModel.h"

#include "DevServices/Cinderly/CooksArea.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace librarytest {
namespace {

using cinderly::models::Timestamp;

// A reading every five seconds: the grill swinging about its setpoint, slowly and quickly, and the
// probe climbing from 40 °F to 200 °F over the recording.
constexpr qint64 secondsApart = 5;

double grillAt(qint64 second)
{
    const double t = double(second);
    return 240 + 18 * std::sin(2 * std::numbers::pi * t / (3 * 3600)) + 9 * std::sin(2 * std::numbers::pi * t / (23 * 60));
}

double probeAt(qint64 second, qint64 seconds)
{
    return 40 + 160 * double(second) / double(seconds);
}

struct Recording
{
    const char *name;
    std::chrono::hours length;
    bool running;
    // The interval the service thins the history to.
    std::int64_t resolutionMs;
};

// The recording on a smoker of its own with a grill and one food probe, as a simulated grill has
// them, stopped unless it runs, ending now.
QString seed(apptest::AppHarness &app, const Recording &recording)
{
    using cinderly::models::ChannelProfile;
    cinderly::models::Smoker &smoker = app.addSmoker(QString::fromLatin1(recording.name), true);
    smoker.profile.channels = {ChannelProfile{u"pit"_s, ChannelProfile::Kind::pit, u"Grill"_s, 150, 500},
                               ChannelProfile{u"food-1"_s, ChannelProfile::Kind::food, u"Probe 1"_s, 32, 572}};
    auto &cooks = app.cinderly.area<devservices::CooksArea>();
    devservices::CooksArea::StoredCook &stored = *cooks.find(app.accountID, *smoker.activeCookId);
    const qint64 seconds = std::chrono::seconds(recording.length).count();
    stored.cook.startedAt = Timestamp::now().advanced(-recording.length);
    for (qint64 second = 0; second <= seconds; second += secondsApart) {
        cinderly::models::Reading reading;
        reading.receivedAt = Timestamp{stored.cook.startedAt.milliseconds + second * 1000};
        reading.unit = cinderly::models::TemperatureUnit::fahrenheit;
        reading.grill = grillAt(second);
        reading.setpoint = 240;
        reading.state.power = true;
        reading.probes.push_back({u"food-1"_s, true, probeAt(second, seconds), std::nullopt});
        stored.readings.push_back(std::move(reading));
    }
    const QString cookID = stored.cook.id;
    if (!recording.running)
        cooks.stopCook(app.accountID, cookID);
    return cookID;
}

// The cook with the readings the service holds, each of them, as a cook that was never thinned.
cinderly::Cook fullResolution(const cinderly::Cook &fetched, const devservices::CooksArea::StoredCook &stored)
{
    cinderly::Cook full = fetched;
    full.historyResolutionMs = 0;
    full.historyEnd.reset();
    full.readings = cinderly::ReadingList();
    for (const cinderly::models::Reading &reading : stored.readings) {
        cinderly::Reading made;
        made.time = reading.receivedAt.date();
        made.grill = reading.grill;
        made.setpoint = reading.setpoint;
        made.probes = {reading.probes.front().temperature};
        full.readings.append(made);
    }
    return full;
}

// Ten minutes of live readings a second apart after the history's end, as the live stream adds
// them; a silence of `silence` seconds among them.
void addLiveReadings(cinderly::Cook &cook, cinderly::Date after, int silence = 0)
{
    for (int second = 1; second <= 600; ++second) {
        cinderly::Reading reading;
        reading.time = after + std::chrono::seconds(second < 300 ? second : second + silence);
        reading.grill = 240;
        reading.setpoint = 240;
        reading.probes = {150.0};
        cook.readings.append(reading);
    }
}

QList<std::int64_t> probeSegments(const QList<cinderly::CompareChart::Line> &lines, std::int64_t cookIndex)
{
    QList<std::int64_t> segments;
    for (const cinderly::CompareChart::Line &line : lines) {
        if (line.cookIndex == cookIndex && line.series == u"probe" && !segments.contains(line.segment))
            segments.append(line.segment);
    }
    return segments;
}

class CompareRecordings : public ::testing::Test
{
protected:
    // The comparison page on the cooks, loading them as it does when it opens.
    QList<cinderly::Cook> openComparison(const QStringList &ids)
    {
        page.setApp(&app.model());
        page.setStore(app.model().store());
        page.setIDs(ids);
        const bool loaded = apptest::waitUntil([&] {
            const QList<cinderly::Cook> shown = page.cooks();
            return shown.size() == ids.size()
                && std::all_of(shown.cbegin(), shown.cend(), [](const cinderly::Cook &cook) { return cook.historyEnd.has_value(); });
        }, 20s);
        EXPECT_TRUE(loaded);
        return page.cooks();
    }
    const devservices::CooksArea::StoredCook &stored(const QString &cookID)
    {
        return *app.cinderly.area<devservices::CooksArea>().find(app.accountID, cookID);
    }

    apptest::AppHarness app;
    cinderly::CompareModel page;
};

TEST_F(CompareRecordings, EachLengthIsOneLineWithThePitFiguresOfItsFullReadings)
{
    const Recording recordings[] = {
        {"Three hours", 3h, false, 30'000},
        {"Ten hours", 10h, false, 120'000},
        {"Three days", 72h, false, 600'000},
        {"Running six hours", 6h, true, 60'000},
    };
    QStringList ids;
    for (const Recording &recording : recordings)
        ids.append(seed(app, recording));
    ASSERT_TRUE(app.startAndLoad());
    QList<cinderly::Cook> cooks = openComparison(ids);
    ASSERT_EQ(cooks.size(), qsizetype(std::size(recordings)));

    for (qsizetype index = 0; index < cooks.size(); ++index) {
        const Recording &recording = recordings[index];
        SCOPED_TRACE(recording.name);
        cinderly::Cook &fetched = cooks[index];
        cinderly::Cook full = fullResolution(fetched, stored(ids[index]));
        // Thinned as the service thins: a few hundred points a known interval apart.
        EXPECT_EQ(fetched.historyResolutionMs, recording.resolutionMs);
        EXPECT_LE(fetched.readings.size(), 501);
        if (recording.running) {
            addLiveReadings(fetched, *fetched.historyEnd);
            addLiveReadings(full, *fetched.historyEnd);
        }
        const cinderly::CookSummary summary = cinderly::CookSummary::fromCook(fetched);
        const cinderly::CookSummary expected = cinderly::CookSummary::fromCook(full);
        ASSERT_TRUE(expected.pitAverage);
        EXPECT_NEAR(summary.pitAverage.value_or(0), *expected.pitAverage, 2);
        EXPECT_NEAR(summary.coverage, expected.coverage, 0.02);
    }
    const QList<cinderly::CompareChart::Line> lines =
        cinderly::CompareChart::lines(cooks, cinderly::CompareChart::AlignMode::start, true, cinderly::TemperatureUnit::fahrenheit);
    for (qsizetype index = 0; index < cooks.size(); ++index) {
        SCOPED_TRACE(recordings[index].name);
        EXPECT_EQ(probeSegments(lines, index), (QList<std::int64_t>{0}));
    }

    // A silence among the running cook's live readings still breaks its line and counts as one.
    cinderly::Cook running = app.model().store()->cook(ids.back()).value();
    addLiveReadings(running, *running.historyEnd, 60);
    const QList<cinderly::CompareChart::Line> broken =
        cinderly::CompareChart::lines({running}, cinderly::CompareChart::AlignMode::start, false, cinderly::TemperatureUnit::fahrenheit);
    EXPECT_EQ(probeSegments(broken, 0), (QList<std::int64_t>{0, 1}));
    EXPECT_GE(cinderly::unrecordedTime(running), 60);
}

// The table's food facts come from the recording's food and its stall, not from its readings.
TEST_F(CompareRecordings, TheTableShowsTheFirstFoodsWeightAndItsStall)
{
    const QString brisket = seed(app, {"Brisket", 10h, false, 120'000});
    const QString ribs = seed(app, {"Ribs", 3h, false, 30'000});
    devservices::CooksArea::StoredCook &recorded = *app.cinderly.area<devservices::CooksArea>().find(app.accountID, brisket);
    cinderly::models::FoodItem food;
    food.id = u"food-brisket"_s;
    food.cookId = brisket;
    food.foodType = u"brisket"_s;
    food.weight = cinderly::models::Weight{12.5, cinderly::models::Weight::Unit::lb};
    food.probeChannel = u"food-1"_s;
    food.target = cinderly::models::ProbeTarget{203, cinderly::models::TemperatureUnit::fahrenheit};
    recorded.foodItems.push_back(food);
    auto &cooks = app.cinderly.area<devservices::CooksArea>();
    const Timestamp stallAt{recorded.cook.startedAt.milliseconds + 4 * 3'600'000};
    cooks.addEvent(recorded, cinderly::models::CookEventType::stallStarted,
                   {{u"channel"_s, u"food-1"_s}, {u"startTemperature"_s, 158.0}, {u"unit"_s, u"F"_s}});
    recorded.events.back().at = stallAt;
    cooks.addEvent(recorded, cinderly::models::CookEventType::stallEnded, {{u"channel"_s, u"food-1"_s}});
    recorded.events.back().at = stallAt.advanced(90min);
    ASSERT_TRUE(app.startAndLoad());
    openComparison({brisket, ribs});

    QHash<QString, QStringList> values;
    for (const QVariant &row : page.table())
        values.insert(row.toMap().value(u"label"_s).toString(), row.toMap().value(u"values"_s).toStringList());
    const QString dash(QChar(0x2014));
    EXPECT_EQ(values.value(u"Weight"_s), (QStringList{u"12.5 lb"_s, dash}));
    EXPECT_EQ(values.value(u"First stall"_s), (QStringList{u"158°F"_s, dash}));
    EXPECT_EQ(values.value(u"Pit average"_s).size(), 2);
    EXPECT_FALSE(values.value(u"Pit average"_s).contains(dash));
}

} // namespace
} // namespace librarytest
