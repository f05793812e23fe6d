// The library's model over a store the test fills: which smokes each section shows and under which
// headings, the filter's conditions, the empty states, search mode and the choice of smokes to
// compare.

#include "LibraryFixture.h"

#include "Cinderly/App/AppModel.h"
#include "Cinderly/Library/LibraryText.h"
#include "Cinderly/Library/SmokeLibraryModel.h"

#include "Platform/Tasks/TaskHandle.h"

#include <QtTest/qsignalspy.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace librarytest {
namespace {

using cinderly::SmokeLibraryModel;
using cinderly::SmokeStatus;
using Tab = cinderly::AppModel::AppTab;

// Five smokes chosen so that the conditions in the tests separate them: two planned or running,
// three finished. Three have a device, two have a rating, and two share the food brisket.
class Library : public testing::Test
{
protected:
    // Starts are hours from fixtureNow: -24 * 30 is 30 days back and -24 * 400 is 400 days back,
    // in May 2024. The model is attached to the store after the smokes are in; tests that call
    // setSmokes later rely on the model following the store.
    Library()
    {
        fixture.setSmokes({
            {u"plan"_s, u"Sunday ribs"_s, SmokeStatus::planned, 30, {u"pork-ribs"_s}},
            {u"run"_s, u"Brisket now"_s, SmokeStatus::active, -3, {u"brisket"_s}, std::nullopt, false, true},
            {u"june"_s, u"June chicken"_s, SmokeStatus::done, -48, {u"whole-chicken"_s}, 4, true},
            {u"may"_s, u"May brisket"_s, SmokeStatus::done, -24 * 30, {u"brisket"_s}, 2, true},
            {u"old"_s, u"Last year's salmon"_s, SmokeStatus::done, -24 * 400, {u"salmon"_s}},
        });
        model.setStore(fixture.store.get());
        model.setSection(int(Tab::smokes));
        model.setColumns(2);
    }

    QStringList titles() const
    {
        QStringList titles;
        for (const auto &[title, ids] : model.sectionsShown())
            titles.append(title);
        return titles;
    }

    // Declared before the model, so it is destroyed after it: the model holds a plain pointer to
    // the fixture's store.
    StoreFixture fixture;
    SmokeLibraryModel model;
};

TEST_F(Library, EachSectionShowsItsSmokesUnderItsHeadings)
{
    EXPECT_EQ(model.contentState(), u"sections"_s);
    EXPECT_EQ(titles(), (QStringList{u"In progress"_s, u"Upcoming"_s, u"Past smokes"_s}));
    // The ids run by start time, latest first, and not in heading order: the planned smoke, 30
    // hours ahead, comes before the running one although its heading is second.
    EXPECT_EQ(model.shownIDs(), (QStringList{u"plan"_s, u"run"_s, u"june"_s, u"may"_s, u"old"_s}));
    // Rows of two cards after each heading.
    EXPECT_EQ(model.keys().size(), 3 + 1 + 1 + 2);

    model.setSection(int(Tab::past));
    EXPECT_EQ(model.shownIDs(), (QStringList{u"june"_s, u"may"_s, u"old"_s}));
    ASSERT_EQ(model.sectionsShown().size(), 3);
    EXPECT_FALSE(model.sectionsShown()[2].first.endsWith(u"2025"_s));
    // The third heading belongs to the smoke 400 days back, which falls in the year before
    // fixtureNow, so the heading has to carry that year.
    EXPECT_TRUE(model.sectionsShown()[2].first.endsWith(u"2024"_s)) << model.sectionsShown()[2].first.toStdString();

    model.setSection(int(Tab::now));
    EXPECT_EQ(titles(), QStringList{u"Now"_s});
    EXPECT_EQ(model.countText(), u"1 smoke"_s);
}

TEST_F(Library, OnlyTheSectionsWithSmokesAreShown)
{
    // Both specs keep the default status and start, done and 48 hours ago, so the headings for
    // running and planned smokes must disappear.
    fixture.setSmokes({{u"a"_s, u"A"_s}, {u"b"_s, u"B"_s}});
    EXPECT_EQ(titles(), QStringList{u"Past smokes"_s});
}

TEST_F(Library, ConditionsFilterTheList)
{
    struct Case
    {
        const char *name;
        std::function<void(SmokeLibraryModel &)> set;
        QStringList shown;
    };
    // Each expected list follows from the five specs. A minimum of 3 keeps the rating 4 and drops
    // the 2 and the unrated smokes; the past year drops only the start 400 days back and keeps the
    // planned smoke, which lies in the future.
    const Case cases[] = {
        {"one food", [](auto &m) { m.setFoodSelected(u"brisket"_s, true); }, {u"run"_s, u"may"_s}},
        {"two foods", [](auto &m) { m.setFoodSelected(u"brisket"_s, true); m.setFoodSelected(u"salmon"_s, true); },
         {u"run"_s, u"may"_s, u"old"_s}},
        {"with devices", [](auto &m) { m.setWithDevices(true); }, {u"run"_s, u"june"_s, u"may"_s}},
        {"without devices", [](auto &m) { m.setWithDevices(false); }, {u"plan"_s, u"old"_s}},
        {"rating 3 and up", [](auto &m) { m.setMinimumRating(3); }, {u"june"_s}},
        {"past year", [](auto &m) { m.setDatePreset(u"year"_s); }, {u"plan"_s, u"run"_s, u"june"_s, u"may"_s}},
        {"two letters filter nothing", [](auto &m) { m.setQuery(u"ju"_s); },
         {u"plan"_s, u"run"_s, u"june"_s, u"may"_s, u"old"_s}},
        {"three letters do", [](auto &m) { m.setQuery(u"jun"_s); }, {u"june"_s}},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        // Conditions add up on the one model, so without this a row would also be filtered by the
        // rows before it.
        model.clearFilters();
        row.set(model);
        EXPECT_EQ(model.shownIDs(), row.shown);
        // A narrowed list has to offer the way back. The row that still shows all five is exempt,
        // as its two-letter query filters nothing.
        EXPECT_TRUE(model.showsClearFilters() || row.shown.size() == 5);
    }
    model.clearFilters();
    EXPECT_FALSE(model.showsClearFilters());
}

TEST_F(Library, ARangeOfDaysAppliesInOrderAndOpenEndsStay)
{
    const Date later = fixtureNow - std::chrono::hours(24);
    const Date earlier = fixtureNow - std::chrono::hours(24 * 40);
    // The ends are passed in the wrong order, one day ago first and 40 days ago second, and the
    // model has to swap them. The starts 2 and 30 days back lie inside; those 3 hours and 400 days
    // back lie outside.
    model.applyDateRange(double(cinderly::millisecondsSince1970(later)), double(cinderly::millisecondsSince1970(earlier)));
    EXPECT_EQ(model.dateKind(), u"range"_s);
    EXPECT_EQ(model.dateFrom().toDouble(), double(cinderly::millisecondsSince1970(earlier)));
    EXPECT_EQ(model.shownIDs(), (QStringList{u"june"_s, u"may"_s}));

    // An invalid QVariant is an open end. Two of them amount to no date condition, while the
    // single end below keeps the range open and leaves dateTo invalid.
    model.applyDateRange(QVariant(), QVariant());
    EXPECT_EQ(model.dateKind(), u"any"_s);
    model.applyDateRange(double(cinderly::millisecondsSince1970(later)), QVariant());
    EXPECT_TRUE(model.dateRangeLabel().startsWith(u"From "_s));
    EXPECT_FALSE(model.dateTo().isValid());
}

TEST_F(Library, EmptyStatesSayWhetherTheFilterOrTheSectionIsEmpty)
{
    fixture.setSmokes({{u"plan"_s, u"Sunday ribs"_s, SmokeStatus::planned, 30}});
    model.setSection(int(Tab::now));
    EXPECT_EQ(model.contentState(), u"empty"_s);
    EXPECT_EQ(model.emptyState().value(u"title"_s), u"Nothing on the smoker"_s);
    EXPECT_EQ(model.countText(), u"0 smokes"_s);
    // The section was empty already, but once a condition is set the message has to blame the
    // filter and offer to clear it.
    model.setMinimumRating(1);
    EXPECT_EQ(model.emptyState().value(u"title"_s), u"No smokes match"_s);
    EXPECT_TRUE(model.emptyState().value(u"clearsFilters"_s).toBool());
}

TEST_F(Library, NothingLoadedShowsLoadingThenTheProblem)
{
    fixture.setSmokes({}, false);
    EXPECT_EQ(model.contentState(), u"loading"_s);
    // The store is still not loaded here; a known problem takes precedence over the loading state.
    fixture.store->setLoadProblem(u"The service is down."_s);
    EXPECT_EQ(model.contentState(), u"problem"_s);
}

TEST_F(Library, SearchStartsAfreshAndLeavingItKeepsTheQuery)
{
    model.setFoodSelected(u"brisket"_s, true);
    model.setQuery(u"brisket"_s);
    model.setSearching(true);
    // Entering search drops both the query and the food set above, so the earlier filter can't
    // narrow the results unseen.
    EXPECT_TRUE(model.query().isEmpty());
    EXPECT_TRUE(model.foodTypes().isEmpty());
    EXPECT_EQ(model.contentState(), u"suggestions"_s);
    // Two letters are below the three a query needs, so the suggestions stay and a hint appears.
    model.setQuery(u"br"_s);
    EXPECT_TRUE(model.showsQueryHint());
    EXPECT_EQ(model.contentState(), u"suggestions"_s);
    model.setQuery(u"brisket"_s);
    // In search the section headings give way to one that counts the matches, here the running
    // smoke and the one from May.
    EXPECT_EQ(titles(), QStringList{u"2 results"_s});
    model.setSearching(false);
    EXPECT_EQ(model.query(), u"brisket"_s);
    EXPECT_EQ(model.shownIDs(), (QStringList{u"run"_s, u"may"_s}));
}

TEST_F(Library, UpToFourFinishedRecordedSmokesAreChosenToCompare)
{
    fixture.setSmokes({
        {u"plan"_s, u"Plan"_s, SmokeStatus::planned, 30},
        {u"p1"_s, u"One"_s, SmokeStatus::done, -10, {}, {}, true},
        {u"p2"_s, u"Two"_s, SmokeStatus::done, -20, {}, {}, true},
        {u"p3"_s, u"Three"_s, SmokeStatus::done, -30, {}, {}, true},
        {u"p4"_s, u"Four"_s, SmokeStatus::done, -40, {}, {}, true},
        {u"p5"_s, u"Five"_s, SmokeStatus::done, -50, {}, {}, true},
        {u"bare"_s, u"No recording"_s, SmokeStatus::done, -60},
    });
    EXPECT_TRUE(model.compareEnabled());
    model.toggleSelecting();
    EXPECT_EQ(model.selectionText(), u"0 of 4 selected"_s);
    // The planned smoke isn't finished and the bare one has no device with a cook, so neither can
    // be chosen.
    EXPECT_FALSE(model.cardEnabled(u"plan"_s));
    EXPECT_FALSE(model.cardEnabled(u"bare"_s));
    // Activated out of time order on purpose: the compared cooks below come back as p1 to p4,
    // which shows they are sorted by start and not by choice.
    for (const QString &id : {u"p3"_s, u"p1"_s, u"p4"_s, u"p2"_s})
        model.activate(id);
    EXPECT_FALSE(model.cardEnabled(u"p5"_s));
    // With four chosen, activating a fifth changes nothing. A chosen card stays enabled so that it
    // can be taken out again.
    model.activate(u"p5"_s);
    EXPECT_EQ(model.chosen().size(), 4);
    EXPECT_TRUE(model.cardEnabled(u"p1"_s));
    // Newest smoke first, one cook each.
    EXPECT_EQ(model.comparedCookIDs(), (QStringList{u"cook-p1"_s, u"cook-p2"_s, u"cook-p3"_s, u"cook-p4"_s}));
    // Comparing ends the selecting mode but keeps the choice, which only the change of section
    // below clears.
    EXPECT_EQ(model.compareChosen().size(), 4);
    EXPECT_FALSE(model.selecting());
    EXPECT_EQ(model.chosen().size(), 4);

    // Another section group ends the choice.
    model.setSection(int(Tab::past));
    EXPECT_TRUE(model.chosen().isEmpty());
}

TEST_F(Library, CompareNeedsTwoFinishedSmokesWithRecordings)
{
    // The second smoke is finished but has no device, so only one can be compared and two are
    // needed.
    fixture.setSmokes({{u"p1"_s, u"One"_s, SmokeStatus::done, -10, {}, {}, true}, {u"p2"_s, u"Two"_s}});
    EXPECT_FALSE(model.compareEnabled());
    model.setSection(int(Tab::now));
    EXPECT_FALSE(model.showsCompare());
}

TEST_F(Library, RefreshHoldsUntilTheStoreAnswers)
{
    QSignalSpy changes(&model, &SmokeLibraryModel::refreshingChanged);
    model.refresh();
    EXPECT_TRUE(model.refreshing());
    // Called before the pending tasks run, while the first refresh is still open. The two signals
    // counted below are its start and its end; a second run would add more.
    model.refresh();
    platform::runPendingTasks();
    EXPECT_FALSE(model.refreshing());
    EXPECT_EQ(changes.size(), 2) << "a second refresh while one runs starts none";
}

TEST_F(Library, SmokeThisAgainGoesOnWhenTheSmokeCannotLoad)
{
    // The idle service is not connected, so loading the smoke in full fails.
    QSignalSpy ready(&model, &SmokeLibraryModel::againReady);
    model.smokeAgain(u"june"_s);
    platform::runPendingTasks();
    // Asserted because first() on an empty spy isn't valid.
    ASSERT_EQ(ready.size(), 1);
    EXPECT_EQ(ready.first().first().toString(), u"june"_s);
}

TEST_F(Library, FoodsAreListedOnceByID)
{
    const QVariantList foods = model.foods();
    QStringList ids;
    for (const QVariant &food : foods)
        ids.append(food.toMap().value(u"id"_s).toString());
    // Brisket is in two smokes but listed once, and the ids come in alphabetical order, not in the
    // order of the smokes.
    EXPECT_EQ(ids, (QStringList{u"brisket"_s, u"pork-ribs"_s, u"salmon"_s, u"whole-chicken"_s}));
}

TEST(LibraryText, FoodSymbolsAndCounts)
{
    using cinderly::foodSymbolName;
    EXPECT_EQ(foodSymbolName(u"brisket"_s), u"fork.knife"_s);
    EXPECT_EQ(foodSymbolName(u"vegetables"_s), u"carrot"_s);
    EXPECT_EQ(foodSymbolName(u"whole-chicken"_s), u"bird"_s);
    // An unknown food and no food at all share the flame symbol, while the title of an unknown
    // food falls back to its id.
    EXPECT_EQ(foodSymbolName(u"no-such-food"_s), u"flame"_s);
    EXPECT_EQ(foodSymbolName(std::nullopt), u"flame"_s);
    EXPECT_EQ(cinderly::foodTitle(u"no-such-food"_s), u"no-such-food"_s);
    EXPECT_EQ(cinderly::searchResultsTitle(1), u"1 results"_s);
    // At five stars the text has no "and up", unlike the lower minimums.
    EXPECT_EQ(cinderly::minimumRatingTitle(5), u"5 stars"_s);
    EXPECT_EQ(cinderly::minimumRatingTitle(1), u"1 star and up"_s);
    EXPECT_EQ(cinderly::minimumRatingTitle(3), u"3 stars and up"_s);
    EXPECT_EQ(cinderly::dateRangeLabel(std::nullopt, std::nullopt), u"Any Time"_s);
}

} // namespace
} // namespace librarytest
