/*
 * Checks how a chart is put into words and numbers: thinned points, axes and series, rounded
 * temperatures and one running text. Each test fills a small model by hand, in hours after noon,
 * and `descriptor` wraps it with fixed names and a fixed locale, so that the expected strings can
 * be written out in full.
 */
#include "ChartTestModels.h"

#include "Cinderly/Charts/SmokeChartDescriptor.h"

#include <gtest/gtest.h>

namespace cinderly {

namespace {

using charttest::at;
using charttest::axisModel;
using charttest::hoursAfterNoon;

QList<QPointF> curve(int count)
{
    QList<QPointF> points;
    for (int i = 0; i < count; ++i)
        points.append(at(i / 60.0, 100 + i));
    return points;
}

SmokeChartDescriptor descriptor(const SmokeChartModel &model)
{
    // The names are, in order, those of the lead probe's series, the grill's series and the whole
    // chart. The locale is fixed because the expected times, such as "12:30 PM", depend on it.
    return SmokeChartDescriptor{model, QStringLiteral("Pit, Flat"), QStringLiteral("Pit, grill"), QStringLiteral("Brisket"),
                                QLocale(QLocale::English, QLocale::UnitedStates)};
}

TEST(SmokeChartDescriptor, ThinsLongCurvesToAbout120Points)
{
    // The curves hold a point a minute. Below 120 points all are kept; 240 and 250 points both
    // keep every second one, so 250 gives the indices 0, 2, ... 248, which is 125 points. The
    // count can therefore exceed 120.
    const struct
    {
        int points;
        qsizetype described;
        double lastX;
    } cases[] = {{119, 119, curve(119).last().x()}, {240, 120, curve(240)[238].x()}, {250, 125, curve(250)[248].x()}};
    for (const auto &c : cases) {
        const QList<ChartDataPoint> sampled = SmokeChartDescriptor::sampledPoints(curve(c.points));
        EXPECT_EQ(sampled.size(), c.described) << c.points;
        EXPECT_EQ(sampled.last().x, c.lastX) << c.points;
    }
}

TEST(SmokeChartDescriptor, DescribesTheAxesAndOnlyTheSeriesThatHaveData)
{
    SmokeChartModel model = axisModel(std::chrono::milliseconds(0));
    model.summary = QStringLiteral("Flat 150 degrees Fahrenheit");
    model.hero = {at(0, 100)};
    model.grill = {at(0, 225), at(1, 226)};
    model.ghost = {at(0, 60), at(2, 160)};
    model.pins = {hoursAfterNoon(0.5), hoursAfterNoon(1)};
    const ChartDescription description = descriptor(model).makeChartDescriptor();

    EXPECT_EQ(description.title, QStringLiteral("Brisket"));
    EXPECT_EQ(description.summary, model.summary);
    // No time span: the axis is a minute wide.
    EXPECT_EQ(description.x.high - description.x.low, 60);
    EXPECT_EQ(description.y, (ChartAxisDescription{QStringLiteral("Temperature"), 30, 270, {100, 150, 200, 250}}));
    QStringList names;
    for (const ChartSeriesDescription &series : description.series)
        names.append(series.name);
    // A lead probe of one point has no series; an unnamed ghost is "Last time".
    EXPECT_EQ(names, (QStringList{QStringLiteral("Pit, grill"), QStringLiteral("Last time"), QStringLiteral("Notes")}));
    const ChartSeriesDescription &notes = description.series.last();
    EXPECT_FALSE(notes.continuous);
    // Notes have no temperature of their own, so their points lie at 30, the low end of the
    // temperature axis.
    EXPECT_EQ(notes.points, (QList<ChartDataPoint>{{chartSeconds(hoursAfterNoon(0.5)), 30, QStringLiteral("Note at 12:30 PM")},
                                                   {chartSeconds(hoursAfterNoon(1)), 30, QStringLiteral("Note at 1:00 PM")}}));
}

TEST(SmokeChartDescriptor, SpeaksTemperaturesRoundedHalfAwayFromZero)
{
    // Both values tell this rounding from others: half to even would give 224, and half upwards
    // would give 0 for -0.5.
    EXPECT_EQ(SmokeChartDescriptor::temperatureValueText(224.5), QStringLiteral("225 degrees"));
    EXPECT_EQ(SmokeChartDescriptor::temperatureValueText(-0.5), QStringLiteral("-1 degrees"));
}

TEST(SmokeChartDescriptor, TheTextReadsTheAxesTheSeriesAndTheNotes)
{
    SmokeChartModel model = axisModel();
    model.summary = QStringLiteral("Flat 150 degrees Fahrenheit");
    model.hero = {at(0, 40), at(2, 150)};
    model.pins = {hoursAfterNoon(1)};
    // The grill and the ghost are left empty here and so have no sentence.
    EXPECT_EQ(descriptor(model).text(),
              QStringLiteral("Brisket. Flat 150 degrees Fahrenheit. Time from 12:00 PM to 10:00 PM. Temperature from 30 degrees to "
                             "270 degrees. Pit, Flat, from 40 degrees at 12:00 PM to 150 degrees at 2:00 PM. Notes: Note at 1:00 PM."));
}

} // namespace

} // namespace cinderly
