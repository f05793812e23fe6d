// Check-ins: the loop's schedule and back-off, connectivity, joined callers and how answers apply.

#include "AccountTestSupport.h"

#include "TesselTransport/CheckInSchedule.h"

#include "Platform/Json/Json.h"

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
using std::chrono::minutes;

namespace {

// Waits until the loop sleeps, and gives how long.
std::optional<platform::Clock::Duration> loopSleep(AccountHarness &harness)
{
    // A loop that sleeps on the harness clock has ended its check-in and settled its next wait, so
    // the wait for one sleeper also waits for the answer. It must come first, because the deadline
    // below is dereferenced without a check. On a timeout the empty result equals no duration, so
    // the caller's comparison fails instead of crashing.
    if (!waitUntil([&] { return harness.clock.sleeperCount() == 1; }))
        return std::nullopt;
    return *harness.clock.nextDeadline() - harness.clock.now();
}

// Writes the answer by hand so that a test can pick any session word. The word goes in unescaped
// and so must hold no quotes or backslashes. Without an account the key is left out altogether,
// not sent as null. The closing brace is added at the return, after the optional part.
devservices::DevResponse checkInAnswer(const QString &session, const std::optional<tessel::AccountSummary> &account)
{
    QByteArray json = R"({"productionVersion":"1.0","isPrerelease":false,"accountConfigured":true,)"
                      R"("diagnosticsEnabled":true,"session":")"
                      + session.toUtf8() + '"';
    if (account)
        json += R"(,"account":)" + platform::json::encode(*account, platform::json::Form::Tessel);
    return devservices::DevResponse::json(json + '}');
}

} // namespace

// Moves the harness clock by hand, so a day of waiting takes no real time. Each step reads the
// sleep first and then advances by just that much, which wakes the loop for its next check-in.
TEST(CheckInLoop, ChecksInAtOnceThenDailyAndBacksOffAfterFailures)
{
    AccountHarness harness;
    AccountModel &model = harness.make({.stored = harness.serviceAccount()});
    model.startCheckIns();
    EXPECT_EQ(loopSleep(harness), tessel::CheckInSchedule::interval);
    EXPECT_EQ(harness.requests("POST", u"devices/check-in"_s), 1);
    EXPECT_EQ(model.releaseStatus().kind, AccountModel::ReleaseStatus::Kind::confirmed);

    // Six failures match the six waits below. Request 1 succeeded; requests 2 to 7 fail, the first
    // of them after the normal interval and the others after 5, 10, 20, 40 and 60 minutes. Request
    // 8 follows the second wait of 60 and succeeds, which gives the total of 8.
    harness.service().failNext("POST", u"devices/check-in"_s, {.status = 500, .times = 6});
    harness.clock.advance(tessel::CheckInSchedule::interval);
    // The wait doubles from 5 minutes and is capped at an hour: after 40 would come 80, which
    // becomes 60, and it stays there.
    for (const int expected : {5, 10, 20, 40, 60, 60}) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(loopSleep(harness), minutes(expected));
        harness.clock.advance(minutes(expected));
    }
    // A success resets the count.
    EXPECT_EQ(loopSleep(harness), tessel::CheckInSchedule::interval);
    EXPECT_EQ(harness.requests("POST", u"devices/check-in"_s), 8);
    // Seven check-ins' worth of server trouble and recovery leave the stored account signed in; a
    // failed check-in is no reason to drop it.
    EXPECT_TRUE(model.isSignedIn());
}

TEST(CheckInLoop, WaitsForAConnectionAndStartsAfreshWhenItReturns)
{
    AccountHarness harness;
    // With monitoring on, the model counts as offline until the harness reports a connection.
    AccountModel &model = harness.make({.monitorsConnectivity = true});
    EXPECT_FALSE(model.isOnline());
    model.startCheckIns();
    // Offline, the loop ends instead of sleeping, so there is no sleeper to wait for here and
    // loopSleep would time out.
    ASSERT_TRUE(waitUntil([&] { return model.checkInLoop().isFinished(); }));
    EXPECT_EQ(harness.requests("POST", u"devices/check-in"_s), 0);

    // One failure for each check-in in this test: the first gives a wait of 5 minutes, the second
    // 10, and the third comes after the reconnection. Had the failure count survived the break,
    // the third wait would be 20 minutes and not 5.
    harness.service().failNext("POST", u"devices/check-in"_s, {.status = 503, .times = 3});
    harness.reportOnline(true);
    EXPECT_EQ(loopSleep(harness), minutes(5));
    EXPECT_EQ(harness.requests("POST", u"devices/check-in"_s), 1);
    harness.clock.advance(minutes(5));
    EXPECT_EQ(loopSleep(harness), minutes(10));

    // Offline ends the loop at its next turn; the next connection checks in at once, counting anew.
    harness.reportOnline(false);
    harness.reportOnline(true);
    EXPECT_EQ(loopSleep(harness), minutes(5));
    EXPECT_EQ(harness.requests("POST", u"devices/check-in"_s), 3);
}

TEST(CheckIns, GoingOfflineCancelsTheRunningOneForEveryCaller)
{
    AccountHarness harness;
    AccountModel &model = harness.make({.monitorsConnectivity = true});
    model.startCheckIns();
    // The delay keeps the request under way long enough for the callers to join it and for the
    // connection to go while it is still unanswered.
    harness.service().failNext("POST", u"devices/check-in"_s, {.delay = 300ms});
    harness.reportOnline(true); // the loop checks in at once; the callers below join it
    auto first = start(model.checkIn(platform::Clock::Duration::zero()));
    auto second = start(model.checkIn(platform::Clock::Duration::zero()));
    // The request must have reached the service before the connection goes; otherwise the test
    // would cancel a check-in that had sent nothing, and no late answer could follow.
    ASSERT_TRUE(waitUntil([&] { return harness.requests("POST", u"devices/check-in"_s) == 1; }));
    EXPECT_TRUE(model.isCheckingIn());

    harness.reportOnline(false);
    ASSERT_TRUE(waitUntil([&] { return first.finished() && second.finished(); }));
    // Cancellation reaches the joined callers as a plain false, not as an exception, and none of
    // them is left waiting.
    EXPECT_FALSE(first.handle.result());
    EXPECT_FALSE(second.handle.result());
    const auto *idle = std::get_if<AccountModel::CheckInIdle>(&model.checkInState());
    ASSERT_TRUE(idle);
    // A cancelled check-in also records when it ended. The harness clock has not moved, so the
    // times are equal exactly.
    EXPECT_EQ(idle->lastEnded, harness.clock.now());
    // The 400 ms outlast the 300 ms delay, so the answer has had time to arrive before the state
    // is checked again.
    QTest::qWait(400); // the late answer changes nothing
    EXPECT_EQ(model.releaseStatus().kind, AccountModel::ReleaseStatus::Kind::unknown);
    EXPECT_EQ(harness.requests("POST", u"devices/check-in"_s), 1);
}

TEST(CheckIns, CallersJoinTheRunningOneUnlessTheSessionChangedMeanwhile)
{
    AccountHarness harness;
    AccountModel &model = harness.make();
    // Both calls start before either has finished, so the second finds the first one running. The
    // minimum interval of zero keeps a recent check-in from causing a skip.
    auto first = start(model.checkIn(platform::Clock::Duration::zero()));
    auto second = start(model.checkIn(platform::Clock::Duration::zero()));
    ASSERT_TRUE(waitUntil([&] { return first.finished() && second.finished(); }));
    EXPECT_TRUE(first.handle.result());
    EXPECT_TRUE(second.handle.result());
    EXPECT_EQ(harness.requests("POST", u"devices/check-in"_s), 1);

    // A caller that arrives after a sign-in waits for the older check-in, then makes its own.
    const StoredAccount ada = harness.serviceAccount();
    harness.service().failNext("POST", u"devices/check-in"_s, {.delay = 200ms});
    auto older = start(model.checkIn(platform::Clock::Duration::zero()));
    // The count of 2 includes the joined check-in above. Waiting for it makes sure that the older
    // request left without a token before the sign-in changes the session.
    ASSERT_TRUE(waitUntil([&] { return harness.requests("POST", u"devices/check-in"_s) == 2; }));
    model.adoptSignIn({ada.accountID, ada.email, ada.name}, ada.token, ada.appleUserID);
    auto newer = start(model.checkIn(platform::Clock::Duration::zero()));
    ASSERT_TRUE(waitUntil([&] { return older.finished() && newer.finished(); }));
    EXPECT_FALSE(older.handle.result()); // its answer belonged to the signed-out state
    EXPECT_TRUE(newer.handle.result());
    const auto sent = harness.service().received("POST", u"devices/check-in"_s);
    // The first request is the joined one, the second the older one sent while signed out, the
    // third the newer caller's own. The size is asserted first because the entries are then read
    // by index.
    ASSERT_EQ(sent.size(), 3);
    EXPECT_FALSE(sent[1].bearerToken());
    EXPECT_EQ(sent[2].bearerToken(), ada.token);
}

TEST(CheckIns, AnswersApplyToTheSessionTheyWereAskedFor)
{
    using Session = QString;
    // One answer and what it may do to a signed-in account. The last two fields are the outcome:
    // whether the session counts as expired afterwards, and how many saves the check-in itself
    // caused.
    struct Row
    {
        const char *name;
        Session session;
        bool sameAccountID;
        bool newDetails;
        bool expiresLocally;
        int storeWrites;
    };
    // Details are taken over only from a valid session with the stored account's own id. The last
    // row shows that new details alone are not enough: a session of "none" neither applies them
    // nor ends the session. Expiry is saved once, so that it outlasts the run.
    const Row rows[] = {
        {"valid with the same details", u"valid"_s, true, false, false, 0},
        {"valid with new details", u"valid"_s, true, true, false, 1},
        {"valid for another account id", u"valid"_s, false, true, false, 0},
        {"expired", u"expired"_s, true, false, true, 1},
        {"revoked", u"revoked"_s, true, false, true, 1},
        {"none", u"none"_s, true, true, false, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        AccountHarness harness;
        const StoredAccount ada = harness.serviceAccount();
        const tessel::AccountSummary summary{row.sameAccountID ? ada.accountID : u"acct-other"_s,
                                             row.newDetails ? u"new@example.com"_s : ada.email,
                                             row.newDetails ? u"New Name"_s : ada.name};
        harness.service().route("POST", u"devices/check-in"_s,
                                [&](const devservices::DevRequest &) { return checkInAnswer(row.session, summary); });
        AccountModel &model = harness.make({.stored = ada});
        // Read after the model is made, so that saves from setting up the account are not counted.
        const int writesBefore = harness.store->saves();
        AccountLog log;

        // The check-in succeeds in every row, even when it reports an expired or revoked session:
        // the release status is confirmed and the snapshot stored whatever becomes of the account.
        EXPECT_TRUE(runTask(model.checkIn(platform::Clock::Duration::zero())));
        EXPECT_EQ(model.releaseStatus().kind, AccountModel::ReleaseStatus::Kind::confirmed);
        EXPECT_TRUE(harness.defaults->stringValue(u"Cinderly.serviceSnapshot"_s));
        EXPECT_EQ(harness.store->saves() - writesBefore, row.storeWrites);
        ASSERT_TRUE(model.account());
        EXPECT_EQ(model.sessionExpired(), row.expiresLocally);
        // An expired account stays in the model with its details, while its old token is handed
        // out separately as the expired one.
        EXPECT_EQ(model.expiredSessionToken(), row.expiresLocally ? std::optional(ada.token) : std::nullopt);
        const bool applied = row.session == u"valid"_s && row.sameAccountID && row.newDetails;
        EXPECT_EQ(model.account()->email, applied ? u"new@example.com"_s : ada.email);
        EXPECT_EQ(log.matching(u"expired"_s).size(), row.expiresLocally ? 1 : 0);
    }
}

TEST(CheckIns, ASignedOutCheckInConfirmsTheReleaseAndAChangedSessionDropsTheAnswer)
{
    AccountHarness harness;
    AccountModel &model = harness.make();
    EXPECT_TRUE(runTask(model.checkIn(platform::Clock::Duration::zero())));
    EXPECT_EQ(model.isPrerelease(), false);
    // The snapshot is read back from the preferences, since that is what a later launch starts
    // from. It carries version and channel because a launch trusts it fully only for the same
    // pair.
    const auto snapshot = platform::json::decode<tessel::ServiceSnapshot>(
        harness.defaults->stringValue(u"Cinderly.serviceSnapshot"_s)->toUtf8());
    EXPECT_EQ(snapshot.appVersion, u"1.0"_s);
    EXPECT_EQ(snapshot.channel.rawValue, u"direct"_s);

    // A sign-out while the answer travels: not even the release status changes.
    AccountHarness second;
    const StoredAccount ada = second.serviceAccount();
    AccountModel &signedIn = second.make({.stored = ada});
    second.service().failNext("POST", u"devices/check-in"_s, {.delay = 200ms});
    auto checkIn = start(signedIn.checkIn(platform::Clock::Duration::zero()));
    ASSERT_TRUE(waitUntil([&] { return second.requests("POST", u"devices/check-in"_s) == 1; }));
    // The sign-out comes after the request has been received, so the answer returns to a session
    // that no longer exists.
    runTask(signedIn.signOut());
    ASSERT_TRUE(waitUntil([&] { return checkIn.finished(); }));
    EXPECT_FALSE(checkIn.handle.result());
    EXPECT_EQ(signedIn.releaseStatus().kind, AccountModel::ReleaseStatus::Kind::unknown);
    EXPECT_FALSE(second.defaults->stringValue(u"Cinderly.serviceSnapshot"_s));
}

TEST(CheckIns, AFailureChangesNothingAndA401IsNoExpiry)
{
    // Both statuses must end alike. A 401 might seem to say that the session is over, but expiry
    // is taken from the session word of a successful answer, so the account, token included, must
    // stay equal to the stored one.
    for (const int status : {401, 500}) {
        SCOPED_TRACE(status);
        AccountHarness harness;
        const StoredAccount ada = harness.serviceAccount();
        AccountModel &model = harness.make({.stored = ada});
        harness.service().failNext("POST", u"devices/check-in"_s, {.status = status});
        AccountLog log;
        EXPECT_FALSE(runTask(model.checkIn(platform::Clock::Duration::zero())));
        EXPECT_EQ(model.account(), ada);
        EXPECT_EQ(model.releaseStatus().kind, AccountModel::ReleaseStatus::Kind::unknown);
        EXPECT_EQ(log.matching(u"Check-in failed; cached account state retained. "_s).size(), 1);
        EXPECT_FALSE(log.everything().contains(ada.token));
    }
}

TEST(CheckIns, AreSkippedWithinTheMinimumInterval)
{
    AccountHarness harness;
    AccountModel &model = harness.make();
    EXPECT_TRUE(runTask(model.checkIn(platform::Clock::Duration::zero())));
    // Ten seconds have passed and sixty are asked for, so the next call returns false without a
    // request. The call after it asks for zero and goes through at the same clock time, which
    // makes two requests in all.
    harness.clock.advance(std::chrono::seconds(10));
    AccountLog log;
    EXPECT_FALSE(runTask(model.checkIn(std::chrono::seconds(60))));
    // Comparing the whole log shows that a skip leaves this one debug line and nothing else.
    EXPECT_EQ(log.lines(), QStringList{u"debug Check-in skipped: the last one ended 10s ago"_s});
    EXPECT_TRUE(runTask(model.checkIn(platform::Clock::Duration::zero())));
    EXPECT_EQ(harness.requests("POST", u"devices/check-in"_s), 2);
}
