/*
 * Checks where the chart's labels are placed. The first tests take the building blocks alone:
 * whether a rectangle is clear of the curves, which candidate is taken, and which point is
 * nearest. The others pass a model and a layout's geometry to planChartLabels and look at which
 * labels the plan holds. fixedMeasure stands in for real fonts, so widths and positions can be
 * worked out by hand.
 */
#include "ChartTestModels.h"

#include "Cinderly/Charts/ChartLabelPlan.h"
#include "Cinderly/Charts/ChartLabels.h"
#include "Cinderly/Charts/ChartMetrics.h"

#include <gtest/gtest.h>

namespace cinderly {

namespace {

using charttest::at;
using charttest::axisModel;
using charttest::bar;
using charttest::hoursAfterNoon;

// Six points a character and 14 high, whatever the weight; clock times as hours.
ChartLabelMeasure fixedMeasure()
{
    // "Pit" is 18 points wide. A date is given in hours since noon, from its milliseconds, so nine
    // in the evening reads "9h".
    return ChartLabelMeasure{[](const QString &text, QFont::Weight) { return QSizeF(6.0 * double(text.size()), 14); },
                             [](Date date) { return QString::number(double((date - charttest::noon).count()) / 3'600'000.0) + QStringLiteral("h"); }};
}

TEST(LabelPlacement, AHeroPointBlocksALabelAboveItUnlessOnePointBelow)
{
    const QRectF label(100, 50, 40, 14);
    EXPECT_TRUE(labelIsClear(label, LabelObstacles{{}, {QPointF(120, 65)}}));
    // The label covers y from 50 to 64, so a hero point at 64 touches its lower edge and blocks
    // it, while one at 65 does not.
    EXPECT_FALSE(labelIsClear(label, LabelObstacles{{}, {QPointF(120, 64)}}));
    // Beside it, 3 points off, the curve is no obstacle.
    EXPECT_TRUE(labelIsClear(label, LabelObstacles{{}, {QPointF(143.1, 0)}}));
    // Points of the other curves need more distance: 2.9 points to the side and 2 below still
    // blocks, and 2.1 below, in the next check, is clear.
    EXPECT_FALSE(labelIsClear(label, LabelObstacles{{{QPointF(142.9, 66)}}, {}}));
    EXPECT_TRUE(labelIsClear(label, LabelObstacles{{{QPointF(120, 66.1)}}, {}}));
}

TEST(LabelPlacement, TakesTheFirstFreeCandidateInsideTheDrawing)
{
    struct Case
    {
        const char *name;
        QList<QRectF> candidates;
        QList<QRectF> occupied;
        LabelObstacles obstacles;
        std::optional<LabelPlacement> placement;
    };
    // The candidates are given in order of preference, and the drawing is 200 points wide in all
    // cases.
    const QRectF first(40, 10, 50, 14);
    const QRectF second(40, 40, 50, 14);
    // A label keeps 2 points from the drawing's sides, so 1.5 is refused and 2 to 198 fits. The
    // occupied label starts at 92, 2 points after the first candidate ends at 90, and that already
    // counts as meeting it. If curves cross all the candidates, the first is taken after all and
    // marked with true.
    const Case cases[] = {
        {"touching the left edge at 1.5", {QRectF(1.5, 10, 50, 14)}, {}, {}, std::nullopt},
        {"from 2 to the width less 2", {QRectF(2, 10, 196, 14)}, {}, {}, LabelPlacement{QRectF(2, 10, 196, 14), false}},
        {"the first meets a label", {first, second}, {QRectF(92, 10, 20, 14)}, {}, LabelPlacement{second, false}},
        {"the first crosses a curve", {first, second}, {}, {{{QPointF(60, 20)}}, {}}, LabelPlacement{second, false}},
        {"every one crosses a curve", {first, second}, {}, {{{QPointF(60, 20), QPointF(60, 50)}}, {}}, LabelPlacement{first, true}},
        {"no candidates", {}, {}, {}, std::nullopt},
    };
    for (const Case &c : cases) {
        // placeLabel adds the rectangle it chose to this list, so that later labels avoid it. It
        // needs a copy because the cases are const.
        QList<QRectF> occupied = c.occupied;
        EXPECT_EQ(placeLabel(c.candidates, occupied, c.obstacles, 200), c.placement) << c.name;
        // The list grows by one for a label that crosses a curve too, and stays as it was when
        // nothing is placed.
        EXPECT_EQ(occupied.size(), c.occupied.size() + (c.placement ? 1 : 0)) << c.name;
    }
}

TEST(LabelPlacement, NearestPointTakesTheFirstOfTwoEquallyNear)
{
    // Nearness is measured along x: 1 and 3 are both 1 away from 2.
    EXPECT_EQ(nearestPoint({QPointF(1, 10), QPointF(3, 30)}, 2), QPointF(1, 10));
    EXPECT_EQ(nearestPoint({}, 2), std::nullopt);
}

// A model of two device spans with a stall, a projection, a wrap, a final temperature, a ghost
// and a grill line, for the annotation rules below.
SmokeChartModel annotatedModel()
{
    SmokeChartModel model = axisModel();
    model.plan = {bar(QStringLiteral("Smoke"), 0, 4, LaneSegment::State::plan)};
    model.spans = {SmokeChartModel::Span{hoursAfterNoon(0), hoursAfterNoon(6), QStringLiteral("Pit"), 0, false},
                   SmokeChartModel::Span{hoursAfterNoon(6), hoursAfterNoon(10), QStringLiteral("Kamado"), 1, false}};
    model.rampEnd = hoursAfterNoon(1);
    model.stall = SmokeChartModel::Stall{hoursAfterNoon(3), hoursAfterNoon(5), 170, QStringLiteral("Stall · 2 h")};
    // The half degree shows the rounding in the label, which reads 162°.
    model.wrapped = SmokeChartModel::Marker{hoursAfterNoon(5), 161.5};
    model.final = SmokeChartModel::Marker{hoursAfterNoon(9), 203};
    // Three points, because a ghost of two gets no label.
    model.ghost = {at(0, 50), at(3, 150), at(6, 190)};
    model.ghostLabel = QStringLiteral("Last time");
    model.grill = {at(0, 200), at(8, 225)};
    return model;
}

TEST(ChartLabelPlan, PlacesEveryKindInTheWideLayout)
{
    const SmokeChartModel model = annotatedModel();
    const EmberChartGeometry geometry(model, EmberChartMetrics::forLayout(SmokeDetailLayout::wide), QSizeF(1200, 404));
    const ChartLabelPlan plan = planChartLabels(geometry, fixedMeasure());

    ASSERT_EQ(plan.spans.size(), 2);
    // The first span's label stands right of the ramp's end.
    EXPECT_GE(plan.spans[0].placement.rect.left(), geometry.x(hoursAfterNoon(1)) + 6 * 1.15);
    EXPECT_TRUE(plan.stall);
    EXPECT_EQ(plan.wrapText, QStringLiteral("Wrapped at 162°"));
    EXPECT_TRUE(plan.wrap);
    EXPECT_EQ(plan.finalText, QStringLiteral("203° at 9h"));
    EXPECT_TRUE(plan.final);
    EXPECT_TRUE(plan.ghost);
    EXPECT_TRUE(plan.grill);
    // No two labels overlap.
    for (qsizetype i = 0; i < plan.occupied.size(); ++i) {
        // Starts after i so that a pair is compared once and no rectangle with itself.
        for (qsizetype j = i + 1; j < plan.occupied.size(); ++j)
            EXPECT_FALSE(plan.occupied[i].intersects(plan.occupied[j])) << i << " " << j;
    }
}

TEST(ChartLabelPlan, ThePhoneLayoutPlacesFewerLabels)
{
    // The same model as in the wide test, so the missing labels are due to the layout and its
    // size.
    const SmokeChartModel model = annotatedModel();
    const EmberChartGeometry geometry(model, EmberChartMetrics::forLayout(SmokeDetailLayout::phone), QSizeF(400, 262));
    const ChartLabelPlan plan = planChartLabels(geometry, fixedMeasure());

    EXPECT_TRUE(plan.spans.isEmpty());
    EXPECT_FALSE(plan.final);
    EXPECT_FALSE(plan.ghost);
    // No "Grill" label outside the wide layout.
    EXPECT_FALSE(plan.grill);
    EXPECT_TRUE(plan.stall);
    EXPECT_TRUE(plan.wrap);
}

TEST(ChartLabelPlan, SpanLabelsNeedTwoSpansAndRoomBeforeTheirLimit)
{
    SmokeChartModel model = annotatedModel();
    // Leaves a single span. The drawing is as wide as in the first test, so lack of room is not
    // the reason that its label is missing.
    model.spans.removeLast();
    const EmberChartMetrics wide = EmberChartMetrics::forLayout(SmokeDetailLayout::wide);
    EXPECT_TRUE(planChartLabels(EmberChartGeometry(model, wide, QSizeF(1200, 404)), fixedMeasure()).spans.isEmpty());

    // A label must end before its limit, here the plot's right edge: half a point past it is
    // dropped, half a point short of it is placed.
    model = axisModel();
    // The spans first cover the whole axis. Their starts are set below, once a geometry can tell
    // which time lies at a given x.
    model.spans = {SmokeChartModel::Span{model.t0, model.t1, QStringLiteral("Pit"), 1, false},
                   SmokeChartModel::Span{model.t0, model.t1, QStringLiteral("Pit"), 2, false}};
    const EmberChartGeometry geometry(model, wide, QSizeF(1200, 404));
    // 18.4 points besides the text plus 18 for "Pit" make 36.4. With the 6.9 before the label, a
    // span must start more than 43.3 points left of the plot's right edge.
    const double labelWidth = 16 * 1.15 + 6 * 3;
    const double start = geometry.plotRight() - labelWidth - 6 * 1.15;
    // Changing the starts leaves the axis ends alone, so these times fall on the same x in the
    // geometry built next.
    model.spans[0].start = geometry.date(start + 0.5);
    model.spans[1].start = geometry.date(start - 0.5);
    const ChartLabelPlan plan = planChartLabels(EmberChartGeometry(model, wide, QSizeF(1200, 404)), fixedMeasure());
    ASSERT_EQ(plan.spans.size(), 1);
    // Names the span by its index in the model's list: the second one, which starts half a point
    // further left.
    EXPECT_EQ(plan.spans[0].span, 1);
}

TEST(ChartLabelPlan, AFinalLabelNearTheRightEdgeStandsLeftOfItsPoint)
{
    SmokeChartModel model = axisModel();
    // Its text "150° at 9.9h" has 12 characters and is 72 points wide, too much for the room right
    // of the point. It therefore ends 5 points left of it.
    model.final = SmokeChartModel::Marker{hoursAfterNoon(9.9), 150};
    const EmberChartGeometry geometry(model, EmberChartMetrics::forLayout(SmokeDetailLayout::column), QSizeF(600, 330));
    const ChartLabelPlan plan = planChartLabels(geometry, fixedMeasure());
    ASSERT_TRUE(plan.final);
    EXPECT_DOUBLE_EQ(plan.final->rect.right(), geometry.x(hoursAfterNoon(9.9)) - 5);
}

TEST(ChartLabelPlan, ProjectionsOfTwoPointsAreLabelledEvenWithoutAText)
{
    SmokeChartModel model = axisModel();
    SmokeChartModel::Series straight;
    straight.points = {at(2, 120), at(4, 200)};
    SmokeChartModel::Series bent = straight;
    bent.points.append(at(5, 210));
    model.projections = {straight, bent, straight};
    // One text for three projections: the third has none of its own.
    model.projectionLabels = {QStringLiteral("Flat ≈ 4h")};
    const EmberChartGeometry geometry(model, EmberChartMetrics::forLayout(SmokeDetailLayout::wide), QSizeF(1200, 404));
    const ChartLabelPlan plan = planChartLabels(geometry, fixedMeasure());

    // The plan keeps an entry for a projection without a label, so its indexes match the model's.
    // The second has three points and gets none.
    ASSERT_EQ(plan.projections.size(), 3);
    EXPECT_TRUE(plan.projections[0]);
    EXPECT_FALSE(plan.projections[1]);
    // Its place is kept, zero wide.
    ASSERT_TRUE(plan.projections[2]);
    EXPECT_EQ(plan.projections[2]->rect.width(), 0);
}

TEST(ChartLabelPlan, AGhostOfTwoPointsGetsNoLabel)
{
    SmokeChartModel model = annotatedModel();
    // Two points are left. The wide layout labels the same ghost with three, so the number of
    // points is what decides.
    model.ghost.removeLast();
    const EmberChartGeometry geometry(model, EmberChartMetrics::forLayout(SmokeDetailLayout::wide), QSizeF(1200, 404));
    EXPECT_FALSE(planChartLabels(geometry, fixedMeasure()).ghost);
}

} // namespace

} // namespace cinderly
