#include "Cinderly/Analysis/ExtremeCooks.h"
#include "Cinderly/DesignSystem/TypeScale.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/FleetStore/IdleFleetService.h"
#include "Cinderly/LiveDevice/LiveChartFrame.h"
#include "Cinderly/LiveDevice/LiveChartPainter.h"

#include "Platform/Tasks/TestClock.h"
#include "Platform/UserDefaults.h"

#include "TestSupport/TextRecorder.h"

#include <gtest/gtest.h>

#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace cinderly::extreme_test {
namespace {

// The rows of the analysis table on the live chart: whatever the cook holds, its frame has finite
// ends in order, a handful of grid lines and ticks, and what a read-out shows as a dash changes
// nothing of it; the chart gets painted at every size its page gives it. A loop whose count
// followed a value would hang a row here.
class LiveChartExtremes : public ::testing::TestWithParam<ExtremeCook>
{
};

void expectSameFrame(const LiveChartFrame &frame, const LiveChartFrame &expected)
{
    EXPECT_EQ(frame.start, expected.start);
    EXPECT_EQ(frame.end, expected.end);
    EXPECT_EQ(frame.axisEnd, expected.axisEnd);
    EXPECT_EQ(frame.projections, expected.projections);
    EXPECT_EQ(frame.yLow, expected.yLow);
    EXPECT_EQ(frame.yHigh, expected.yHigh);
    EXPECT_EQ(frame.gridValues, expected.gridValues);
}

// The live chart over a store that holds only the cook, at `now`.
struct ChartOverStore
{
    ChartOverStore(const Cook &cook, Date now)
        : store{service, FleetStore::Environment{&clock, [now] { return now; }, std::make_shared<platform::UserDefaults>()}}
    {
        Smoker smoker;
        smoker.id = cook.smokerID;
        store.applyLoaded({smoker}, {cook}, {}, {}, std::nullopt);
        chart.setStore(&store);
        chart.setCookID(cook.id);
    }

    platform::TestClock clock;
    IdleFleetService service;
    FleetStore store;
    LiveChartPainter chart;
};

TEST_P(LiveChartExtremes, TheFrameIsSoundAndTheChartGetsPaintedAtEverySizeOfItsPage)
{
    const Cook &cook = GetParam().cook;
    const Date now = GetParam().now;
    ChartOverStore painted(cook, now);
    LiveChartPainter &chart = painted.chart;

    // The page is 400 to 1400 wide; each text size is painted at both ends and between.
    const TypeSize sizes[] = {TypeSize::xSmall,         TypeSize::small,          TypeSize::medium,
                              TypeSize::large,          TypeSize::xLarge,         TypeSize::xxLarge,
                              TypeSize::xxxLarge,       TypeSize::accessibility1, TypeSize::accessibility2,
                              TypeSize::accessibility3, TypeSize::accessibility4, TypeSize::accessibility5};
    for (const TemperatureUnit unit : {TemperatureUnit::fahrenheit, TemperatureUnit::celsius}) {
        chart.setUnit(unit == TemperatureUnit::celsius ? u"C"_s : u"F"_s);
        for (const std::optional<double> window : {std::optional<double>(), std::optional<double>(7200)}) {
            SCOPED_TRACE(window ? "two hours" : "whole recording");
            const LiveChartFrame frame = liveChartFrame(cook, unit, now, window);
            EXPECT_TRUE(std::isfinite(frame.yLow) && std::isfinite(frame.yHigh)) << frame.yLow << " to " << frame.yHigh;
            EXPECT_LT(frame.yLow, frame.yHigh);
            EXPECT_LE(frame.gridValues.size(), 13);
            EXPECT_LE(frame.ticks.size(), 20);
            EXPECT_LE(frame.start, frame.axisEnd);
            expectSameFrame(frame, liveChartFrame(withoutDashes(cook), unit, now, window));

            chart.setWindow(window ? QVariant(*window) : QVariant());
            for (qsizetype index = 0; index < qsizetype(std::size(sizes)); ++index) {
                chart.setLabelSize(TypeScale::fromDesktop(sizes[index]).grownFont(11, QFont::Medium).pixelSize());
                const qreal height = 172 + 58 * chart.labelSize() / 11;
                for (const qreal width : {400.0, 400.0 + 1000.0 * qreal(index) / qreal(std::size(sizes) - 1), 1400.0}) {
                    chart.setSize(QSizeF(width, height));
                    QImage picture(QSizeF(width, height).toSize(), QImage::Format_ARGB32_Premultiplied);
                    picture.fill(Qt::white);
                    QPainter painter(&picture);
                    chart.paint(&painter);

                    testsupport::TextRecorder texts(QSizeF(width, height));
                    QPainter recording(&texts);
                    chart.paint(&recording);
                    recording.end();
                    EXPECT_FALSE(texts.texts().isEmpty());
                    for (const testsupport::RecordedText &label : texts.outside())
                        ADD_FAILURE() << label.text.toStdString() << " reaches past the chart at width " << width << ": " << label.rect.left()
                                      << ", " << label.rect.top() << " to " << label.rect.right() << ", " << label.rect.bottom();
                }
            }
        }
    }
}

// A recording of up to three days keeps every tick it had, four hours apart past a day and a half;
// past that, a few a whole number of the widest interval apart.
TEST(LiveChartTicks, KeepEveryTickOverThreeDaysAndThinPastThem)
{
    using namespace std::chrono_literals;
    struct Row
    {
        const char *name;
        int hours;
        QList<std::chrono::minutes> ticks;
    };
    const Row rows[] = {
        {"an hour, every half hour", 1, {0min, 30min, 60min}},
        {"28 hours, every four", 28, {0h, 4h, 8h, 12h, 16h, 20h, 24h, 28h}},
        {"40 hours, every four", 40, {0h, 4h, 8h, 12h, 16h, 20h, 24h, 28h, 32h, 36h, 40h}},
        {"72 hours, every four", 72, {0h,  4h,  8h,  12h, 16h, 20h, 24h, 28h, 32h, 36h,
                                      40h, 44h, 48h, 52h, 56h, 60h, 64h, 68h, 72h, 76h}},
        {"96 hours, every eight", 96, {4h, 12h, 20h, 28h, 36h, 44h, 52h, 60h, 68h, 76h, 84h, 92h, 100h}},
    };
    // 2025-06-15T12:00:00Z.
    const Date start{std::chrono::milliseconds(1'749'988'800'000)};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Cook cook = ordinaryCook(start, row.hours * 120 + 1);
        cook.state = CookState::stopped;
        QList<Date> expected;
        for (const std::chrono::minutes after : row.ticks)
            expected.append(start + after);
        EXPECT_EQ(liveChartFrame(cook, TemperatureUnit::fahrenheit, start + std::chrono::hours(row.hours), std::nullopt).ticks,
                  expected);
    }
}

// A grill at 500 °F draws every line of its grid at every text size, and where the lines lie
// closer than a label is tall, labels fewer of them, so that no two labels meet.
TEST(LiveChartLabels, EveryLineIsDrawnAndNoTwoTemperatureLabelsMeetAtAnyTextSize)
{
    using namespace std::chrono_literals;
    const Date start{std::chrono::milliseconds(1'749'988'800'000)};
    Cook cook = ordinaryCook(start, 241);
    cook.state = CookState::stopped;
    QList<Reading> readings(cook.readings.begin(), cook.readings.end());
    for (Reading &reading : readings) {
        reading.grill = 500;
        reading.setpoint = 500;
        reading.probes = {40.0, 60.0};
    }
    cook.readings = ReadingList(readings.cbegin(), readings.cend());
    const Date now = cook.readings.last().time;
    ChartOverStore painted(cook, now);
    LiveChartPainter &chart = painted.chart;
    // The application's font, whatever else the machine has.
    chart.setFontFamily(u"DejaVu Sans"_s);
    for (const QString &unit : {u"F"_s, u"C"_s}) {
        chart.setUnit(unit);
        const LiveChartFrame frame =
            liveChartFrame(cook, unit == u"C" ? TemperatureUnit::celsius : TemperatureUnit::fahrenheit, now, std::nullopt);
        for (const TypeSize size : {TypeSize::large, TypeSize::xxxLarge, TypeSize::accessibility2, TypeSize::accessibility5}) {
            SCOPED_TRACE(testing::Message() << unit.toStdString() << " at text size " << int(size));
            chart.setLabelSize(TypeScale::fromDesktop(size).grownFont(11, QFont::Medium).pixelSize());
            const QSizeF area(600, 172 + 58 * chart.labelSize() / 11);
            chart.setSize(area);
            testsupport::TextRecorder picture(area);
            QPainter painter(&picture);
            chart.paint(&painter);
            painter.end();
            QList<testsupport::RecordedText> temperatures;
            for (const testsupport::RecordedText &text : picture.texts()) {
                if (text.text.endsWith(u'°') && !text.text.startsWith(u"Set"))
                    temperatures.append(text);
            }
            EXPECT_GE(frame.gridValues.size(), 10);
            EXPECT_GE(temperatures.size(), 2);
            if (size == TypeSize::large) {
                EXPECT_EQ(temperatures.size(), frame.gridValues.size()) << "every line is labelled at the standard size";
            }
            for (qsizetype i = 0; i < temperatures.size(); ++i) {
                for (qsizetype j = i + 1; j < temperatures.size(); ++j)
                    EXPECT_FALSE(temperatures[i].rect.intersects(temperatures[j].rect))
                        << temperatures[i].text.toStdString() << " meets " << temperatures[j].text.toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, LiveChartExtremes, ::testing::ValuesIn(extremeCooks()),
                         [](const ::testing::TestParamInfo<ExtremeCook> &info) { return info.param.name; });

} // namespace
} // namespace cinderly::extreme_test
