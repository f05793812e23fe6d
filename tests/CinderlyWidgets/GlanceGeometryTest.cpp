/*
 * Checks the layout maths behind the small sparkline and the larger chart: which probe is
 * featured, which points are used, how the time window and temperature axis are sized, and where
 * curves break. Most tests build a snapshot with readings placed relative to one fixed time, ask
 * for a layout and compare coordinates worked out by hand. One test also paints the chart into a
 * recorder, to see that extreme values still give labels inside it. Expected positions depend on
 * the sizes passed in, so changing a margin or a padding share means working them out again.
 */
#include "CinderlyWidgets/GlanceGeometry.h"
#include "CinderlyWidgets/Views/GlancePainters.h"

#include "TestSupport/TextRecorder.h"
#include "WidgetFixtures.h"

#include <QtGui/qpainter.h>

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly::widgets {

namespace {

using widgettest::clockNow;
using widgettest::probeSnapshot;

// Times are given as minutes before the fixed now. A probe's place in the list is its index, so an
// empty entry keeps the later probes in place. The arguments are not in SparkPoint's own order:
// setpoint comes last here but third there.
SparkPoint spark(std::chrono::minutes before, std::optional<double> grill, QList<std::optional<double>> probes,
                 std::int64_t segment = 0, std::optional<double> setpoint = std::nullopt)
{
    return SparkPoint{clockNow - before, grill, setpoint, std::move(probes), segment};
}

TEST(FeaturedProbe, probeZeroWithAValueElseAnyWithAValueElseTheFirst)
{
    // Probe 0 has no value, so a probe that has one is taken instead.
    EXPECT_EQ(featuredProbe({probeSnapshot(1, u"b"_s, 150), probeSnapshot(0, u"a"_s, std::nullopt)})->index, 1);
    // Probe 0 wins by its index, not by its place: it comes second in the list.
    EXPECT_EQ(featuredProbe({probeSnapshot(2, u"c"_s, 150), probeSnapshot(0, u"a"_s, 120)})->index, 0);
    // With no values at all the first in the list is taken, here probe 3, and not probe 0.
    EXPECT_EQ(featuredProbe({probeSnapshot(3, u"c"_s, std::nullopt), probeSnapshot(0, u"a"_s, std::nullopt)})->index, 3);
    EXPECT_EQ(featuredProbe({}), std::nullopt);
}

TEST(SparklinePoints, oneProbesValuesWithTheLatestReadingAddedOnlyWhenLater)
{
    SmokerSnapshot smoker = widgettest::recordingSmoker(u"s1"_s, CookState::live);
    smoker.sparkline = {spark(20min, 220, {150, 140}), spark(10min, 221, {std::nullopt, 141}), spark(5min, 222, {152})};
    // Probe 1 has values at 20 and 10 minutes; the last point lists just one probe and is skipped.
    // The latest reading, 143, is later than both and is added at the end.
    EXPECT_EQ(sparklinePoints(smoker, 1, 143, clockNow),
              (QList<SparkValue>{{clockNow - 20min, 140}, {clockNow - 10min, 141}, {clockNow, 143}}));
    // Not strictly later: not added again.
    EXPECT_EQ(sparklinePoints(smoker, 0, 999, clockNow - 5min),
              (QList<SparkValue>{{clockNow - 20min, 150}, {clockNow - 5min, 152}}));
    // Two, since probe 0 has no value in the middle point and there is no latest reading to add.
    EXPECT_EQ(sparklinePoints(smoker, 0, std::nullopt, clockNow).size(), 2);
    // Without a smoker, the latest reading alone.
    EXPECT_EQ(sparklinePoints(std::nullopt, 0, 150, clockNow), (QList<SparkValue>{{clockNow, 150}}));
}

TEST(SparklineDrawing, windowAndWhatIsDrawnByState)
{
    const QSizeF size(200, 34);
    const QList<SparkValue> twoHours = {{clockNow - 100min, 150}, {clockNow - 50min, 160}, {clockNow, 170}};
    // A single reading draws nothing, even when live with a target and an ETA.
    EXPECT_TRUE(sparklineLayout({{clockNow, 150}}, 203, clockNow + 1h, true, false, size).drawsNothing());

    // Live with an ETA after the last point: the window reaches the ETA plus 4 % of its span.
    const SparklineLayout live = sparklineLayout(twoHours, 203, clockNow + 60min, true, false, size);
    // Stops the test if points are missing, as the first and last are read below.
    ASSERT_EQ(live.series.size(), 3);
    EXPECT_DOUBLE_EQ(live.series.front().x(), 0);
    const double span = 160 * 60;
    // The curve's 100 minutes and the 60 up to the ETA make 9600 s, and 4 % more makes a window of
    // 9984 s, so the ETA lies at about 192.3 of 200. For the height, 203 is 71 above the low end
    // of 132 in a range of 77, which puts it about 7.2 from the top.
    EXPECT_DOUBLE_EQ(live.projectionEnd->x(), 200 * span / (span * 1.04));
    // Values 150 to 203 widened to 132 and 209: the target sits 6 below the top of 28 points plus 5.
    EXPECT_NEAR(live.projectionEnd->y(), (1 - 71.0 / 77.0) * 28 + 5, 1e-9);
    EXPECT_EQ(live.nowDot, live.series.back());
    EXPECT_DOUBLE_EQ(live.gradientBottom, 34);

    // Dimmed or not live: the curve alone.
    for (const auto &[isLive, dimmed] : {std::pair{true, true}, std::pair{false, false}}) {
        // Dimming drops the projection and the dot even when the smoker is live; the ETA passed in
        // is then ignored.
        const SparklineLayout quiet = sparklineLayout(twoHours, 203, clockNow + 60min, isLive, dimmed, size);
        EXPECT_EQ(quiet.series.size(), 3);
        EXPECT_FALSE(quiet.projectionEnd || quiet.nowDot);
    }

    // Points older than two hours before the last fall out; one visible point draws no curve but
    // keeps the projection and the dot while live.
    const SparklineLayout lone = sparklineLayout({{clockNow - 3h, 140}, {clockNow, 170}}, 203, clockNow + 1h, true, false, size);
    EXPECT_EQ(lone.series.size(), 1);
    EXPECT_TRUE(lone.projectionEnd && lone.nowDot);
    // Unlike the single reading at the start of this test, two were given here, though just one is
    // recent enough to be seen.
    EXPECT_FALSE(lone.drawsNothing());

    // A short span is widened by at least 24 s.
    const SparklineLayout brief = sparklineLayout({{clockNow - 10s, 150}, {clockNow, 151}}, std::nullopt, std::nullopt, true, false, size);
    // 4 % of 10 s would be just 0.4 s, so the minimum applies: the window is 10 + 24 = 34 s and
    // the last point lies at about 58.8.
    EXPECT_DOUBLE_EQ(brief.series.back().x(), 200 * 10 / 34.0);
}

TEST(GlanceChartAxis, roundedOutToHalfTheStepWithTicksAboveTheBottomLine)
{
    struct Row
    {
        const char *name;
        // Always in Fahrenheit, whatever the unit of the row: 39.2 and 356 are shown as 4 °C and
        // 180 °C. The bounds and ticks below are in the row's unit.
        QList<std::optional<double>> values;
        TemperatureUnit unit;
        double low;
        double high;
        QStringList ticks;
    };
    // Lines lie every 50 °F or 25 °C, and the ends of the axis on multiples of half that. A value
    // on such a multiple still gets room: 150 gives a low end of 125. From 75 to 400 the lines are
    // 100 to 400, all kept. From 25 to 725 there would be 14, from 50 to 700, so every other one
    // is dropped and 50, 150 and so on to 650 remain.
    const Row rows[] = {
        {"150 to 210 °F", {150, 210}, TemperatureUnit::fahrenheit, 125, 225, {u"150°"_s, u"200°"_s}},
        {"a tick on the bottom line is skipped", {108, 144}, TemperatureUnit::fahrenheit, 100, 150, {u"150°"_s}},
        {"no values at all", {std::nullopt}, TemperatureUnit::fahrenheit, 75, 275,
         {u"100°"_s, u"150°"_s, u"200°"_s, u"250°"_s}},
        {"no values in Celsius", {std::nullopt}, TemperatureUnit::celsius, 25, 137.5,
         {u"50°"_s, u"75°"_s, u"100°"_s, u"125°"_s}},
        {"below freezing in Celsius", {0, 40}, TemperatureUnit::celsius, -37.5, 12.5, {u"-25°"_s, u"0°"_s}},
        {"seven lines all kept", {100, 394}, TemperatureUnit::fahrenheit, 75, 400,
         {u"100°"_s, u"150°"_s, u"200°"_s, u"250°"_s, u"300°"_s, u"350°"_s, u"400°"_s}},
        {"a 400 °F grill and a 40 °F probe", {40, 400}, TemperatureUnit::fahrenheit, 25, 425,
         {u"50°"_s, u"100°"_s, u"150°"_s, u"200°"_s, u"250°"_s, u"300°"_s, u"350°"_s, u"400°"_s}},
        {"a 500 °F grill and a 40 °F probe", {40, 500}, TemperatureUnit::fahrenheit, 25, 525,
         {u"50°"_s, u"100°"_s, u"150°"_s, u"200°"_s, u"250°"_s, u"300°"_s, u"350°"_s, u"400°"_s, u"450°"_s, u"500°"_s}},
        {"a 180 °C grill and a 4 °C probe", {39.2, 356}, TemperatureUnit::celsius, -12.5, 187.5,
         {u"0°"_s, u"25°"_s, u"50°"_s, u"75°"_s, u"100°"_s, u"125°"_s, u"150°"_s, u"175°"_s}},
        {"a 260 °C grill and a 4 °C probe", {39.2, 500}, TemperatureUnit::celsius, -12.5, 275,
         {u"0°"_s, u"25°"_s, u"50°"_s, u"75°"_s, u"100°"_s, u"125°"_s, u"150°"_s, u"175°"_s, u"200°"_s, u"225°"_s, u"250°"_s,
          u"275°"_s}},
        {"past a grill's range, thinned to every other step", {40, 700}, TemperatureUnit::fahrenheit, 25, 725,
         {u"50°"_s, u"150°"_s, u"250°"_s, u"350°"_s, u"450°"_s, u"550°"_s, u"650°"_s}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SmokerSnapshot smoker = widgettest::recordingSmoker(u"s1"_s, CookState::live);
        // Each value becomes a point of its own with no grill reading, so the axis is shaped by
        // probe values alone.
        for (const std::optional<double> &value : row.values)
            smoker.sparkline.append(spark(10min, std::nullopt, {value}));
        const GlanceChartLayout layout = glanceChartLayout(smoker, row.unit, QSizeF(300, 108));
        EXPECT_DOUBLE_EQ(layout.axis.axisLow, row.low);
        EXPECT_DOUBLE_EQ(layout.axis.axisHigh, row.high);
        QStringList labels;
        for (const ChartTick &tick : layout.ticks)
            labels.append(tick.label);
        EXPECT_EQ(labels, row.ticks);
    }
    // The top tick lies on the top line.
    SmokerSnapshot smoker = widgettest::recordingSmoker(u"s1"_s, CookState::live);
    smoker.sparkline = {spark(10min, 150, {}), spark(5min, 194, {})};
    // 194 rounds out to 200, which is itself a labelled line, so its y is the plot's top edge, 4
    // below the top of the picture.
    EXPECT_DOUBLE_EQ(glanceChartLayout(smoker, TemperatureUnit::fahrenheit, QSizeF(300, 108)).ticks.back().y, 4);
}

// A damaged snapshot once made grid lines until the memory ran out: one for every 50° up to the
// value, and none at all past it, where a step no longer changes a double. A huge value that counts
// leaves a few lines whose labels lie inside the chart.
TEST(GlanceChartAxis, aValueFarPastAnyGrillsRangeGivesAFewLinesLabelledInsideTheChart)
{
    const QSizeF size(330, 150);
    QFont font;
    // A size in pixels keeps the label height independent of the screen's resolution.
    font.setPixelSize(11);
    // Near 9e18 neighbouring doubles are 1024 apart, so adding a step of 50 gives the same number
    // again and a loop that counts up by steps would never end. The last value is the largest
    // finite double: any sum that doubles it is infinite.
    for (const double value : {1e7, 1e9, 9e18, -9e18, 1e300, -1e300, std::numeric_limits<double>::max()}) {
        for (const TemperatureUnit unit : {TemperatureUnit::fahrenheit, TemperatureUnit::celsius}) {
            SCOPED_TRACE(testing::Message() << value << (unit == TemperatureUnit::celsius ? " C" : " F"));
            SmokerSnapshot smoker = widgettest::recordingSmoker(u"s1"_s, CookState::live);
            // The ordinary readings stay in, so the axis has to span from them to the extreme
            // value.
            smoker.sparkline = {spark(10min, 225, {150}), spark(5min, value, {152})};
            const GlanceChartLayout layout = glanceChartLayout(smoker, unit, size);
            EXPECT_GE(layout.ticks.size(), 1);
            // The bound on memory and drawing time: however large the value, no more than 13
            // lines.
            EXPECT_LE(layout.ticks.size(), 13);
            testsupport::TextRecorder picture(size);
            QPainter painter(&picture);
            paintGlanceChart(painter, layout, size, font, false);
            // Painting must be finished before the recorder is read.
            painter.end();
            // Each tick draws one text and nothing else does, so a label that was silently left
            // out is noticed too.
            EXPECT_EQ(picture.texts().size(), layout.ticks.size());
            for (const testsupport::RecordedText &label : picture.outside())
                ADD_FAILURE() << label.text.toStdString() << " reaches past the chart: " << label.rect.left() << ", " << label.rect.top()
                              << " to " << label.rect.right() << ", " << label.rect.bottom();
        }
    }
}

TEST(GlanceChartDrawing, runsBreakAtSegmentsButNotAtMissingValues)
{
    SmokerSnapshot smoker = widgettest::recordingSmoker(u"s1"_s, CookState::live);
    smoker.probes = {probeSnapshot(0, u"Flat"_s, 170), probeSnapshot(1, u"Point"_s, 160)};
    // Segments are 0 for the first three points, 1 for the next two and 2 for the last. The empty
    // readings at 50 minutes lie inside segment 0, so the curves must bridge them.
    smoker.sparkline = {
        spark(60min, 220, {150, 140}, 0, 225), spark(50min, std::nullopt, {std::nullopt, 141}, 0, 225),
        spark(40min, 222, {154, 142}, 0, 225), spark(30min, 223, {156}, 1, 225),
        spark(20min, 224, {158, 145}, 1), spark(10min, 225, {160, std::nullopt}, 2, 250),
    };
    const GlanceChartLayout layout = glanceChartLayout(smoker, TemperatureUnit::fahrenheit, QSizeF(300, 108));
    const auto sizes = [](const QList<ChartRun> &runs) {
        QList<qsizetype> result;
        for (const ChartRun &run : runs)
            result.append(run.size());
        return result;
    };
    // Segment 0 gives the points at 60 and 40 minutes, segment 1 those at 30 and 20. The lone
    // point of segment 2 makes no run.
    EXPECT_EQ(sizes(layout.featuredRuns), (QList<qsizetype>{2, 2}));
    EXPECT_EQ(sizes(layout.grillRuns), (QList<qsizetype>{2, 2}));
    // The three setpoints of segment 0. Segments 1 and 2 have one each, too few for a line.
    EXPECT_EQ(sizes(layout.setpointRuns), (QList<qsizetype>{3}));
    ASSERT_EQ(layout.otherProbes.size(), 1);
    EXPECT_EQ(layout.otherProbes[0].index, 1);
    // 140, 141 and 142 form the run; 145 is alone in segment 1 and is dropped.
    EXPECT_EQ(sizes(layout.otherProbes[0].runs), (QList<qsizetype>{3}));
    // The plot starts 30 from the left edge, which leaves room for the labels.
    EXPECT_DOUBLE_EQ(layout.featuredRuns[0][0].x(), 30);
    EXPECT_FALSE(layout.featuredDimmed);
}

TEST(GlanceChartDrawing, projectionMarksAndTheNowDotByState)
{
    SmokerSnapshot smoker = widgettest::cookingSmoker(u"s1"_s);
    // Three marks, of which one is to be drawn: the first lies exactly on the start of the window
    // and counts as inside. The second is a setpoint change and the third is one second too early.
    smoker.marks = {SparkMark{smoker.sparkline.front().time, u"Spritzed"_s, u"spritzed"_s, false},
                    SparkMark{clockNow - 30min, u"Setpoint"_s, u"setpoint-changed"_s, true},
                    SparkMark{smoker.sparkline.front().time - 1s, u"Wrapped"_s, u"wrapped"_s, false}};
    const QSizeF size(300, 108);
    const GlanceChartLayout live = glanceChartLayout(smoker, TemperatureUnit::fahrenheit, size);
    ASSERT_TRUE(live.projection && live.nowDot);
    // The projection starts where the curve ends, so the two join without a gap.
    EXPECT_EQ(live.projection->p1(), *live.nowDot);
    // The window reaches the ETA, 70 minutes on, plus 5 % of the two hours drawn.
    EXPECT_DOUBLE_EQ(live.projection->p2().x(), 30 + 266.0 * 190 / 196);
    // The mark sits on the plot's bottom edge, 4 above the bottom of the picture.
    EXPECT_EQ(live.marks, (QList<QPointF>{QPointF(30, 104)}));

    for (const CookState state : {CookState::stale, CookState::offline, CookState::waiting}) {
        SCOPED_TRACE(int(state));
        smoker.state = state;
        const GlanceChartLayout quiet = glanceChartLayout(smoker, TemperatureUnit::fahrenheit, size);
        EXPECT_FALSE(quiet.projection || quiet.nowDot);
        // Without the projection the window ends 5 % after the last point.
        EXPECT_DOUBLE_EQ(quiet.featuredRuns.front().back().x(), 30 + 266.0 * 120 / 126);
        // Stale and waiting data lose the projection but keep their full colour; just offline is
        // dimmed.
        EXPECT_EQ(quiet.featuredDimmed, state == CookState::offline);
    }
    smoker.sparkline.clear();
    // The loop left the state at waiting; with no points the layout is marked empty.
    EXPECT_TRUE(glanceChartLayout(smoker, TemperatureUnit::fahrenheit, size).empty);
}

} // namespace

} // namespace cinderly::widgets
