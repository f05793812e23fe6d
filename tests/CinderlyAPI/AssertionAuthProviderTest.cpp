/*
 * Tests when the provider keeps, shares, refreshes or drops the assertion it fetched, and when it
 * pauses instead of fetching. All of it runs in virtual time: the provider and the scripted fetch
 * read one test clock, so a fetch with a delay ends only after a test advances that clock and the
 * pending tasks have run. A test queues its scripts, starts requests, reports refusals, and then
 * looks at the provider's state and at the list of refresh flags, which gains one entry for each
 * fetch started.
 */
#include "CinderlyAPI/Core/AssertionAuthProvider.h"

#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TestClock.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using cinderly::api::AccountAssertionValue;
using cinderly::api::AssertionAuthProvider;
using cinderly::api::AssertionUnavailable;
using cinderly::api::AuthCredential;
using cinderly::api::AuthRejection;
using cinderly::models::Timestamp;

namespace {

constexpr qint64 startMilliseconds = 1'700'000'000'000;

// The provider with the application's durations over a test clock, and a fetch that answers from a
// script: each fetch takes its time on the clock, then gives an assertion or fails.
class AssertionProviderFixture : public ::testing::Test
{
protected:
    struct FetchScript
    {
        std::chrono::milliseconds takes{0};
        // Absent: nobody is signed in.
        std::optional<qint64> lifetimeMs = 3'600'000;
        // Thrown once the delay is over, and it takes precedence over the lifetime. Being the last
        // member, it forces rows that fail to fill in a lifetime too.
        std::exception_ptr error;
    };

    template<class T>
    struct Outcome
    {
        // For credentials T is itself an optional. The outer one then says whether the request
        // succeeded, the inner one whether anybody is signed in.
        std::optional<T> value;
        std::exception_ptr error;
        bool finished = false;
    };

    AssertionProviderFixture() { reset(); }

    // A new provider; the clock goes on.
    void reset()
    {
        handles.clear();
        scripts.clear();
        refreshFlags.clear();
        // In order, as the tests below bear out: an assertion is handed out while more than 120 s
        // of it are left, a failed fetch pauses for 60 s, a pause after a refusal lasts 600 s, and
        // two expired refusals less than 300 s apart start one.
        provider.emplace(120s, 60s, 600s, 300s, [this] { return now(); },
                         [this](bool refresh) -> platform::Task<std::optional<AccountAssertionValue>> {
                             refreshFlags.push_back(refresh);
                             // Taken before the wait, so payload numbers follow the order in which
                             // fetches start. A slow payload-1 can therefore arrive after
                             // payload-2.
                             const int number = int(refreshFlags.size());
                             // A copy, because the entry is popped next while the script is still
                             // needed after the sleep. With no script left the defaults apply: an
                             // answer at once, good for an hour.
                             const FetchScript script = scripts.empty() ? FetchScript{} : scripts.front();
                             if (!scripts.empty())
                                 scripts.pop_front();
                             if (script.takes.count() > 0)
                                 co_await clock.sleep(script.takes);
                             if (script.error)
                                 std::rethrow_exception(script.error);
                             if (!script.lifetimeMs)
                                 co_return std::nullopt;
                             // The lifetime counts from the end of the delay: a fetch that takes 1
                             // s and gives an hour expires 1 h 1 s after it began.
                             const AccountAssertionValue assertion{u"k"_s, u"payload-"_s + QString::number(number), u"sig"_s,
                                                                   now().milliseconds + *script.lifetimeMs};
                             co_return assertion;
                         });
    }

    Timestamp now() const
    {
        return Timestamp{startMilliseconds + std::chrono::duration_cast<std::chrono::milliseconds>(clock.now().time_since_epoch()).count()};
    }

    // Starts a credential request as a task of its own and records its outcome.
    std::shared_ptr<Outcome<std::optional<AuthCredential>>> ask(bool refresh)
    {
        auto outcome = std::make_shared<Outcome<std::optional<AuthCredential>>>();
        handles.push_back(platform::launchDetached([this, outcome, refresh]() -> platform::Task<void> {
            try {
                outcome->value = co_await provider->credential(refresh);
            } catch (...) {
                outcome->error = std::current_exception();
            }
            outcome->finished = true;
        }));
        // A request that needs no time on the clock has finished when this returns; any other
        // stays open until a test advances the clock.
        platform::runPendingTasks();
        return outcome;
    }

    // A request that ends without waiting on the clock.
    std::optional<AuthCredential> credentialNow(bool refresh = false)
    {
        const auto outcome = ask(refresh);
        EXPECT_TRUE(outcome->finished);
        if (outcome->error)
            std::rethrow_exception(outcome->error);
        // An unfinished request and nobody being signed in both come out as no credential; the
        // expectation above tells them apart.
        return outcome->value.value_or(std::nullopt);
    }

    void reject(const AuthCredential &credential, AuthRejection reason)
    {
        handles.push_back(platform::launchDetached(
            [this, credential, reason]() -> platform::Task<void> { co_await provider->rejected(credential, reason); }));
        platform::runPendingTasks();
    }

    void advance(std::chrono::milliseconds by)
    {
        // The clock moves first, so that the tasks run afterwards already see the new time.
        clock.advance(by);
        platform::runPendingTasks();
    }

    static QString payloadOf(const std::optional<AuthCredential> &credential)
    {
        // The credential's value has the form k.payload-1.sig, so section 1 is the payload. No
        // credential gives an empty string.
        return credential ? credential->value.section(u'.', 1, 1) : QString();
    }

    // The clock, scripts and flags are used by the fetch lambda through this. Declared before the
    // provider and the handles, they are destroyed after them.
    platform::TestClock clock;
    std::deque<FetchScript> scripts;
    std::vector<bool> refreshFlags;
    std::optional<AssertionAuthProvider> provider;
    std::vector<platform::TaskHandle<void>> handles;
};

TEST_F(AssertionProviderFixture, ConcurrentCallersShareOneFetch)
{
    scripts = {{1s}};
    // The clock stands still between the three requests, so the second and third meet a fetch that
    // is already under way.
    const auto first = ask(false);
    const auto second = ask(false);
    const auto third = ask(false);
    advance(1s);
    ASSERT_TRUE(first->finished && second->finished && third->finished);
    EXPECT_EQ(refreshFlags.size(), 1u);
    EXPECT_EQ(*first->value, *second->value);
    EXPECT_EQ(*first->value, *third->value);
    EXPECT_EQ((*first->value)->scheme, AuthCredential::Scheme::tesselAssertion);
    EXPECT_EQ(credentialNow(), *first->value) << "kept while enough of it is left";
}

TEST_F(AssertionProviderFixture, ARefreshDuringAFetchStartsAnotherAndTheFirstCallerKeepsTheFirst)
{
    scripts = {{2s}, {1s}};
    const auto first = ask(false);
    const auto refreshed = ask(true);
    // The fetches overlap, so 2 s cover both: the refresh needs 1 s and the first fetch 2 s.
    advance(2s);
    EXPECT_EQ(refreshFlags, (std::vector<bool>{false, true}));
    EXPECT_EQ(payloadOf(*first->value), u"payload-1"_s);
    EXPECT_EQ(payloadOf(*refreshed->value), u"payload-2"_s);
}

TEST_F(AssertionProviderFixture, HandsOutTheKeptAssertionOnlyWhileMoreThanTheMarginIsLeft)
{
    // The margin itself no longer counts as enough: 120'001 ms left is handed out again, while
    // exactly 120'000 costs a second fetch.
    const struct
    {
        qint64 lifetimeMs;
        bool kept;
    } cases[] = {{120'001, true}, {120'000, false}};
    for (const auto &row : cases) {
        reset();
        scripts = {{0ms, row.lifetimeMs}};
        const std::optional<AuthCredential> fetched = credentialNow(true);
        const std::optional<AuthCredential> again = credentialNow();
        EXPECT_EQ(refreshFlags.size(), row.kept ? 1u : 2u) << row.lifetimeMs;
        EXPECT_EQ(again == fetched, row.kept);
    }
}

TEST_F(AssertionProviderFixture, AFailedFetchPausesForTheFailurePause)
{
    scripts = {{0ms, 3'600'000, std::make_exception_ptr(std::runtime_error("down"))}};
    const Timestamp failedAt = now();
    EXPECT_THROW(credentialNow(), std::runtime_error);
    // One millisecond short of the 60 s pause. The caller whose fetch failed got the original
    // error; this one gets Paused, and the count of 1 below shows that no fetch was started for
    // it.
    advance(59'999ms);
    try {
        credentialNow();
        FAIL() << "not paused";
    } catch (const AssertionAuthProvider::Paused &paused) {
        EXPECT_EQ(paused.until.milliseconds, failedAt.milliseconds + 60'000);
    }
    EXPECT_EQ(refreshFlags.size(), 1u);
    advance(1ms);
    EXPECT_TRUE(credentialNow().has_value());
    EXPECT_EQ(refreshFlags.size(), 2u);
}

TEST_F(AssertionProviderFixture, UnavailableAssertionsPauseForTheirOwnRetryAfter)
{
    scripts = {{0ms, 3'600'000, std::make_exception_ptr(AssertionUnavailable(600s))}};
    try {
        credentialNow();
        FAIL() << "did not throw";
    } catch (const AssertionUnavailable &unavailable) {
        EXPECT_EQ(unavailable.retryAfter, 600s);
    }
    ASSERT_TRUE(provider->paused().has_value());
    // The 600 s carried by the error apply here, not the 60 s of an ordinary failure.
    EXPECT_EQ(provider->paused()->until.milliseconds, now().milliseconds + 600'000);
    advance(599'999ms);
    EXPECT_THROW(credentialNow(), AssertionAuthProvider::Paused);
    advance(1ms);
    EXPECT_NO_THROW(credentialNow());
}

TEST_F(AssertionProviderFixture, NobodySignedInIsASuccessWithoutACredential)
{
    scripts = {{0ms, std::nullopt}};
    EXPECT_FALSE(credentialNow().has_value());
    EXPECT_FALSE(provider->paused().has_value());
}

TEST_F(AssertionProviderFixture, OneExpiredRefusalDropsTheAssertionWithoutAPause)
{
    const std::optional<AuthCredential> first = credentialNow();
    reject(*first, AuthRejection::expired);
    EXPECT_FALSE(provider->paused().has_value());
    // The refused assertion was dropped, so this request fetches payload-2, which differs from the
    // first.
    EXPECT_NE(credentialNow(), first);
    EXPECT_EQ(refreshFlags.size(), 2u);
}

TEST_F(AssertionProviderFixture, TwoRefusalsWithinTheWindowPause)
{
    // The window excludes its own end: refusals 299'999 ms apart start a pause, 300'000 ms apart
    // they do not.
    const struct
    {
        std::chrono::milliseconds apart;
        bool pauses;
    } cases[] = {{299'999ms, true}, {300'000ms, false}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.apart.count());
        // A new provider for each row, so that refusals from the row before do not count in this
        // one.
        reset();
        const std::optional<AuthCredential> first = credentialNow();
        reject(*first, AuthRejection::expired);
        advance(row.apart);
        const std::optional<AuthCredential> second = credentialNow();
        reject(*second, AuthRejection::expired);
        EXPECT_EQ(provider->paused().has_value(), row.pauses);
    }
}

TEST_F(AssertionProviderFixture, AnUnauthenticatedRefusalPausesAtOnce)
{
    const std::optional<AuthCredential> first = credentialNow();
    reject(*first, AuthRejection::unauthenticated);
    ASSERT_TRUE(provider->paused().has_value());
    // The clock has not moved since the refusal, so now() is still the moment the pause began.
    EXPECT_EQ(provider->paused()->until.milliseconds, now().milliseconds + 600'000);
    EXPECT_FALSE(provider->cached().has_value());
}

TEST_F(AssertionProviderFixture, ARefusedBearerTokenChangesNothing)
{
    const std::optional<AuthCredential> first = credentialNow();
    // Refused twice on purpose: two refused assertions at the same moment would start a pause, so
    // this shows that a bearer token is not even counted.
    reject(AuthCredential::bearer(u"tok"_s), AuthRejection::unauthenticated);
    reject(AuthCredential::bearer(u"tok"_s), AuthRejection::unauthenticated);
    EXPECT_FALSE(provider->paused().has_value());
    EXPECT_EQ(provider->cached(), first);
}

TEST_F(AssertionProviderFixture, ARefusalOfAnotherAssertionKeepsTheKeptOneButCounts)
{
    const std::optional<AuthCredential> kept = credentialNow();
    const AuthCredential other{AuthCredential::Scheme::tesselAssertion, u"k.old.sig"_s, Timestamp{1}};
    reject(other, AuthRejection::expired);
    EXPECT_EQ(provider->cached(), kept);
    EXPECT_FALSE(provider->paused().has_value());
    // No time has passed since the first refusal, so this one falls within the window. The count
    // goes by refusals, even when the same assertion is refused twice and is not the kept one.
    reject(other, AuthRejection::expired);
    EXPECT_TRUE(provider->paused().has_value());
}

TEST_F(AssertionProviderFixture, ARefreshDuringAPauseFetchesAndLiftsThePauseForEveryone)
{
    reject(*credentialNow(), AuthRejection::unauthenticated);
    EXPECT_THROW(credentialNow(), AssertionAuthProvider::Paused);
    const std::optional<AuthCredential> refreshed = credentialNow(true);
    EXPECT_TRUE(refreshed.has_value());
    EXPECT_FALSE(provider->paused().has_value());
    // The same plain request that threw Paused before the refresh is now answered with the
    // refreshed credential.
    EXPECT_EQ(credentialNow(), refreshed);
}

// Built as specified: a fetch that ends after a newer one still writes what it got. Here an older
// assertion replaces a newer one that the service has just refused, and the pause that refusal
// started is lifted; the next request carries the older assertion.
TEST_F(AssertionProviderFixture, AnOlderFetchEndingLastOverwritesTheNewerAndLiftsThePause)
{
    scripts = {{10s}, {1s}};
    // This fetch starts first and becomes payload-1, due at 10 s; the refresh becomes payload-2,
    // due at 1 s. The steps of 1 s and 9 s below end them one at a time, with the refusal in
    // between.
    const auto older = ask(false);
    const auto newer = ask(true);
    advance(1s);
    ASSERT_TRUE(newer->finished);
    EXPECT_EQ(payloadOf(provider->cached()), u"payload-2"_s);
    reject(**newer->value, AuthRejection::unauthenticated);
    EXPECT_TRUE(provider->paused().has_value());

    advance(9s);
    ASSERT_TRUE(older->finished);
    EXPECT_EQ(payloadOf(provider->cached()), u"payload-1"_s);
    EXPECT_FALSE(provider->paused().has_value());
    EXPECT_EQ(payloadOf(credentialNow()), u"payload-1"_s);
}

TEST_F(AssertionProviderFixture, AWaiterCancelledLeavesTheFetchRunningForTheOthers)
{
    scripts = {{1s}};
    const auto first = ask(false);
    const auto second = ask(false);
    // Handles are added in the order of asking, so the front one belongs to the first request.
    handles.front().cancel();
    platform::runPendingTasks();
    // It ended although the clock has not moved, so it did not wait for the fetch, which takes 1
    // s.
    EXPECT_TRUE(first->finished);
    EXPECT_FALSE(second->finished);
    advance(1s);
    ASSERT_TRUE(second->finished);
    EXPECT_TRUE(second->value.has_value() && second->value->has_value());
    // Still one fetch: the second caller got the result of the one that the cancelled caller had
    // started.
    EXPECT_EQ(refreshFlags.size(), 1u);
}

} // namespace
