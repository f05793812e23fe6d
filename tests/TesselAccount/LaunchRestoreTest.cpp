// The launch restore of the stored account and the service snapshot, and the saving of account
// changes with the suppress-restore flag.

#include "AccountTestSupport.h"

#include "TesselAccount/InMemoryAccountStore.h"
#include "TesselAccount/KeychainAccountStore.h"

#include "TesselDevice/KeychainFailure.h"
#include "TesselDevice/KeychainItem.h"

#include "TesselCore/ServiceStatus.h"

#include "Platform/Json/Json.h"

#include "TesselDevice/InMemoryKeychain.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using accounttest::AccountHarness;
using accounttest::AccountLog;
using accounttest::failureOf;
using accounttest::isTesselStatus;
using accounttest::runTask;
using accounttest::start;
using accounttest::waitUntil;
using tessel::AccountModel;
using tessel::StoredAccount;

namespace {

// The two accounts differ in every field, so a mix-up between them cannot pass a comparison.
const StoredAccount ada{u"acct-0001-ada"_s, u"token-ada"_s, u"apple-ada"_s, u"ada@example.com"_s, u"Ada"_s};
const StoredAccount grace{u"acct-0002-grace"_s, u"token-grace"_s, u"apple-grace"_s, u"grace@example.com"_s, u"Grace"_s};

} // namespace

TEST(AccountStores, KeychainStoreKeepsTheAccountAsJSONAndIgnoresWhatDoesNotRead)
{
    devicetest::InMemoryKeychain keychain;
    tessel::KeychainAccountStore store(u"com.halvo.Cinderly.account"_s, u"Account"_s, keychain.calls());
    // An empty keychain means that there is no account; it is not an error.
    EXPECT_EQ(store.load(), std::nullopt);
    store.save(std::nullopt); // nothing to remove is no failure

    store.save(ada);
    EXPECT_EQ(store.load(), ada);
    // Looks past the store at the keychain entry itself. Service name, entry name and JSON form
    // are what a later run has to find again, so a change to any of them would lose accounts
    // already stored.
    const auto item = keychain.item(true, u"com.halvo.Cinderly.account"_s, u"session"_s);
    ASSERT_TRUE(item && item->data);
    EXPECT_EQ(item->label, u"Account"_s);
    EXPECT_EQ(platform::json::decode<StoredAccount>(*item->data), ada);

    struct Row
    {
        const char *name;
        QByteArray data;
    };
    // The second row is good JSON without the name. An account that lacks a key is ignored as a
    // whole, not filled up with an empty value.
    const Row rows[] = {
        {"not JSON", "garbage-bytes"},
        {"a key missing", R"({"accountID":"a","token":"t","appleUserID":"u","email":"e"})"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        keychain.put(true, u"com.halvo.Cinderly.account"_s, u"session"_s, {row.data, u"Account"_s});
        AccountLog log;
        EXPECT_EQ(store.load(), std::nullopt);
        EXPECT_EQ(log.lines(), QStringList{u"warning The stored account could not be decoded and is ignored"_s});
        // The undecodable data may still contain a token, so none of it may reach the log.
        EXPECT_FALSE(log.everything().contains(QString::fromLatin1(row.data)));
    }

    // At this point the entry holds data that load ignores. Saving no account must remove it all
    // the same.
    store.save(std::nullopt);
    EXPECT_FALSE(keychain.item(true, u"com.halvo.Cinderly.account"_s, u"session"_s));

    keychain.failWith(devicetest::InMemoryKeychain::Call::copyMatching, true, tessel::KeychainStatus::authFailed);
    // A refused read throws although the entry is gone by now. The caller can thus tell "could not
    // look" from "nothing there", and the launch restore depends on that difference.
    EXPECT_THROW(store.load(), tessel::KeychainFailure);
}

TEST(AccountStores, InMemoryStoreKeepsWhatWasLastSaved)
{
    tessel::InMemoryAccountStore store;
    EXPECT_EQ(store.load(), std::nullopt);
    store.save(ada);
    EXPECT_EQ(store.load(), ada);
    // As with the keychain store, saving no account clears what was kept.
    store.save(std::nullopt);
    EXPECT_EQ(store.load(), std::nullopt);
}

TEST(LaunchRestore, RestoresOrDiscardsTheStoredAccount)
{
    // The first fields set up the store, the suppress flag and its failures; the others, from
    // account on, are what the launch must leave behind.
    struct Row
    {
        const char *name;
        std::optional<StoredAccount> stored;
        bool flagSet;
        bool loadFails;
        bool saveFails;
        std::optional<StoredAccount> account;
        bool notice;
        bool flagAfter;
        std::optional<StoredAccount> keptAfter;
    };
    // When the read is refused the user is told, but the entry stays for a later launch. With the
    // flag set the account is not restored: the store is cleared first and the flag after it. If
    // the clearing fails, the flag stays set, so that the next launch does not bring back an
    // account that was meant to be gone.
    const Row rows[] = {
        {"nothing stored", std::nullopt, false, false, false, std::nullopt, false, false, std::nullopt},
        {"stored", ada, false, false, false, ada, false, false, ada},
        {"the keychain refuses the read", ada, false, true, false, std::nullopt, true, false, ada},
        {"suppressed", ada, true, false, false, std::nullopt, false, false, std::nullopt},
        {"suppressed with nothing stored", std::nullopt, true, false, false, std::nullopt, false, false, std::nullopt},
        {"suppressed and the clear fails", ada, true, false, true, std::nullopt, true, true, ada},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        AccountHarness harness;
        if (row.flagSet) {
            EXPECT_TRUE(harness.defaults->setBool(u"Cinderly.suppressAccountRestore"_s, true));
        }
        // The account is put in before the failures are switched on, because this save would
        // otherwise fail as well.
        harness.store->save(row.stored);
        harness.store->failLoads(row.loadFails);
        harness.store->failSaves(row.saveFails);
        AccountLog log;
        // The restore happens while the model is made, so the flag, the store and the log must all
        // be ready before this line.
        AccountModel &model = harness.make();

        EXPECT_EQ(model.account(), row.account);
        EXPECT_EQ(model.notice().has_value(), row.notice);
        if (row.notice) {
            EXPECT_EQ(*model.notice(), AccountModel::storageNotice());
        }
        EXPECT_EQ(harness.suppressFlag(), row.flagAfter);
        // Shows what the store holds even when loads are set to fail, so the row with the refused
        // read can check that the account is still there.
        EXPECT_EQ(harness.store->kept(), row.keptAfter);
        // The message belongs to a failed read. A failed clearing shows in the notice and the flag
        // instead.
        EXPECT_EQ(log.matching(u"The stored account could not be loaded"_s).size(), row.loadFails ? 1 : 0);
        EXPECT_FALSE(log.everything().contains(ada.token));
    }
}

TEST(LaunchRestore, LogsTheStateAtLaunch)
{
    AccountHarness harness;
    AccountLog log;
    StoredAccount expired = ada;
    // An account without a token is how an expired session is stored: the details remain, but the
    // model does not count as signed in.
    expired.token.clear();
    const AccountModel &model = harness.make({.stored = expired});
    EXPECT_TRUE(model.sessionExpired());
    EXPECT_FALSE(model.isSignedIn());
    EXPECT_EQ(log.matching(u"Account state at launch"_s),
              QStringList{u"info Account state at launch: device DEVICE-0, signed in = false, session expired = true, "
                          u"prerelease = unknown"_s});
}

TEST(LaunchRestore, ReadsTheServiceSnapshotOfThisBundleAndChannel)
{
    // Encodes a snapshot as the model would find it in the preferences. Version, channel and the
    // prerelease verdict vary between the rows; the bundle and the other answers stay the same.
    const auto snapshotOf = [](const QString &version, const QString &channel, std::optional<bool> isPrerelease) {
        tessel::ServiceStatus status;
        status.productionVersion = u"1.0"_s;
        status.minimumVersion = u"0.9"_s;
        status.isPrerelease = isPrerelease;
        status.isDeprecated = false;
        status.accountConfigured = true;
        const tessel::ServiceSnapshot snapshot{status, u"com.halvo.Cinderly"_s, version, tessel::DistributionChannel{channel},
                                               std::chrono::system_clock::now()};
        return QString::fromUtf8(platform::json::encode(snapshot, platform::json::Form::Tessel));
    };
    using Kind = AccountModel::ReleaseStatus::Kind;
    struct Row
    {
        const char *name;
        std::optional<QString> snapshot;
        Kind kind;
        std::optional<bool> statusPrerelease;
        std::optional<bool> modelPrerelease;
        QString launchLine;
    };
    // The harness runs version 1.0 on the direct channel. A snapshot of the same pair is
    // confirmed. One of 0.9 is provisional: its status can still be read, but isPrerelease gives
    // no verdict, since the answer was about another version. A snapshot from another channel is
    // ignored, as is one that cannot be read.
    const Row rows[] = {
        {"none", std::nullopt, Kind::unknown, std::nullopt, std::nullopt, u"prerelease = unknown"_s},
        {"unreadable", u"{"_s, Kind::unknown, std::nullopt, std::nullopt, u"prerelease = unknown"_s},
        {"this version", snapshotOf(u"1.0"_s, u"direct"_s, false), Kind::confirmed, false, false, u"prerelease = false"_s},
        {"an earlier version", snapshotOf(u"0.9"_s, u"direct"_s, false), Kind::provisional, false, std::nullopt,
         u"prerelease = false (provisional)"_s},
        {"an earlier version without a verdict", snapshotOf(u"0.9"_s, u"direct"_s, std::nullopt), Kind::provisional,
         std::nullopt, std::nullopt, u"prerelease = unknown (provisional)"_s},
        {"another channel", snapshotOf(u"1.0"_s, u"app-store"_s, false), Kind::unknown, std::nullopt, std::nullopt,
         u"prerelease = unknown"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        AccountHarness harness;
        if (row.snapshot) {
            EXPECT_TRUE(harness.defaults->setString(u"Cinderly.serviceSnapshot"_s, *row.snapshot));
        }
        AccountLog log;
        const AccountModel &model = harness.make();
        EXPECT_EQ(model.releaseStatus().kind, row.kind);
        // Without a usable snapshot there is no service status to dereference.
        if (row.kind != Kind::unknown) {
            EXPECT_EQ(model.serviceStatus()->isPrerelease, row.statusPrerelease);
            if (!row.statusPrerelease) {
                // The snapshot said false here, yet the provisional status gives no answer: a
                // verdict on 0.9 says nothing about 1.0.
                EXPECT_EQ(model.serviceStatus()->isDeprecated, std::nullopt);
            }
        }
        EXPECT_EQ(model.isPrerelease(), row.modelPrerelease);
        // Asserted so that first() below has an entry to return.
        ASSERT_EQ(log.matching(u"Account state at launch"_s).size(), 1);
        EXPECT_TRUE(log.matching(u"Account state at launch"_s).first().endsWith(row.launchLine));
    }
}

// Two counters are at work. The session generation moves when the account or its token changes, so
// that answers asked for by an older session can be told apart. The storage version moves with
// each change applied, so that a late write can tell whether it is still the latest.
TEST(AccountChanges, AdvanceTheSessionGenerationOnlyWhenTheSessionChanges)
{
    AccountHarness harness;
    AccountModel &model = harness.make();
    StoredAccount renamed = ada;
    renamed.email = u"ada@elsewhere.example"_s;
    StoredAccount newToken = ada;
    newToken.token = u"token-2"_s;
    struct Step
    {
        const char *name;
        std::optional<StoredAccount> account;
        quint64 generation;
    };
    // The e-mail address alone keeps the session, so the generation stays at 1; a new token,
    // another account and the loss of the account each add one. The first step changes nothing and
    // leaves it at 0, but it still counts as a storage change, which makes six versions for six
    // steps.
    const Step steps[] = {
        {"none while none is kept", std::nullopt, 0},
        {"a new account", ada, 1},
        {"only the e-mail address", renamed, 1},
        {"a new token", newToken, 2},
        {"another account", grace, 3},
        {"the account lost", std::nullopt, 4},
    };
    quint64 version = 0;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        // Cleared before each step, so that the check below proves that this very change set the
        // flag again. Until a write has succeeded, the stored account may be out of date and must
        // not be restored.
        EXPECT_TRUE(harness.defaults->remove(u"Cinderly.suppressAccountRestore"_s));
        version = model.applyAccountChange(step.account);
        EXPECT_EQ(model.storageVersion(), version);
        EXPECT_EQ(model.sessionGeneration(), step.generation);
        EXPECT_EQ(model.account(), step.account);
        EXPECT_TRUE(harness.suppressFlag());
    }
    EXPECT_EQ(version, 6u);
}

TEST(AccountChanges, OnlyTheLatestWriteDecidesTheFlagAndTheNotice)
{
    AccountHarness harness;
    AccountModel &model = harness.make();
    AccountLog log;

    // The first write fails after the second change was recorded: nothing comes of it.
    harness.store->close();
    harness.store->failNextSaves(1);
    auto first = start(model.persist(ada));
    // The first save must have reached the store before the second change is made; otherwise it
    // would not be certain which of the two meets the failure.
    ASSERT_TRUE(waitUntil([&] { return harness.store->waiting() == 1; }));
    auto second = start(model.persist(grace));
    // Lets the second change be recorded while the first write still hangs. When the store opens,
    // the first failure is already out of date.
    platform::runPendingTasks();
    harness.store->open();
    ASSERT_TRUE(waitUntil([&] { return first.finished() && second.finished(); }));
    EXPECT_FALSE(first.handle.result());
    EXPECT_TRUE(second.handle.result());
    // An outdated failure is not even logged: the newer write has stored the right account and
    // cleared the flag, so there is nothing to tell.
    EXPECT_TRUE(log.lines().isEmpty());
    EXPECT_FALSE(model.notice());
    EXPECT_FALSE(harness.suppressFlag());
    EXPECT_EQ(harness.store->kept(), grace);

    // The latest write fails: the flag stays and the user is told.
    harness.store->failSaves(true);
    EXPECT_FALSE(runTask(model.persist(ada)));
    // The log names the type of the exception and not its text.
    EXPECT_EQ(log.matching(u"could not be updated"_s),
              QStringList{u"error The stored account could not be updated; restoration is disabled "
                          u"std::runtime_error"_s});
    EXPECT_EQ(model.notice(), AccountModel::storageNotice());
    // The store still holds grace while the model holds ada. The flag stops the next launch from
    // restoring the wrong account.
    EXPECT_TRUE(harness.suppressFlag());
    EXPECT_EQ(model.account(), ada); // kept for this run

    // A later good write clears the flag and the storage notice, and only that notice.
    harness.store->failSaves(false);
    EXPECT_TRUE(runTask(model.persist(ada)));
    EXPECT_FALSE(harness.suppressFlag());
    EXPECT_FALSE(model.notice());
    // A notice about something else. The good write that follows must leave it, because the model
    // withdraws just the storage notice.
    model.setNotice(AccountModel::Notice{u"Sign In Failed"_s, u"Try again."_s});
    EXPECT_TRUE(runTask(model.persist(grace)));
    EXPECT_EQ(model.notice()->title, u"Sign In Failed"_s);
    EXPECT_EQ(harness.store->kept(), grace);
}
