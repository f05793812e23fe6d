/*
 * Checks the geometry and drawing of the small charts: how points are thinned and scaled to a
 * size, which guides, ticks and labels appear, and when nothing is drawn. Tests build a chart
 * value, set its members and compare the computed layout with numbers worked out by hand, or draw
 * into a transparent image and look at its pixels. CurveThumb and Sparkline points carry
 * milliseconds as x and a temperature as y, and mapped positions count down from the top left of
 * the given size.
 */
#include "ChartTestModels.h"

#include "Cinderly/Charts/EmberCharts.h"
#include "Cinderly/Charts/SmallChartItems.h"

#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace cinderly {

namespace {

using analysis_test::noon;

// The value climbs one degree a minute, so it also tells the time: 121 points from noon run from
// 150 to 270 at 14:00.
QList<QPointF> minutely(int count, Date from = noon, double value = 150)
{
    QList<QPointF> points;
    for (int i = 0; i < count; ++i)
        points.append(QPointF(double(millisecondsSince1970(from + i * 1min)), value + i));
    return points;
}

// Whether anything but transparency was drawn.
template<class Chart>
bool drawsSomething(const Chart &chart, QSizeF size = QSizeF(52, 36))
{
    QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixels are read, so that all drawing has
        // reached the image.
        QPainter painter(&image);
        chart.draw(painter, size, ChartLook{});
    }
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
        }
    }
    return false;
}

TEST(SmallCharts, LongListsAreThinnedAndAlwaysEndWithTheLastPoint)
{
    // The counts fit a step of count / divisor, rounded down but at least 1, with the last index
    // appended even when the steps already reached it. 160 by 80 steps by 2 from 0 to 158, which
    // is 80 indexes, and adds 159 to make 81; a single point gives 0 twice.
    const struct
    {
        qsizetype count;
        qsizetype divisor;
        qsizetype taken;
        qsizetype second;
    } cases[] = {{79, 80, 80, 1}, {80, 80, 81, 1}, {160, 80, 81, 2}, {120, 60, 61, 2}, {1, 80, 2, 0}};
    for (const auto &c : cases) {
        const QList<qsizetype> indexes = thinnedIndexes(c.count, c.divisor);
        EXPECT_EQ(indexes.size(), c.taken) << c.count;
        EXPECT_EQ(indexes.last(), c.count - 1) << c.count;
        EXPECT_EQ(indexes.value(1), c.second) << c.count;
    }
    EXPECT_TRUE(thinnedIndexes(0, 80).isEmpty());
}

TEST(SmallCharts, ACurveThumbnailScalesOverAtLeastAMinute)
{
    EXPECT_FALSE(drawsSomething(CurveThumb{minutely(1)}));
    EXPECT_TRUE(drawsSomething(CurveThumb{minutely(2)}));

    // Points 20 seconds apart: scaled over 60 seconds from a little before the first.
    CurveThumb thumb;
    thumb.points = {QPointF(0, 20), QPointF(20'000, 225)};
    const QList<QPointF> mapped = thumb.mapped(QSizeF(60, 41));
    ASSERT_EQ(mapped.size(), 3);
    // The scale starts 0.6 s, a hundredth of the minute, before the first point. At 60 points wide
    // a second takes one point, so 0 s lands at 0.6 and 20 s at 20.6.
    EXPECT_DOUBLE_EQ(mapped[0].x(), 0.6 / 60 * 60);
    EXPECT_DOUBLE_EQ(mapped[0].y(), 41);
    EXPECT_DOUBLE_EQ(mapped[1].x(), 20.6);
    EXPECT_DOUBLE_EQ(mapped[1].y(), 0);
}

// Thumbnails of one curve share one picture: each must still show exactly its own curve, look,
// size and pixel ratio, whatever was drawn before it.
TEST(SmallCharts, ACurveThumbnailItemDrawsWhatItsCurveDrawsWhateverCameBefore)
{
    struct Case
    {
        const char *name;
        QList<QPointF> points;
        bool dimmed = false;
        bool dark = false;
        QSizeF size{52, 36};
        qreal pixelRatio = 1;
        // The painter's own scale, as a scene graph node may draw at a pixel ratio.
        qreal scale = 1;
    };
    const QList<QPointF> rising = minutely(200);
    const QList<QPointF> other = minutely(200, noon, 120);
    // The order matters: the first curve comes back after another curve and after its own dimmed
    // look, so a picture wrongly kept from the case before would show as a mismatch.
    const Case cases[] = {
        {"curve", rising},
        {"another curve", other},
        {"dimmed", rising, true},
        {"the curve again", rising},
        {"dark", rising, false, true},
        {"larger", rising, false, false, {60, 40}},
        {"two pixels a point", rising, false, false, {52, 36}, 2},
        {"scaled by the painter", rising, false, false, {52, 36}, 1, 2},
        {"the first once more", rising},
    };
    for (const Case &c : cases) {
        // Ratio and scale both enlarge the image: 52 by 36 with either one at 2 needs 104 by 72
        // pixels.
        const QSize pixels = (c.size * c.pixelRatio * c.scale).toSize();
        const auto paint = [&](const auto &draw) {
            QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(c.pixelRatio);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.scale(c.scale, c.scale);
            draw(painter);
            return image;
        };
        // The item is new in each case, so a picture carried over from an earlier case can only
        // live outside it.
        CurveThumbPainter item;
        item.setSize(c.size);
        item.setPoints(c.points);
        item.setDimmed(c.dimmed);
        item.setDark(c.dark);
        item.setDot(true);
        const QImage drawn = paint([&](QPainter &painter) { item.paint(&painter); });
        const QImage expected = paint([&](QPainter &painter) {
            painter.setRenderHint(QPainter::Antialiasing);
            // The closing true is the dot and has to agree with setDot above, or the two images
            // could differ for that reason alone.
            CurveThumb{c.points, std::nullopt, std::nullopt, c.dimmed, true}.draw(painter, c.size, ChartLook{c.dark});
        });
        EXPECT_TRUE(drawn == expected) << c.name;
    }
}

TEST(SmallCharts, AGhostThumbnailNeedsItsXToGrow)
{
    EXPECT_EQ((GhostThumb{{QPointF(0, 20), QPointF(1, 225)}, 4, 2}.mapped(QSizeF(52, 36)).size()), 2);
    // Equal x values leave no width to scale by, so the result is empty, as it is for a single
    // point.
    EXPECT_TRUE((GhostThumb{{QPointF(1, 20), QPointF(1, 225)}, 4, 2}.mapped(QSizeF(52, 36)).isEmpty()));
    EXPECT_TRUE((GhostThumb{{QPointF(0, 20)}, 4, 2}.mapped(QSizeF(52, 36)).isEmpty()));
    // x from 0 to 10 spreads over 3 to 49 of the 52 wide; the lower value lands at 32 and the
    // higher at 4 of the 36 high.
    EXPECT_EQ((GhostThumb{{QPointF(0, 20), QPointF(10, 225)}, 4, 2}.mapped(QSizeF(52, 36))),
              (QList<QPointF>{QPointF(3, 32), QPointF(49, 4)}));
}

TEST(SmallCharts, TheLogStripHasAGuideEveryFourHoursBeforeItsEnd)
{
    // Guides fall on multiples of four hours strictly below the length, so a strip of exactly 4
    // hours has none.
    const auto guides = [](double hours) { return LogStrip{.hours = hours, .guides = true}.guideHours(); };
    EXPECT_TRUE(guides(4).isEmpty());
    EXPECT_EQ(guides(8), QList<double>{4});
    EXPECT_EQ(guides(10), (QList<double>{4, 8}));
    EXPECT_TRUE((LogStrip{.hours = 10, .guides = false}.guideHours().isEmpty()));
    // One point and no lane start: only the guides, the baseline and the end tick.
    EXPECT_TRUE(drawsSomething(LogStrip{.points = {QPointF(0, 100)}, .duration = 2, .hours = 0.5}, QSizeF(200, 40)));
}

TEST(SmallCharts, TheSparklineShowsTheLastWindowScaledToItsValues)
{
    const Date now = noon + 2h;
    Sparkline line;
    line.points = minutely(121, noon);
    line.window = 3600;
    line.now = now;
    const QSizeF size(100, 44);
    // 61 points in the last hour: every point, the last twice.
    Sparkline::Layout layout = line.layout(size);
    ASSERT_EQ(layout.curve.size(), 62);
    // The time scale runs on past now by 4% of the window, which puts now at about 96.2 of 100.
    EXPECT_DOUBLE_EQ(layout.curve.last().x(), 100 / 1.04);
    // The highest value 8 below the top of the range, the lowest 25 above its bottom.
    EXPECT_DOUBLE_EQ(layout.curve.last().y(), 4 + 8.0 / (60 + 33) * 40);

    // An arrival after the end widens the time scale to it.
    line.eta = now + 1h;
    line.target = 400;
    layout = line.layout(size);
    ASSERT_TRUE(layout.projectionEnd);
    // From the window's start to the arrival is 2 h, and the extra room stays at 4% of the
    // one-hour window, 0.04 h, hence 2.04.
    EXPECT_DOUBLE_EQ(layout.projectionEnd->x(), 100 * 2 / 2.04);
    // The target lifts the top of the range to 408 while the bottom stays at 185, so 223 degrees
    // now share the 40 points.
    EXPECT_DOUBLE_EQ(layout.projectionEnd->y(), 4 + 8.0 / (400 + 8 - 185) * 40);
    // A target of 0 does not widen the values.
    line.target = 0;
    EXPECT_DOUBLE_EQ(line.layout(size).curve.last().y(), 4 + 8.0 / (60 + 33) * 40);

    // A reading newer than now moves the end to it.
    line.eta.reset();
    line.now = noon;
    EXPECT_DOUBLE_EQ(line.layout(size).curve.last().x(), 100 / 1.04);
    // Fewer than two points in the window: nothing at all.
    line.now = noon + 10h;
    EXPECT_TRUE(line.layout(size).curve.isEmpty());
    // Being live must not bring anything back when the curve is empty.
    line.live = true;
    EXPECT_FALSE(drawsSomething(line, size));
}

TEST(SmallCharts, ProbePointsSkipReadingsWithoutTheProbe)
{
    // For probe 1 the second reading's list is too short and the third holds no value. Both drop
    // out, and the curve joins the first reading directly to the fourth.
    Cook cook = analysis_test::cook(QStringLiteral("c"), noon,
                                    {analysis_test::reading(noon, 225, {150.0, 140.0}), analysis_test::reading(noon + 1min, 225, {151.0}),
                                     analysis_test::reading(noon + 2min, 225, {152.0, std::nullopt}), analysis_test::reading(noon + 3min, 225, {153.0, 143.0})});
    EXPECT_EQ(probeCurvePoints(&cook, 1), (QList<QPointF>{QPointF(double(millisecondsSince1970(noon)), 140),
                                                          QPointF(double(millisecondsSince1970(noon + 3min)), 143)}));
    EXPECT_TRUE(probeCurvePoints(&cook, 5).isEmpty());
    EXPECT_TRUE(probeCurvePoints(nullptr, 0).isEmpty());
}

TEST(SmallCharts, ThePlanBarLabelsPhasesButTheFirstStartAndPreheat)
{
    const QList<SmokePhase> phases{analysis_test::phase(QStringLiteral("p"), PhaseKind::preheat, 30min),
                                   analysis_test::phase(QStringLiteral("s"), PhaseKind::smoke, 150min)};
    PlanBar bar;
    // Anchored to start at noon, the schedule puts preheat at 12:00 to 12:30 and smoke at 12:30 to
    // 15:00.
    bar.schedule = SmokeSchedule::fromPhases(phases, ScheduleAnchor::start, noon, std::nullopt, noon - 1h);
    bar.zone = QTimeZone::utc();
    // The fixed locale, with UTC as the zone, keeps the expected time texts the same on any
    // machine.
    const QLocale english(QLocale::English, QLocale::UnitedStates);

    const QList<LaneSegment> segments = bar.segments();
    ASSERT_EQ(segments.size(), 2);
    EXPECT_TRUE(segments[0].quiet);
    EXPECT_EQ(segments[1].preferred, QList<QString>{QStringLiteral("Smoke · 2 h 30 min")});
    EXPECT_EQ(bar.ticks(english), (QList<LaneTick>{{noon + 30min, QStringLiteral("12:30 PM")}}));
    // The spoken label names preheat and its start as well, although the bar keeps that segment
    // quiet and gives it no tick.
    EXPECT_EQ(bar.accessibilityLabel(english),
              QStringLiteral("Preheat, 30 minutes, starts 12:00 PM. Smoke, 2 hours 30 minutes, starts 12:30 PM"));
    EXPECT_DOUBLE_EQ(bar.totalHeight(), 24);
    bar.showsTimes = true;
    EXPECT_DOUBLE_EQ(bar.totalHeight(), 46);

    // Without phases: no lane, no label, the scale from the plan's start to its end.
    PlanBar empty;
    empty.schedule.plannedStart = noon;
    empty.schedule.plannedEnd = noon + 10s;
    EXPECT_TRUE(empty.segments().isEmpty());
    EXPECT_TRUE(empty.accessibilityLabel(english).isEmpty());
    // The plan lasts 10 s, but the scale covers at least a minute: 30 s of 60 is half of 120.
    // Scaled over the 10 s alone it would be 360.
    EXPECT_DOUBLE_EQ(empty.x(120)(noon + 30s), 60);
}

} // namespace

} // namespace cinderly
