/*
 * Checks the decisions behind reconnecting as plain calls, with no socket or clock: how long to
 * wait before the next attempt, what to do after a close code or a refused upgrade, and how a
 * connection state reads as text. Randomness is passed in as a function, so a test can fix it and
 * state a delay to the millisecond.
 */
#include "CinderlyLive/LiveCloseAction.h"
#include "CinderlyLive/LiveConnectionState.h"
#include "CinderlyLive/ReconnectBackoff.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

using namespace std::chrono_literals;

namespace {

namespace live = cinderly::live;
using live::LiveCloseAction;
using live::LiveEndReason;
using Kind = live::LiveCloseAction::Kind;

// With 0 a step comes back without any spread; -1 and 1 give the shortest and the longest delay.
std::function<double()> fixedRandom(double value)
{
    return [value] { return value; };
}

TEST(ReconnectBackoff, DefaultStepsRepeatTheLastAfterTheFifth)
{
    live::ReconnectBackoff backoff{live::LiveOptions{}};
    std::vector<std::chrono::milliseconds> delays;
    for (int i = 0; i < 7; ++i)
        delays.push_back(backoff.nextDelay(fixedRandom(0)));
    EXPECT_EQ(delays, (std::vector<std::chrono::milliseconds>{1s, 2s, 5s, 10s, 30s, 30s, 30s}));
    // The count runs on past the five steps, so reset has to set it back before the next delay is
    // 1 s again.
    EXPECT_EQ(backoff.attempt, 7);
    backoff.reset();
    EXPECT_EQ(backoff.nextDelay(fixedRandom(0)), 1s);
}

struct JitterRow
{
    const char *name;
    live::Duration step;
    double jitter;
    double random;
    std::chrono::milliseconds expected;
};

class ReconnectJitter : public ::testing::TestWithParam<JitterRow>
{
};

TEST_P(ReconnectJitter, SpreadsTheWholeMillisecondsOfTheStep)
{
    const JitterRow &row = GetParam();
    live::ReconnectBackoff backoff({row.step}, row.jitter);
    EXPECT_EQ(backoff.nextDelay(fixedRandom(row.random)), row.expected);
}

// The step is first cut to whole milliseconds, 1500.9 to 1500, then multiplied by 1 + jitter *
// random and cut again. With 0.3 and 0.25 that is 1500 * 1.075 = 1612.5, so 1612; without the
// first cut it would be 1613. The random value is held between -1 and 1, so 7 acts as 1. A jitter
// of 1.5 at -1 gives -500 ms, raised to 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReconnectJitter,
    ::testing::Values(JitterRow{"FractionOfAMillisecondIsCut", 1500900us, 0.3, 0, 1500ms},
                      JitterRow{"LowestSpread", 1500900us, 0.3, -1, 1050ms},
                      JitterRow{"ProductCutTowardZero", 1500900us, 0.3, 0.25, 1612ms},
                      JitterRow{"RandomAboveOneCountsAsOne", 1s, 0.3, 7, 1300ms},
                      JitterRow{"RandomBelowMinusOneCountsAsMinusOne", 1s, 0.3, -3, 700ms},
                      JitterRow{"NegativeProductIsZero", 1s, 1.5, -1, 0ms}),
    [](const ::testing::TestParamInfo<JitterRow> &info) { return std::string(info.param.name); });

TEST(ReconnectBackoff, AnEmptyStepListMeansOneSecond)
{
    live::LiveOptions options;
    options.backoffSteps.clear();
    live::ReconnectBackoff backoff{options};
    // The constructor fills in this one step, so nextDelay has a last step to repeat.
    EXPECT_EQ(backoff.steps, std::vector<live::Duration>{1s});
    EXPECT_EQ(backoff.nextDelay(fixedRandom(0)), 1s);
    EXPECT_EQ(backoff.nextDelay(fixedRandom(0)), 1s);
}

struct CloseCodeRow
{
    std::optional<int> code;
    LiveCloseAction action;
};

TEST(LiveCloseAction, FromCloseCode)
{
    // A close without a code and a code without a rule of its own, such as 4002, both fall back to
    // a reconnect. 4003 and 4004 end the connection, each with its own reason.
    const std::vector<CloseCodeRow> rows{
        {std::nullopt, LiveCloseAction::of(Kind::reconnect)},
        {1000, LiveCloseAction::of(Kind::reconnect)},
        {1001, LiveCloseAction::of(Kind::reconnect)},
        {1006, LiveCloseAction::of(Kind::reconnect)},
        {4000, LiveCloseAction::of(Kind::reconnectOnce)},
        {4001, LiveCloseAction::of(Kind::refreshCredential)},
        {4003, LiveCloseAction::end(LiveEndReason::accessEnded)},
        {4004, LiveCloseAction::end(LiveEndReason::smokerRemoved)},
        {4008, LiveCloseAction::of(Kind::waitThenReconnect)},
        {4029, LiveCloseAction::of(Kind::waitThenReconnect)},
        {4002, LiveCloseAction::of(Kind::reconnect)},
    };
    for (const CloseCodeRow &row : rows)
        EXPECT_EQ(LiveCloseAction::fromCloseCode(row.code), row.action) << "code " << row.code.value_or(-1);
}

TEST(LiveCloseAction, FromUpgradeStatus)
{
    // A refused upgrade mirrors the close codes: 401 acts as 4001, 403 as 4003, 404 as 4004 and
    // 429 as 4029. 400 falls back to a reconnect just as 500 does.
    const std::vector<std::pair<int, LiveCloseAction>> rows{
        {401, LiveCloseAction::of(Kind::refreshCredential)},
        {403, LiveCloseAction::end(LiveEndReason::accessEnded)},
        {404, LiveCloseAction::end(LiveEndReason::smokerRemoved)},
        {429, LiveCloseAction::of(Kind::waitThenReconnect)},
        {500, LiveCloseAction::of(Kind::reconnect)},
        {400, LiveCloseAction::of(Kind::reconnect)},
    };
    for (const auto &[status, action] : rows)
        EXPECT_EQ(LiveCloseAction::fromUpgradeStatus(status), action) << "status " << status;
}

TEST(LiveConnectionState, DescriptionNamesTheCaseAndLabelledValues)
{
    EXPECT_EQ(live::LiveConnectionState::connecting(2).description(), QStringLiteral("connecting(attempt: 2)"));
    EXPECT_EQ(live::LiveConnectionState::connected().description(), QStringLiteral("connected"));
    // The wait is written in seconds: a fraction shows only when there is one, and 60 s doesn't
    // turn into a minute.
    EXPECT_EQ(live::LiveConnectionState::waitingToReconnect(1500ms, 3).description(),
              QStringLiteral("waitingToReconnect(after: 1.5 seconds, attempt: 3)"));
    EXPECT_EQ(live::LiveConnectionState::waitingToReconnect(60s, 1).description(),
              QStringLiteral("waitingToReconnect(after: 60 seconds, attempt: 1)"));
    EXPECT_EQ(live::LiveConnectionState::ended(LiveEndReason::notSignedIn).description(), QStringLiteral("ended(notSignedIn)"));
}

} // namespace
