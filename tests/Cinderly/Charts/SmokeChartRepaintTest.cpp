#include "ChartTestModels.h"

#include "Cinderly/Analysis/ChartDrawing.h"
#include "Cinderly/Charts/Gallery/ChartFixtures.h"
#include "Cinderly/Charts/SmokeChartPainter.h"
#include "Cinderly/Charts/SmokeChartSource.h"
#include "ViewTestSupport/ViewHarness.h"

#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>
#include <QtQuick/qquickitem.h>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace cinderly {

namespace {

using chartfixtures::Scene;

constexpr QSizeF chartSize(1000, 404);

// The scene with one reading more on each cook, `after` the last, the first probe `rise` higher.
Scene withReading(Scene scene, std::chrono::seconds after, double rise)
{
    for (Cook &cook : scene.cooks) {
        Reading next = cook.readings.back();
        next.time += after;
        if (!next.probes.isEmpty() && next.probes.front())
            next.probes.front() = *next.probes.front() + rise;
        cook.readings.append(next);
    }
    return scene;
}

EmberChartPainter painterOf(const SmokeChartModel &visible, const ChartLook &look = {})
{
    return EmberChartPainter{visible, EmberChartMetrics::forLayout(SmokeDetailLayout::wide), chartSize, look, QLocale()};
}

// Draws as Qt Quick's software renderer draws a painted item at `ratio` pixels a point: onto a
// picture of ratio 1 through a scaled painter; with `part`, only that part, cleared first, of the
// picture given.
QImage drawn(const SmokeChartModel &visible, qreal ratio, QImage picture = {}, const QRect &part = {})
{
    if (picture.isNull()) {
        picture = QImage((chartSize * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
    }
    QPainter painter(&picture);
    painter.scale(ratio, ratio);
    if (!part.isNull()) {
        painter.setClipRect(part);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(part, Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    painterOf(visible).draw(painter);
    return picture;
}

// The largest difference of any channel of any pixel.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *lineA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *lineB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            largest = std::max({largest, std::abs(qRed(lineA[x]) - qRed(lineB[x])), std::abs(qGreen(lineA[x]) - qGreen(lineB[x])),
                                std::abs(qBlue(lineA[x]) - qBlue(lineB[x])), std::abs(qAlpha(lineA[x]) - qAlpha(lineB[x]))});
        }
    }
    return largest;
}

// A finished three-day smoke with its final temperature, as the benchmark draws it.
const Scene &threeDays()
{
    static const Scene scene = chartfixtures::threeDays(60s);
    return scene;
}

// The three days still recording, the lead smoker live with its now line, dot and projection.
Scene threeDaysLive()
{
    Scene scene = threeDays();
    Cook &lead = scene.cooks[QStringLiteral("three")];
    lead.state = CookState::live;
    lead.stoppedAt.reset();
    scene.smoke.serverStatus = SmokeStatus::active;
    scene.smoke.finishedAt.reset();
    scene.smoke.devices[0].state = DeviceState::recording;
    scene.smokes.insert(scene.smoke.id, scene.smoke);
    scene.now = lead.readings.back().time;
    return scene;
}

// Curves without labels over nine hours, a point every three minutes, then `extra` points more
// that jump: the lead curve with its ember area, the grill and a dashed probe line.
SmokeChartModel curvesOnly(int extra)
{
    SmokeChartModel model = charttest::axisModel();
    model.lines.append(SmokeChartModel::Series{{}, ChartColor::seriesBlue, 1, 2, ChartSeriesKey{0, ChartSeriesKey::Channel::probe(1)}});
    for (int i = 0; i <= 180 + extra; ++i) {
        const double hours = i * 0.05;
        const double jump = i > 180 ? 25 : 0;
        model.hero.append(charttest::at(hours, 160 + 30 * std::sin(hours) - jump));
        model.grill.append(charttest::at(hours, 225 + 10 * std::sin(4 * hours) - jump));
        model.lines.front().points.append(charttest::at(hours, 120 + 20 * std::cos(hours) + jump));
    }
    return model;
}

TEST(SmokeChartRepaint, ANewReadingChangesOnlyTheNewestPartOfTheChart)
{
    const SmokeChartModel before = SmokeChartModel::visible(threeDays().model());
    const SmokeChartModel after = SmokeChartModel::visible(withReading(threeDays(), 60s, 0.5).model());
    const std::optional<QRectF> area = changedChartArea(painterOf(before), painterOf(after));
    ASSERT_TRUE(area);
    ASSERT_FALSE(area->isEmpty());
    const EmberChartGeometry geometry(after, EmberChartMetrics::forLayout(SmokeDetailLayout::wide), chartSize);
    EXPECT_LE(area->left(), geometry.xForSeconds(after.hero.back().x()));
    EXPECT_GE(area->right(), geometry.xForSeconds(after.hero.back().x()));
    EXPECT_LT(area->width(), chartSize.width() / 4);
    EXPECT_EQ(area->height(), chartSize.height());

    EXPECT_EQ(changedChartArea(painterOf(after), painterOf(after)), QRectF());
}

TEST(SmokeChartRepaint, ChangesBeyondTheNewestPointsDrawTheWholeChart)
{
    const SmokeChartModel before = SmokeChartModel::visible(threeDays().model());
    struct Case
    {
        const char *name;
        std::function<void(SmokeChartModel &)> change;
    };
    const std::vector<Case> cases{
        {"a longer time axis", [](SmokeChartModel &model) { model.t1 += 1h; }},
        {"another temperature axis", [](SmokeChartModel &model) { model.yDomain.high += 50; }},
        {"a curve whose first points moved", [](SmokeChartModel &model) { model.grill[1].ry() += 3; }},
        {"a lead curve far higher, which moves its area's gradient",
         [](SmokeChartModel &model) { model.hero.last().ry() += 30; }},
        {"a pin more", [](SmokeChartModel &model) { model.pins.append(model.t0 + 2h); }},
        {"a line fewer", [](SmokeChartModel &model) { model.lines.removeLast(); }},
    };
    for (const Case &test : cases) {
        SmokeChartModel after = before;
        test.change(after);
        EXPECT_EQ(changedChartArea(painterOf(before), painterOf(after)), std::nullopt) << test.name;
    }
}

// Every pixel the part drawn again leaves as it was is the same as in a whole drawing of the new
// model, and so is every pixel it draws.
TEST(SmokeChartRepaint, APartDrawnAgainMatchesTheWholeDrawing)
{
    struct Case
    {
        const char *name;
        SmokeChartModel before;
        SmokeChartModel after;
    };
    const std::vector<Case> cases{
        {"a reading with a new final temperature", SmokeChartModel::visible(threeDays().model()),
         SmokeChartModel::visible(withReading(threeDays(), 60s, 0.5).model())},
        {"a lower reading", SmokeChartModel::visible(threeDays().model()),
         SmokeChartModel::visible(withReading(threeDays(), 60s, -2).model())},
        {"curves without labels", curvesOnly(0), curvesOnly(1)},
        {"curves without labels, a reading taken back", curvesOnly(2), curvesOnly(1)},
    };
    for (const Case &test : cases) {
        const std::optional<QRectF> area = changedChartArea(painterOf(test.before), painterOf(test.after));
        ASSERT_TRUE(area && !area->isEmpty()) << test.name;
        for (const qreal ratio : {1.0, 2.0}) {
            const QImage whole = drawn(test.after, ratio);
            const QImage part = drawn(test.after, ratio, drawn(test.before, ratio), area->toAlignedRect());
            EXPECT_LE(largestDifference(part, whole), 1) << test.name << ", ratio " << ratio;
            EXPECT_GT(largestDifference(drawn(test.before, ratio), whole), 16) << test.name << ": the reading shows";
        }
    }
}

// Drawn in columns side by side, each in a thread of its own and ending its picture at its edges,
// the chart is the one drawn whole: no glow, light band or stroke is cut short or doubled where
// two columns meet, whether the whole chart or a part of it is drawn.
TEST(SmokeChartRepaint, TheChartDrawnInColumnsIsTheChartDrawnAtOnce)
{
    const SmokeChartModel finished = SmokeChartModel::visible(threeDays().model());
    const SmokeChartModel live = SmokeChartModel::visible(threeDaysLive().model());
    ASSERT_TRUE(live.now && live.heroLive);
    struct Case
    {
        const char *name;
        SmokeChartModel model;
        ChartLook look;
        QRect part;
    };
    const std::vector<Case> cases{
        {"finished, light", finished, ChartLook{false, {}}, {}},
        {"finished, dark", finished, ChartLook{true, {}}, {}},
        {"live, light", live, ChartLook{false, {}}, {}},
        {"live, a part", live, ChartLook{false, {}}, QRect(137, 0, 731, 404)},
        {"curves without labels", curvesOnly(0), ChartLook{}, {}},
    };
    for (const Case &test : cases) {
        for (const qreal ratio : {1.0, 2.0}) {
            const auto draw = [&](bool inColumns) {
                QImage picture((chartSize * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
                picture.fill(Qt::transparent);
                QPainter painter(&picture);
                painter.scale(ratio, ratio);
                if (!test.part.isNull())
                    painter.setClipRect(test.part);
                const EmberChartPainter chart = painterOf(test.model, test.look);
                if (inColumns)
                    paintInColumns(painter, QRectF(QPointF(), chartSize), [&chart](QPainter &column) { chart.draw(column); });
                else
                    chart.draw(painter);
                return picture;
            };
            const QImage atOnce = draw(false);
            EXPECT_LE(largestDifference(draw(true), atOnce), 1) << test.name << ", ratio " << ratio;
        }
    }
}

class RepaintView : public viewtest::ViewHarness
{
public:
    RepaintView()
        : ViewHarness({QStringLiteral("Cinderly.Charts")}, chartSize.toSize())
    {
    }

    QQuickItem *chart(SmokeChartSource &source)
    {
        return load(QStringLiteral("EmberSmokeChart { width: %1; height: %2; layout: ChartLayout.Wide }")
                        .arg(chartSize.width())
                        .arg(chartSize.height()),
                    {{QStringLiteral("source"), QVariant::fromValue(&source)}});
    }
};

TEST(SmokeChartRepaint, TheChartAfterReadingsLooksAsOneDrawnAfresh)
{
    const Scene first = threeDays();
    const Scene second = withReading(first, 60s, 0.5);
    const Scene third = withReading(second, 60s, 1);

    SmokeChartSource source;
    RepaintView view;
    source.setContent(first.smoke, first.cooks, first.model());
    ASSERT_TRUE(view.chart(source)) << view.lastErrors().toStdString();
    view.grab();
    // Two readings between frames, then one more.
    source.setContent(second.smoke, second.cooks, second.model());
    source.setContent(third.smoke, third.cooks, third.model());
    view.grab();
    source.setContent(first.smoke, first.cooks, first.model());
    const QImage drawnInParts = view.grab();

    SmokeChartSource fresh;
    fresh.setContent(first.smoke, first.cooks, first.model());
    RepaintView freshView;
    ASSERT_TRUE(freshView.chart(fresh)) << freshView.lastErrors().toStdString();
    EXPECT_LE(largestDifference(drawnInParts, freshView.grab()), 1);
}

} // namespace

} // namespace cinderly
