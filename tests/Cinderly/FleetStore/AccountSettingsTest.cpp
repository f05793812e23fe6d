/*
 * Checks how the store handles changes to the account's temperature unit and default auto-stop.
 * Each setting pairs the value the account holds with an optional value being sent, and the tests
 * follow that pair from the call through the service's answer. Answers take a second on a clock
 * the test advances, so both the time in flight and the time after it can be observed.
 */
#include "StoreFixture.h"

#include <chrono>

namespace fleettest {
namespace {

using namespace std::chrono_literals;
using cinderly::AccountSettings;
using cinderly::ServiceError;
using cinderly::SyncedSetting;
using cinderly::TemperatureUnit;

class AccountSettingsInStore : public StoreFixture
{
protected:
    // Tests start with fahrenheit and 6 hours on the account side and nothing being sent. The
    // change count is zeroed after the load so that it covers the test's own changes and not the
    // setup.
    AccountSettingsInStore()
    {
        cinderly::AccountState account;
        account.settings = {TemperatureUnit::fahrenheit, 6};
        store->applyLoaded({}, {}, {}, {}, account);
        onChangeCalls = 0;
        service.delay = 1s;
    }
};

TEST_F(AccountSettingsInStore, AChangeShowsAtOnceAndTakesBothSidesFromTheAnswer)
{
    // The answer names celsius although the call below changes the hours alone. Coming from
    // fahrenheit, the unit can turn to celsius only if both settings are taken from the answer.
    service.accountAnswer = {TemperatureUnit::celsius, 12};
    auto change = start(store->updateAccountSettings(std::nullopt, 12));
    EXPECT_EQ(store->defaultAutoStop().sending, 12);
    // The hook runs once when the change starts to show and once more when the answer lands, hence
    // 1 here and 2 at the end.
    EXPECT_EQ(onChangeCalls, 1);
    advance(1s);
    ASSERT_TRUE(change.isFinished());
    EXPECT_EQ(store->defaultAutoStop(), (SyncedSetting<std::int64_t>{12, std::nullopt}));
    EXPECT_EQ(store->accountUnit(), (SyncedSetting<TemperatureUnit>{TemperatureUnit::celsius, std::nullopt}));
    EXPECT_EQ(onChangeCalls, 2);
    EXPECT_FALSE(store->accountSettingsProblem());
}

TEST_F(AccountSettingsInStore, AFailureFallsBackAndSaysWhichSettingDidNotChange)
{
    struct Case
    {
        const char *name;
        std::optional<TemperatureUnit> unit;
        std::optional<std::int64_t> hours;
        QString problem;
    };
    // With both settings changed, the sentence names the unit and leaves the hours out. The
    // service's own words follow it.
    const std::vector<Case> cases = {
        {"both", TemperatureUnit::celsius, 12, QStringLiteral("The temperature unit didn't change. No.")},
        {"hours alone", std::nullopt, 12, QStringLiteral("The default auto-stop didn't change. No.")},
    };
    service.failure = ServiceError::message(QStringLiteral("No."));
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        start(store->updateAccountSettings(each.unit, each.hours));
        advance(1s);
        EXPECT_EQ(store->accountSettingsProblem(), each.problem);
        // After a failure both settings are back at the constructor's fahrenheit and 6 with
        // nothing in flight. The second case relies on that, as the store is not loaded again
        // between cases.
        EXPECT_EQ(store->accountUnit(), (SyncedSetting<TemperatureUnit>{TemperatureUnit::fahrenheit, std::nullopt}));
        EXPECT_EQ(store->defaultAutoStop(), (SyncedSetting<std::int64_t>{6, std::nullopt}));
    }
}

TEST_F(AccountSettingsInStore, AnOlderAnswerLeavesANewerChangeShowing)
{
    // Celsius leaves at 0 s and is answered at 1 s; fahrenheit leaves at 0.5 s and is due at 1.5
    // s. The check at 1 s therefore sees the first answer on the account side and the newer choice
    // still being sent.
    service.accountAnswer = {TemperatureUnit::celsius, 6};
    start(store->updateAccountSettings(TemperatureUnit::celsius, std::nullopt));
    advance(500ms);
    start(store->updateAccountSettings(TemperatureUnit::fahrenheit, std::nullopt));
    advance(500ms);
    EXPECT_EQ(store->accountUnit(), (SyncedSetting<TemperatureUnit>{TemperatureUnit::celsius, TemperatureUnit::fahrenheit}));
    // A full load meanwhile replaces the account side and keeps the change on its way.
    cinderly::AccountState account;
    account.settings = {TemperatureUnit::celsius, 6};
    store->applyLoaded({}, {}, {}, {}, account);
    EXPECT_EQ(store->accountUnit().sending, TemperatureUnit::fahrenheit);
}

} // namespace
} // namespace fleettest
