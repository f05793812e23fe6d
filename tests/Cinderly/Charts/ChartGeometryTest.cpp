#include "ChartTestModels.h"

#include "Cinderly/Charts/ChartMetrics.h"
#include "Cinderly/Charts/SmokeChartPainter.h"

#include <gtest/gtest.h>

#include <QtCore/qdatetime.h>
#include <QtCore/qtimezone.h>

#include <cmath>

namespace cinderly {

namespace {

using charttest::at;
using charttest::axisModel;
using charttest::bar;
using charttest::hoursAfterNoon;
using charttest::noon;

TEST(ChartGeometry, MapsTheAxisEndsToThePlotEdges)
{
    SmokeChartModel model = axisModel();
    model.actual = {bar(QStringLiteral("Smoke"), 0, 4)};
    const EmberChartGeometry geometry(model, EmberChartMetrics::forLayout(SmokeDetailLayout::column), QSizeF(600, 330));

    EXPECT_DOUBLE_EQ(geometry.x(model.t0), 58);
    EXPECT_DOUBLE_EQ(geometry.x(model.t1), 600 - 36);
    EXPECT_DOUBLE_EQ(geometry.top(), 90);
    EXPECT_DOUBLE_EQ(geometry.plotBottom(), 330 - 28);
    EXPECT_DOUBLE_EQ(geometry.y(30), geometry.plotBottom());
    EXPECT_DOUBLE_EQ(geometry.y(270), geometry.top());
    EXPECT_EQ(geometry.point(at(5, 150)), QPointF(geometry.x(noon + std::chrono::hours(5)), geometry.y(150)));
    // The hover handling goes back from x to the time.
    EXPECT_EQ(geometry.date(geometry.x(noon + std::chrono::hours(3))), noon + std::chrono::hours(3));
}

TEST(ChartGeometry, WithoutLanesThePlotStartsNearTheTop)
{
    const SmokeChartModel model = axisModel();
    for (const auto &[layout, top] : {std::pair{SmokeDetailLayout::phone, 23.8}, std::pair{SmokeDetailLayout::column, 28.0},
                                      std::pair{SmokeDetailLayout::wide, 32.2}}) {
        const EmberChartGeometry geometry(model, EmberChartMetrics::forLayout(layout), QSizeF(600, 400));
        EXPECT_NEAR(geometry.top(), top, 1e-9);
    }
}

TEST(ChartGeometry, OnlyThePhoneLayoutReservesTheKeyBand)
{
    struct Case
    {
        const char *name;
        SmokeDetailLayout layout;
        int spans;
        bool legend;
        int ghostPoints;
        bool band;
    };
    const Case cases[] = {
        {"two spans, no legend", SmokeDetailLayout::phone, 2, false, 0, true},
        {"two spans with a legend", SmokeDetailLayout::phone, 2, true, 0, false},
        {"one span", SmokeDetailLayout::phone, 1, false, 0, false},
        {"a ghost of two points", SmokeDetailLayout::phone, 0, true, 2, true},
        {"a ghost of one point", SmokeDetailLayout::phone, 0, false, 1, false},
        {"column", SmokeDetailLayout::column, 2, false, 2, false},
        {"wide", SmokeDetailLayout::wide, 2, false, 2, false},
    };
    for (const Case &c : cases) {
        SmokeChartModel model = axisModel();
        for (int i = 0; i < c.spans; ++i)
            model.spans.append(SmokeChartModel::Span{noon, noon + std::chrono::hours(1), QStringLiteral("Pit"), i, false});
        if (c.legend)
            model.legend.append(ChartLegend::Group{0, QStringLiteral("Pit"), {}, std::nullopt});
        for (int i = 0; i < c.ghostPoints; ++i)
            model.ghost.append(at(i, 100));
        const EmberChartGeometry geometry(model, EmberChartMetrics::forLayout(c.layout), QSizeF(400, 262));
        EXPECT_EQ(geometry.showsLegendBand(), c.band) << c.name;
        EXPECT_DOUBLE_EQ(geometry.plotBottom(), 262 - geometry.metrics.bottom - (c.band ? 22 : 0)) << c.name;
    }
}

TEST(ChartGeometry, ANullTimeSpanOrAFlatDomainMapsToTheEdgesInsteadOfDividingByZero)
{
    SmokeChartModel model = axisModel(std::chrono::milliseconds(0));
    model.yDomain = SmokeChartModel::YDomain{100, 100, {}};
    const EmberChartGeometry geometry(model, EmberChartMetrics::forLayout(SmokeDetailLayout::wide), QSizeF(800, 404));

    EXPECT_DOUBLE_EQ(geometry.x(noon + std::chrono::hours(2)), geometry.plotLeft());
    EXPECT_DOUBLE_EQ(geometry.y(250), geometry.plotBottom());
    EXPECT_EQ(geometry.date(500), noon);

    // A point whose temperature is not a number is left out of a curve.
    const SmokeChartModel plain = axisModel();
    const EmberChartGeometry plainGeometry(plain, EmberChartMetrics::forLayout(SmokeDetailLayout::wide), QSizeF(800, 404));
    EXPECT_EQ(plainGeometry.screenPoints({at(1, 120), at(2, qQNaN())}), QList<QPointF>{plainGeometry.point(at(1, 120))});
}

TEST(ChartTimeLabels, ALabelThatWouldRunIntoTheOneBeforeIsLeftOut)
{
    // Six ticks twelve hours apart over three days; the plot is 560 points wide on a 654-point
    // drawing (column: left 58, right inset 36), so ticks stand about 93 points apart.
    const SmokeChartModel model = axisModel(std::chrono::hours(72));
    const EmberChartGeometry geometry(model, EmberChartMetrics::forLayout(SmokeDetailLayout::column), QSizeF(654, 330));
    QList<Date> ticks;
    for (int i = 1; i <= 6; ++i)
        ticks.append(hoursAfterNoon(12 * i));
    const auto widths = [](qreal w) { return [w](Date) { return w; }; };
    using Shown = QList<qsizetype>;
    // Labels narrower than the spacing less the gap all stand; wider ones take every other tick.
    EXPECT_EQ(timeLabelsShown(geometry, ticks, widths(50)), (Shown{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(timeLabelsShown(geometry, ticks, widths(92)), (Shown{0, 2, 4}));
    // The last tick lies on the plot's right edge, so its label ends there instead of being
    // centred: at 80 points wide that pulls it onto the fifth, and it is left out.
    EXPECT_TRUE(timeLabelTrailing(geometry, ticks, 5));
    EXPECT_FALSE(timeLabelTrailing(geometry, ticks, 4));
    EXPECT_EQ(timeLabelsShown(geometry, ticks, widths(80)), (Shown{0, 1, 2, 3, 4}));
    EXPECT_TRUE(timeLabelsShown(geometry, {}, widths(50)).isEmpty());
}

// Three days from Friday noon in New York: the labels at midnight carry their weekday, and where
// the chart is too narrow for every label the days are the ones kept.
TEST(ChartTimeLabels, PastADayTheChangesOfDayCarryTheirWeekdayAndAreKept)
{
    const QTimeZone newYork("America/New_York");
    const models::PhaseTimeFormatter formatter(newYork, newYork, QLocale(QStringLiteral("en_US")));
    const auto local = [&](int day, int hour, int minute = 0) {
        return Date(std::chrono::milliseconds(QDateTime(QDate(2025, 6, day), QTime(hour, minute), newYork).toMSecsSinceEpoch()));
    };
    const Date friday = local(13, 12, 51);
    // Midnight and noon from Saturday on.
    QList<Date> ticks;
    for (int i = 0; i < 6; ++i)
        ticks.append(local(14 + i / 2, i % 2 == 0 ? 0 : 12));
    const auto clock = [&](Date at) { return formatter.clockTime(millisecondsSince1970(at)); };
    const auto day = [&](const char *weekday, Date at) { return QString::fromLatin1(weekday) + u' ' + clock(at); };
    EXPECT_EQ(timeLabels(ticks, formatter, friday),
              (QList<TimeLabel>{{day("Sat", ticks[0]), true}, {clock(ticks[1]), false}, {day("Sun", ticks[2]), true},
                                {clock(ticks[3]), false}, {day("Mon", ticks[4]), true}, {clock(ticks[5]), false}}));
    // Without a reference, the clock times alone; on the reference's own day, its time alone.
    EXPECT_EQ(timeLabels(ticks, formatter, std::nullopt).front(), (TimeLabel{clock(ticks[0]), false}));
    EXPECT_EQ(timeLabels({local(13, 18)}, formatter, friday).front(), (TimeLabel{clock(local(13, 18)), false}));

    const SmokeChartModel model = axisModel(std::chrono::hours(72));
    const EmberChartGeometry geometry(model, EmberChartMetrics::forLayout(SmokeDetailLayout::column), QSizeF(654, 330));
    QList<Date> spaced;
    for (int i = 1; i <= 6; ++i)
        spaced.append(hoursAfterNoon(12 * i));
    const auto widths = [](qreal w) { return [w](Date) { return w; }; };
    using Shown = QList<qsizetype>;
    // Too wide for every tick: every other one, counted from the days rather than from the left.
    EXPECT_EQ(timeLabelsShown(geometry, spaced, widths(92), {false, true, false, true, false, true}), (Shown{1, 3, 5}));
    EXPECT_EQ(timeLabelsShown(geometry, spaced, widths(92), {false, false, false, false, false, false}), (Shown{0, 2, 4}));
}

TEST(ChartMetrics, PresetsDifferAndAnAbsentLaneRadiusIsNotAPresentOne)
{
    const EmberChartMetrics phone = EmberChartMetrics::forLayout(SmokeDetailLayout::phone);
    EXPECT_EQ(phone.height, 262);
    EXPECT_EQ(EmberChartMetrics::forLayout(SmokeDetailLayout::column).height, 330);
    EXPECT_EQ(EmberChartMetrics::forLayout(SmokeDetailLayout::wide).height, 404);
    EmberChartMetrics withoutRadius = phone;
    withoutRadius.laneRadius.reset();
    EXPECT_NE(withoutRadius, phone);
    EXPECT_EQ(phone, EmberChartMetrics::forLayout(SmokeDetailLayout::phone));
}

} // namespace

} // namespace cinderly
