/*
 * Runs the cooks of extremeCooks() through the chart models, painters, estimates, summary and
 * widget layouts, and checks bounds and finiteness instead of exact values. The fixture hands a
 * test one cook and its `now`; a test builds a model from them, checks its numbers and, for the
 * painted charts, draws it into an off-screen picture. One parameterized test compares the cook
 * with its withoutDashes() copy, where the results have to be equal. The axis test at the end
 * takes no cook: it sets a target on an empty model and compares the grid lines with a table.
 */
#include "ExtremeCooks.h"

#include "Cinderly/Analysis/ChartFrame.h"
#include "Cinderly/Analysis/ChartTable.h"
#include "Cinderly/Analysis/ChartWindow.h"
#include "Cinderly/Analysis/CompareChart.h"
#include "Cinderly/Analysis/CookSummary.h"
#include "Cinderly/Analysis/CurveSampling.h"
#include "Cinderly/Analysis/FleetRecords.h"
#include "Cinderly/Analysis/PhaseLanes.h"
#include "Cinderly/Analysis/ProbeEstimate.h"
#include "Cinderly/Analysis/SmokeChartModel.h"
#include "Cinderly/Analysis/SmokeSchedule.h"
#include "Cinderly/Charts/ChartMetrics.h"
#include "Cinderly/Charts/EmberCharts.h"
#include "Cinderly/Charts/SmokeChartPainter.h"
#include "CinderlyWidgets/GlanceGeometry.h"

#include "TestSupport/TextRecorder.h"

#include <QtCore/qhash.h>
#include <QtCore/qset.h>
#include <QtGui/qfontmetrics.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly::extreme_test {

namespace {

// Whatever the rows hold, every chart and summary of the cook comes out sound: axes with finite
// ends in order and a handful of grid lines, plotted values that are numbers, and pictures that
// get painted. A loop whose count followed a value would hang a row here.
class ExtremeCooks : public ::testing::TestWithParam<ExtremeCook>
{
protected:
    // A reference into the test's parameter, which GoogleTest keeps alive while the test body
    // runs, so a cook with many readings is not copied for each test.
    const Cook &cook = GetParam().cook;
    const Date now = GetParam().now;
};

const TemperatureUnit units[] = {TemperatureUnit::fahrenheit, TemperatureUnit::celsius};

bool finite(QPointF point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

// `lines` is the number of grid lines, and 13 is the most an axis keeps before it is thinned: a
// target of 698 °F gives thirteen, 748 °F would give fourteen and gets seven. A caller whose axis
// has a stride instead of a list of lines passes 0 and checks the count itself. A NaN end fails
// the order check too, since comparisons with NaN are false.
void expectSoundAxis(double low, double high, qsizetype lines)
{
    EXPECT_TRUE(std::isfinite(low) && std::isfinite(high)) << low << " to " << high;
    EXPECT_LT(low, high);
    EXPECT_LE(lines, 13);
}

// Draws any chart type that has draw(painter, size, look). No pixel is compared: the check is that
// drawing ends without a crash or a hang.
template<class Chart>
void paint(const Chart &chart, QSizeF size)
{
    QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before the chart blends onto it.
    image.fill(Qt::transparent);
    // Declared after the image, so that it is destroyed first: a QPainter has to end before its
    // paint device goes away.
    QPainter painter(&image);
    chart.draw(painter, size, ChartLook{});
}

// Every grid line has its label, but one too close above a labelled line for its label to keep
// clear; no two temperature labels meet; and every text the chart paints lies inside the picture.
void expectLabelsInside(const EmberChartPainter &chart, QSizeF size)
{
    testsupport::TextRecorder picture(size);
    QPainter painter(&picture);
    chart.draw(painter);
    // The recorder is read below while the painter object still exists, so painting is ended by
    // hand here.
    painter.end();
    // The texts that temperature labels carry, to tell them from times and names by text alone.
    // The cast to a 64-bit integer matters for huge ticks: QString::number on a double would write
    // 83333450 as 8.33334e+07, which matches no label written in full.
    QSet<QString> tickTexts;
    for (const double tick : chart.model.yDomain.ticks)
        tickTexts.insert(QString::number(std::int64_t(tick)) + u'°');
    // Keyed by text, so a text painted twice keeps just its last rectangle.
    QHash<QString, QRectF> temperatures;
    for (const testsupport::RecordedText &label : picture.texts()) {
        if (tickTexts.contains(label.text))
            temperatures.insert(label.text, label.rect);
    }
    // Built from the painter's own model and metrics and the same size, so that y(tick) is the
    // height at which the chart draws that line.
    const EmberChartGeometry geometry(chart.model, chart.metrics, size);
    const qreal labelHeight = QFontMetricsF(chart.look.font(chart.metrics.fontSize, QFont::Medium)).height();
    for (const double tick : chart.model.yDomain.ticks) {
        if (temperatures.contains(QString::number(std::int64_t(tick)) + u'°'))
            continue;
        const double y = geometry.y(tick);
        // Painter coordinates grow downwards, so a larger y lies lower in the picture. With labels
        // 14 high, a line at y 100 may go without a label if a label is centred at 110, but not if
        // the nearest one below is centred at 114.
        const bool crowded = std::any_of(temperatures.cbegin(), temperatures.cend(), [&](const QRectF &label) {
            return label.center().y() > y && label.center().y() - y < labelHeight;
        });
        EXPECT_TRUE(crowded) << tick << " has no label, though it has room for one";
    }
    // `other` starts one past `one`, so each pair is compared once and no label with itself.
    // Rectangles that merely touch along an edge do not count as intersecting.
    for (auto one = temperatures.cbegin(); one != temperatures.cend(); ++one) {
        for (auto other = std::next(one); other != temperatures.cend(); ++other)
            EXPECT_FALSE(one.value().intersects(other.value())) << one.key().toStdString() << " meets " << other.key().toStdString();
    }
    for (const testsupport::RecordedText &label : picture.outside())
        ADD_FAILURE() << label.text.toStdString() << " reaches past the chart at " << label.rect.left() << ", "
                      << label.rect.right();
}

// The widget's snapshot of the cook: every reading, the last values and targets, and an arrival
// as far off as a date reaches.
SmokerSnapshot snapshotOf(const Cook &cook)
{
    SmokerSnapshot smoker;
    smoker.state = cook.state;
    for (const Reading &reading : cook.readings)
        smoker.sparkline.append(SparkPoint{reading.time, reading.grill, reading.setpoint, reading.probes, 0});
    // Without a reading the snapshot keeps its default reading time and has no probes; the layouts
    // have to cope with that as well.
    if (const Reading *last = cook.latestReading()) {
        smoker.lastReadingAt = last->time;
        // Slots without a value are added too, so a probe's place in the list stays equal to its
        // index.
        for (qsizetype probe = 0; probe < last->probes.size(); ++probe) {
            ProbeSnapshot shown;
            shown.index = probe;
            shown.value = last->probes[probe];
            // A probe without food on it has no food item, and so no target.
            shown.target = cook.foodItem(probe) ? cook.foodItem(probe)->target : std::nullopt;
            shown.etaAt = Date(storedDateReach);
            smoker.probes.append(shown);
        }
    }
    return smoker;
}

TEST_P(ExtremeCooks, TheChartFrameHasAFewGridLinesAndOnlyPlottableValues)
{
    for (const TemperatureUnit unit : units) {
        const ChartFrame frame = ChartFrame::fromCook(cook, {cook.startedAt, now}, unit, 60);
        // The frame gives a stride, not a list of lines, so the line count passed here is 0 and
        // the lines are bounded below by span over stride.
        expectSoundAxis(frame.yLower, frame.yUpper, 0);
        EXPECT_TRUE(std::isfinite(frame.yStride) && frame.yStride > 0) << frame.yStride;
        // Six strides make at most seven lines: an axis from 50 to 350 with a stride of 50 has 300
        // / 50 = 6 steps. A stride of zero would fail here as well, the quotient being infinite.
        EXPECT_LE((frame.yUpper - frame.yLower) / frame.yStride, 6);
        for (const ChartPoint &point : frame.points) {
            EXPECT_TRUE(std::isfinite(point.value)) << point.series.toStdString();
            EXPECT_TRUE(point.time >= cook.startedAt && point.time <= now) << point.series.toStdString();
        }
    }
}

// For one cook this goes through two states, two units, two ranges and two layouts: sixteen large
// charts, each drawn once into an image and once into the text recorder.
TEST_P(ExtremeCooks, TheSmokeChartIsBuiltAndPaintedWhileTheSmokeRunsAndOnceItIsDone)
{
    // A fixed locale, with UTC below, keeps label texts and their widths from following the
    // settings of the machine.
    const QLocale locale(u"en_US"_s);
    for (const bool done : {false, true}) {
        SCOPED_TRACE(done ? "done" : "running");
        // Made anew on each pass, so the end set for the done pass stays out of the running one.
        Smoke smoke = smokeOf(cook);
        // Done two hours in: readings after that lie beyond the chart's end.
        if (done)
            smoke.finishedAt = cook.startedAt + 2h;
        const QHash<QString, Cook> cooks{{cook.id, cook}};
        const QHash<QString, Smoke> smokes{{smoke.id, smoke}};
        // Takes the addresses of both maps, which therefore are locals that outlive it.
        const FleetRecords fleet{&cooks, &smokes, now};
        const SmokeSchedule schedule = SmokeSchedule::forSmoke(smoke, now, &cook);
        for (const TemperatureUnit unit : units) {
            // The short range moves the window while the smoke runs. On the done pass it makes no
            // difference, as a smoke that is not running has no window.
            for (const ChartRange range : {ChartRange::whole, ChartRange::thirtyMinutes}) {
                const SmokeChartModel model =
                    SmokeChartModel::build(fleet, unit, smoke, schedule, now, range, std::nullopt, {}, locale, QTimeZone::utc());
                expectSoundAxis(model.yDomain.low, model.yDomain.high, model.yDomain.ticks.size());
                EXPECT_LT(model.t0, model.t1);
                // The bound holds however far apart the ends are: with a line per hour, a span of
                // a year would already give 8,760.
                EXPECT_LE(ChartWindow::timeTicks(model.t0, model.t1, model.zone, 6.2, 0.03).size(), 8);
                for (const SmokeDetailLayout layout : {SmokeDetailLayout::phone, SmokeDetailLayout::wide}) {
                    const EmberChartMetrics metrics = EmberChartMetrics::forLayout(layout);
                    const QSizeF size(layout == SmokeDetailLayout::wide ? 900 : 360, metrics.height);
                    QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
                    image.fill(Qt::transparent);
                    QPainter painter(&image);
                    // The painter gets the model that visible() returns, and expectLabelsInside
                    // reads its ticks back from the painter, so labels are compared with what was
                    // really drawn.
                    const EmberChartPainter chart{SmokeChartModel::visible(model), metrics, size, ChartLook{}, locale};
                    chart.draw(painter);
                    expectLabelsInside(chart, size);
                }
            }
        }

        // The small charts of the smoke's card and row.
        const QList<QPointF> curve = probeCurvePoints(&cook, 0);
        paint(CurveThumb{curve, std::nullopt, std::nullopt, false, true}, QSizeF(52, 36));
        paint(PlanBar{schedule, QTimeZone::utc(), 24, u"Serve 6 PM"_s, true}, QSizeF(300, 46));
        paint(LaneThumb{actualLane(schedule), schedule.plannedStart, schedule.projectedEnd, now, 8}, QSizeF(120, 20));
        // The curve and its length in hours come from one call and go into the strip together, so
        // they describe the same stretch of time.
        const SmokeThumbnail thumbnail = smokeThumbnailCurve(fleet, smoke);
        paint(LogStrip{thumbnail.curve, thumbnail.hours, 72, {}, std::nullopt, true}, QSizeF(200, 30));
        // Kept in a variable because its layout is checked before it is painted: a point that is
        // not a number could be drawn without a visible failure.
        const Sparkline sparkline{curve, 7200, 203, std::nullopt, now, true};
        for (const QPointF &point : sparkline.layout(QSizeF(120, 40)).curve)
            EXPECT_TRUE(finite(point));
        paint(sparkline, QSizeF(120, 40));
    }
}

TEST_P(ExtremeCooks, TheDataTableEndsWithinAYear)
{
    // Slot 0 holds the grill, slots 1 and 2 the first two probes. A missing value adds no entry,
    // so a series may stay empty.
    QList<ChartTable::Series> series(3);
    for (const Reading &reading : cook.readings) {
        if (reading.grill)
            series[0].append({reading.time, *reading.grill});
        for (qsizetype probe = 0; probe < 2 && probe < reading.probes.size(); ++probe) {
            if (reading.probes[probe])
                series[probe + 1].append({reading.time, *reading.probes[probe]});
        }
    }
    // A day has 86,400 / 900 = 96 steps of a quarter hour, so a leap year gives 366 * 96 = 35,136
    // rows. Readings further apart than that must not make the table longer.
    EXPECT_LE(ChartTable::rows(series, 900s).size(), 366 * 96);
}

TEST_P(ExtremeCooks, TheComparisonPlotsOnlyNumbers)
{
    // The cook is compared with itself, which gives two entries with the same extremes. Lines are
    // aligned by time on the smoker, pins by the start, so both alignments meet the extreme times.
    for (const TemperatureUnit unit : units) {
        for (const CompareChart::Line &line : CompareChart::lines({cook, cook}, CompareChart::AlignMode::onSmoker, true, unit))
            EXPECT_TRUE(std::isfinite(line.hours) && std::isfinite(line.value)) << line.id().toStdString();
    }
    for (const CompareChart::Pin &pin : CompareChart::pins({cook, cook}, CompareChart::AlignMode::start, true))
        EXPECT_TRUE(std::isfinite(pin.hours)) << pin.id.toStdString();
}

TEST_P(ExtremeCooks, EstimatesArriveWithinTheReachOfADate)
{
    for (const std::int64_t probe : {0, 1}) {
        const CookProbeEstimate estimate = probeEstimate(cook, probe);
        // Null for the outcomes that carry no time to target, such as a stall or a missing value;
        // for those just the text is checked.
        if (const auto *ahead = std::get_if<CookProbeEstimate::Estimate>(&estimate.value)) {
            // The reach counts milliseconds and the estimate seconds, hence the division by 1000.
            // Written as an upper bound inside EXPECT_TRUE, it also fails for NaN.
            EXPECT_TRUE(ahead->secondsToTarget <= double(storedDateReach.count()) / 1000) << probe << ": " << ahead->secondsToTarget;
        }
        EXPECT_FALSE(probeEstimateText(estimate).isEmpty());
    }
}

TEST_P(ExtremeCooks, TheSummaryMeasuresTheRecording)
{
    const CookSummary summary = CookSummary::fromCook(cook);
    // Coverage is a share from 0 to 1; a NaN, as from dividing by an empty recording, fails both
    // comparisons.
    EXPECT_TRUE(summary.coverage >= 0 && summary.coverage <= 1) << summary.coverage;
    EXPECT_TRUE(std::isfinite(summary.cookTime) && std::isfinite(summary.monitored));
    for (const TemperatureUnit unit : units)
        EXPECT_FALSE(summary.metrics(unit).isEmpty());
}

TEST_P(ExtremeCooks, TheWidgetsChartHasAFewGridLinesAndOnlyPlottablePoints)
{
    const SmokerSnapshot smoker = snapshotOf(cook);
    for (const TemperatureUnit unit : units) {
        const widgets::GlanceChartLayout layout = widgets::glanceChartLayout(smoker, unit, QSizeF(330, 150));
        expectSoundAxis(layout.axis.axisLow, layout.axis.axisHigh, layout.ticks.size());
        // Pointers to the three lists of runs, so that one loop covers them without copying the
        // lists.
        for (const QList<widgets::ChartRun> *runs : {&layout.featuredRuns, &layout.grillRuns, &layout.setpointRuns}) {
            for (const widgets::ChartRun &run : *runs) {
                for (const QPointF &point : run)
                    EXPECT_TRUE(finite(point));
            }
        }
    }
    // Probe 1 may not exist: QList::value then returns a default snapshot, so a cook with a single
    // probe or none gets through here.
    const widgets::SparklineLayout spark = widgets::sparklineLayout(widgets::sparklinePoints(smoker, 1, std::nullopt, std::nullopt),
                                                                    smoker.probes.value(1).target, smoker.probes.value(1).etaAt,
                                                                    true, false, QSizeF(150, 40));
    for (const QPointF &point : spark.series)
        EXPECT_TRUE(finite(point));
}

// A temperature that a read-out shows as a dash shows nowhere: every chart, axis, estimate and
// summary comes out as for the cook without it, not pressed flat or scaled by it.
TEST_P(ExtremeCooks, WhatAReadOutShowsAsADashChangesNoChartEstimateOrSummary)
{
    // Both cooks go through the same calls with the same arguments below, so a difference can come
    // just from the values that withoutDashes() took out.
    const Cook shown = withoutDashes(cook);
    for (const TemperatureUnit unit : units) {
        const ChartFrame frame = ChartFrame::fromCook(cook, {cook.startedAt, now}, unit, 60);
        const ChartFrame expected = ChartFrame::fromCook(shown, {cook.startedAt, now}, unit, 60);
        // Compared exactly, without a tolerance: the same arithmetic on the same values gives the
        // same numbers, so even a slight pull on the axis shows.
        EXPECT_EQ(frame.points, expected.points);
        EXPECT_EQ(frame.yLower, expected.yLower);
        EXPECT_EQ(frame.yUpper, expected.yUpper);
        EXPECT_EQ(frame.yStride, expected.yStride);

        const widgets::GlanceChartLayout layout = widgets::glanceChartLayout(snapshotOf(cook), unit, QSizeF(330, 150));
        const widgets::GlanceChartLayout expectedLayout = widgets::glanceChartLayout(snapshotOf(shown), unit, QSizeF(330, 150));
        EXPECT_EQ(layout.axis.axisLow, expectedLayout.axis.axisLow);
        EXPECT_EQ(layout.axis.axisHigh, expectedLayout.axis.axisHigh);
        EXPECT_EQ(layout.featuredRuns, expectedLayout.featuredRuns);
        EXPECT_EQ(layout.grillRuns, expectedLayout.grillRuns);

        // Joins label and value of each metric into one text, so a failure prints which line of
        // the summary differs.
        const auto lines = [unit](const Cook &of) {
            QStringList texts;
            for (const CookSummary::Metric &metric : CookSummary::fromCook(of).metrics(unit))
                texts.append(metric.label + u": "_s + metric.value);
            return texts;
        };
        EXPECT_EQ(lines(cook), lines(shown));
    }
    for (const std::int64_t probe : {0, 1})
        EXPECT_EQ(probeEstimateText(probeEstimate(cook, probe)), probeEstimateText(probeEstimate(shown, probe))) << probe;
    EXPECT_EQ(probeCurvePoints(&cook, 0), probeCurvePoints(&shown, 0));
}

// Every line of the axis for whatever a grill reaches, up to 500 °F or 260 °C and a little above,
// 50 °F or 20 °C apart; only past that is the grid thinned.
TEST(SmokeChartAxis, KeepsEveryLineOfAGrillsRangeAndThinsPastIt)
{
    struct Row
    {
        const char *name;
        double target;
        TemperatureUnit unit;
        QList<double> ticks;
    };
    // The thirteen lines at 698 °F are (700 - 100) / 50 + 1. At 748 °F the axis would reach 750
    // and have fourteen, so every second line from 100 on stays. At 300 °C, 40 to 300 by 20 would
    // be fourteen too, which leaves steps of 40. At a billion degrees the step is 83,333,350, that
    // is 1,666,667 times 50, and twelve lines remain.
    const Row rows[] = {
        {"a brisket", 203, TemperatureUnit::fahrenheit, {100, 150, 200, 250}},
        {"up to 450 °F", 450, TemperatureUnit::fahrenheit, {100, 150, 200, 250, 300, 350, 400, 450}},
        {"up to 500 °F", 500, TemperatureUnit::fahrenheit, {100, 150, 200, 250, 300, 350, 400, 450, 500}},
        {"thirteen lines", 698, TemperatureUnit::fahrenheit,
         {100, 150, 200, 250, 300, 350, 400, 450, 500, 550, 600, 650, 700}},
        {"fourteen lines become seven", 748, TemperatureUnit::fahrenheit, {100, 200, 300, 400, 500, 600, 700}},
        {"a brisket in Celsius", 95, TemperatureUnit::celsius, {40, 60, 80, 100, 120}},
        {"up to 180 °C", 180, TemperatureUnit::celsius, {40, 60, 80, 100, 120, 140, 160, 180}},
        {"up to 230 °C", 230, TemperatureUnit::celsius, {40, 60, 80, 100, 120, 140, 160, 180, 200, 220}},
        {"up to 260 °C", 260, TemperatureUnit::celsius, {40, 60, 80, 100, 120, 140, 160, 180, 200, 220, 240, 260}},
        {"past it in Celsius", 300, TemperatureUnit::celsius, {40, 80, 120, 160, 200, 240, 280}},
        {"a billion degrees", 1e9, TemperatureUnit::fahrenheit,
         {100, 83'333'450, 166'666'800, 250'000'150, 333'333'500, 416'666'850, 500'000'200, 583'333'550, 666'666'900,
          750'000'250, 833'333'600, 916'666'950}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // With just the unit and the target set there are no curves, so the target alone stretches
        // the axis.
        SmokeChartModel model;
        model.unit = row.unit;
        model.target = row.target;
        EXPECT_EQ(SmokeChartModel::computeYDomain(model).ticks, row.ticks);
    }
}

// The row's name becomes part of the test's name, so GoogleTest needs it to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, ExtremeCooks, ::testing::ValuesIn(extremeCooks()),
                         [](const ::testing::TestParamInfo<ExtremeCook> &info) { return info.param.name; });

} // namespace

} // namespace cinderly::extreme_test
