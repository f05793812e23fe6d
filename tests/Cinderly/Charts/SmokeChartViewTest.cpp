/*
 * Loads the QML charts into a test window and checks them by their pixels, their properties and
 * the number of times they painted. A `FixtureSource` holds a scene and the source the QML items
 * read, and a `ChartView` loads the items and moves the pointer over them. A change of the hidden
 * lines, from a test or from a click in the legend, goes through the source's signal back to the
 * scene, which builds the next model. The items hold a pointer to the source, so tests declare the
 * fixture before the view, which is then destroyed first.
 */
#include "ChartTestModels.h"

#include "Cinderly/Charts/Gallery/ChartFixtures.h"
#include "Cinderly/Charts/SmokeChartSource.h"
#include "Cinderly/DesignSystem/Palette.h"
#include "ViewTestSupport/ViewHarness.h"

#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace cinderly {

namespace {

using chartfixtures::Scene;

constexpr QSize chartWindow(760, 360);

// The window the items are loaded into, with shortcuts to the parts of the chart the tests ask for
// by object name. It doesn't own the source handed to `chart`.
class ChartView : public viewtest::ViewHarness
{
public:
    ChartView()
        : ViewHarness({QStringLiteral("Cinderly.Charts")}, chartWindow)
    {
    }

    // `layout` is pasted into the QML as the name of a `ChartLayout` value. No height is given, so
    // the chart takes its own, and tests that aim at a point must read it from the item returned.
    QQuickItem *chart(SmokeChartSource &source, const QString &layout = QStringLiteral("SingleColumn"))
    {
        return load(QStringLiteral("EmberSmokeChart { width: 760; layout: ChartLayout.%1 }").arg(layout),
                    {{QStringLiteral("source"), QVariant::fromValue(&source)}});
    }
    // A test compares two of these counts to tell whether the curves were drawn again between
    // them.
    int canvasPaints() { return get(QStringLiteral("chartCanvas")).property("paintCount").toInt(); }
    QQuickItem &cursor() { return get(QStringLiteral("chartCursor")); }
    void hover(QPointF at)
    {
        // The pointer lands on a whole pixel, so the time under it can differ a little from the
        // time a test worked out.
        QTest::mouseMove(&window(), at.toPoint());
        settle();
    }
};

// A source over a fixture, rebuilt with the legend's hidden set as the smoke page does.
struct FixtureSource
{
    Scene scene;
    SmokeChartSource source;

    // The first content is set before the signal is connected, so the handler runs only for later
    // changes.
    explicit FixtureSource(Scene fixture)
        : scene(std::move(fixture))
    {
        source.setContent(scene.smoke, scene.cooks, scene.model());
        // The handler builds from `scene`, not from what the source last held: content a test sets
        // straight on the source is replaced by the fixture's own at the next change of the hidden
        // lines. It captures `this`, so the fixture has to stay where it was made.
        QObject::connect(&source, &SmokeChartSource::hiddenLinesChanged, &source,
                         [this] { source.setModel(scene.model(source.hiddenLines())); });
    }
};

int pixelsNear(const QImage &image, const QColor &color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Each channel may be off by at most 11, so that a channel of 100 matches 89 to 111;
            // this lets in slightly blended pixels. Alpha is not compared.
            if (std::abs(pixel.red() - color.red()) < 12 && std::abs(pixel.green() - color.green()) < 12
                && std::abs(pixel.blue() - color.blue()) < 12)
                ++count;
        }
    }
    return count;
}

TEST(SmokeChartView, AHiddenLineIsNotDrawnAndTheTemperatureAxisStays)
{
    FixtureSource fixture(chartfixtures::oneDay());
    ChartView view;
    ASSERT_TRUE(view.chart(fixture.source)) << view.lastErrors().toStdString();
    const QImage before = view.grab();
    const QColor blue = Palette::seriesBlue().light;
    // Without this the count of zero below would prove nothing, as the line might never have been
    // drawn.
    ASSERT_GT(pixelsNear(before, blue), 50);

    // The second probe's line is blue; the lead probe and the grill set the axis's top.
    fixture.source.setHiddenLines({ChartSeriesKey{0, ChartSeriesKey::Channel::probe(1)}, ChartSeriesKey{0, ChartSeriesKey::Channel::probe(0)},
                                   ChartSeriesKey{0, ChartSeriesKey::Channel::grill()}});
    const QImage after = view.grab();
    EXPECT_EQ(pixelsNear(after, blue), 0);
    // The scene's model is built here with nothing hidden, so this compares the axis with lines
    // hidden to the axis of the full chart.
    EXPECT_EQ(fixture.source.visibleModel().yDomain, fixture.scene.model().yDomain);
    EXPECT_TRUE(fixture.source.visibleModel().hero.isEmpty());
    // The temperature labels in the left gutter are drawn where they were.
    const int left = int(EmberChartMetrics::forLayout(SmokeDetailLayout::column).left);
    // The strip compared is as wide as the left gutter and covers the rows 80 to 319, pixel for
    // pixel.
    EXPECT_EQ(after.copy(0, 80, left, 240), before.copy(0, 80, left, 240));
}

TEST(SmokeChartView, TheCursorFollowsThePointerWithoutRedrawingTheChart)
{
    FixtureSource fixture(chartfixtures::oneDay());
    ChartView view;
    QQuickItem *chart = view.chart(fixture.source);
    ASSERT_TRUE(chart) << view.lastErrors().toStdString();
    // Taken after loading and before the first move, this is the count all the pointer moves below
    // must leave as it is.
    const int paints = view.canvasPaints();
    EXPECT_GE(paints, 1);
    EXPECT_FALSE(view.cursor().isVisible());

    // The same geometry the chart should use, to find the pixel of a given time: it needs the
    // column metrics, since `chart` loads the single column layout by default, and the height the
    // item really has.
    const EmberChartGeometry geometry(fixture.source.model(), EmberChartMetrics::forLayout(SmokeDetailLayout::column), QSizeF(760, chart->height()));
    const double middle = (geometry.top() + geometry.plotBottom()) / 2;
    const Date time = fixture.scene.now - 2h;
    view.hover(QPointF(geometry.x(time), middle));
    ASSERT_TRUE(view.cursor().isVisible());
    // A minute either way is allowed, because the pointer's whole pixel does not stand for an
    // exact time.
    EXPECT_LE(std::abs(view.cursor().property("time").toDateTime().toMSecsSinceEpoch() - millisecondsSince1970(time)), 60'000);
    EXPECT_EQ(view.cursor().property("deviceCount").toInt(), 2);
    EXPECT_GT(view.cursor().property("dotCount").toInt(), 2);
    view.hover(QPointF(geometry.x(time - 1h), middle + 10));
    view.hover(QPointF(geometry.x(fixture.scene.now - 15h), middle));
    // Over the left gutter: no cursor.
    view.hover(QPointF(10, middle));
    EXPECT_FALSE(view.cursor().isVisible());
    // Four moves, three over the plot and one off it, and the canvas has not painted again: the
    // cursor is an item apart from the curves.
    EXPECT_EQ(view.canvasPaints(), paints);

    // A new reading draws the chart again, once.
    Scene later = fixture.scene;
    // The reading goes into the copy, so the fixture's own scene stays as it was. The result of
    // `find` is used unchecked, which relies on the fixture having a cook with this key.
    Cook &lead = *later.cooks.find(QStringLiteral("day"));
    Reading next = lead.readings.back();
    next.time += 15s;
    lead.readings.append(next);
    fixture.source.setContent(later.smoke, later.cooks, later.model());
    // The grab brings the pending paint about; the count is read only after it.
    view.grab();
    EXPECT_EQ(view.canvasPaints(), paints + 1);
}

TEST(SmokeChartView, SmokesWithoutReadingsDrawWithoutACursor)
{
    const Date now = chartfixtures::fixtureNow();
    // An hour's scene whose first cook has its readings and gaps replaced by those given; the rest
    // of the scene is kept.
    const auto sceneWith = [&](QList<Reading> readings, QList<DateInterval> gaps) {
        Scene scene = chartfixtures::oneHour();
        Cook &cook = *scene.cooks.begin();
        cook.readings = ReadingList(readings.cbegin(), readings.cend());
        cook.gaps = std::move(gaps);
        return scene;
    };
    Scene noDevices = chartfixtures::oneHour();
    // Only the devices go. The cooks keep their readings, so this case shows that readings without
    // a device bring up no cursor either.
    noDevices.smoke.devices.clear();
    const struct
    {
        const char *name;
        Scene scene;
    } cases[] = {
        {"no devices", noDevices},
        {"no readings", sceneWith({}, {})},
        {"one reading", sceneWith({analysis_test::reading(now - 30min, 225, {150.0})}, {})},
        {"only a gap", sceneWith({}, {DateInterval{now - 50min, now - 10min}})},
    };
    for (const auto &c : cases) {
        FixtureSource fixture(c.scene);
        ChartView view;
        // Both layouts are loaded into the same view, one after the other.
        for (const QString &layout : {QStringLiteral("Phone"), QStringLiteral("Wide")}) {
            QQuickItem *chart = view.chart(fixture.source, layout);
            ASSERT_TRUE(chart) << c.name << view.lastErrors().toStdString();
            view.grab();
            EXPECT_GE(view.canvasPaints(), 1) << c.name;
            // Only over a reading, and only when there is one.
            const EmberChartGeometry geometry(fixture.source.model(), EmberChartMetrics::forLayout(layout == QStringLiteral("Wide") ? SmokeDetailLayout::wide : SmokeDetailLayout::phone),
                                              QSizeF(chart->width(), chart->height()));
            // Half an hour ago is the time of the single reading in "one reading", and lies inside
            // the gap of "only a gap", which runs from 50 to 10 minutes ago.
            view.hover(QPointF(geometry.x(now - 30min), (geometry.top() + geometry.plotBottom()) / 2));
            // The `QByteArray` makes this a comparison of the text; two plain `const char *` would
            // be compared by address.
            EXPECT_EQ(view.cursor().isVisible(), QByteArray(c.name) == "one reading") << c.name;
        }
    }
}

TEST(SmokeChartView, DescribesItselfInWordsOnce)
{
    FixtureSource fixture(chartfixtures::oneDay());
    ChartView view;
    // What assistive technologies read: the chart's own accessible name and description.
    QQuickItem *chart = view.load(QStringLiteral("EmberSmokeChart { width: 760; property string spokenName: Accessible.name; "
                                                 "property string spokenDescription: Accessible.description }"),
                                  {{QStringLiteral("source"), QVariant::fromValue(&fixture.source)}});
    ASSERT_TRUE(chart) << view.lastErrors().toStdString();
    EXPECT_EQ(chart->property("spokenName").toString(), QStringLiteral("Temperatures and phases"));
    const QString described = view.get(QStringLiteral("chartCanvas")).property("accessibilityDescription").toString();
    // The chart passes on the canvas's description unchanged, so the words are made in one place.
    EXPECT_EQ(chart->property("spokenDescription").toString(), described);
    EXPECT_TRUE(described.startsWith(QStringLiteral("Saturday brisket. ") + fixture.source.summary()));
    EXPECT_TRUE(described.contains(QStringLiteral("Pro Series, Brisket flat, from ")));
    EXPECT_TRUE(described.contains(QStringLiteral("Pro Series, grill, from ")));
    EXPECT_TRUE(described.contains(QStringLiteral("Notes: Note at ")));

    // A later model leaves the description as it was made.
    Scene later = fixture.scene;
    // The description starts with the title, so a description made anew would show the new name.
    later.smoke.title = QStringLiteral("Renamed");
    fixture.source.setContent(later.smoke, later.cooks, later.model());
    EXPECT_EQ(chart->property("spokenDescription").toString(), described);
}

TEST(ChartLegendView, AClickHidesTheLineAndASecondShowsIt)
{
    FixtureSource fixture(chartfixtures::oneHour());
    ChartView view;
    ASSERT_TRUE(view.load(QStringLiteral("EmberChartLegend { width: 700 }"), {{QStringLiteral("source"), QVariant::fromValue(&fixture.source)}}))
        << view.lastErrors().toStdString();
    // One smoker: no group header.
    EXPECT_FALSE(view.get(QStringLiteral("legendHeader")).isVisible());
    // The reference is fetched once and used again after the first click has led to a new model,
    // so the legend must keep the row's item when the model is replaced.
    QQuickItem &line = view.get(QStringLiteral("legendLine"));
    view.click(line);
    EXPECT_EQ(fixture.source.hiddenLines(), (QSet<ChartSeriesKey>{ChartSeriesKey{0, ChartSeriesKey::Channel::probe(0)}}));
    // The click changes only the source's hidden set; the model has it too because the fixture's
    // handler built a new one.
    EXPECT_TRUE(fixture.source.model().hidden.contains(ChartSeriesKey{0, ChartSeriesKey::Channel::probe(0)}));
    EXPECT_TRUE(line.property("hidden").toBool());
    view.click(line);
    EXPECT_TRUE(fixture.source.hiddenLines().isEmpty());
}

TEST(ChartDataView, ShowsNoReadingsYetWhenNoQuarterHourFallsBetweenThem)
{
    const Date now = chartfixtures::fixtureNow();
    Scene scene = chartfixtures::oneHour();
    // 5:01 and 5:09 PM in Chicago.
    Cook &cook = *scene.cooks.begin();
    const Date quarter = now - 1h;
    // The readings are 1 and 9 minutes past a quarter hour: that quarter lies before the first and
    // the next, at 15 minutes, after the last, so the table would have no row.
    cook.readings = ReadingList{analysis_test::reading(quarter + 1min, 225, {150.0}), analysis_test::reading(quarter + 9min, 226, {151.0})};
    FixtureSource fixture(scene);
    ChartView view;
    ASSERT_TRUE(view.load(QStringLiteral("EmberChartData { width: 700 }"), {{QStringLiteral("source"), QVariant::fromValue(&fixture.source)}}))
        << view.lastErrors().toStdString();
    // While the section is closed the message is not merely invisible but does not exist, hence
    // `find` instead of `get`.
    EXPECT_EQ(view.find(QStringLiteral("chartDataEmpty")), nullptr);
    view.click(view.get(QStringLiteral("chartDataDisclosure")));
    EXPECT_TRUE(view.get(QStringLiteral("chartDataEmpty")).isVisible());
    EXPECT_FALSE(view.get(QStringLiteral("chartDataTable")).isVisible());
}

TEST(ChartDataView, ListsTheLinesInUpperCaseHeaders)
{
    FixtureSource fixture(chartfixtures::oneHour());
    ChartView view;
    // Opened from the start, so no click on the disclosure is needed.
    ASSERT_TRUE(view.load(QStringLiteral("EmberChartData { width: 700; expanded: true }"),
                          {{QStringLiteral("source"), QVariant::fromValue(&fixture.source)}}))
        << view.lastErrors().toStdString();
    EXPECT_TRUE(view.get(QStringLiteral("chartDataTable")).isVisible());
    EXPECT_FALSE(view.get(QStringLiteral("chartDataEmpty")).isVisible());
    // This reads the `text` property, which keeps the label as it was typed, and not the letters
    // drawn.
    EXPECT_EQ(view.get(QStringLiteral("chartDataHeader")).property("text").toString(), QStringLiteral("Brisket flat"));
    EXPECT_TRUE(view.get(QStringLiteral("chartDataNotes")).isVisible());
}

TEST(ChartDataView, NotesAndLineNamesAreShownAsTyped)
{
    // Text that a QML `Text` left to choose its own format would take for rich text, showing
    // "Bark" in bold and trying to load an image.
    const QString markup = QStringLiteral("<img src='file:///etc/hostname'><b>Bark</b>");
    Scene scene = chartfixtures::oneHour();
    // One note is kept so that the title looked up by name below can only be that of the note
    // changed here.
    scene.smoke.smokeNotes = {scene.smoke.smokeNotes.front()};
    scene.smoke.smokeNotes.front().text = markup;
    scene.smoke.smokeNotes.front().preset.reset();
    scene.cooks.begin()->foodItems.front().label = markup;
    FixtureSource fixture(scene);
    ChartView view;
    // Both items read the one `source` of the column, so a single load covers the legend's name
    // and the note's title.
    ASSERT_TRUE(view.load(QStringLiteral("Column { width: 700; property var source; "
                                         "EmberChartLegend { width: 700; source: parent.source } "
                                         "EmberChartData { width: 700; source: parent.source; expanded: true } }"),
                          {{QStringLiteral("source"), QVariant::fromValue(&fixture.source)}}))
        << view.lastErrors().toStdString();
    for (const char *name : {"chartDataNoteTitle", "legendName"}) {
        QQuickItem &text = view.get(QLatin1String(name));
        EXPECT_EQ(text.property("text").toString(), markup) << name;
        EXPECT_EQ(text.property("textFormat").toInt(), 0) << name; // Text.PlainText
    }
}

TEST(SmallChartViews, EachDrawsItsInputs)
{
    // These take their values straight from QML properties and need no source.
    const QString charts[] = {
        QStringLiteral("EmberCurveThumb { points: [Qt.point(0, 100), Qt.point(60000, 150), Qt.point(120000, 180)]; dot: true }"),
        QStringLiteral("EmberGhostThumb { points: [Qt.point(0, 100), Qt.point(1, 150), Qt.point(2, 180)] }"),
        QStringLiteral("EmberLaneThumb { width: 120; start: new Date(0); end: new Date(3600000); now: new Date(1800000) }"),
        QStringLiteral("EmberLogStrip { points: [Qt.point(0, 100), Qt.point(2, 150)]; duration: 2; hours: 8; guides: true }"),
        QStringLiteral("EmberSparkline { points: [Qt.point(0, 100), Qt.point(60000, 150)]; now: new Date(60000); live: true }"),
        QStringLiteral("EmberPlanBar { width: 200; showsTimes: true; serveLabel: \"Serve 6:00 PM\" }"),
    };
    ChartView view;
    for (const QString &chart : charts) {
        QQuickItem *item = view.load(chart);
        ASSERT_TRUE(item) << chart.toStdString() << view.lastErrors().toStdString();
        view.grab();
        // The count is on the loaded item itself, not on a canvas inside it as in the large chart.
        // It shows that the item painted, not what it painted.
        EXPECT_GE(item->property("paintCount").toInt(), 1) << chart.toStdString();
    }
}

} // namespace

} // namespace cinderly
