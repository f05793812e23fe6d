// The keychain over a Secret Service that the test plays itself: what happens when the keyring is
// locked and the prompt is cancelled or left open, and when the service stops answering.

#include "FakeSecretService.h"
#include "KeychainFailureOf.h"
#include "LogRecorder.h"
#include "PrivateSessionBus.h"

#include "TesselDevice/KeychainFailure.h"
#include "TesselDevice/KeychainItem.h"
#include "TesselDevice/SecretServiceOptions.h"

#include <QtCore/qelapsedtimer.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using devicetest::failureOf;
using devicetest::FakeSecretService;
using devicetest::LogRecorder;
using devicetest::PrivateSessionBus;
using tessel::KeychainFailure;
using tessel::KeychainItem;
namespace Status = tessel::KeychainStatus;

namespace {

const QString storedService = u"com.halvo.Cinderly.account"_s;
const QString storedAccount = u"session"_s;

tessel::SecretServiceOptions shortLimits(const QString &busAddress)
{
    tessel::SecretServiceOptions options;
    options.busAddress = busAddress;
    options.callLimit = 2s;
    options.recheckLimit = 100ms;
    options.promptLimit = 300ms;
    return options;
}

TEST(SecretServiceKeychain, WithoutASecretServiceEveryCallSaysNoneIsAvailable)
{
    const PrivateSessionBus emptyBus;
    DEVICETEST_NEED(emptyBus.problem());
    struct Row
    {
        const char *name;
        QString busAddress;
    };
    const Row rows[] = {
        {"no session bus", u"unix:path=/nonexistent/cinderly-tests-bus"_s},
        {"a session bus without a Secret Service", emptyBus.address()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const KeychainItem item(storedService, storedAccount, u"Account"_s, tessel::KeychainCalls::secretService(shortLimits(row.busAddress)));

        EXPECT_EQ(failureOf([&] { (void)item.read(); }), Status::notAvailable);
        EXPECT_EQ(failureOf([&] { item.set("token"_ba); }), Status::notAvailable);
        EXPECT_EQ(failureOf([&] { item.set(std::nullopt); }), Status::notAvailable);
    }
    EXPECT_EQ(KeychainFailure(Status::notAvailable).localizedDescription(), u"Keychain: no keychain service is available (-25291)"_s);
}

class StandInSecretService : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DEVICETEST_NEED(bus.problem());
        fake.emplace(bus);
        DEVICETEST_NEED(fake->problem());
        fake->put(storedService, storedAccount, {"kept"_ba, u"Account"_s});
        fake->setLocked(true);
        calls = tessel::KeychainCalls::secretService(shortLimits(bus.address()));
    }

    KeychainItem item(const QString &itemAccount = storedAccount) const { return {storedService, itemAccount, u"Account"_s, calls}; }
    std::optional<QByteArray> stored() const
    {
        const auto found = fake->item(storedService, storedAccount);
        return found ? std::optional(found->secret) : std::nullopt;
    }

    PrivateSessionBus bus;
    std::optional<FakeSecretService> fake;
    tessel::KeychainCalls calls;
};

struct LockedCase
{
    const char *name;
    std::function<void(const KeychainItem &)> action;
};

const LockedCase lockedCases[] = {
    {"read", [](const KeychainItem &item) { (void)item.read(); }},
    {"save", [](const KeychainItem &item) { item.set("replaced"_ba); }},
    {"delete", [](const KeychainItem &item) { item.set(std::nullopt); }},
};

TEST_F(StandInSecretService, ACancelledUnlockFailsAsCancelledAndChangesNothing)
{
    fake->setPromptAnswer(FakeSecretService::PromptAnswer::cancel);
    for (const LockedCase &row : lockedCases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(failureOf([&] { row.action(item()); }), Status::userCanceled);
        EXPECT_EQ(stored(), "kept"_ba);
    }
    EXPECT_EQ(fake->promptsShown(), 3);
}

TEST_F(StandInSecretService, AnUnansweredPromptIsDismissedAndHoldsUpNoLaterCall)
{
    // Every prompt here waits out its limit, and no answer can come late: the shortest one will do.
    tessel::SecretServiceOptions options = shortLimits(bus.address());
    options.promptLimit = 100ms;
    calls = tessel::KeychainCalls::secretService(options);
    fake->setPromptAnswer(FakeSecretService::PromptAnswer::none);
    for (const LockedCase &row : lockedCases) {
        SCOPED_TRACE(row.name);

        EXPECT_EQ(failureOf([&] { row.action(item()); }), Status::noAnswer);
        EXPECT_EQ(stored(), "kept"_ba);
    }

    // The user unlocks the keyring some other way: the next call goes through at once.
    fake->setLocked(false);
    EXPECT_EQ(item().read(), "kept"_ba);
    EXPECT_EQ(fake->promptsShown(), 3);
    EXPECT_EQ(fake->promptsDismissed(), 3);
}

TEST_F(StandInSecretService, ASaveAsksOnceWhetherTheItemExistsOrNot)
{
    struct Row
    {
        const char *name;
        QString account;
    };
    const Row rows[] = {
        {"an existing item is updated", storedAccount},
        {"a new item is added", u"support-guest"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        fake->setLocked(true);
        const int promptsBefore = fake->promptsShown();

        item(row.account).set("saved"_ba);

        EXPECT_EQ(fake->promptsShown() - promptsBefore, 1);
        ASSERT_TRUE(fake->item(storedService, row.account));
        EXPECT_EQ(fake->item(storedService, row.account)->secret, "saved"_ba);
    }
}

TEST_F(StandInSecretService, TheFirstSaveOnASystemWithoutAKeyringMakesOne)
{
    fake->removeKeyring();

    EXPECT_EQ(item().read(), std::nullopt);
    item().set("first"_ba);

    EXPECT_EQ(fake->promptsShown(), 1);
    EXPECT_EQ(item().read(), "first"_ba);
}

TEST_F(StandInSecretService, RemovingAMissingItemAsksNothingAndLogsNothing)
{
    const LogRecorder log(u"tessel.keychain"_s);

    EXPECT_NO_THROW(item(u"support-guest"_s).set(std::nullopt));

    EXPECT_EQ(fake->promptsShown(), 0);
    EXPECT_EQ(log.lines(), QStringList());
}

TEST_F(StandInSecretService, AServiceThatStopsAnsweringCostsTheFullLimitOnlyOnce)
{
    fake->setLocked(false);
    const KeychainItem session = item();
    fake->setFrozen(true);

    EXPECT_EQ(failureOf([&] { (void)session.read(); }), Status::noAnswer);
    QElapsedTimer again;
    again.start();
    EXPECT_EQ(failureOf([&] { (void)session.read(); }), Status::noAnswer);
    // Half the call limit: far above the recheck limit, far below what a second full wait costs.
    EXPECT_LT(again.elapsed(), 1'000) << "the second call waited for the full limit again";

    fake->setFrozen(false);
    EXPECT_EQ(session.read(), "kept"_ba);
}

} // namespace
