// Adopting a session, signing out, deleting the account, and the order of account writes.

#include "AccountTestSupport.h"

#include <thread>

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

// The summary carries no token and no Apple user ID. adoptSignIn takes those two as separate
// arguments, so the tests pass them beside it.
tessel::AccountSummary summaryOf(const StoredAccount &account)
{
    return {account.accountID, account.email, account.name};
}

// A browser sign-in that stays open until the test clock has moved an hour: the model is busy.
AccountModel::OpenBrowser browserThatWaits(platform::TestClock &clock)
{
    // The lambda is a coroutine that captures the clock by reference. Both the lambda object and
    // the clock must outlive the suspended task, because the capture is read again when it
    // resumes.
    return [&clock](QUrl, QString, QPointer<QWindow>) -> platform::Task<std::optional<QString>> {
        // The wait is on the test clock, so a test ends it by advancing that clock one hour. The
        // empty result then stands for a browser that brought back nothing.
        co_await clock.sleep(std::chrono::hours(1));
        co_return std::nullopt;
    };
}

} // namespace

// Every account write goes through the one ordered queue, and only the latest change may clear
// the suppress-restore flag: an older write can no longer land last and bring back the older
// account at the next launch.
TEST(AccountWriteOrder, AnAdoptedSignInSurvivesAQueuedOlderWriteInEitherOrder)
{
    // The two moments at which a newer change can meet an older write: while the store still holds
    // the write, or when the store is done but the model has not yet heard of it.
    enum class Order { olderWriteStillRunning, olderWriteDoneButNotYetReported };
    for (const Order order : {Order::olderWriteStillRunning, Order::olderWriteDoneButNotYetReported}) {
        SCOPED_TRACE(order == Order::olderWriteStillRunning ? "older write still running" : "older write reported late");
        AccountHarness harness;
        const StoredAccount ada = harness.serviceAccount(u"Ada"_s);
        const StoredAccount grace = harness.serviceAccount(u"Grace"_s);
        AccountModel &model = harness.make({.stored = ada});

        // The store has to close before the older write starts; otherwise that write could finish
        // at once and nothing would be left for the adoption to wait behind.
        if (order == Order::olderWriteStillRunning)
            harness.store->close();
        // This is the older write: it asks to forget the account. It is started but not awaited,
        // so the adoption below comes second while this task is still open.
        auto forget = start(model.persist(std::nullopt));
        platform::runPendingTasks();
        std::thread opener;
        if (order == Order::olderWriteStillRunning) {
            // One waiting write shows that the forget request has reached the closed store.
            // Starting the adoption earlier would leave the order of the two writes to chance.
            ASSERT_TRUE(waitUntil([&] { return harness.store->waiting() == 1; }));
            // The adoption waits on this thread behind the older write; it is let through from there.
            opener = std::thread([&] {
                // The pause gives the test thread time to enter adoptSignIn. The store must be
                // opened from this second thread, as a call placed after adoptSignIn on the test
                // thread would never be reached.
                std::this_thread::sleep_for(50ms);
                harness.store->open();
            });
        } else {
            // Plain sleeps do not run this thread's pending tasks. The save is therefore counted
            // by the store while its result is still undelivered, which is the state this order
            // needs.
            while (harness.store->saves() < 1)
                std::this_thread::sleep_for(1ms);
        }

        model.adoptSignIn(summaryOf(grace), grace.token, grace.appleUserID);
        // The thread exists only in the first order. A std::thread that is still joinable when
        // destroyed ends the program, so it is joined before the assertion below can return.
        if (opener.joinable())
            opener.join();
        // The older task must have finished before the checks, so that its late result has had its
        // chance to overwrite Grace in the model, the store or the flag.
        ASSERT_TRUE(waitUntil([&] { return forget.finished(); }));

        EXPECT_EQ(harness.store->kept(), grace);
        EXPECT_FALSE(harness.suppressFlag());
        EXPECT_EQ(model.account(), grace);
        EXPECT_EQ(harness.make().account(), grace); // the next launch
    }
}

// Two adoptions in a row: first the session the model already has, then another one while the
// store refuses saves. Only the second moves the session generation, from 0 to 1.
TEST(Adoption, KeepsTheSessionGenerationForTheSameSessionAndSaysWhenItCannotSave)
{
    AccountHarness harness;
    const StoredAccount ada = harness.serviceAccount();
    AccountModel &model = harness.make({.stored = ada});
    AccountLog log;

    model.adoptSignIn(summaryOf(ada), ada.token, ada.appleUserID);
    EXPECT_EQ(model.sessionGeneration(), 0u);
    // The storage version reads 1 although the generation stayed 0, so the two counters must not
    // be used for one another.
    EXPECT_EQ(model.storageVersion(), 1u);
    EXPECT_FALSE(harness.suppressFlag());
    // The log names the account by the first eight characters of its id, never by the whole id in
    // this line.
    EXPECT_EQ(log.matching(u"Signed in"_s), QStringList{u"notice Signed in: account "_s + ada.accountID.left(8)});

    harness.store->failSaves(true);
    const StoredAccount grace = harness.serviceAccount(u"Grace"_s);
    model.adoptSignIn(summaryOf(grace), grace.token, grace.appleUserID);
    EXPECT_EQ(model.account(), grace); // used until the application quits
    EXPECT_EQ(model.sessionGeneration(), 1u);
    EXPECT_EQ(model.notice(), AccountModel::storageNotice());
    // The store still keeps Ada because saving Grace failed. Without the flag the next launch
    // would bring back Ada, an account the user has already replaced.
    EXPECT_TRUE(harness.suppressFlag());
    EXPECT_EQ(harness.store->kept(), ada);
}

// Signing out locally does not depend on the service: in all four rows the account is gone from
// the model and the store, and only the number of requests differs.
TEST(SignOut, ForgetsTheAccountThenEndsTheSessionAtTheServiceWhenItCan)
{
    struct Row
    {
        const char *name;
        bool expired;
        bool online;
        bool requestFails;
        // Used twice below: for the tasks still open when signOut returns, and for the DELETE
        // requests the service has counted once they are done.
        std::size_t requests;
    };
    const Row rows[] = {
        {"online", false, true, false, 1},
        {"online, the request fails", false, true, true, 1},
        {"offline", false, false, false, 0},
        {"an expired session", true, true, false, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        AccountHarness harness;
        StoredAccount ada = harness.serviceAccount();
        // An expired session is an account with an empty token. It can still be forgotten here,
        // but there is no token left to end at the service, so the row expects no request.
        if (row.expired)
            ada.token.clear();
        // With a monitor that has not reported, the model is offline.
        AccountModel &model = harness.make({.stored = ada, .monitorsConnectivity = !row.online});
        if (row.requestFails)
            harness.service().failNext("DELETE", u"account/session"_s, {.status = 500});
        std::optional<StoredAccount> seenByHook;
        int hookCalls = 0;
        // The hook copies the account at the moment it is called, which lets the test prove the
        // order afterwards. It writes to locals by reference, so they must live until signOut has
        // finished.
        model.setAccountWillEnd([&](AccountModel::Ending ending) -> platform::Task<void> {
            EXPECT_EQ(ending, AccountModel::Ending::signOut);
            seenByHook = model.account();
            ++hookCalls;
            co_return;
        });
        AccountLog log;

        runTask(model.signOut());
        EXPECT_EQ(hookCalls, 1);
        EXPECT_EQ(seenByHook, ada); // the hook runs before the account is forgotten
        EXPECT_FALSE(model.account());
        EXPECT_EQ(harness.store->kept(), std::nullopt);
        EXPECT_EQ(model.operation().kind, AccountModel::Operation::Kind::idle);
        // signOut returns without waiting for the service. In the online rows one task is still
        // listed here and leaves the list later; offline and expired rows list none.
        EXPECT_EQ(model.signOutTasks().size(), row.requests);
        ASSERT_TRUE(waitUntil([&] { return model.signOutTasks().isEmpty(); }));
        EXPECT_EQ(harness.requests("DELETE", u"account/session"_s), row.requests);
        // This also covers the row in which the service answers 500: a failed request at sign-out
        // leaves no line with the word error in the log.
        EXPECT_TRUE(log.lines().filter(u"error"_s).isEmpty());
    }
}

// Both models count into the same hookCalls, so the single check for 0 near the end covers the
// model without an account as well as the busy one.
TEST(SignOut, DoesNothingWithoutAnAccountOrWhileBusy)
{
    AccountHarness harness;
    AccountModel &model = harness.make();
    int hookCalls = 0;
    model.setAccountWillEnd([&](AccountModel::Ending) -> platform::Task<void> {
        ++hookCalls;
        co_return;
    });
    runTask(model.signOut());

    const StoredAccount ada = harness.serviceAccount();
    AccountModel &busy = harness.make({.stored = ada, .openBrowser = browserThatWaits(harness.clock)});
    busy.setAccountWillEnd([&](AccountModel::Ending) -> platform::Task<void> {
        ++hookCalls;
        co_return;
    });
    auto signIn = start(busy.signInWithAppleInBrowser(nullptr));
    // One sleeper on the clock means the browser task is open and the model is busy. Calling
    // signOut before that could sign out a model that is still idle.
    ASSERT_TRUE(waitUntil([&] { return harness.clock.sleeperCount() == 1; }));
    EXPECT_EQ(busy.activity(), AccountModel::Activity::signingIn);
    runTask(busy.signOut());
    EXPECT_EQ(busy.account(), ada);
    EXPECT_EQ(hookCalls, 0);
    // The sign-in has to end inside the test, because its browser task refers to the clock that
    // belongs to the harness.
    harness.clock.advance(std::chrono::hours(1));
    ASSERT_TRUE(waitUntil([&] { return signIn.finished(); }));
}

TEST(Deletion, DeletesAtTheServiceThenForgetsAndTellsTheUser)
{
    struct Row
    {
        const char *name;
        // Makes the store refuse the removal. The deletion at the service stands all the same, so
        // the notice gains its extra sentences and the suppress flag is set to keep the leftover
        // item from being restored.
        bool keychainFails;
        QString text;
    };
    const Row rows[] = {
        {"deleted", false, u"Your Cinderly account has been deleted."_s},
        {"deleted, the keychain keeps the item", true,
         u"Your Cinderly account has been deleted. The saved sign-in could not be removed from this device. Cinderly "
         u"will ignore it at launch."_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        AccountHarness harness;
        const StoredAccount ada = harness.serviceAccount();
        AccountModel &model = harness.make({.stored = ada});
        std::vector<AccountModel::Ending> endings;
        model.setAccountWillEnd([&](AccountModel::Ending ending) -> platform::Task<void> {
            endings.push_back(ending);
            co_return;
        });
        harness.store->failSaves(row.keychainFails);
        AccountLog log;

        // The result is true in both rows: it speaks for the deletion at the service, not for the
        // removal from this device.
        EXPECT_TRUE(runTask(model.deleteAccount()));
        EXPECT_EQ(endings, std::vector{AccountModel::Ending::deletion});
        EXPECT_FALSE(model.account());
        EXPECT_FALSE(harness.service().accounts().account(ada.accountID));
        // The parentheses around the notice are needed. The preprocessor does not treat braces as
        // grouping, so the comma inside them would otherwise split the macro's arguments.
        EXPECT_EQ(model.notice(), (AccountModel::Notice{u"Account Deleted"_s, row.text}));
        EXPECT_EQ(harness.suppressFlag(), row.keychainFails);
        EXPECT_EQ(log.matching(u"Deleting account"_s),
                  QStringList{u"notice Deleting account "_s + ada.accountID.left(8) + u" at the user's request"_s});
        EXPECT_EQ(log.matching(u"Account deleted"_s).size(), 1);
        EXPECT_EQ(model.operation().kind, AccountModel::Operation::Kind::idle);
    }
}

// In both rows deleteAccount returns false and the account stays. A 401 also ends the session
// locally, while being offline leaves the token as it was.
TEST(Deletion, KeepsTheAccountWhenTheServiceRefusesOrCannotBeReached)
{
    struct Row
    {
        const char *name;
        std::optional<int> status;
        bool offline;
        bool expiresLocally;
        QString text;
    };
    const Row rows[] = {
        {"refused with 401", 401, false, true, u"Your sign-in expired. Sign in with Apple again."_s},
        {"offline", std::nullopt, true, false, u"The service cannot be reached. You can continue offline."_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        AccountHarness harness;
        const StoredAccount ada = harness.serviceAccount();
        AccountModel &model = harness.make({.stored = ada});
        if (row.status)
            harness.service().failNext("DELETE", u"account"_s, {.status = *row.status});
        // Goes offline only after the model is made. The client then sends nothing, which is why
        // the offline row expects 0 requests where the refused row expects 1.
        harness.clientOnline->store(!row.offline);
        AccountLog log;

        EXPECT_FALSE(runTask(model.deleteAccount()));
        ASSERT_TRUE(model.account());
        EXPECT_EQ(model.account()->token.isEmpty(), row.expiresLocally);
        // On a 401 the token is not lost but moves: the account's own token becomes empty and the
        // old one is kept as the expired session token, by which the session can still be
        // recognised.
        EXPECT_EQ(model.expiredSessionToken(), row.expiresLocally ? std::optional(ada.token) : std::nullopt);
        EXPECT_EQ(model.notice(), (AccountModel::Notice{u"Could Not Delete Account"_s, row.text}));
        EXPECT_EQ(log.matching(u"The account deletion failed"_s).size(), 1);
        EXPECT_EQ(harness.requests("DELETE", u"account"_s), row.offline ? 0 : 1);
        EXPECT_EQ(model.operation().kind, AccountModel::Operation::Kind::idle);
        EXPECT_FALSE(log.everything().contains(ada.token));
    }
}

// The first half checks that an expired session leads to no request, no log line and no notice.
// The second half replaces the account while its deletion is still under way.
TEST(Deletion, DoesNothingForAnExpiredSessionAndDropsAnAnswerForAReplacedAccount)
{
    AccountHarness harness;
    StoredAccount expired = harness.serviceAccount();
    expired.token.clear();
    AccountModel &model = harness.make({.stored = expired});
    AccountLog log;
    runTask(model.deleteAccount());
    EXPECT_TRUE(log.lines().isEmpty());
    EXPECT_EQ(harness.requests("DELETE", u"account"_s), 0);
    EXPECT_FALSE(model.notice());

    const StoredAccount ada = harness.serviceAccount(u"Ada"_s);
    const StoredAccount grace = harness.serviceAccount(u"Grace"_s);
    AccountModel &replaced = harness.make({.stored = ada});
    // The delay holds the answer back for 200 ms, which leaves room to adopt Grace while Ada's
    // request is open.
    harness.service().failNext("DELETE", u"account"_s, {.delay = 200ms});
    auto deletion = start(replaced.deleteAccount());
    // The request must have arrived before the adoption; otherwise the deletion might not yet have
    // been sent for Ada and the late answer would not be tested.
    ASSERT_TRUE(waitUntil([&] { return harness.requests("DELETE", u"account"_s) == 1; }));
    replaced.adoptSignIn(summaryOf(grace), grace.token, grace.appleUserID);
    ASSERT_TRUE(waitUntil([&] { return deletion.finished(); }));
    // The answer belongs to Ada's session. Acting on it now would forget Grace or show her a
    // notice about an account that is no longer in use.
    EXPECT_EQ(replaced.account(), grace);
    EXPECT_FALSE(replaced.notice());
    EXPECT_EQ(replaced.operation().kind, AccountModel::Operation::Kind::idle);
}

// fail takes the token of the session in which the error arose and shows a notice only if that
// token still names the current session.
TEST(FailureNotices, NameOnlyTheCurrentSession)
{
    AccountHarness harness;
    StoredAccount ada = harness.serviceAccount();
    AccountModel &model = harness.make({.stored = ada});
    EXPECT_TRUE(model.isCurrentSession(ada.token));
    EXPECT_FALSE(model.isCurrentSession(u"another"_s));
    // An empty token matches nothing while the session has a token. The last model of this test
    // has none, and there the same call gives true.
    EXPECT_FALSE(model.isCurrentSession(QString()));

    const auto refused = std::make_exception_ptr(tessel::TesselError::status(500));
    runTask(model.fail(refused, u"another"_s, u"Title"_s, u"account deletion"_s));
    EXPECT_FALSE(model.notice());

    // After expiry the expired token still names the session.
    runTask(model.expireSession(ada.token));
    EXPECT_TRUE(model.isCurrentSession(ada.token));
    EXPECT_FALSE(model.isCurrentSession(u"another"_s));
    // With the flag set, the notice gets a second paragraph saying that the account change was not
    // saved.
    EXPECT_TRUE(harness.defaults->setBool(u"Cinderly.suppressAccountRestore"_s, true));
    runTask(model.fail(refused, ada.token, u"Could Not Delete Account"_s, u"account deletion"_s));
    EXPECT_EQ(model.notice()->text,
              tessel::TesselError::status(500).localizedDescription()
                  + u"\n\nThe account change could not be saved on this device. Sign in again after the next launch."_s);

    ada.token.clear();
    // The flag goes before the next model is made, since it tells a launch to ignore the stored
    // account and this part needs Ada restored.
    EXPECT_TRUE(harness.defaults->remove(u"Cinderly.suppressAccountRestore"_s));
    AccountModel &noExpiredToken = harness.make({.stored = ada});
    // This model started with an empty token and has seen no session expire, so only the empty
    // token names its session.
    EXPECT_TRUE(noExpiredToken.isCurrentSession(QString()));
    EXPECT_FALSE(noExpiredToken.isCurrentSession(u"token"_s));
}
