/*
 * Drives the widget views through one SmokerWidgetModel and checks them by object name, property,
 * signal and pixel. The fixture's show() gives the model a family and an entry, loads
 * SmokerWidgetView with that model as its widget property, and lets the harness settle before a
 * test looks. Tests about updates call model.setEntry() on a view already loaded, so that its
 * items and paint counts carry over from one entry to the next. The background and the dimming of
 * the sparkline are also checked without a model, against a painter function and fixed pixel
 * values.
 */
#include "CinderlyWidgets/Views/GlanceBackgroundPainter.h"
#include "CinderlyWidgets/Views/GlancePainters.h"
#include "CinderlyWidgets/Views/SmokerWidgetModel.h"

#include "Cinderly/DesignSystem/DesignView.h"
#include "Cinderly/DesignSystem/Theme.h"
#include "Cinderly/DesignSystem/TypeScale.h"
#include "ViewTestSupport/ViewHarness.h"
#include "WidgetFixtures.h"

#include <QtCore/qpointer.h>
#include <QtGui/qpainter.h>
#include <QtQuick/qquickitem.h>
#include <QtTest/qsignalspy.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly::widgets {

namespace {

using widgettest::clockNow;

// Puts the smoker both in the entry and at the front of its snapshot, so the two agree. The list
// is taken by value, so prepending leaves the caller's list as it was. The date is fixed at
// clockNow; a test that ages the entry has to set a later one itself.
SmokerEntry entryOf(const SmokerSnapshot &smoker, QList<SmokerSnapshot> others = {})
{
    SmokerEntry entry;
    entry.date = clockNow;
    others.prepend(smoker);
    entry.snapshot = widgettest::signedInSnapshot(others);
    entry.smoker = smoker;
    return entry;
}

// Only the state differs from the cooking fixture: its readings and sparkline stay even for a
// stopped or offline smoker, so what a view hides is decided by the state. The id is "s1" here,
// which the signal checks and the list of other smokers rely on.
SmokerSnapshot inState(CookState state)
{
    SmokerSnapshot smoker = widgettest::cookingSmoker(u"s1"_s);
    smoker.state = state;
    return smoker;
}

class WidgetViewsTest : public ::testing::Test
{
protected:
    // The expected texts hold times such as "10:13 PM", which would read differently under another
    // default locale.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(m_locale); }

    // Shows the entry in a widget of the family and returns the view, or fails the test.
    QQuickItem &show(const SmokerEntry &entry, WidgetFamily family)
    {
        // The model is filled before the load, so the view's bindings find their values from the
        // start. The zone is fixed to UTC to keep clock times the same on every machine.
        model.setFamily(family);
        model.setEntry(entry, clockNow, QTimeZone::utc());
        QQuickItem *view = harness.load(u"SmokerWidgetView {}"_s,
                                        {{u"widget"_s, QVariant::fromValue(static_cast<QObject *>(&model))}});
        // A fatal gtest assertion needs a function returning void, and this one returns a
        // reference. So the failure is recorded and the harness root stands in for the view, which
        // lets the test run on to its own checks.
        if (!view)
            ADD_FAILURE() << harness.lastErrors().toStdString();
        harness.settle();
        return view ? *view : *harness.root();
    }

    // Whether an item of that name is on screen: it and every item above it visible.
    bool shows(const QString &name) const
    {
        // QQuickItem::isVisible() already takes the parents into account, so one call covers the
        // chain. An item of no width counts as not shown even when it is visible.
        const QQuickItem *item = harness.find(name);
        return item && item->isVisible() && item->width() > 0;
    }

    QString text(const QString &name) const { return harness.get(name).property("text").toString(); }

    // The model outlives the views, as in the program: a face that went first would leave every
    // binding of the view reading null while it is taken down.
    SmokerWidgetModel model;
    // Members are destroyed in reverse order of declaration, so this has to stay below the model.
    viewtest::ViewHarness harness{{u"Cinderly.Widgets"_s}, QSize(764, 382)};

private:
    // Filled from the default locale when the fixture is constructed, which is before SetUp()
    // replaces that default.
    QLocale m_locale;
};

TEST_F(WidgetViewsTest, controlsShowOnlyWhileLiveOrStale)
{
    struct Row
    {
        CookState state;
        bool controls;
        bool hero;
    };
    // Controls and hero value are separate columns because offline and waiting smokers keep the
    // big number but lose the controls, while stopped and unmonitored ones lose both. Six states
    // in two families make twelve cases.
    const Row rows[] = {
        {CookState::live, true, true},      {CookState::stale, true, true},          {CookState::offline, false, true},
        {CookState::waiting, false, true},  {CookState::stopped, false, false},     {CookState::notMonitoring, false, false},
    };
    for (const WidgetFamily family : {WidgetFamily::medium, WidgetFamily::large}) {
        for (const Row &row : rows) {
            SCOPED_TRACE(testing::Message() << "family " << int(family) << ", state " << int(row.state));
            show(entryOf(inState(row.state)), family);
            EXPECT_EQ(shows(u"controls"_s), row.controls);
            EXPECT_EQ(shows(u"heroValue"_s), row.hero);
        }
    }
}

// A smoke just started: its probe has no reading, and the big number's "—" is a read-out's short,
// thin dash, not the long heavy bar of the glyph at that size, in every family.
TEST_F(WidgetViewsTest, aProbeWaitingForItsFirstReadingShowsAShortDash)
{
    SmokerSnapshot waiting = inState(CookState::live);
    for (ProbeSnapshot &probe : waiting.probes) {
        // Value and arrival estimate are cleared on each probe, and the curve below, so nothing is
        // left from the cooking fixture that a reading would have brought.
        probe.value.reset();
        probe.etaAt.reset();
    }
    waiting.sparkline.clear();
    for (const WidgetFamily family : {WidgetFamily::small, WidgetFamily::medium, WidgetFamily::large}) {
        SCOPED_TRACE(int(family));
        show(entryOf(waiting), family);
        ASSERT_TRUE(shows(u"heroValue"_s));
        EXPECT_EQ(text(u"heroValue"_s), u"\u2014"_s);
        // The text is the same em dash however heavily it is drawn, so the limits are put on the
        // drawn pixels within the item and not on the item's own box.
        const QRect dash = designtest::inkBounds(harness.grab(), viewtest::windowRect(harness.get(u"heroValue"_s)));
        // An empty rectangle would pass both upper limits, so a dash that was never drawn has to
        // fail here first.
        ASSERT_FALSE(dash.isEmpty());
        EXPECT_LE(dash.width(), 18);
        EXPECT_LE(dash.height(), 3);
    }
}

TEST_F(WidgetViewsTest, theMediumWidgetOffersTheFirstQuickNoteAndAsksForSteps)
{
    QQuickItem &view = show(entryOf(inState(CookState::live)), WidgetFamily::medium);
    Q_UNUSED(view);
    EXPECT_TRUE(shows(u"sparkline"_s));
    EXPECT_EQ(text(u"heroValue"_s), u"178°"_s);
    EXPECT_EQ(text(u"setpointText"_s), u"225°"_s);
    EXPECT_EQ(harness.get(u"quickNote"_s).property("mark").toMap().value(u"label"_s), u"Spritzed"_s)
        << "the smoke has its on-the-smoker note";

    // The spies are connected before the clicks, since a QSignalSpy records only what is emitted
    // after its construction.
    QSignalSpy steps(&model, &SmokerWidgetModel::setpointStepRequested);
    QSignalSpy notes(&model, &SmokerWidgetModel::quickNoteRequested);
    harness.click(harness.get(u"raiseSetpoint"_s));
    harness.click(harness.get(u"lowerSetpoint"_s));
    harness.click(harness.get(u"quickNote"_s));
    ASSERT_EQ(steps.size(), 2);
    // The arguments are the smoker's id and the direction: 1 for the raise button, -1 for the
    // lower one. Comparing the whole list also fixes their number and order.
    EXPECT_EQ(steps[0], (QVariantList{u"s1"_s, 1}));
    EXPECT_EQ(steps[1], (QVariantList{u"s1"_s, -1}));
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes[0][1].value<MarkPreset>(), MarkPreset::spritzed);
}

TEST_F(WidgetViewsTest, anAlarmTakesTheBadgesPlaceAndTheTitlesWhereTheDeviceIsLeftOut)
{
    // One alarmed smoker is shown in two families. The small one gives up title and badge for the
    // alarm; the large one shows the alarm and still keeps the title, with the device beside it.
    SmokerSnapshot alarmed = inState(CookState::live);
    alarmed.alarmTitle = u"Flat reached 203°"_s;
    show(entryOf(alarmed), WidgetFamily::small);
    EXPECT_TRUE(shows(u"headerAlarm"_s));
    EXPECT_EQ(text(u"alarmTitle"_s), u"Flat reached 203°"_s);
    EXPECT_FALSE(shows(u"headerTitle"_s));
    EXPECT_FALSE(shows(u"widgetBadge"_s));

    show(entryOf(alarmed), WidgetFamily::large);
    EXPECT_TRUE(shows(u"headerAlarm"_s));
    EXPECT_TRUE(shows(u"headerTitle"_s));
    // The separator is part of the device text, leading spaces included.
    EXPECT_EQ(text(u"headerDevice"_s), u"  ·  Patio"_s);
}

TEST_F(WidgetViewsTest, textFromTheSnapshotIsShownAsItStands)
{
    SmokerSnapshot smoker = inState(CookState::offline);
    // The title holds both a tag and an entity, so any reading of it as markup would change what
    // is seen.
    smoker.cookTitle = u"<b>Ribs</b> &amp; more"_s;
    show(entryOf(smoker), WidgetFamily::large);
    QQuickItem &title = harness.get(u"headerTitle"_s);
    EXPECT_EQ(title.property("text"), u"<b>Ribs</b> &amp; more"_s);
    // The text property returns the same string whether or not it is rendered as markup, so the
    // format has to be checked as well.
    EXPECT_EQ(title.property("textFormat").toInt(), 0) << "Text.PlainText";
    EXPECT_EQ(text(u"ageText"_s), u"Offline · last 10:13 PM"_s);
}

TEST_F(WidgetViewsTest, messagesStandInForTheSmoker)
{
    SmokerEntry none;
    // The snapshot is signed in but lists no smokers, and the entry's own smoker is never set, so
    // the view has only a message to show.
    none.snapshot = widgettest::signedInSnapshot({});
    show(none, WidgetFamily::medium);
    EXPECT_EQ(text(u"messageTitle"_s), u"No smoke in progress"_s);
    EXPECT_EQ(text(u"messageText"_s), u"Start a smoke with a smoker to see it here."_s);

    none.snapshot = SharedSnapshot::empty();
    // With the empty snapshot the sign-in text is expected even though the entry says a smoker was
    // chosen.
    none.choseSmoker = true;
    show(none, WidgetFamily::small);
    EXPECT_EQ(text(u"messageText"_s), u"Sign in to Cinderly"_s);
}

TEST_F(WidgetViewsTest, theExtraLargeWidgetShowsUpToThreeRecordingSmokers)
{
    QList<SmokerSnapshot> smokers;
    // The ids run from "s2" to "s6", as "s1" belongs to the stopped smoker put in front. The
    // snapshot then holds six smokers, five of them cooking, of which three may get a column.
    for (int i = 0; i < 5; ++i)
        smokers.append(widgettest::cookingSmoker(u"s"_s + QString::number(i + 2)));
    show(entryOf(inState(CookState::stopped), smokers), WidgetFamily::extraLarge);
    // Several items share the name, so the whole item tree is walked and counted. The lambda calls
    // itself, which it can do here because it is held in a std::function of a stated type.
    const std::function<int(const QQuickItem *)> columns = [&](const QQuickItem *item) {
        int found = item->objectName() == u"smokerColumn" && item->isVisible() ? 1 : 0;
        for (const QQuickItem *child : item->childItems())
            found += columns(child);
        return found;
    };
    EXPECT_EQ(columns(harness.root()), 3);
    EXPECT_FALSE(shows(u"noSmoke"_s));

    show(entryOf(inState(CookState::notMonitoring)), WidgetFamily::extraLarge);
    EXPECT_TRUE(shows(u"noSmoke"_s));
}

TEST_F(WidgetViewsTest, theChartAndTheSparklineDrawTheirCurvesInBothAppearances)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark);
        // The theme belongs to the engine and is set before the view is loaded, so the curves are
        // drawn in this appearance from the start.
        Theme::of(&harness.engine())->setAppearance(dark ? Appearance::darkAqua() : Appearance::aqua());
        show(entryOf(inState(CookState::live)), WidgetFamily::large);
        const QImage picture = harness.grab();
        const QRect chart = viewtest::windowRect(harness.get(u"chart"_s));
        ASSERT_FALSE(chart.isEmpty());
        // The ember fill under the featured curve: clearly red somewhere in the chart.
        int red = 0;
        // Every second pixel in each direction is sampled, about a quarter of the chart, so a
        // count of 100 stands for roughly 400 reddish pixels.
        for (int y = chart.top(); y < chart.bottom(); y += 2) {
            for (int x = chart.left(); x < chart.right(); x += 2) {
                const QColor c = picture.pixelColor(x, y);
                // Red must be strong and also lead green by more than 60: (200, 120, 90) counts,
                // as 200 is above 180, while a grey of (200, 200, 200) does not. Light and dark
                // backgrounds of neutral colour therefore add nothing.
                red += c.red() > 150 && c.red() > c.green() + 60 ? 1 : 0;
            }
        }
        EXPECT_GT(red, 100);
    }
}

// The widget wakes a few times an hour to age what it shows; each wake must touch only what changed.
TEST_F(WidgetViewsTest, anEntryThatOnlyAgesTheSmokerRedrawsOnlyWhatChanged)
{
    const SmokerSnapshot smoker = inState(CookState::live);
    show(entryOf(smoker), WidgetFamily::medium);
    // Grabbing renders the window, so the first paint is behind us before the counts are taken as
    // the baseline.
    harness.grab();
    QQuickItem *sparkline = &harness.get(u"sparkline"_s);
    const int paints = sparkline->property("paintCount").toInt();
    const int curvePaints = sparkline->property("curvePaintCount").toInt();
    ASSERT_GT(paints, 0);
    ASSERT_EQ(curvePaints, 1);
    // A QPointer turns null when its object is deleted, so it still being set later proves that
    // the row kept its item and was not built again.
    const QPointer<QQuickItem> row = harness.find(u"reading"_s);
    ASSERT_TRUE(row);
    const auto showAt = [&](const SmokerSnapshot &shown, std::chrono::seconds later) {
        // Each call ages the snapshot it is given from clockNow and not from the step before, so
        // the steps do not add up.
        SmokerEntry entry = entryOf(agedSmoker(shown, clockNow + later, clockNow));
        entry.date = clockNow + later;
        model.setEntry(entry, clockNow + later, QTimeZone::utc());
        harness.settle();
        harness.grab();
    };
    // The three ages sit on either side of the changes of state: 150 s is still live, 190 s is
    // stale and 610 s is offline. The expected paint counts go up by one for each change and
    // otherwise hold.
    showAt(smoker, 150s);
    EXPECT_EQ(sparkline->property("paintCount").toInt(), paints) << "the curve did not change";
    EXPECT_TRUE(row) << "the rows keep their items";

    showAt(smoker, 190s);
    EXPECT_EQ(model.face()->face().smoker().state, CookState::stale);
    EXPECT_EQ(sparkline->property("paintCount").toInt(), paints + 1) << "a stale curve loses its live end";
    EXPECT_EQ(sparkline->property("curvePaintCount").toInt(), curvePaints) << "its points hold";
    EXPECT_TRUE(row);

    showAt(smoker, 610s);
    EXPECT_EQ(model.face()->face().smoker().state, CookState::offline);
    EXPECT_EQ(harness.get(u"background"_s).property("paintCount").toInt(), 1) << "nothing of the background changed";
    EXPECT_EQ(sparkline->property("paintCount").toInt(), paints + 2) << "an offline curve is dimmed";
    EXPECT_EQ(sparkline->property("curvePaintCount").toInt(), curvePaints) << "dimmed from the curve it has";

    // The same value a minute on: only the points' places move.
    SmokerSnapshot reading = smoker;
    reading.lastReadingAt = clockNow + 620s;
    showAt(reading, 620s);
    EXPECT_EQ(sparkline->property("curvePaintCount").toInt(), curvePaints + 1) << "a new reading moves the curve";
}

// A sparkline that keeps its curve while the smoker ages shows what one drawn afresh for that state
// shows.
TEST_F(WidgetViewsTest, anAgedSparklineLooksAsOneShownInItsStateAtOnce)
{
    const SmokerSnapshot smoker = inState(CookState::live);
    // The two ages that the test above finds to be stale and offline, the states that alter the
    // look of a kept curve.
    for (const auto later : {190s, 610s}) {
        SCOPED_TRACE(later.count());
        SmokerEntry aged = entryOf(agedSmoker(smoker, clockNow + later, clockNow));
        aged.date = clockNow + later;
        // The sparkline is looked up by name at each call, because show() loads a new view and an
        // item from the earlier one must not be used.
        const auto sparklinePicture = [&] {
            const QImage window = harness.grab();
            return window.copy(viewtest::windowRect(harness.get(u"sparkline"_s)));
        };

        show(entryOf(smoker), WidgetFamily::medium);
        const QImage live = sparklinePicture();
        // The entry goes to the loaded view through the model, which is what lets the sparkline
        // reuse its curve; show() further down builds a new one.
        model.setEntry(aged, clockNow + later, QTimeZone::utc());
        harness.settle();
        const QImage kept = sparklinePicture();

        show(aged, WidgetFamily::medium);
        const QImage afresh = sparklinePicture();
        ASSERT_FALSE(afresh.isNull());
        // Without this check the test would also pass if the ageing had no visible effect at all.
        EXPECT_TRUE(kept != live) << "the smoker's state shows";
        EXPECT_TRUE(kept == afresh) << "the kept curve differs from one drawn afresh";
    }
}

// The background is laid on in bands: together they are the background painted at once, whatever
// part of a band the last one is.
TEST_F(WidgetViewsTest, theBackgroundInBandsIsTheBackgroundPaintedWhole)
{
    const int band = GlanceBackgroundPainter::bandHeight;
    for (const bool dark : {false, true}) {
        // One height is an exact number of bands and one is a row short of a single band, so both
        // a full last band and a lone partial one are covered.
        for (const QSize size : {QSize(329, 155), QSize(170, 4 * band), QSize(90, band - 1)}) {
            SCOPED_TRACE(testing::Message() << dark << " " << size.width() << "x" << size.height());
            QQuickItem *background = harness.load(u"GlanceBackground { width: %1; height: %2; dark: %3 }"_s.arg(size.width())
                                                      .arg(size.height())
                                                      .arg(dark ? u"true"_s : u"false"_s));
            ASSERT_TRUE(background) << harness.lastErrors().toStdString();
            // QImage equality also compares the format, so the grab is brought to the format of
            // the image painted below, after being cut to the item at the window's corner.
            const QImage laid = harness.grab().copy(QRect(QPoint(0, 0), size)).convertToFormat(QImage::Format_RGB32);

            // A new QImage has uninitialised pixels, so the painter function has to cover the full
            // size for the two pictures to match.
            QImage whole(size, QImage::Format_RGB32);
            QPainter painter(&whole);
            paintGlanceBackground(painter, size, dark);
            painter.end();
            EXPECT_TRUE(laid == whole);
        }
    }
}

// An offline smoker's curve: 42 % opacity, 30 % saturation, on premultiplied pixels.
TEST(DimmedSparkline, TakesOpacityAndSaturationFromEachPixel)
{
    struct Row
    {
        QRgb pixel;
        QRgb dimmed;
    };
    // Worked for opaque red: alpha is 255 × 0.42 = 107, and the gap between red and green shrinks
    // to 0.3 × 107 = 32, which is 48 - 16. White has no saturation to lose, so its channels stay
    // equal at 107. Colours are premultiplied and so are scaled along with the alpha.
    const Row rows[] = {
        {qRgba(255, 0, 0, 255), qRgba(48, 16, 16, 107)},
        {qRgba(255, 255, 255, 255), qRgba(107, 107, 107, 107)},
        {qRgba(0, 0, 255, 255), qRgba(5, 5, 38, 107)},
        {qRgba(128, 0, 0, 128), qRgba(24, 8, 8, 54)},
        {qRgba(0, 0, 0, 0), qRgba(0, 0, 0, 0)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(QString::number(row.pixel, 16).toStdString());
        // Two pixels wide, with the second one read back, so a loop that stopped after the first
        // would show.
        QImage curve(2, 1, QImage::Format_ARGB32_Premultiplied);
        // Filling with a QRgb writes the value as it stands, so the rows have to be premultiplied
        // already, as (128, 0, 0, 128) is.
        curve.fill(row.pixel);
        const QImage dimmed = dimmedSparkline(curve);
        // Compared as hexadecimal text so that a failure prints the channels in readable pairs.
        EXPECT_EQ(QString::number(dimmed.pixel(1, 0), 16), QString::number(row.dimmed, 16));
        EXPECT_EQ(curve.pixel(0, 0), row.pixel) << "the kept curve is left as it was";
    }
}

TEST_F(WidgetViewsTest, namesAndButtonsFitTheWidgetAtEveryTextSize)
{
    SmokerSnapshot smoker = inState(CookState::live);
    smoker.hasOnSmokerMark = false; // the longer labels: "On the smoker" and "Spritzed"
    for (const TypeSize size : {TypeSize::large, TypeSize::accessibility2}) {
        SCOPED_TRACE(int(size));
        // Set on the engine's theme before the view is loaded, so the layout is made at this text
        // size.
        Theme::of(&harness.engine())->setTypeScale(TypeScale::fromDesktop(size));
        QQuickItem &view = show(entryOf(smoker), WidgetFamily::large);
        const QRect widget = viewtest::windowRect(view);
        // Walks down from the view and leaves out whatever hangs below an invisible item. Texts
        // are asked whether they were elided, while the button and the badge are measured against
        // the widget's rectangle.
        const std::function<void(QQuickItem *)> check = [&](QQuickItem *item) {
            if (!item->isVisible())
                return;
            for (const char *name : {"headerTitle", "headerDevice", "readingName", "ageText", "badgeText"}) {
                if (item->objectName() == QLatin1StringView(name)) {
                    EXPECT_FALSE(item->property("truncated").toBool()) << name << " is cut short";
                }
            }
            if (item->objectName() == u"quickNote" || item->objectName() == u"widgetBadge") {
                EXPECT_TRUE(widget.contains(viewtest::windowRect(*item))) << item->objectName().toStdString() << " runs off";
            }
            for (QQuickItem *child : item->childItems())
                check(child);
        };
        check(&view);
    }
}

} // namespace

} // namespace cinderly::widgets
