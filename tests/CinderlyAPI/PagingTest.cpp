/*
 * Checks how page requests become query items and how a paged sequence walks from cursor to
 * cursor. A scripted fetch stands behind the sequences: it takes its next step from a queue,
 * either a page or a failure, and records the cursor it was asked for. The tests compare that
 * record with the expected walk, which shows repeated, skipped or surplus fetches as well as wrong
 * items.
 */
#include "CinderlyAPI/Operations/PageRequest.h"
#include "CinderlyAPI/Operations/PagedSequence.h"

#include "TestSupport/RunTask.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <stdexcept>
#include <variant>

using namespace Qt::StringLiterals;
using cinderly::api::CinderlyError;
using cinderly::api::PagedSequence;
using cinderly::api::PageRequest;
using cinderly::api::QueryItem;
using cinderly::models::Page;
using testsupport::runTask;

namespace {

TEST(PageRequestTest, QueryItemsAreLimitThenCursorEachOnlyWhenSet)
{
    EXPECT_TRUE(PageRequest::first.queryItems().isEmpty());
    // An empty cursor counts as set and is sent; only nullopt leaves an item out. The limits -1
    // and 0 below pass through unchanged, with no clamping.
    EXPECT_EQ((PageRequest{std::nullopt, u""_s}.queryItems()), (QList<QueryItem>{{u"cursor"_s, u""_s}}));
    EXPECT_EQ((PageRequest{-1, u"c2"_s}.queryItems()), (QList<QueryItem>{{u"limit"_s, u"-1"_s}, {u"cursor"_s, u"c2"_s}}));
    EXPECT_EQ((PageRequest{0, std::nullopt}.queryItems()), (QList<QueryItem>{{u"limit"_s, u"0"_s}}));
}

// A fetch that answers from a script of pages and failures and records the cursors it was given.
struct ScriptedPages
{
    using Step = std::variant<Page<int>, QString>;
    // Used up from the front. A QString step is the message of a failure to throw.
    std::deque<Step> steps;
    std::vector<std::optional<QString>> cursors;

    static PagedSequence<int> sequence(std::shared_ptr<ScriptedPages> script)
    {
        // The lambda only forwards to fetch(), which is the coroutine. Taking script by value
        // gives the coroutine frame its own share of it, whereas a coroutine lambda would reach
        // its capture through a closure that may be gone by then.
        return PagedSequence<int>([script](std::optional<QString> cursor) -> platform::Task<Page<int>> {
            return fetch(script, std::move(cursor));
        });
    }

    static platform::Task<Page<int>> fetch(std::shared_ptr<ScriptedPages> script, std::optional<QString> cursor)
    {
        // Recorded before anything can throw, so failed fetches count too.
        script->cursors.push_back(cursor);
        if (script->steps.empty())
            throw std::logic_error("fetched past the script");
        // A copy, because pop_front() destroys the element a reference would point to.
        const Step step = script->steps.front();
        script->steps.pop_front();
        if (const auto *failure = std::get_if<QString>(&step))
            throw std::runtime_error(failure->toStdString());
        co_return std::get<Page<int>>(step);
    }
};

TEST(PagedSequenceTest, AFailedPageKeepsItsCursorAndAnEmptyPageWithACursorGoesOn)
{
    auto script = std::make_shared<ScriptedPages>();
    script->steps = {Page<int>{{1, 2}, u"A"_s}, u"broken"_s, Page<int>{{}, u"B"_s}, Page<int>{{3}, std::nullopt}};
    const PagedSequence<int> pages = ScriptedPages::sequence(script);
    auto walk = pages.makeAsyncIterator();

    EXPECT_EQ(runTask(walk.next())->items, (std::vector<int>{1, 2}));
    EXPECT_THROW(runTask(walk.next()), std::runtime_error);
    // The failed fetch used up a step but didn't move the walk on: the next call asks for A again
    // and gets the empty page, whose cursor B leads to the last one.
    EXPECT_EQ(walk.cursor(), u"A"_s);
    EXPECT_TRUE(runTask(walk.next())->items.empty());
    EXPECT_EQ(runTask(walk.next())->items, (std::vector<int>{3}));
    // Once a page without a cursor has come, next() gives nothing and doesn't fetch; another fetch
    // would find the script empty and throw.
    EXPECT_FALSE(runTask(walk.next()).has_value());
    EXPECT_FALSE(runTask(walk.next()).has_value());
    EXPECT_EQ(script->cursors, (std::vector<std::optional<QString>>{std::nullopt, u"A"_s, u"A"_s, u"B"_s}));
}

TEST(PagedSequenceTest, AllItemsGathersEveryPageAndStopsAtTheCallersBound)
{
    auto script = std::make_shared<ScriptedPages>();
    script->steps = {Page<int>{{1, 2}, u"A"_s}, Page<int>{{}, u"B"_s}, Page<int>{{3, 4, 5}, std::nullopt}};
    // The bound counts pages, not items: three pages, one of them empty, give five items within a
    // bound of 3.
    EXPECT_EQ(runTask(ScriptedPages::sequence(script).allItems(3)), (std::vector<int>{1, 2, 3, 4, 5}));

    // A service whose cursor never ends is stopped at the bound, not followed forever.
    auto endless = std::make_shared<ScriptedPages>();
    for (int index = 0; index < 10; ++index)
        endless->steps.push_back(Page<int>{{index}, u"more"_s});
    try {
        runTask(ScriptedPages::sequence(endless).allItems(4));
        FAIL() << "an endless list ended";
    } catch (const CinderlyError &error) {
        // Reaching the bound with a cursor still open is an error, not a shortened list.
        EXPECT_EQ(error.kind(), CinderlyError::Kind::invalidResponse);
    }
    // Ten pages were on offer, yet no fifth was fetched to find out whether the list goes on.
    EXPECT_EQ(endless->cursors.size(), 4u);
}

TEST(PagedSequenceTest, EveryWalkStartsFromTheFirstPage)
{
    auto script = std::make_shared<ScriptedPages>();
    // The same page twice, one for each walk. Both fetches must come without a cursor, so the
    // sequence itself keeps no position between walks.
    script->steps = {Page<int>{{1}, std::nullopt}, Page<int>{{1}, std::nullopt}};
    const PagedSequence<int> pages = ScriptedPages::sequence(script);
    EXPECT_EQ(runTask(pages.allItems(10)).size(), 1u);
    EXPECT_EQ(runTask(pages.allItems(10)).size(), 1u);
    EXPECT_EQ(script->cursors, (std::vector<std::optional<QString>>{std::nullopt, std::nullopt}));
}

} // namespace
