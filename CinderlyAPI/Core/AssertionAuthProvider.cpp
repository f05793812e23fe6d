/*
 * Hands out account assertions as credentials, with a cache, a shared fetch and a pause deciding
 * whether a request reaches the fetch function. An ordinary request meets the pause first, then
 * the cache, then a running fetch, and starts a new one only after those. Failed fetches and
 * refusals reported through rejected() set the pause, and a successful fetch lifts it.
 */
#include "CinderlyAPI/Core/AssertionAuthProvider.h"

#include "Platform/Tasks/TaskErrors.h"

#include <algorithm>

namespace cinderly::api {

namespace {

// Durations and timestamps meet in whole milliseconds, truncated.
qint64 milliseconds(AssertionAuthProvider::Duration duration)
{
    return models::wholeMilliseconds(duration);
}

} // namespace

AssertionAuthProvider::AssertionAuthProvider(Duration refreshMargin, Duration failurePause, Duration rejectionPause,
                                             Duration rejectionWindow, Now now, Fetch fetch)
    : m_refreshMargin(refreshMargin)
    , m_failurePause(failurePause)
    , m_rejectionPause(rejectionPause)
    , m_rejectionWindow(rejectionWindow)
    , m_now(std::move(now))
    , m_fetch(std::move(fetch))
{
}

AssertionAuthProvider::~AssertionAuthProvider() = default;

std::optional<AssertionAuthProvider::Paused> AssertionAuthProvider::paused() const
{
    // The end itself is outside the pause: at exactly that time fetching is allowed again.
    if (m_pausedUntil && m_now() < *m_pausedUntil)
        return Paused(*m_pausedUntil);
    return std::nullopt;
}

void AssertionAuthProvider::pause(Duration duration)
{
    // Counts from now and replaces an earlier end, so a second, shorter pause can also bring the
    // end forward.
    m_pausedUntil = m_now().advanced(std::chrono::milliseconds(milliseconds(duration)));
    m_cached.reset();
}

platform::Task<std::optional<AuthCredential>> AssertionAuthProvider::credential(bool refresh)
{
    // A forced refresh passes over the pause, the cache and a running fetch alike, so it can end a
    // pause early by succeeding.
    if (refresh)
        co_return co_await startFetch(true);
    if (const std::optional<Paused> pause = paused())
        throw *pause;
    // A credential without an expiry is not reused from here. With a margin of 60 s, one with
    // 60,001 ms left is handed out, while one with exactly 60,000 ms left leads to a fetch.
    if (m_cached && m_cached->expiresAt) {
        const qint64 left = m_cached->expiresAt->milliseconds - m_now().milliseconds;
        if (milliseconds(m_refreshMargin) < left)
            co_return m_cached;
    }
    if (const auto running = m_inFlight.running(); running.isValid())
        co_return co_await running;
    co_return co_await startFetch(false);
}

platform::Task<std::optional<AuthCredential>> AssertionAuthProvider::startFetch(bool refresh)
{
    // A newer fetch takes the place of a running one, which goes on for those already waiting.
    m_inFlight = {};
    // Class temporaries stay out of co_await expressions: GCC 12 may destroy them twice.
    auto operation = [this, fetch = m_fetch, refresh] { return runFetch(fetch, refresh); };
    co_return co_await m_inFlight.joinOrStart(m_tasks, std::move(operation));
}

// The function arrives by value, so the coroutine holds its own copy while it is suspended.
platform::Task<std::optional<AuthCredential>> AssertionAuthProvider::runFetch(Fetch fetch, bool refresh)
{
    std::optional<AccountAssertionValue> assertion;
    try {
        assertion = co_await fetch(refresh);
    } catch (const platform::CancellationError &) {
        // Cancellation says nothing about the account side, so it sets no pause and leaves the
        // cached credential in place.
        fetchEnded();
        throw;
    } catch (const AssertionUnavailable &unavailable) {
        // The account side named its own waiting time, which takes precedence over the general
        // failure pause.
        pause(unavailable.retryAfter);
        fetchEnded();
        throw;
    } catch (...) {
        pause(m_failurePause);
        fetchEnded();
        throw;
    }
    std::optional<AuthCredential> credential;
    if (assertion)
        credential = AuthCredential::fromAssertion(*assertion);
    // With nobody signed in this stores none, which clears an older credential; it still counts as
    // a success and ends the pause.
    m_cached = credential;
    m_pausedUntil.reset();
    fetchEnded();
    co_return credential;
}

void AssertionAuthProvider::fetchEnded()
{
    m_inFlight = {};
}

platform::Task<void> AssertionAuthProvider::rejected(AuthCredential credential, AuthRejection reason)
{
    // Refusals of other schemes, such as a bearer token, must not pause assertions.
    if (credential.scheme != AuthCredential::Scheme::tesselAssertion)
        co_return;
    // Only the refused credential is dropped; a late refusal of an older one leaves its successor
    // cached unless a pause follows below.
    if (m_cached && *m_cached == credential)
        m_cached.reset();
    const models::Timestamp now = m_now();
    const qint64 window = milliseconds(m_rejectionWindow);
    // Keeps refusals younger than the window: with 10,000 ms, one at 1,000 is gone by 11,000 but
    // still counts at 10,999.
    std::erase_if(m_recentRejections, [&](models::Timestamp at) { return !(now.milliseconds - at.milliseconds < window); });
    m_recentRejections.push_back(now);
    // A single expired assertion may just be stale, so it takes two refusals within the window to
    // pause; unauthenticated pauses at once. Clearing the list makes the count start afresh
    // afterwards.
    if (reason == AuthRejection::unauthenticated || m_recentRejections.size() >= 2) {
        m_recentRejections.clear();
        pause(m_rejectionPause);
    }
}

} // namespace cinderly::api
