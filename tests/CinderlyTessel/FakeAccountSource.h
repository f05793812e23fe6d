/*
 * Stands in for the account model in tests of the credential providers: a test sets the public
 * fields, hands the object over as an account source, and afterwards reads which check-ins and
 * assertion requests were made.
 */
#pragma once

#include "CinderlyTessel/TesselAccountSource.h"

#include "TesselCore/TesselError.h"

#include <deque>
#include <exception>
#include <vector>

namespace tesseladapter {

// An account model that answers from what a test sets and records what it was asked.
class FakeAccountSource final : public cinderly::api::TesselAccountSource
{
public:
    tessel::ClientIdentity identity{QStringLiteral("com.halvo.Cinderly"), QStringLiteral("2.1"), QStringLiteral("42"),
                                    tessel::DistributionChannel::direct(), tessel::ClientPlatform::macos};
    std::optional<tessel::StoredAccount> stored;
    // Each request for an assertion takes the next; the last repeats.
    std::deque<std::variant<tessel::AccountAssertion, std::exception_ptr>> assertions;
    std::vector<std::chrono::nanoseconds> checkIns;
    std::vector<bool> assertionRequests;

    tessel::ClientIdentity clientIdentity() const override { return identity; }
    std::optional<tessel::StoredAccount> account() const override { return stored; }
    // An account with an empty token counts as signed out, though account() still returns it.
    bool isSignedIn() const override { return stored && !stored->token.isEmpty(); }

    platform::Task<bool> checkIn(std::chrono::nanoseconds minimumInterval) override
    {
        checkIns.push_back(minimumInterval);
        co_return true;
    }

    platform::Task<tessel::AccountAssertion> accountAssertion(bool refresh) override
    {
        assertionRequests.push_back(refresh);
        // Needs at least one entry, as front() on an empty deque is undefined. It is a copy
        // because pop_front destroys the original.
        const auto next = assertions.front();
        if (assertions.size() > 1)
            assertions.pop_front();
        // A stored exception is thrown inside the coroutine, so it reaches whoever awaits the
        // task, as a real failure would.
        if (const auto *error = std::get_if<std::exception_ptr>(&next))
            std::rethrow_exception(*error);
        co_return std::get<tessel::AccountAssertion>(next);
    }
};

} // namespace tesseladapter
