/*
 * Follows a setting that has an account value and, while a request is under way, a chosen value in
 * sending that is shown in its place. Answers can arrive after a newer choice, so confirm and fail
 * clear sending only when they concern the value still waiting there.
 */
#include "Cinderly/Domain/SyncedSetting.h"

#include <gtest/gtest.h>

#include <cstdint>


namespace cinderly {

namespace {

TEST(SyncedSetting, aNewerChoiceOutlivesTheOlderRequest)
{
    SyncedSetting<std::int64_t> autoStop;
    autoStop.load(24);
    autoStop.send(12);
    autoStop.send(8);
    EXPECT_EQ(autoStop.shown(), 8);
    // The answer to 12 updates the account, but 8 is still on its way and stays shown.
    autoStop.confirm(12, 12);
    EXPECT_EQ(autoStop.account, 12);
    EXPECT_EQ(autoStop.sending, 8);
    EXPECT_EQ(autoStop.shown(), 8);
    autoStop.confirm(8, 8);
    EXPECT_EQ(autoStop.account, 8);
    EXPECT_EQ(autoStop.sending, std::nullopt);
}

TEST(SyncedSetting, aFailureFallsBackUnlessANewerChoiceIsOnItsWay)
{
    SyncedSetting<bool> celsius;
    celsius.load(false);
    celsius.send(true);
    celsius.fail(true);
    EXPECT_EQ(celsius.shown(), false);

    celsius.send(true);
    celsius.send(false);
    celsius.fail(true);
    EXPECT_EQ(celsius.sending, false);
}

TEST(SyncedSetting, aChangeThatDidNotSendThisSettingClearsItsSideOnlyWhenTheAnswerMatches)
{
    SyncedSetting<std::int64_t> hours;
    hours.load(24);
    hours.send(12);
    // Without a sent value, the answer itself is compared with sending: 24 leaves 12 waiting, 12
    // clears it.
    hours.confirm(std::nullopt, 24);
    EXPECT_EQ(hours.sending, 12);
    hours.confirm(std::nullopt, 12);
    EXPECT_EQ(hours.sending, std::nullopt);
}

TEST(SyncedSetting, signingOutHidesTheSetting)
{
    SyncedSetting<std::int64_t> hours;
    EXPECT_EQ(hours.shown(), std::nullopt);
    hours.load(24);
    hours.send(8);
    hours.load(36);
    EXPECT_EQ(hours.sending, 8) << "a load keeps what is on its way";
    hours.load(std::nullopt);
    EXPECT_EQ(hours.shown(), std::nullopt);
}

} // namespace

} // namespace cinderly
