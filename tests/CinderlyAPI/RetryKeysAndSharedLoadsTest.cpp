/*
 * Checks two helpers that keep a repeated action from doing its work twice. RetryKeys gives a
 * repeated attempt the same idempotency key while the earlier one has no definite answer, and
 * SharedLoads lets overlapping loads of one key wait for a single run. Time is passed in or moved
 * by a TestClock, so nothing waits in real time. In the fixture, start launches a waiter and lets
 * it reach its wait; a test then advances the clock and runs the pending tasks again to let the
 * results arrive.
 */
#include "CinderlyAPI/Core/CinderlyError.h"
#include "CinderlyAPI/Core/RetryKeys.h"
#include "CinderlyAPI/Core/SharedLoads.h"

#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TestClock.h"

#include "TestSupport/RunTask.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using cinderly::api::APIError;
using cinderly::api::CinderlyError;
using cinderly::api::RetryKeys;

namespace {

// A fixed moment keeps ages exact to the second. In the SharedLoadsTest tests the member function
// start hides this name.
const auto start = std::chrono::system_clock::time_point(std::chrono::hours(500'000));

// Only the status and the code vary; the result is an exception_ptr because finish takes its error
// in that form.
std::exception_ptr refusalOf(qint64 status, const QString &code)
{
    return std::make_exception_ptr(CinderlyError::api(APIError{status, code, {}, false, {}, std::nullopt, std::nullopt}));
}

TEST(RetryKeys, OneKeyPerUnansweredActionWithinTheLifetime)
{
    RetryKeys<QString> keys(3600s);
    const auto first = keys.attempt(u"new smoke"_s, start);
    const auto again = keys.attempt(u"new smoke"_s, start + 3599s);
    EXPECT_EQ(again.key, first.key);
    // Reuse does not renew the start time, so the key lapses at 3600 seconds although it was used
    // one second earlier.
    EXPECT_EQ(again.startedAt, start);
    EXPECT_NE(keys.attempt(u"other smoke"_s, start).key, first.key);
    EXPECT_NE(keys.attempt(u"new smoke"_s, start + 3600s).key, first.key) << "as old as the lifetime: forgotten";
}

TEST(RetryKeys, RemembersUnderTheSecondFormWhenGiven)
{
    RetryKeys<QString> keys(3600s);
    const auto first = keys.attempt(u"copy of s-1 at 10:00"_s, start, u"copy of s-1"_s);
    const auto later = keys.attempt(u"copy of s-1 at 10:05"_s, start + 300s, u"copy of s-1"_s);
    EXPECT_EQ(later.key, first.key);
    // The second form is what identifies the action; the attempt still hands back the first
    // request, so that the same key goes out with the same content.
    EXPECT_EQ(later.request, u"copy of s-1 at 10:00"_s);
}

TEST(RetryKeys, AFinishedTryKeepsItsKeyOnlyWhenItLeavesTheActionUnanswered)
{
    // The key stays when the outcome is unknown or may still change, and goes once there is a
    // definite answer. For 409 the code decides: idempotency_in_flight keeps the key,
    // cook_already_active drops it.
    const struct
    {
        const char *name;
        std::exception_ptr error;
        bool keepsKey;
    } cases[] = {
        {"success", nullptr, false},
        {"503", refusalOf(503, u"unavailable"_s), true},
        {"idempotency in flight", refusalOf(409, u"idempotency_in_flight"_s), true},
        {"409 other", refusalOf(409, u"cook_already_active"_s), false},
        {"transport", std::make_exception_ptr(CinderlyError::transport(cinderly::api::URLError(-1001))), true},
        {"cancelled", std::make_exception_ptr(CinderlyError::cancelled()), true},
        {"not a client error", std::make_exception_ptr(std::runtime_error("x")), true},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        RetryKeys<QString> keys(3600s);
        const auto first = keys.attempt(u"a"_s, start);
        keys.finish(u"a"_s, row.error);
        // One second later is well within the lifetime, so a new key can only be due to finish.
        EXPECT_EQ(keys.attempt(u"a"_s, start + 1s).key == first.key, row.keepsKey);
    }
}

class SharedLoadsTest : public ::testing::Test
{
protected:
    // A load that takes a second on the clock and fails when told to.
    platform::Task<void> slowLoad(QString key, bool fails)
    {
        // Counted before the first suspension, so runs tells how many loads were started, not how
        // many ended.
        ++runs[key];
        co_await clock.sleep(1s);
        if (fails)
            throw std::runtime_error("load failed");
    }

    // The returned outcome has three states: no value while waiting, a null pointer after success,
    // the exception after a failure.
    std::shared_ptr<std::optional<std::exception_ptr>> start(const QString &key, bool fails = false)
    {
        auto outcome = std::make_shared<std::optional<std::exception_ptr>>();
        handles.push_back(platform::launch(&owner, [this, outcome, key, fails]() -> platform::Task<void> {
            try {
                auto operation = [this, key, fails] { return slowLoad(key, fails); };
                co_await loads.load(key, std::move(operation));
                *outcome = nullptr;
            } catch (...) {
                *outcome = std::current_exception();
            }
        }));
        // Lets the task reach its wait, so that a second start really overlaps the first and the
        // counter is up to date.
        platform::runPendingTasks();
        return outcome;
    }

    // Members are destroyed in reverse order, so the clock and the counters outlast the loads that
    // use them.
    platform::TestClock clock;
    std::map<QString, int> runs;
    testsupport::TaskOwner owner;
    cinderly::api::SharedLoads<QString> loads{&owner};
    std::vector<platform::TaskHandle<void>> handles;
};

TEST_F(SharedLoadsTest, OverlappingLoadsOfOneKeyRunOnceAndShareTheFailure)
{
    const auto first = start(u"smokes"_s, true);
    const auto second = start(u"smokes"_s, true);
    clock.advance(1s);
    platform::runPendingTasks();
    EXPECT_EQ(runs[u"smokes"_s], 1);
    ASSERT_TRUE(first->has_value() && **first);
    ASSERT_TRUE(second->has_value() && **second);
    EXPECT_FALSE(loads.isLoading(u"smokes"_s));

    // An ended load is not remembered, even when it failed.
    const auto third = start(u"smokes"_s);
    clock.advance(1s);
    platform::runPendingTasks();
    EXPECT_EQ(runs[u"smokes"_s], 2) << "a load after the first ended runs again";
    EXPECT_TRUE(third->has_value() && !**third);
}

TEST_F(SharedLoadsTest, DifferentKeysRunSideBySide)
{
    start(u"a"_s);
    start(u"b"_s);
    EXPECT_TRUE(loads.isLoading(u"a"_s) && loads.isLoading(u"b"_s));
    // One sleeper for each key: neither load waits for the other.
    EXPECT_EQ(clock.sleeperCount(), 2u);
}

TEST_F(SharedLoadsTest, AWaiterCancelledLeavesTheLoadForTheOthers)
{
    const auto first = start(u"a"_s);
    const auto second = start(u"a"_s);
    // The first waiter is the one whose call began the load, so this shows that the load does not
    // end with the task that asked for it.
    handles.front().cancel();
    platform::runPendingTasks();
    EXPECT_TRUE(loads.isLoading(u"a"_s));
    clock.advance(1s);
    platform::runPendingTasks();
    EXPECT_TRUE(second->has_value() && !**second);
    EXPECT_EQ(runs[u"a"_s], 1);
}

} // namespace
