#include "Cinderly/Analysis/ChartColor.h"
#include "Cinderly/DesignSystem/Palette.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/FleetStore/IdleFleetService.h"
#include "Cinderly/LiveDevice/LiveChartFrame.h"
#include "Cinderly/LiveDevice/LiveChartPainter.h"

#include "Platform/Tasks/TestClock.h"
#include "Platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace livedevicetest {
namespace {

const cinderly::Date paintStart = cinderly::Date(1'750'000'000'000ms);

// A stopped cook of twenty minutes read once a minute, in a store, and its live chart at 600 × 230.
// Stopped: no "Now" line crosses the plot.
class LiveChartPaint : public ::testing::Test
{
protected:
    // Loads the cook with each reading as `fill` sets it.
    void load(const std::function<void(cinderly::Reading &)> &fill, QStringList probeLabels = {})
    {
        cinderly::Smoker smoker;
        smoker.id = u"smoker-1"_s;
        cook.id = u"cook-1"_s;
        cook.smokerID = smoker.id;
        cook.state = cinderly::CookState::stopped;
        cook.startedAt = paintStart;
        cook.probeLabels = std::move(probeLabels);
        for (int minute = 0; minute <= 20; ++minute) {
            cinderly::Reading reading;
            reading.time = paintStart + minute * 1min;
            fill(reading);
            cook.readings.append(reading);
        }
        store.applyLoaded({smoker}, {cook}, {}, {}, std::nullopt);
        chart.setSize(QSizeF(600, 230));
        chart.setStore(&store);
        chart.setCookID(cook.id);
    }

    // The chart painted at that pixel density over that background.
    QImage painted(qreal ratio, QColor background)
    {
        QImage picture(QSize(600, 230) * ratio, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        picture.fill(background);
        {
            QPainter painter(&picture);
            chart.paint(&painter);
        }
        return picture;
    }

    platform::TestClock clock;
    cinderly::IdleFleetService service;
    cinderly::FleetStore store{service, cinderly::FleetStore::Environment{&clock, [] { return paintStart; },
                                                                         std::make_shared<platform::UserDefaults>()}};
    cinderly::Cook cook;
    cinderly::LiveChartPainter chart;
};

// The grill line is drawn on a layer of its own and laid on at its opacity: at both pixel
// densities it lies where its readings put it, at that opacity, and nothing is drawn beside it.
TEST_F(LiveChartPaint, TheGrillLineLiesWhereItsReadingsAreAtItsOpacity)
{
    load([](cinderly::Reading &reading) { reading.grill = 225; });
    const cinderly::LiveChartFrame frame =
        cinderly::liveChartFrame(cook, cinderly::TemperatureUnit::fahrenheit, paintStart, std::nullopt);
    const qreal lineY = frame.y(225, 230);
    const QColor grill = cinderly::Palette::grill().resolved(false);
    for (const qreal ratio : {1.0, 2.0}) {
        const QImage picture = painted(ratio, Qt::transparent);
        // The most covered pixel across the line: a whole one at the double density.
        QColor onLine(Qt::transparent);
        for (int y = int((lineY - 3) * ratio); y <= int((lineY + 3) * ratio); ++y) {
            const QColor pixel = picture.pixelColor(int(300 * ratio), y);
            if (pixel.alpha() > onLine.alpha())
                onLine = pixel;
        }
        EXPECT_LE(onLine.alphaF(), 0.87) << ratio;
        EXPECT_GE(onLine.alphaF(), ratio == 2 ? 0.82 : 0.5) << ratio;
        EXPECT_NEAR(onLine.redF(), grill.redF(), 0.05) << ratio;
        EXPECT_NEAR(onLine.blueF(), grill.blueF(), 0.05) << ratio;
        EXPECT_EQ(picture.pixelColor(QPointF(300 * ratio, (lineY - 8) * ratio).toPoint()).alpha(), 0) << ratio;
        EXPECT_EQ(picture.pixelColor(QPointF(300 * ratio, (lineY + 8) * ratio).toPoint()).alpha(), 0) << ratio;
    }
}

// The series are painted each on a layer of its own and laid on in order: the second probe's line
// inside the first probe's area shows in its own colour, not under the area's, at both densities.
TEST_F(LiveChartPaint, TheProbeLinesLieOverTheFirstProbesArea)
{
    load([](cinderly::Reading &reading) { reading.probes = {std::optional<double>(180), std::optional<double>(120)}; },
         {u"Probe 1"_s, u"Probe 2"_s});
    const cinderly::LiveChartFrame frame =
        cinderly::liveChartFrame(cook, cinderly::TemperatureUnit::fahrenheit, paintStart, std::nullopt);
    const qreal lineY = frame.y(120, 230);
    ASSERT_GT(lineY, frame.y(180, 230) + 10) << "the second probe's line lies inside the first's area";
    const QColor probe = cinderly::paletteColor(cinderly::seriesChartColor(1)).resolved(false);
    for (const qreal ratio : {1.0, 2.0}) {
        const QImage picture = painted(ratio, Qt::white);
        // The pixel across the line nearest the probe's colour.
        int nearest = 255 * 3;
        for (int y = int((lineY - 2) * ratio); y <= int((lineY + 2) * ratio); ++y) {
            const QColor pixel = picture.pixelColor(int(300 * ratio), y);
            nearest = std::min(nearest, std::abs(pixel.red() - probe.red()) + std::abs(pixel.green() - probe.green())
                                            + std::abs(pixel.blue() - probe.blue()));
        }
        EXPECT_LE(nearest, 12) << ratio;
    }
}

// A reading that arrives between two ticks of the store's time is drawn with a Now line of the
// same moment: the line never stands left of the newest reading, and does not jump to it later.
TEST(LiveChartNow, TheNowLineKeepsUpWithAReadingThatArrivesBetweenTicks)
{
    cinderly::Date wall = paintStart + 10min;
    platform::TestClock clock;
    cinderly::IdleFleetService service;
    cinderly::FleetStore store{service, cinderly::FleetStore::Environment{&clock, [&wall] { return wall; },
                                                                         std::make_shared<platform::UserDefaults>()}};
    cinderly::Smoker smoker;
    smoker.id = u"smoker-1"_s;
    cinderly::Cook cook;
    cook.id = u"cook-1"_s;
    cook.smokerID = smoker.id;
    cook.state = cinderly::CookState::live;
    cook.startedAt = paintStart;
    for (int step = 0; step <= 120; ++step)
        cook.readings.append(cinderly::Reading{.time = paintStart + step * 5s, .grill = 225});
    store.applyLoaded({smoker}, {cook}, {}, {}, std::nullopt);
    store.setNow(wall);
    cinderly::LiveChartPainter chart;
    chart.setSize(QSizeF(600, 230));
    chart.setStore(&store);
    chart.setCookID(cook.id);
    chart.setWindow(7200);

    // Nine seconds on, a reading comes in; the store's time ticks only later.
    wall += 9s;
    cook.readings.append(cinderly::Reading{.time = wall, .grill = 225});
    store.applyLoaded({smoker}, {cook}, {}, {}, std::nullopt);
    ASSERT_LT(store.now(), wall);

    QImage picture(QSize(600, 230), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        chart.paint(&painter);
    }
    const QColor ink = cinderly::Palette::ink().resolved(false);
    const QColor grill = cinderly::Palette::grill().resolved(false);
    const auto near = [](QColor pixel, QColor colour) {
        return pixel.alpha() > 100 && std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green())
                                              + std::abs(pixel.blue() - colour.blue()) < 60;
    };
    // The Now line is the column of ink from the top of the plot to its bottom; the grill line
    // ends at the newest reading.
    std::optional<int> nowColumn;
    int grillEnd = -1;
    for (int x = 0; x < picture.width(); ++x) {
        int inked = 0;
        for (int y = 40; y < 195; ++y) {
            inked += near(picture.pixelColor(x, y).toRgb(), ink);
            if (near(picture.pixelColor(x, y).toRgb(), grill))
                grillEnd = x;
        }
        if (inked > 140 && !nowColumn)
            nowColumn = x;
    }
    ASSERT_TRUE(nowColumn);
    ASSERT_GT(grillEnd, 300);
    EXPECT_GE(*nowColumn, grillEnd - 2) << "the grill runs " << grillEnd - *nowColumn << " pixels past Now";
}

} // namespace
} // namespace livedevicetest
