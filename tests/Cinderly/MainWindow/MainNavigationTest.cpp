// How the main window's scaffold turns the application model's requests into navigation.

#include "../App/AppFixture.h"

#include "Cinderly/MainWindow/MainNavigation.h"

#include <QtTest/qsignalspy.h>

#include <gtest/gtest.h>

namespace mainwindowtest {
namespace {

using cinderly::AppModel;
using cinderly::MainNavigation;
using Tab = AppModel::AppTab;

// The limit itself counts as wide, so 743.9 is narrow and 744 is not. An accessibility size
// overrules the width, even at 1500.
TEST(MainNavigation, IsWideFrom744PointsUnlessTheTextIsAnAccessibilitySize)
{
    struct Row
    {
        double width;
        bool accessibility;
        bool wide;
    };
    const Row rows[] = {{743.9, false, false}, {744, false, true}, {1500, false, true}, {744, true, false}, {1500, true, false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.width << (row.accessibility ? " accessibility" : ""));
        EXPECT_EQ(MainNavigation::isWide(row.width, row.accessibility), row.wide);
    }
}

// Upcoming, now and past are tabs of their own in the model but share one entry in the navigation,
// while the other tabs map to themselves.
TEST(MainNavigation, TheLibrarySectionsAllShowAsSmokes)
{
    const std::pair<Tab, Tab> rows[] = {{Tab::dashboard, Tab::dashboard}, {Tab::smokes, Tab::smokes}, {Tab::upcoming, Tab::smokes},
                                        {Tab::now, Tab::smokes},           {Tab::past, Tab::smokes},     {Tab::settings, Tab::settings},
                                        {Tab::search, Tab::search}};
    for (const auto &[tab, shown] : rows)
        EXPECT_EQ(MainNavigation::navigationSelection(tab), shown) << int(tab);
}

// Choosing a section does two different things. The section already selected drops its pushed
// pages and resets the stack without touching the tab; another tab is written to the model.
TEST(MainNavigation, ChoosingTheSelectedSectionPopsToItsPageAndLeavesThePanes)
{
    apptest::AppHarness harness;
    AppModel &model = harness.model();
    MainNavigation navigation;
    navigation.setApp(&model);
    navigation.appear();
    model.setSelectedTab(Tab::smokes);
    model.setSelectedSmokeID(QStringLiteral("smoke-2"));
    // The model's request reaches the path through the event loop, so the test waits for it. It
    // stops here on failure, since popping proves nothing without a pushed page.
    ASSERT_TRUE(apptest::waitUntil([&] { return navigation.path() == QStringList{QStringLiteral("smoke-2")}; }));
    model.setShowsDevices(true);
    model.setShowsSupport(true);
    // Created after the tab was set to smokes, so that it counts only what choose() causes.
    QSignalSpy tabs(&model, &AppModel::selectedTabChanged);
    // Only a difference from this value matters; by how much it changes is left open.
    const int reset = navigation.navigationReset();

    navigation.choose(Tab::smokes);
    EXPECT_TRUE(navigation.path().isEmpty());
    EXPECT_NE(navigation.navigationReset(), reset);
    EXPECT_FALSE(model.showsDevices());
    EXPECT_FALSE(model.showsSupport());
    EXPECT_EQ(tabs.count(), 0);

    // Past is another tab, so the model changes, but it maps to the same navigation entry and the
    // selection stays on smokes.
    navigation.choose(Tab::past);
    EXPECT_EQ(model.selectedTab(), Tab::past);
    EXPECT_EQ(navigation.navigationSelection(), Tab::smokes);
}

TEST(MainNavigation, ASmokeOpenedFromTheSettingsStaysOpenWhileATabChangeAloneEmptiesThePath)
{
    apptest::AppHarness harness;
    AppModel &model = harness.model();
    MainNavigation navigation;
    navigation.setApp(&model);
    navigation.appear();
    QSignalSpy selections(&navigation, &MainNavigation::navigationSelectionChanged);

    // Both requests are made before the event loop runs. Opening the smoke also moves the tab from
    // the settings to smokes, and a tab change on its own empties the path, so the smoke must
    // survive the change that came with it.
    model.setSelectedTab(Tab::settings);
    model.openSmoke(QStringLiteral("smoke-1"));
    ASSERT_TRUE(apptest::waitUntil([&] { return !navigation.path().isEmpty(); }));
    // Gives a late reaction to the tab change the chance to run; without this, a path emptied one
    // turn later would go unnoticed.
    QCoreApplication::processEvents();
    EXPECT_EQ(navigation.path(), QStringList{QStringLiteral("smoke-1")});
    EXPECT_EQ(model.selectedTab(), Tab::smokes);
    // The request is consumed once it has become a path, so it cannot push the page again.
    EXPECT_EQ(model.selectedSmokeIDText(), QString());

    // Among the library's sections the stack keeps its identity, but the path still empties.
    selections.clear();
    model.setSelectedTab(Tab::upcoming);
    ASSERT_TRUE(apptest::waitUntil([&] { return navigation.path().isEmpty(); }));
    // Smokes and upcoming both map to smokes, hence no signal although the model's tab did change.
    EXPECT_EQ(selections.count(), 0);
    EXPECT_EQ(navigation.navigationSelection(), Tab::smokes);
}

TEST(MainNavigation, RequestsMadeBeforeTheWindowShowsAreHonouredOnceWhenItDoes)
{
    apptest::AppHarness harness;
    AppModel &model = harness.model();
    // Both requests are in the model before the navigation exists, so no change signal can
    // announce them to it. They have to be read from the model's state.
    model.setSelectedSmokeID(QStringLiteral("smoke-9"));
    model.setNewSmokeRequested(true);
    MainNavigation navigation;
    navigation.setApp(&model);
    // Attaching the model is not enough: even after the events have run, nothing may open until
    // appear() is called.
    QCoreApplication::processEvents();
    EXPECT_TRUE(navigation.path().isEmpty());
    EXPECT_FALSE(navigation.creating());

    // The waiting requests are taken during this call, which is why the checks after it need no
    // waiting, and both are cleared in the model.
    navigation.appear();
    EXPECT_EQ(navigation.path(), QStringList{QStringLiteral("smoke-9")});
    EXPECT_TRUE(navigation.creating());
    EXPECT_EQ(model.selectedSmokeIDText(), QString());
    EXPECT_FALSE(model.newSmokeRequested());

    // The same smoke can be asked for again.
    navigation.pop();
    EXPECT_TRUE(navigation.path().isEmpty());
    // The ID was cleared when it was first taken, so naming the same smoke again is a new request
    // and not a repeated value.
    model.openSmoke(QStringLiteral("smoke-9"));
    EXPECT_TRUE(apptest::waitUntil([&] { return navigation.path() == QStringList{QStringLiteral("smoke-9")}; }));
}

TEST(MainNavigation, ANewSmokeClosesTheSheetAndOpens)
{
    apptest::AppHarness harness;
    AppModel &model = harness.model();
    MainNavigation navigation;
    navigation.setApp(&model);
    navigation.appear();
    model.setNewSmokeRequested(true);
    ASSERT_TRUE(apptest::waitUntil([&] { return navigation.creating(); }));
    EXPECT_FALSE(model.newSmokeRequested());

    // The sheet closes within the call, while the page of the new smoke follows through the event
    // loop and has to be waited for.
    navigation.created(QStringLiteral("smoke-new"));
    EXPECT_FALSE(navigation.creating());
    EXPECT_TRUE(apptest::waitUntil([&] { return navigation.path() == QStringList{QStringLiteral("smoke-new")}; }));
}

// One alarm takes the singular and two the plural; the rest of the sentence stays the same.
TEST(MainNavigation, TheAlarmBadgeSaysHowManyAlarmsAreActive)
{
    EXPECT_EQ(MainNavigation::alarmBadgeLabel(1), QStringLiteral("1 active alarm. Show smokes in progress."));
    EXPECT_EQ(MainNavigation::alarmBadgeLabel(2), QStringLiteral("2 active alarms. Show smokes in progress."));
}

} // namespace
} // namespace mainwindowtest
