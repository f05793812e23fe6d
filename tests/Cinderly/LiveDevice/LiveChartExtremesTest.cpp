#include "Cinderly/Analysis/ExtremeCooks.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/FleetStore/IdleFleetService.h"
#include "Cinderly/LiveDevice/LiveChartFrame.h"
#include "Cinderly/LiveDevice/LiveChartPainter.h"

#include "Platform/Tasks/TestClock.h"
#include "Platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace cinderly::extreme_test {
namespace {

// The rows of the analysis table on the live chart: whatever the cook holds, its frame has finite
// ends in order and a handful of grid lines and ticks, and the chart gets painted. A loop whose
// count followed a value would hang a row here.
class LiveChartExtremes : public ::testing::TestWithParam<ExtremeCook>
{
};

TEST_P(LiveChartExtremes, TheFrameIsSoundAndTheChartGetsPainted)
{
    const Cook &cook = GetParam().cook;
    const Date now = GetParam().now;
    Smoker smoker;
    smoker.id = cook.smokerID;
    platform::TestClock clock;
    IdleFleetService service;
    FleetStore store{service, FleetStore::Environment{&clock, [now] { return now; }, std::make_shared<platform::UserDefaults>()}};
    store.applyLoaded({smoker}, {cook}, {}, {}, std::nullopt);
    LiveChartPainter chart;
    chart.setSize(QSizeF(400, 230));
    chart.setStore(&store);
    chart.setCookID(cook.id);

    for (const TemperatureUnit unit : {TemperatureUnit::fahrenheit, TemperatureUnit::celsius}) {
        chart.setUnit(unit == TemperatureUnit::celsius ? u"C"_s : u"F"_s);
        for (const std::optional<double> window : {std::optional<double>(), std::optional<double>(7200)}) {
            SCOPED_TRACE(window ? "two hours" : "whole recording");
            const LiveChartFrame frame = liveChartFrame(cook, unit, now, window);
            EXPECT_TRUE(std::isfinite(frame.yLow) && std::isfinite(frame.yHigh)) << frame.yLow << " to " << frame.yHigh;
            EXPECT_LT(frame.yLow, frame.yHigh);
            EXPECT_LE(frame.gridValues.size(), 1000);
            EXPECT_LE(frame.ticks.size(), 1000);
            EXPECT_LE(frame.start, frame.axisEnd);

            chart.setWindow(window ? QVariant(*window) : QVariant());
            QImage picture(QSize(400, 230), QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::white);
            QPainter painter(&picture);
            chart.paint(&painter);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, LiveChartExtremes, ::testing::ValuesIn(extremeCooks()),
                         [](const ::testing::TestParamInfo<ExtremeCook> &info) { return info.param.name; });

} // namespace
} // namespace cinderly::extreme_test
