#pragma once

#include "CinderlyAPI/Core/AccountAssertionValue.h"
#include "CinderlyAPI/Core/AuthProvider.h"

#include "CinderlyModels/Foundation/Timestamp.h"

#include "Platform/Tasks/SharedResult.h"
#include "Platform/Tasks/TaskScope.h"

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace cinderly::api {

// Short-lived account assertions for the client's requests, from a fetch it is given. It keeps
// the last one while enough of it is left, lets concurrent callers share one fetch, and stops
// fetching for a while after a fetch failed or the service refused assertions; meanwhile it
// throws Paused, and the fallback in front of it sends the session token instead.
class AssertionAuthProvider final : public AuthProvider
{
public:
    using Duration = std::chrono::nanoseconds;
    // None when nobody is signed in.
    using Fetch = std::function<platform::Task<std::optional<AccountAssertionValue>>(bool refresh)>;
    using Now = std::function<models::Timestamp()>;

    // What the provider throws while it does not fetch.
    struct Paused : std::exception
    {
        explicit Paused(models::Timestamp until) : until(until) {}
        models::Timestamp until;
        const char *what() const noexcept override { return "account assertions are paused"; }
        bool operator==(const Paused &other) const { return until == other.until; }
    };

    AssertionAuthProvider(Duration refreshMargin, Duration failurePause, Duration rejectionPause, Duration rejectionWindow,
                          Now now, Fetch fetch);
    ~AssertionAuthProvider() override;

    platform::Task<std::optional<AuthCredential>> credential(bool refresh) override;
    platform::Task<void> rejected(AuthCredential credential, AuthRejection reason) override;

    // The pause in force: none once its end has come.
    std::optional<Paused> paused() const;
    // From now on, for the duration; the kept assertion goes.
    void pause(Duration duration);

    // Read by tests and diagnostics.
    const std::optional<AuthCredential> &cached() const { return m_cached; }
    bool isFetching() const { return m_inFlight.isRunning(); }

private:
    platform::Task<std::optional<AuthCredential>> startFetch(bool refresh);
    platform::Task<std::optional<AuthCredential>> runFetch(Fetch fetch, bool refresh);
    // Steps that follow every fetch, run as it ends, even when a newer one has replaced it.
    void fetchEnded();

    const Duration m_refreshMargin;
    const Duration m_failurePause;
    const Duration m_rejectionPause;
    const Duration m_rejectionWindow;
    const Now m_now;
    const Fetch m_fetch;

    std::optional<AuthCredential> m_cached;
    platform::SharedResult<std::optional<AuthCredential>> m_inFlight;
    std::optional<models::Timestamp> m_pausedUntil;
    std::vector<models::Timestamp> m_recentRejections;

    // The fetch tasks end here, before the state they write goes.
    platform::TaskScope m_tasks{this};
};

} // namespace cinderly::api
