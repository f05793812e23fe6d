// Session expiry, the Apple credential check, forgetting the account, and what the account tells
// support.

#include "AccountTestSupport.h"

#include "TesselCore/ServiceStatus.h"

#include "Platform/Json/Json.h"

#include "TestSupport/TemporaryFolder.h"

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
using tessel::AppleCredentialState;
using tessel::StoredAccount;

namespace {

// The returned callable reads state and asked from the lambda object itself, since captures are
// not copied into a coroutine's frame. Whoever holds the callable must keep it until the task has
// ended, and the counter must live as long as the question can be put.
AccountModel::AppleCredentialStateCheck answering(AppleCredentialState state, int *asked)
{
    return [state, asked](QString) -> platform::Task<AppleCredentialState> {
        // The count rises when the coroutine body runs, so an expected count of zero proves that
        // the question was never put, not merely that its answer was ignored.
        ++*asked;
        co_return state;
    };
}

// Builds the stored text of a service snapshot by running the real types through the project's own
// encoder, so these tests follow a change of format without hand-written JSON. An empty
// isPrerelease means that the service gave no verdict, which is different from false.
QString snapshotFor(const QString &version, std::optional<bool> isPrerelease, std::optional<QString> productionVersion,
                    bool diagnosticsEnabled)
{
    tessel::ServiceStatus status;
    status.isPrerelease = isPrerelease;
    status.productionVersion = std::move(productionVersion);
    status.diagnosticsEnabled = diagnosticsEnabled;
    const tessel::ServiceSnapshot snapshot{status, u"com.halvo.Cinderly"_s, version, tessel::DistributionChannel::direct(),
                                           std::chrono::system_clock::now()};
    return QString::fromUtf8(platform::json::encode(snapshot, platform::json::Form::Tessel));
}

} // namespace

TEST(SessionExpiry, EndsOnlyTheStoredSession)
{
    AccountHarness harness;
    const StoredAccount ada = harness.serviceAccount();
    AccountModel &model = harness.make({.stored = ada});
    AccountLog log;

    // Neither an empty token nor a foreign one matches the stored session. Both calls must leave
    // the account untouched, otherwise a late refusal of an old token could end a newer session.
    for (const QString &other : {QString(), u"another"_s}) {
        runTask(model.expireSession(other));
        EXPECT_EQ(model.account(), ada);
    }
    runTask(model.expireSession(ada.token));
    // Expiry blanks the token and nothing else. The ID, email, name and Apple user ID stay, both
    // in the model and in the store, so the account is still known as one whose session has ended.
    StoredAccount ended = ada;
    ended.token.clear();
    EXPECT_EQ(model.account(), ended);
    EXPECT_EQ(harness.store->kept(), ended);
    // The ended token leaves the account but is remembered here, apart from it.
    EXPECT_EQ(model.expiredSessionToken(), ada.token);
    // The generation counts sessions that really ended: the two calls that did not match above
    // added nothing, so the third brings it to 1.
    EXPECT_EQ(model.sessionGeneration(), 1u);
    runTask(model.expireSession(ada.token)); // the stored token is empty now
    EXPECT_EQ(model.sessionGeneration(), 1u);
    // Five calls in this test, one line: only the call that ended the session writes to the log.
    // The line carries the first eight characters of the account ID and no token.
    EXPECT_EQ(log.lines(), QStringList{u"notice The session for account "_s + ada.accountID.left(8) + u" expired"_s});

    AccountHarness empty;
    // With no account stored there is nothing to match, so the call has to pass quietly and must
    // not create an account.
    AccountModel &signedOut = empty.make();
    runTask(signedOut.expireSession(ada.token));
    EXPECT_FALSE(signedOut.account());
}

TEST(SessionExpiry, ForgettingEmptiesTheAccountTheCacheAndTheExpiredToken)
{
    AccountHarness harness;
    const StoredAccount ada = harness.serviceAccount();
    AccountModel &model = harness.make({.stored = ada});
    // The assertion is fetched while the session still holds, because the cache must be filled
    // before the session is expired.
    runTask(model.accountAssertion(false));
    runTask(model.expireSession(ada.token));
    // This shows that expiry alone leaves the cached assertion in place. Without it, the check
    // after forgetting could pass on a cache that was empty all along.
    ASSERT_TRUE(model.assertion());

    EXPECT_TRUE(runTask(model.forgetAccount()));
    EXPECT_FALSE(model.account());
    EXPECT_FALSE(model.assertion());
    EXPECT_FALSE(model.expiredSessionToken());
    // Forgetting removes the stored record altogether, while expiry keeps a record with an empty
    // token.
    EXPECT_EQ(harness.store->kept(), std::nullopt);

    // The result of forgetAccount tells its caller whether the store took the change: true above,
    // false once saving fails. A new sign-in is adopted first so that there is an account to
    // forget again.
    harness.store->failSaves(true);
    model.adoptSignIn({ada.accountID, ada.email, ada.name}, ada.token, ada.appleUserID);
    EXPECT_FALSE(runTask(model.forgetAccount()));
}

// Two stages are checked: whether the model puts the question at all, which depends on the
// channel, the connection and a live session, and what it does with the answer, where only revoked
// costs the user the account.
TEST(AppleCredential, ForgetsTheAccountOnlyWhenAppleReportsItRevokedForTheSameSession)
{
    struct Row
    {
        const char *name;
        QString channel;
        bool online;
        bool expired;
        AppleCredentialState state;
        // How often the credential check must run, kept apart from the outcome because an account
        // can survive either by a harmless answer or by no question.
        int asked;
        bool forgotten;
    };
    // The first four rows all ask and vary only the answer. The last three keep the answer at
    // revoked and take away one precondition each, so their zero count shows that the missing
    // precondition, not the answer, kept the account.
    const Row rows[] = {
        {"revoked", u"app-store"_s, true, false, AppleCredentialState::revoked, 1, true},
        {"authorized", u"app-store"_s, true, false, AppleCredentialState::authorized, 1, false},
        {"transferred", u"app-store"_s, true, false, AppleCredentialState::transferred, 1, false},
        {"not found", u"app-store"_s, true, false, AppleCredentialState::notFound, 1, false},
        {"direct distribution", u"direct"_s, true, false, AppleCredentialState::revoked, 0, false},
        {"offline", u"app-store"_s, false, false, AppleCredentialState::revoked, 0, false},
        {"no session", u"app-store"_s, true, true, AppleCredentialState::revoked, 0, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        AccountHarness harness;
        StoredAccount ada = harness.serviceAccount();
        if (row.expired)
            ada.token.clear();
        int asked = 0;
        // With a monitor that has not reported, the model is offline.
        AccountModel &model = harness.make({.stored = ada, .monitorsConnectivity = !row.online, .channel = row.channel,
                                            .credentialState = answering(row.state, &asked)});
        AccountLog log;
        runTask(model.checkAppleCredential());
        EXPECT_EQ(asked, row.asked);
        EXPECT_EQ(!model.account().has_value(), row.forgotten);
        // The log mentions the revocation exactly when the account is forgotten, so the user's
        // sudden sign-out can be explained afterwards.
        EXPECT_EQ(log.matching(u"revoked"_s).size(), row.forgotten ? 1 : 0);
    }
}

TEST(AppleCredential, LeavesANewerSessionAloneAndSwallowsAFailedQuestion)
{
    AccountHarness harness;
    const StoredAccount ada = harness.serviceAccount(u"Ada"_s);
    const StoredAccount grace = harness.serviceAccount(u"Grace"_s);
    // The credential check needs the model, but it is handed over before the model exists. The
    // lambda therefore captures this pointer by reference, and it must be set before
    // checkAppleCredential runs.
    AccountModel *model = nullptr;
    AccountModel &made = harness.make({.stored = ada, .channel = u"app-store"_s,
                                       .credentialState = [&](QString) -> platform::Task<AppleCredentialState> {
                                           // Grace signs in while the question about Ada is still
                                           // open. The revoked answer that follows is about Ada's
                                           // session, so the model has to compare sessions after
                                           // the wait and keep Grace.
                                           model->adoptSignIn({grace.accountID, grace.email, grace.name}, grace.token,
                                                              grace.appleUserID);
                                           co_return AppleCredentialState::revoked;
                                       }});
    model = &made;
    runTask(made.checkAppleCredential());
    EXPECT_EQ(made.account(), grace);

    // No credential check is supplied here. Being unable to ask says nothing about the account, so
    // it stays and no line is logged.
    AccountModel &failing = harness.make({.stored = ada, .channel = u"app-store"_s});
    AccountLog log;
    runTask(failing.checkAppleCredential()); // this system cannot ask
    EXPECT_EQ(failing.account(), ada);
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST(SupportStatus, DescribesTheDeviceTheAccountAndTheRelease)
{
    struct Row
    {
        const char *name;
        // Empty means that nothing is written to the defaults, as on a computer where the service
        // was never reached.
        std::optional<QString> snapshot;
        bool stored;
        bool expired;
        // For rows with a stored account this is only the beginning of the line; the test adds the
        // short account ID, which is not known until the harness creates the account.
        QString accountLine;
        QString releaseLine;
        bool diagnosticsEnabled;
        bool isReleaseVersion;
    };
    // With no snapshot diagnostics count as enabled, otherwise the stored flag decides. A release
    // version needs an explicit prerelease = false: an unknown verdict and a missing snapshot both
    // give false.
    const Row rows[] = {
        {"nothing known", std::nullopt, false, false, u"Account: not signed in"_s, u"Release: service never reached"_s,
         true, false},
        {"signed in, confirmed release", snapshotFor(u"1.0"_s, false, u"1.0"_s, false), true, false,
         u"Account: signed in, "_s, u"Release: prerelease = false, production version 1.0"_s, false, true},
        {"expired, provisional without verdict", snapshotFor(u"0.9"_s, std::nullopt, std::nullopt, true), true, true,
         u"Account: session expired, "_s, u"Release: prerelease = unknown, production version none (provisional)"_s, true,
         false},
        {"prerelease", snapshotFor(u"1.0"_s, true, u"0.9"_s, true), false, false, u"Account: not signed in"_s,
         u"Release: prerelease = true, production version 0.9"_s, true, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        AccountHarness harness;
        if (row.snapshot) {
            // The snapshot is written before the model is made, so it plays the part of something
            // left by an earlier run.
            EXPECT_TRUE(harness.defaults->setString(u"Cinderly.serviceSnapshot"_s, *row.snapshot));
        }
        std::optional<StoredAccount> stored;
        if (row.stored) {
            stored = harness.serviceAccount();
            if (row.expired)
                stored->token.clear();
        }
        const AccountModel &model = harness.make({.stored = stored});
        // The stored account may be read only when the row has one, which is why the short ID is
        // added in that branch alone.
        const QString accountLine = row.stored ? row.accountLine + stored->accountID.left(8) : row.accountLine;
        // Comparing the whole list fixes the order of the three lines and also rules out extra
        // ones.
        EXPECT_EQ(model.supportStatusLines(),
                  (QStringList{u"Device ID: "_s + AccountHarness::device().id, accountLine, row.releaseLine}));
        EXPECT_EQ(model.diagnosticsEnabled(), row.diagnosticsEnabled);
        EXPECT_EQ(model.isReleaseVersion(), row.isReleaseVersion);
        EXPECT_TRUE(model.isDirectDistribution());
    }
}

TEST(SupportStatus, SendsDiagnosticsWithTheSessionOnlyWhileSignedIn)
{
    testsupport::TemporaryFolder folder;
    // The content is 64 filler bytes, not a real archive; the upload needs only a readable file.
    // Both passes and the refused message below use the same one.
    const QString archive = folder.write(u"diagnostics.zip"_s, QByteArray(64, 'z'));
    for (const bool expired : {false, true}) {
        SCOPED_TRACE(expired ? "expired" : "signed in");
        AccountHarness harness;
        StoredAccount ada = harness.serviceAccount();
        if (expired)
            ada.token.clear();
        AccountModel &model = harness.make({.stored = ada});
        AccountLog log;
        // The reply address is left empty exactly in the expired pass, so both yes-or-no values in
        // the log line change together.
        const tessel::DiagnosticReceipt receipt =
            runTask(model.submitDiagnostics(archive, u"The probe stopped."_s, expired ? QString() : u"a@b.c"_s, std::nullopt));
        const auto reports = harness.service().received("POST", u"diagnostics"_s);
        ASSERT_EQ(reports.size(), 1);
        // An ended session must send no bearer token at all, not an empty one. The archive is
        // still accepted, so someone whose session has expired can report a problem.
        EXPECT_EQ(reports.front().bearerToken(), expired ? std::nullopt : std::optional(ada.token));
        // The log says whether a reply address was given but never the address. The reference from
        // the receipt is logged so that the user's report can be matched with the service's.
        EXPECT_EQ(log.lines(),
                  (QStringList{u"notice Sending a diagnostic archive: device DEVICE-0, signed in = "_s
                                   + (expired ? u"false"_s : u"true"_s) + u", reply address given = "_s
                                   + (expired ? u"false"_s : u"true"_s),
                               u"notice Diagnostic archive received by the service: reference "_s + receipt.reference}));
    }

    AccountHarness harness;
    AccountModel &model = harness.make();
    AccountLog log;
    // A message of 4001 characters makes the task throw before anything is sent, as the zero
    // requests below show. One log line remains, where a successful submission writes two.
    const auto failure =
        failureOf([&] { runTask(model.submitDiagnostics(archive, QString(4001, u'x'), QString(), std::nullopt)); });
    EXPECT_TRUE(failure);
    EXPECT_EQ(harness.requests("POST", u"diagnostics"_s), 0);
    EXPECT_EQ(log.lines().size(), 1);
}
