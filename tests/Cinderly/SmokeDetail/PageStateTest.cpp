// The smoke page as a whole over a store of fixture records: what it keeps while its layout
// changes, and how its sections line up.

#include "Cinderly/DesignSystem/Theme.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/FleetStore/IdleFleetService.h"
#include "Cinderly/SmokeDetail/SmokePageClock.h"

#include "Platform/Tasks/TestClock.h"
#include "Platform/UserDefaults.h"
#include "ViewTestSupport/ViewHarness.h"

#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace smokedetailtest {
namespace {

using cinderly::Date;

// The fixed present of these tests. The page's clock and the store both read it, so a record
// placed three hours before it stays three hours old however long a test runs.
const Date pageNow{std::chrono::milliseconds(1'750'000'000'000)};

// Searches the tree of visual children depth first and returns the first item with that object
// name, the starting item included. Visibility plays no part: a hidden item is found as well.
QQuickItem *findIn(QQuickItem *item, const QString &name)
{
    // A null item ends the search here too, before its name is read, so a null argument gives null
    // back.
    if (!item || item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findIn(child, name))
            return found;
    }
    return nullptr;
}

// A running smoke whose grill records two probes over the last three hours.
class RunningSmokePage : public ::testing::Test
{
protected:
    // Fills the store before a test makes its page: first the smoker with its recording, then the
    // two smokes whose devices and times refer to them. Both smokes stand in the one store, and a
    // test picks between them by ID.
    RunningSmokePage()
    {
        // The page's clock is set through a static function and keeps a pointer to this fixture's
        // clock, so the destructor has to take it out again.
        cinderly::SmokePageClock::set(&clock, [] { return pageNow; });
        cinderly::Smoker smoker;
        smoker.id = u"smoker-1"_s;
        smoker.name = u"Backyard"_s;
        cinderly::Cook cook;
        cook.id = u"cook-1"_s;
        cook.smokerID = smoker.id;
        cook.state = cinderly::CookState::live;
        cook.startedAt = pageNow - 3h;
        cook.probeLabels = {u"Point"_s, u"Flat"_s};
        // Steps of two minutes up to and including 180 give 91 readings, the last exactly at the
        // fixed present. Point climbs from 100 to 190 and Flat from 90 to 180; at minute 60 they
        // read 130 and 120.
        for (int minute = 0; minute <= 180; minute += 2) {
            cinderly::Reading reading;
            reading.time = cook.startedAt + std::chrono::minutes(minute);
            reading.grill = 250;
            reading.probes = {100.0 + minute / 2.0, 90.0 + minute / 2.0};
            cook.readings.append(reading);
        }
        store.applyLoaded({smoker}, {cook}, {}, {}, std::nullopt);

        cinderly::SmokeDevice device;
        device.id = u"device-1"_s;
        device.kind = u"smoker"_s;
        device.name = u"Backyard"_s;
        device.kindLabel = u"Smoker"_s;
        // These two IDs tie the device to the smoker and to its recording. The device names them
        // and does not hold the readings itself.
        device.smokerID = smoker.id;
        device.cookID = cook.id;
        device.state = cinderly::DeviceState::recording;
        device.startedAt = cook.startedAt;
        cinderly::SmokePhase phase;
        phase.id = u"p1"_s;
        phase.kind = cinderly::PhaseKind::smoke;
        phase.name = u"Smoke"_s;
        // The duration is in seconds: eight hours, of which three have passed, so this phase still
        // has five to go and the smoke is not overdue.
        phase.plannedDuration = 8 * 3600;
        phase.startedAt = cook.startedAt;
        cinderly::Smoke smoke;
        smoke.id = u"smoke-1"_s;
        smoke.title = u"Brisket"_s;
        smoke.timeZoneID = u"UTC"_s;
        smoke.isLoaded = true;
        smoke.canEdit = true;
        smoke.canDelete = true;
        smoke.anchor = cinderly::ScheduleAnchor::start;
        smoke.anchorAt = cook.startedAt;
        smoke.phases = {phase};
        // A second smoker that did not start.
        cinderly::SmokeDevice failed;
        failed.id = u"device-2"_s;
        failed.position = 1;
        failed.kind = u"smoker"_s;
        failed.name = u"Side yard"_s;
        failed.kindLabel = u"Smoker"_s;
        failed.state = cinderly::DeviceState::failed;
        smoke.devices = {device, failed};

        // Left running: its one phase planned for two hours began ten hours ago.
        cinderly::Smoke overdue = smoke;
        overdue.id = u"smoke-overdue"_s;
        // The copy took over both devices. Without them it refers to no recording, and what is
        // left is a smoke that runs past its plan.
        overdue.devices = {};
        // Two hours planned from a start ten hours ago puts the expected end eight hours in the
        // past, which is the state the finish prompt's buttons are tested in.
        overdue.phases.front().plannedDuration = 2 * 3600;
        overdue.phases.front().startedAt = pageNow - 10h;
        overdue.anchorAt = pageNow - 10h;
        store.mergeSmokes({smoke, overdue}, true);
    }
    // The body of a destructor runs before the members go, so the page's clock lets go of the test
    // clock while that still exists.
    ~RunningSmokePage() override { cinderly::SmokePageClock::set(nullptr, {}); }

    // Makes the page in the view with the fixture's store as its `store` property. Null means the
    // page could not be made, and the view then has the errors. The store belongs to the fixture
    // and so outlives a view that is local to a test.
    QQuickItem *loadPage(viewtest::ViewHarness &view, const QString &smokeID = u"smoke-1"_s)
    {
        return view.load(u"SmokeDetailPage { anchors.fill: parent; smokeID: \"%1\" }"_s.arg(smokeID),
                         {{u"store"_s, QVariant::fromValue(&store)}});
    }
    // The type scale belongs to the engine's theme, not to a page, so it changes a page already on
    // show and also holds for pages loaded later in the same view.
    static void setLargeText(viewtest::ViewHarness &view, bool large)
    {
        cinderly::Theme::of(&view.engine())
            ->setTypeScale(cinderly::TypeScale::fromDesktop(large ? cinderly::TypeSize::accessibility2 : cinderly::TypeSize::large));
    }

    platform::TestClock clock;
    // Declared before the store, which is built over it: members are made in this order and
    // destroyed in the reverse one, so the store goes first.
    cinderly::IdleFleetService service;
    cinderly::FleetStore store{service, cinderly::FleetStore::Environment{nullptr, [] { return pageNow; },
                                                                          std::make_shared<platform::UserDefaults>()}};
};

// Each layout makes its chart card anew; the window chosen, the end paged to and the lines hidden
// are the page's and stay as they were.
TEST_F(RunningSmokePage, TheChartKeepsItsWindowAndHiddenLinesAcrossLayouts)
{
    // 500 wide is below the 600 where the column layout begins, so the test starts on the phone
    // layout and also ends there.
    viewtest::ViewHarness view({u"Cinderly.SmokeDetail"_s}, QSize(500, 1600));
    ASSERT_TRUE(loadPage(view)) << view.lastErrors().toStdString();
    view.settle();
    ASSERT_TRUE(view.find(u"layout-phone"_s));

    // Invoking the control's signal runs the page's handler for it without depending on where a
    // segment is drawn.
    QMetaObject::invokeMethod(&view.get(u"chartRange"_s), "activated", Q_ARG(QVariant, u"30m"_s));
    view.settle();
    // Thirty minutes out of three hours leave earlier readings to page to. With the window over
    // the whole recording there would be nothing to go back to.
    ASSERT_TRUE(view.get(u"chartEarlier"_s).isEnabled());
    QMetaObject::invokeMethod(&view.get(u"chartEarlier"_s), "clicked");
    QMetaObject::invokeMethod(&view.get(u"legendLine"_s), "clicked");
    view.settle();
    // Later being enabled shows that the window really moved back. These two checks pin the state
    // before the layouts change, so that a failed setup is not taken for a lost one.
    ASSERT_TRUE(view.get(u"chartLater"_s).isEnabled());
    ASSERT_TRUE(view.get(u"legendLine"_s).property("hidden").toBool());

    struct Step
    {
        int width;
        bool largeText;
        const char *layout;
    };
    // The steps pass through the three layouts and return to the first. From 1180 to 1180 with
    // large text the width stays and the text size alone turns wide into column, so both causes of
    // a change are covered.
    for (const Step &step : {Step{760, false, "column"}, Step{1180, false, "wide"}, Step{1180, true, "column"},
                             Step{1180, false, "wide"}, Step{500, false, "phone"}}) {
        SCOPED_TRACE(step.layout + std::to_string(step.width) + (step.largeText ? " large" : ""));
        setLargeText(view, step.largeText);
        view.window().resize(step.width, 1600);
        view.settle();
        ASSERT_TRUE(view.find(u"layout-"_s + QLatin1String(step.layout)));
        // Looked up again at each step, because a reference from the step before would point into
        // the chart card of a layout that has been replaced.
        QQuickItem &range = view.get(u"chartRange"_s);
        EXPECT_EQ(range.property("selection").toString(), u"30m"_s);
        // The selection is the stored choice and the segment is what is drawn of it. Checking both
        // catches a new card that keeps the value but marks another segment.
        EXPECT_TRUE(findIn(&range, u"segment0"_s)->property("selected").toBool());
        // Paged back: Later leads on towards now.
        EXPECT_TRUE(view.get(u"chartLater"_s).isEnabled());
        EXPECT_TRUE(view.get(u"legendLine"_s).property("hidden").toBool());
    }
}

// The page's Ember buttons are as high as their places give them: the chart's paging, a device
// that did not start and the finish prompt 28, the schedule's and the quick notes' 26, the About
// section's 30. At the large text size they grow, the buttons side by side alike, also where the
// phone's narrowest page makes a pair wrap its titles.
TEST_F(RunningSmokePage, TheEmberButtonsAreAsHighAsTheirPlacesGiveThemAndAlikeSideBySide)
{
    // One button of one smoke, its height at the normal text size, and the buttons that must be as
    // high as it is.
    struct Case
    {
        const char *smoke;
        const char *button;
        qreal height;
        QStringList beside;
    };
    const Case cases[] = {
        {"smoke-1", "chartEarlier", 28, {u"chartLater"_s}},
        {"smoke-1", "deviceRetry", 28, {u"deviceDontUse"_s}},
        {"smoke-1", "editSchedule", 26, {u"correctTimes"_s}},
        {"smoke-1", "quickAddNote", 26, {u"quickPreset-spritzed"_s, u"quickPreset-wrapped"_s, u"quickPreset-sauced"_s}},
        {"smoke-1", "aboutExport", 30, {u"aboutDelete"_s}},
        {"smoke-overdue", "finishAtExpectedEnd", 28, {u"finishNow"_s}},
    };
    // A single view serves the whole table. Large text does not move a page this narrow out of the
    // phone layout, so both rounds measure the same arrangement.
    viewtest::ViewHarness view({u"Cinderly.SmokeDetail"_s}, QSize(390, 1600));
    for (const bool large : {false, true}) {
        setLargeText(view, large);
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << c.button << (large ? " at the large size" : ""));
            ASSERT_TRUE(loadPage(view, QString::fromLatin1(c.smoke))) << view.lastErrors().toStdString();
            view.settle();
            // The chart pages through a window shorter than the recording.
            if (QQuickItem *range = view.find(u"chartRange"_s)) {
                // Where the page has no range control, find gives null and this step is skipped.
                QMetaObject::invokeMethod(range, "activated", Q_ARG(QVariant, u"30m"_s));
                view.settle();
            }
            const QList<QQuickItem *> buttons = viewtest::shownItems(view.root(), QString::fromLatin1(c.button));
            // Exactly one shown button is required, so a second one of the same name fails the
            // case and is not passed over in favour of the first.
            ASSERT_EQ(buttons.size(), 1);
            const QQuickItem &button = *buttons.front();
            // At the large size only growth is asked for: a button of 28 may have any height above
            // 28.
            if (large)
                EXPECT_GT(button.height(), c.height);
            else
                EXPECT_EQ(button.height(), c.height);
            for (const QString &name : c.beside) {
                const QList<QQuickItem *> beside = viewtest::shownItems(view.root(), name);
                ASSERT_EQ(beside.size(), 1) << name.toStdString();
                // Compared with the height just measured and not with the table's, so the rule
                // that neighbours match is exact at both text sizes.
                EXPECT_EQ(beside.front()->height(), button.height()) << name.toStdString();
            }
        }
    }
}

// "Earlier" leads with its chevron, "Later" ends with its own.
TEST_F(RunningSmokePage, ThePagingButtonsPointTheirChevronsTheWayTheyPage)
{
    viewtest::ViewHarness view({u"Cinderly.SmokeDetail"_s}, QSize(500, 1600));
    ASSERT_TRUE(loadPage(view)) << view.lastErrors().toStdString();
    view.settle();
    QMetaObject::invokeMethod(&view.get(u"chartRange"_s), "activated", Q_ARG(QVariant, u"30m"_s));
    view.settle();
    for (const auto &[name, chevronFirst] : {std::pair{u"chartEarlier"_s, true}, std::pair{u"chartLater"_s, false}}) {
        SCOPED_TRACE(name.toStdString());
        QQuickItem &button = view.get(name);
        QQuickItem *title = findIn(&button, u"labelTitle"_s);
        // The chevron is taken to be the first child of the title's parent, for both buttons. An
        // empty list gives null, and the check below also rules out that the first child is the
        // title itself.
        QQuickItem *chevron = title ? title->parentItem()->childItems().value(0) : nullptr;
        ASSERT_TRUE(title && chevron && chevron != title);
        // Both positions are mapped into the button, since x values are comparable only from one
        // origin.
        const double titleX = title->mapToItem(&button, QPointF(0, 0)).x();
        const double chevronX = chevron->mapToItem(&button, QPointF(0, 0)).x();
        EXPECT_EQ(chevronX < titleX, chevronFirst) << chevronX << " " << titleX;
    }
}

// A section's action sits at the heading's end on the heading's first baseline, or under it, 2
// apart, where the row is too narrow for both.
TEST(SectionHeader, PutsItsActionOnTheHeadingsBaselineOrUnderIt)
{
    // An accessory given as QML properties, the width of the header, the text size, and whether
    // heading and action are expected in one row.
    struct Case
    {
        const char *accessory;
        int width;
        bool largeText;
        bool oneRow;
    };
    const char *addDevice = "text: \"Add Device\"; icon.name: \"plus\"; font: Theme.fonts.fixed(12, Font.DemiBold)";
    const char *edit = "text: \"Edit\"; font: Theme.fonts.fixed(12, Font.DemiBold)";
    const char *toggle = "text: \"Show Automatic Events\"; font: Theme.fonts.fixed(11, Font.Medium)";
    // At 700 the action fits beside the heading, for Add Device even with large text. Add Device
    // at 150 and the long toggle at 300 with large text do not fit and go under it.
    for (const Case &row : {Case{addDevice, 700, false, true}, Case{edit, 700, false, true}, Case{toggle, 700, false, true},
                            Case{addDevice, 700, true, true}, Case{addDevice, 150, false, false}, Case{toggle, 300, true, false}}) {
        SCOPED_TRACE(std::string(row.accessory) + " in " + std::to_string(row.width) + (row.largeText ? ", large" : ""));
        viewtest::ViewHarness view({u"Cinderly.DesignSystem"_s, u"Cinderly.SmokeDetail"_s, u"QtQuick.Controls"_s}, QSize(row.width, 400));
        // Set before the header is made, so that its first layout already measures the text at
        // this size.
        cinderly::Theme::of(&view.engine())
            ->setTypeScale(cinderly::TypeScale::fromDesktop(row.largeText ? cinderly::TypeSize::accessibility2 : cinderly::TypeSize::large));
        QQuickItem *root = view.load(u"Item { anchors.fill: parent\n"
                                     "EmberSectionHeader { objectName: \"header\"; width: parent.width; title: \"Notes and photos\"; accessory: action }\n"
                                     "Button { id: action; objectName: \"action\"; flat: true; %1 } }"_s.arg(QLatin1String(row.accessory)));
        ASSERT_TRUE(root) << view.lastErrors().toStdString();
        view.settle();
        QQuickItem &header = view.get(u"header"_s);
        QQuickItem &action = view.get(u"action"_s);
        QQuickItem *title = view.find(u"headingTitle"_s);
        QQuickItem *label = findIn(&action, u"labelTitle"_s);
        ASSERT_TRUE(title && label);
        const QRectF titleBox = title->mapRectToItem(&header, title->boundingRect());
        const QRectF actionBox = action.mapRectToItem(&header, action.boundingRect());
        if (row.oneRow) {
            // A baseline offset counts from the item's own top, so it is mapped into the header
            // before the two are compared. With fonts of different sizes, equal tops would not
            // mean equal baselines.
            const double titleBaseline = title->mapToItem(&header, QPointF(0, title->baselineOffset())).y();
            const double labelBaseline = label->mapToItem(&header, QPointF(0, label->baselineOffset())).y();
            EXPECT_NEAR(labelBaseline, titleBaseline, 0.5);
            EXPECT_NEAR(actionBox.right(), header.width(), 0.5);
            // Lining up baselines can push the taller text over an edge, so the outermost top and
            // bottom of the two must still lie within the header.
            EXPECT_GE(std::min(titleBox.top(), actionBox.top()), 0);
            EXPECT_LE(std::max(titleBox.bottom(), actionBox.bottom()), header.height() + 0.5);
        } else {
            EXPECT_EQ(actionBox.left(), 0);
            // A title row 20 high would put the action's top at 22. The header then has to end
            // where the action ends, or what follows it would overlap the action.
            EXPECT_NEAR(actionBox.top(), view.get(u"sectionTitle"_s).height() + 2, 0.5);
            EXPECT_NEAR(actionBox.bottom(), header.height(), 0.5);
        }
    }
}

} // namespace
} // namespace smokedetailtest
