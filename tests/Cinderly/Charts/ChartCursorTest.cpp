/*
 * Checks the readout that follows the pointer over a smoke chart, from the pointer's place to the
 * drawn card. CursorScene builds a fleet with one cook and a smoke that refers to it. Its recorded
 * span and a chart geometry decide whether a pointer position gives a time. That time, the hidden
 * lines and the unit then give the devices with their rows, and from those devices come the dots.
 * The last tests cover the series names, the side of the line the card stands on, and its shadow.
 */
#include "ChartTestModels.h"

#include "Cinderly/Charts/ChartCursor.h"
#include "Cinderly/Charts/ChartMetrics.h"
#include "Cinderly/Charts/SmokeChartCursor.h"

#include <QtGui/qimage.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;

namespace cinderly {

namespace {

using analysis_test::Fleet;
using analysis_test::reading;
using analysis_test::utc;

Date tenAM()
{
    return utc(2025, 6, 15, 10);
}

// One device recording from 10:00 to 12:00, a reading every ten minutes, grill and two probes.
struct CursorScene
{
    Fleet fleet;
    Smoke smoke;

    explicit CursorScene(QList<Reading> readings = {})
    {
        // An empty list means the default readings, also when it is passed explicitly. A test that
        // needs a device without a recording therefore clears the cookID of a copied smoke
        // instead.
        if (readings.isEmpty()) {
            // The end is inclusive: 13 readings, the last at 10:00 plus 12 times 10 minutes, which
            // is 12:00.
            for (int i = 0; i <= 12; ++i)
                readings.append(reading(tenAM() + i * 10min, 225, {150.0 + i, 140.0 + i}));
        }
        Cook cook = analysis_test::cook(QStringLiteral("c"), tenAM(), readings, CookState::live);
        cook.probeLabels = {QStringLiteral("Probe 1"), QStringLiteral("Probe 2")};
        // probeIndex counts from 0, so 1 is the probe labelled "Probe 2". The rows show "Flat" in
        // place of that label.
        cook.foodItems = {FoodItem{.id = QStringLiteral("f"), .foodType = QStringLiteral("brisket"), .label = QStringLiteral("Flat"), .probeIndex = 1}};
        fleet.add(cook);
        // The device finds its recording by the cook's id "c". The 0 is the device number that the
        // ChartSeriesKey values below use.
        smoke = analysis_test::smoke(QStringLiteral("s"), tenAM(), {}, {analysis_test::device(QStringLiteral("Pit"), 0, QStringLiteral("c"))});
        fleet.add(smoke);
    }

    FleetRecords records() const { return fleet.records(tenAM()); }
};

// The chart's axis from 10:00 to 12:00 on a plot without lanes.
SmokeChartModel twoHourAxis()
{
    SmokeChartModel model;
    model.t0 = tenAM();
    model.t1 = tenAM() + 2h;
    model.zone = QTimeZone::utc();
    model.yDomain = SmokeChartModel::YDomain{30, 270, {100, 150, 200, 250}};
    return model;
}

TEST(ChartCursor, FollowsThePointerWithinTheMarginsAndAMinuteOfTheReadings)
{
    const CursorScene scene;
    const std::optional<RecordedSpan> span = recordedSpan(scene.smoke, scene.records());
    // A wider axis than the readings: from 9:00 to 13:00.
    SmokeChartModel model = twoHourAxis();
    // With an hour of empty axis on both sides, the pointer can leave the readings and still be
    // inside the plot, so the minute alone decides here.
    model.t0 = tenAM() - 1h;
    model.t1 = tenAM() + 3h;
    const EmberChartGeometry geometry(model, EmberChartMetrics::forLayout(SmokeDetailLayout::column), QSizeF(1000, 330));
    const double middle = (geometry.top() + geometry.plotBottom()) / 2;
    struct Case
    {
        const char *name;
        Date time;
        bool shown;
    };
    // The readings run from 10:00 to 12:00, so a pointer from about 9:59 to 12:01 gives a time.
    // The cases stay a second off the limit because turning a time into x and back may not be
    // exact.
    const Case cases[] = {
        {"a second within the minute before", tenAM() - 59s, true},
        {"a second past it", tenAM() - 61s, false},
        {"within the minute after", tenAM() + 2h + 59s, true},
        {"past it", tenAM() + 2h + 61s, false},
    };
    for (const Case &c : cases) {
        const std::optional<Date> time = cursorTime(QPointF(geometry.x(c.time), middle), geometry, span);
        EXPECT_EQ(time.has_value(), c.shown) << c.name;
        if (time) {
            // The difference is counted in milliseconds, so the round trip through x may lose one
            // at most.
            EXPECT_LE(std::abs((*time - c.time).count()), 1) << c.name;
        }
    }
}

TEST(ChartCursor, StopsAtThePlotsSidesAndItsVerticalMargins)
{
    const CursorScene scene;
    const std::optional<RecordedSpan> span = recordedSpan(scene.smoke, scene.records());
    // This axis ends exactly at the first and last readings. On a plot wider than 120 points, one
    // point is less than a minute of the two hours, so a point outside is refused because of the
    // plot's side and not because of the readings.
    const SmokeChartModel model = twoHourAxis();
    const EmberChartGeometry geometry(model, EmberChartMetrics::forLayout(SmokeDetailLayout::phone), QSizeF(400, 262));
    const double left = geometry.plotLeft();
    const double right = geometry.plotRight();
    const double top = geometry.top();
    const double bottom = geometry.plotBottom();
    const double middle = (top + bottom) / 2;
    // The limits are inclusive and differ: 30 points above the plot but 20 below it.
    const struct
    {
        const char *name;
        QPointF location;
        bool shown;
    } cases[] = {
        {"the left edge", {left, middle}, true},       {"a point left of it", {left - 1, middle}, false},
        {"the right edge", {right, middle}, true},     {"a point right of it", {right + 1, middle}, false},
        {"30 above the plot", {200, top - 30}, true},   {"31 above", {200, top - 31}, false},
        {"20 below the plot", {200, bottom + 20}, true}, {"21 below", {200, bottom + 21}, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(cursorTime(c.location, geometry, span).has_value(), c.shown) << c.name;

    const CursorScene unrecorded;
    Smoke withoutCook = unrecorded.smoke;
    // Without a cook there is no recorded span, and without a span even a pointer in the middle of
    // the plot gives no time.
    withoutCook.devices.front().cookID.reset();
    EXPECT_EQ(recordedSpan(withoutCook, unrecorded.records()), std::nullopt);
    EXPECT_EQ(cursorTime(QPointF(200, middle), geometry, std::nullopt), std::nullopt);
}

TEST(ChartCursor, ShowsADeviceWhoseReadingIsLessThanTenMinutesAway)
{
    // The single reading at 10:00 makes the distance equal to the offset. The limit is exclusive:
    // 599 seconds still shows the device, 600 does not. cursorTime and its one-minute limit are
    // not involved.
    const CursorScene scene({reading(tenAM(), 225, {150.0})});
    EXPECT_EQ(cursorDevices(scene.smoke, scene.records(), {}, tenAM() + 599s, TemperatureUnit::fahrenheit).size(), 1);
    EXPECT_TRUE(cursorDevices(scene.smoke, scene.records(), {}, tenAM() + 600s, TemperatureUnit::fahrenheit).isEmpty());
}

TEST(ChartCursor, RowsNameFoodsAndLeaveOutHiddenLinesAndMissingValues)
{
    const CursorScene scene({reading(tenAM(), 225, {150.0, 140.0, 130.0})});
    const auto rows = [&](const QSet<ChartSeriesKey> &hidden) {
        const QList<CursorDevice> devices = cursorDevices(scene.smoke, scene.records(), hidden, tenAM(), TemperatureUnit::fahrenheit);
        // The device is left out when it has no rows, so front() needs this guard.
        return devices.isEmpty() ? QList<ReadoutRow>() : devices.front().rows;
    };
    // Probe 3 has a value but no label: no row.
    EXPECT_EQ(rows({}), (QList<ReadoutRow>{{QStringLiteral("Probe 1"), QStringLiteral("150°"), ChartColor::seriesRed},
                                           {QStringLiteral("Flat"), QStringLiteral("140°"), ChartColor::seriesBlue},
                                           {QStringLiteral("Grill"), QStringLiteral("225°"), ChartColor::grill}}));
    // Probe numbers in the keys count from 0: probe(0) is the line labelled "Probe 1".
    const QSet<ChartSeriesKey> hidden{ChartSeriesKey{0, ChartSeriesKey::Channel::probe(0)}, ChartSeriesKey{0, ChartSeriesKey::Channel::grill()}};
    // The remaining row keeps its blue, so a colour belongs to the probe and not to the place in
    // the list.
    EXPECT_EQ(rows(hidden), (QList<ReadoutRow>{{QStringLiteral("Flat"), QStringLiteral("140°"), ChartColor::seriesBlue}}));

    // Nothing left to show: no device, and so no dots.
    const CursorScene empty({reading(tenAM(), std::nullopt, {std::nullopt})});
    EXPECT_TRUE(cursorDevices(empty.smoke, empty.records(), {}, tenAM(), TemperatureUnit::fahrenheit).isEmpty());
}

TEST(ChartCursor, ValuesAndDotsFollowTheUnit)
{
    // The halves pin the rounding away from zero. Rounding to even would turn 0.5 into 0, and
    // adding a half and rounding down would turn -0.5 into 0.
    const CursorScene scene({reading(tenAM(), 225, {-0.5, 0.5})});
    const SmokeChartModel model = twoHourAxis();
    const EmberChartGeometry geometry(model, EmberChartMetrics::forLayout(SmokeDetailLayout::column), QSizeF(600, 330));

    const QList<CursorDevice> fahrenheit = cursorDevices(scene.smoke, scene.records(), {}, tenAM(), TemperatureUnit::fahrenheit);
    ASSERT_EQ(fahrenheit.size(), 1);
    EXPECT_EQ(fahrenheit.front().rows[0].value, QStringLiteral("-1°"));
    EXPECT_EQ(fahrenheit.front().rows[1].value, QStringLiteral("1°"));
    // Probe 0, the grill, then the further probes.
    const QList<CursorDot> dots = cursorDots(fahrenheit, geometry, {}, TemperatureUnit::fahrenheit);
    // Dots have another order than rows, where the grill comes last. They stand at the unrounded
    // values, -0.5 and not the -1 that the text shows.
    EXPECT_EQ(dots, (QList<CursorDot>{{geometry.y(-0.5), ChartColor::seriesRed}, {geometry.y(225), ChartColor::grill},
                                      {geometry.y(0.5), ChartColor::seriesBlue}}));

    const QList<CursorDevice> celsius = cursorDevices(scene.smoke, scene.records(), {}, tenAM(), TemperatureUnit::celsius);
    // 225 °F is 107.22 °C, shown as 107. The grill is row 2 but dot 1.
    EXPECT_EQ(celsius.front().rows[2].value, QStringLiteral("107°"));
    // The geometry is the same as before, so the value is converted first and then mapped on the
    // axis. The dot again uses the unrounded 107.22.
    EXPECT_DOUBLE_EQ(cursorDots(celsius, geometry, {}, TemperatureUnit::celsius)[1].y, geometry.y((225.0 - 32) * 5 / 9));
}

TEST(ChartCursor, SeriesNamesFallBackWithoutARecordedDevice)
{
    const CursorScene scene;
    EXPECT_EQ(leadSeriesName(scene.smoke, scene.records()), QStringLiteral("Smoker Pit, Probe 1"));
    EXPECT_EQ(grillSeriesName(scene.smoke), QStringLiteral("Smoker Pit, grill"));
    Smoke unrecorded = scene.smoke;
    // The names fall back to general words as soon as the device has no cook, though the records
    // passed are still the full ones.
    unrecorded.devices.front().cookID.reset();
    EXPECT_EQ(leadSeriesName(unrecorded, scene.records()), QStringLiteral("Lead probe"));
    EXPECT_EQ(grillSeriesName(unrecorded), QStringLiteral("Grill"));
}

TEST(ChartCursor, TheCardFlipsLeftNearTheRightEdgeOnly)
{
    const QSizeF card(120, 80);
    // The card stands 10 points right of the line at 100 and 6 below the given top of 90.
    EXPECT_EQ(readoutCardRect(card, 100, 90, 600), QRectF(110, 96, 120, 80));
    // 464 + 10 + 120 = 594, exactly the width less 6: it stays right of the line.
    EXPECT_EQ(readoutCardRect(card, 464, 90, 600).left(), 474);
    // 465 + 10 + 120 = 595 is past 594, so the card flips and ends 10 points left of the line.
    EXPECT_EQ(readoutCardRect(card, 465, 90, 600).right(), 455);
    // Not kept inside a chart narrower than the card.
    EXPECT_LT(readoutCardRect(card, 50, 90, 100).left(), 0);
}

// A card's size follows its texts, and its shadow is stretched from a small card's rather than
// blurred again: it must be its own blurred shadow, but for a level or two where a card of a
// fractional size ends between pixels.
TEST(ChartCursor, AStretchedCardShadowIsTheCardsOwnBlurredShadow)
{
    struct Case
    {
        QSizeF card;
        qreal pixelRatio;
        bool dark;
        int tolerance;
    };
    // Tolerance 0 is for cards that end on whole pixels: 163.5 by 97.5 at ratio 2 is 327 by 195.
    // 163.37 at ratio 2 is 326.74, between two pixels, and may differ by up to 3 levels.
    const Case cases[] = {{{150, 110}, 1, false, 0},  {{240, 300}, 2, true, 0},       {{163.5, 97.5}, 2, false, 0},
                          {{163.37, 97.6}, 2, false, 3}, {{240.5, 300.25}, 2, true, 3}, {{88.2, 131.9}, 1, true, 3}};
    for (const Case &c : cases) {
        const QImage stretched = ChartReadoutCard::shadow(c.card, c.dark, c.pixelRatio);
        const QImage blurred = ChartReadoutCard::blurredShadow(c.card, c.dark, c.pixelRatio);
        // The loops read both images at the same coordinates, so the sizes must agree before they
        // start.
        ASSERT_EQ(stretched.size(), blurred.size());
        int worst = 0;
        for (int y = 0; y < blurred.height(); ++y) {
            for (int x = 0; x < blurred.width(); ++x) {
                const QRgb a = stretched.pixel(x, y);
                const QRgb b = blurred.pixel(x, y);
                // Keeps the largest difference of alpha or red over the whole image, so a single
                // bad pixel is enough to fail.
                worst = std::max({worst, std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b))});
            }
        }
        EXPECT_LE(worst, c.tolerance) << c.card.width() << "x" << c.card.height() << " at " << c.pixelRatio;
    }
}

} // namespace

} // namespace cinderly
