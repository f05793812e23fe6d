// Account assertions: the short-lived signed statements that authorise calls to the Cinderly
// service, cached while fresh and requested once per session however many callers ask.

#include "TesselAccount/AccountModel.h"

#include "TesselAccount/AccountLog.h"
#include "TesselAccount/AccountText.h"

#include "TesselCore/LogSafeText.h"
#include "TesselCore/SafeLogDescription.h"
#include "TesselCore/TesselLogger.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace tessel {

namespace {

// A cached assertion is handed out until this long before its lifetime ends.
constexpr std::chrono::milliseconds renewalMargin = 120s;
// Lifetimes are held to a span the clock can add without overflowing.
constexpr std::chrono::milliseconds lifetimeBound = std::chrono::hours(24 * 365 * 100);

// The time left until the assertion's stated expiry on the wall clock; negative once it passed.
std::chrono::milliseconds wallClockTimeLeft(const AccountAssertion &assertion)
{
    const qint64 now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    qint64 left = 0;
    if (__builtin_sub_overflow(assertion.expiresAt, now, &left))
        left = assertion.expiresAt > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return std::chrono::milliseconds(left);
}

} // namespace

platform::Task<AccountAssertion> AccountModel::accountAssertion(bool refresh)
{
    if (!m_account || m_account->token.isEmpty())
        throw TesselError::status(401);
    const QString token = m_account->token;
    if (!refresh && m_assertion && m_assertion->token == token && m_clock->now() < m_assertion->renewAt)
        co_return m_assertion->value;

    // The lookup and the start happen without a suspension, so one request serves every caller
    // that asks for this session meanwhile. The request does its own bookkeeping, so a caller that
    // is cancelled leaves it to finish for the others.
    platform::SharedResult<AssertionAnswer> &request = m_assertionRequests[token];
    const bool starts = !request.isRunning();
    auto joined = request.joinOrStart(
        this, [this, token, accountID = m_account->accountID, requestTime = m_clock->now()] {
            return requestAssertion(token, accountID, requestTime);
        });
    if (starts)
        Q_EMIT assertionRequestsChanged();
    const AssertionAnswer answer = co_await std::move(joined);
    if (answer.failure)
        std::rethrow_exception(answer.failure);
    co_return *answer.value;
}

platform::Task<AccountModel::AssertionAnswer> AccountModel::requestAssertion(QString token, QString accountID,
                                                                             platform::Clock::Instant requestTime)
{
    std::exception_ptr failure;
    try {
        const AccountAssertion value = co_await m_client.accountAssertion(token);
        if (m_account && m_account->token == token) {
            const std::chrono::milliseconds lifetime =
                std::clamp(value.lifetime().value_or(wallClockTimeLeft(value)), -lifetimeBound, lifetimeBound);
            setAssertion(CachedAssertion{token, value, platform::detail::deadlineAfter(requestTime, lifetime - renewalMargin)});
        }
        accountLogger().info(u"Account assertion received for account "_s
                             + logSafeText(accounttext::leadingCharacters(accountID)) + u", key "_s
                             + logSafeText(value.kid));
        removeAssertionRequest(token);
        co_return AssertionAnswer{value, nullptr};
    } catch (...) {
        failure = std::current_exception();
    }
    accountLogger().warning(u"No account assertion; "_s + safeLogDescription(failure));
    if (accounttext::isHTTPStatus(failure, 401))
        co_await expireSession(token);
    removeAssertionRequest(token);
    // Cancelled with its owner: its own error, which nobody needs to be told about.
    if (accounttext::isCancellation(failure))
        std::rethrow_exception(failure);
    co_return AssertionAnswer{std::nullopt, failure};
}

void AccountModel::removeAssertionRequest(const QString &token)
{
    // Only the request's own task removes its entry, and no newer request for the token can start
    // while it runs.
    if (m_assertionRequests.remove(token) > 0)
        Q_EMIT assertionRequestsChanged();
}

} // namespace tessel
