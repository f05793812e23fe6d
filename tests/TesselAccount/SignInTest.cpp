// Native Sign in with Apple over a fake authorizer, and the browser sign-in over a fake browser,
// both against the development service.

#include "AccountTestSupport.h"

#include "DevServices/Tessel/AppleSignInArea.h"

#include "TesselTransport/TesselClientBodies.h"

#include "TesselCore/TesselToken.h"

#include <QtCore/qurlquery.h>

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
using tessel::AppleAuthorization;
using tessel::AppleAuthorizationError;
using tessel::AppleIDCredential;
using tessel::AppleIDRequest;
using tessel::StoredAccount;

namespace {

using Kind = AccountModel::Operation::Kind;

// The notice for failures the user can only answer by trying again. The native and browser tests
// compare it whole, so a change of title or text in the model must be made here too.
const AccountModel::Notice genericFailure{u"Sign In Failed"_s, u"Apple sign-in could not be completed. Try again."_s};

// Answers the request with an Apple ID credential; the request is kept for the test.
AccountModel::AuthorizeApple authorizerAnswering(std::function<AppleIDCredential(const AppleIDRequest &)> credential,
                                                 std::optional<AppleIDRequest> *seen)
{
    // The request is stored before the credential is made from it, so a test can inspect it even
    // if the model refuses the answer. The pointer must not be null and must outlive the sign-in.
    return [credential, seen](AppleIDRequest request, QPointer<QWindow>) -> platform::Task<AppleAuthorization> {
        *seen = request;
        // The maker receives the request so that it can echo the state, as Apple does, or
        // deliberately return a different one.
        co_return AppleAuthorization{credential(request)};
    };
}

AccountModel::AuthorizeApple authorizerFailing(AppleAuthorizationError::Code code)
{
    return [code](AppleIDRequest, QPointer<QWindow>) -> platform::Task<AppleAuthorization> {
        throw AppleAuthorizationError(code);
        // This line is not reached, but it makes the lambda a coroutine. Without it the exception
        // would leave the call itself and not come out of the awaited task, which is where a real
        // authorization failure appears.
        co_return AppleAuthorization{};
    };
}

// Echoes the request's state, without which the model refuses the credential. The name comes in
// parts, and the given and family parts together become "Ada Lovelace" in the sign-in body. No
// email is shared.
AppleIDCredential credentialFor(const AppleIDRequest &request)
{
    return {u"apple-user-native"_s, request.state, QByteArray("identity-token"), QByteArray("code-1"),
            tessel::PersonName{{}, u"Ada"_s, {}, u"Lovelace"_s, {}}, std::nullopt};
}

// Decodes the newest sign-in request with the client's own body type. At least one such request
// must have arrived, because back() on an empty list is undefined.
tessel::TesselClient::SignInBody lastSignIn(AccountHarness &harness)
{
    return platform::json::decode<tessel::TesselClient::SignInBody>(
        harness.service().received("POST", u"account/sign-in"_s).back().body);
}

// Full decoding turns percent escapes back into their characters, so the result can be compared
// with the plain value. A missing name gives an empty string.
QString queryValue(const QUrl &url, const QString &name)
{
    return QUrlQuery(url).queryItemValue(name, QUrl::FullyDecoded);
}

// A browser that returns, for the page's state and the ticket the service issued for it, the
// callback address the row makes; none makes it report the page closed.
using CallbackMaker = std::function<std::optional<QString>(const QString &state, const QString &ticket)>;

// `meanwhile` runs while the page is open.
AccountModel::OpenBrowser browserReturning(AccountHarness &harness, CallbackMaker make,
                                           std::function<platform::Task<void>()> meanwhile = {})
{
    // The harness is captured by reference and must outlive the page, while the two callables are
    // copied. The state is taken from the page address because that is the only place where the
    // browser sees it.
    return [&harness, make, meanwhile](QUrl url, QString scheme, QPointer<QWindow>) -> platform::Task<std::optional<QString>> {
        EXPECT_EQ(scheme, u"com.halvo.cinderly.auth"_s);
        const QString state = queryValue(url, u"state"_s);
        // The ticket is looked up before meanwhile runs, so whatever happens while the page is
        // open cannot change which ticket the callback carries. If the service knows no ticket for
        // the state, the maker gets an empty string.
        const QString ticket = harness.service().area<devservices::AppleSignInArea>().ticketFor(state).value_or(QString());
        if (meanwhile)
            co_await meanwhile();
        co_return make(state, ticket);
    };
}

// The values are joined as they are, without escaping, so a row can pass an escape such as %2B and
// have it arrive intact. State comes before ticket, which is the order in which the refusal lines
// list the fields.
QString callback(const QString &state, const QString &ticket)
{
    return u"com.halvo.cinderly.auth://callback?state="_s + state + u"&ticket="_s + ticket;
}

} // namespace

TEST(NativeSignIn, SignsInWithAppleAndChecksIn)
{
    AccountHarness harness;
    std::optional<AppleIDRequest> request;
    AccountModel &model = harness.make({.authorizer = authorizerAnswering(credentialFor, &request)});
    AccountLog log;
    runTask(model.signInWithAppleNatively(nullptr));

    ASSERT_TRUE(request);
    EXPECT_EQ(request->requestedScopes, (QList{AppleIDRequest::Scope::fullName, AppleIDRequest::Scope::email}));
    // A SHA-256 digest has 32 bytes, which makes 64 hexadecimal digits. Apple is given this
    // digest, in lower case, and not the nonce itself.
    EXPECT_EQ(request->nonce.size(), 64);
    EXPECT_EQ(request->nonce, request->nonce.toLower());
    const auto body = lastSignIn(harness);
    EXPECT_EQ(tessel::TesselToken::sha256Hex(body.nonce), request->nonce); // the raw nonce goes to the service
    EXPECT_EQ(body.identityToken, u"identity-token"_s);
    EXPECT_EQ(body.name, u"Ada Lovelace"_s);
    EXPECT_EQ(body.authorizationCode, u"code-1"_s);
    EXPECT_EQ(body.deviceID, AccountHarness::device().id);

    ASSERT_TRUE(model.isSignedIn());
    // The session token is already in the request body, so the app proposes it and the account
    // must end up with that very token.
    EXPECT_EQ(model.account()->token, body.sessionToken);
    EXPECT_EQ(model.account()->appleUserID, u"apple-user-native"_s);
    EXPECT_EQ(model.account()->name, u"Ada Lovelace"_s); // as the service keeps it
    // Being signed in is not enough: the store must hold the same account, or the session would be
    // gone at the next start.
    EXPECT_EQ(harness.store->kept(), model.account());
    // Signing in brings exactly one check-in, and it must already carry the new session's token.
    const auto checkIns = harness.service().received("POST", u"devices/check-in"_s);
    ASSERT_EQ(checkIns.size(), 1);
    EXPECT_EQ(checkIns.front().bearerToken(), body.sessionToken);
    EXPECT_EQ(model.operation().kind, Kind::idle);
    EXPECT_FALSE(model.notice());
    EXPECT_EQ(log.matching(u"Signed in: account "_s).size(), 1);
    // Neither the token nor the raw nonce may reach the log at any level, because either would
    // help someone else to use the sign-in.
    EXPECT_FALSE(log.everything().contains(body.sessionToken));
    EXPECT_FALSE(log.everything().contains(body.nonce));
}

TEST(NativeSignIn, LeavesOutWhatAppleDidNotShare)
{
    AccountHarness harness;
    std::optional<AppleIDRequest> request;
    AccountModel &model = harness.make({.authorizer = authorizerAnswering(
                                            [](const AppleIDRequest &request) {
                                                // The three empty values are the authorization code,
                                                // the name and the email, in the same order as in
                                                // credentialFor. Only the user ID, the state and the
                                                // identity token are given.
                                                return AppleIDCredential{u"apple-user"_s, request.state,
                                                                         QByteArray("identity"), std::nullopt,
                                                                         std::nullopt, std::nullopt};
                                            },
                                            &request)});
    runTask(model.signInWithAppleNatively(nullptr));
    EXPECT_TRUE(model.isSignedIn());
    // The raw bytes are examined because a decoded body could hide the difference that matters: a
    // missing name is sent as an empty string, while a missing code leaves its key out entirely.
    const QByteArray sent = harness.service().received("POST", u"account/sign-in"_s).back().body;
    EXPECT_TRUE(sent.contains(R"("name":"")"));
    EXPECT_FALSE(sent.contains("authorizationCode"));
}

TEST(NativeSignIn, EndsEveryFailureIdleWithTheRightNotice)
{
    struct Row
    {
        const char *name;
        AccountModel::AuthorizeApple authorizer;
        // Cuts the client's connection while the model still believes it is online, so the failure
        // comes in the exchange and not at the check before the start.
        bool offlineExchange;
        std::optional<AccountModel::Notice> notice;
        // Only a part of the expected line, since the real one may go on with details of the
        // error.
        QString logLine;
    };
    // These rows do not look at the request, but authorizerAnswering writes through its pointer,
    // so it needs a real target that outlives them.
    std::optional<AppleIDRequest> unused;
    // The first three rows get an answer from Apple that fails the model's own checks. A
    // cancellation is the user's choice, so it is logged as info and gives no notice. An empty
    // authorizer is a system without native sign-in, which has its own wording because trying
    // again would not help.
    const Row rows[] = {
        {"another state", authorizerAnswering([](const AppleIDRequest &) {
             return AppleIDCredential{u"u"_s, u"other"_s, QByteArray("identity"), {}, {}, {}};
         }, &unused), false, genericFailure, u"error Apple returned an authorization this app cannot use"_s},
        {"no identity token", authorizerAnswering([](const AppleIDRequest &request) {
             return AppleIDCredential{u"u"_s, request.state, std::nullopt, {}, {}, {}};
         }, &unused), false, genericFailure, u"error Apple returned an authorization this app cannot use"_s},
        {"an identity token that is not UTF-8", authorizerAnswering([](const AppleIDRequest &request) {
             // The bytes 0xff and 0xfe never occur in valid UTF-8, so this token cannot be turned
             // into text for the request body.
             return AppleIDCredential{u"u"_s, request.state, QByteArray("\xff\xfe"), {}, {}, {}};
         }, &unused), false, genericFailure, u"error Apple returned an authorization this app cannot use"_s},
        {"cancelled", authorizerFailing(AppleAuthorizationError::Code::canceled), false, std::nullopt,
         u"info Apple sign-in cancelled"_s},
        {"Apple failed", authorizerFailing(AppleAuthorizationError::Code::failed), false, genericFailure,
         u"error Sign-in failed"_s},
        {"this system has no native sign-in", {}, false,
         AccountModel::Notice{u"Sign In Failed"_s, u"Sign in with Apple is not available on this computer."_s},
         u"error Sign-in failed"_s},
        {"the exchange finds no connection", authorizerAnswering(credentialFor, &unused), true,
         AccountModel::Notice{u"Sign In Failed"_s, u"The service cannot be reached. You can continue offline."_s},
         u"error Sign-in failed"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        AccountHarness harness;
        AccountModel &model = harness.make({.authorizer = row.authorizer});
        harness.clientOnline->store(!row.offlineExchange);
        AccountLog log;
        runTask(model.signInWithAppleNatively(nullptr));
        EXPECT_EQ(model.operation().kind, Kind::idle);
        EXPECT_FALSE(model.account());
        EXPECT_EQ(model.notice(), row.notice);
        EXPECT_EQ(log.lines().filter(row.logLine).size(), 1);
        // No row gets as far as the service: bad credentials are stopped before the exchange, and
        // the last row has no connection to send on.
        EXPECT_EQ(harness.requests("POST", u"account/sign-in"_s), 0);
    }
}

TEST(NativeSignIn, DoesNotStartOfflineOrWhileBusyAndIgnoresAnUnpreparedCompletion)
{
    AccountHarness harness;
    AccountModel &model = harness.make({.monitorsConnectivity = true});
    AppleIDRequest request;
    // The monitor has not reported yet, so the model counts as offline. The request must come back
    // untouched and no operation may begin, otherwise the button would stay busy with nothing to
    // finish it.
    model.prepare(request);
    EXPECT_EQ(request, AppleIDRequest{});
    EXPECT_EQ(model.operation().kind, Kind::idle);
    AccountLog log;
    runTask(model.signInWithAppleNatively(nullptr));
    EXPECT_EQ(log.lines(), (QStringList{u"info Sign in with Apple pressed"_s, u"info Sign in with Apple not started: offline"_s}));

    // An answer with no attempt under way is dropped without a notice. Its empty state must not be
    // taken as a match for the idle model's state.
    runTask(model.completeSignIn(AppleAuthorization{AppleIDCredential{}}));
    EXPECT_EQ(model.operation().kind, Kind::idle);
    EXPECT_FALSE(model.notice());

    // Connectivity is only followed after this call, so the report on the next line would
    // otherwise not reach the model.
    model.startCheckIns(); // watches connectivity
    harness.reportOnline(true);
    model.prepare(request);
    EXPECT_EQ(model.operation().kind, Kind::nativeAuthorization);
    AppleIDRequest second;
    // A second request during an attempt stays empty, and the operation keeps the first request's
    // state. Overwriting that state would make Apple's answer to the first request look foreign.
    model.prepare(second); // busy now
    EXPECT_EQ(second, AppleIDRequest{});
    EXPECT_EQ(model.operation().state, request.state);
}

TEST(NativeSignIn, DropsTheAnswerWhenTheHeldSessionEndsMeanwhile)
{
    AccountHarness harness;
    const StoredAccount ada = harness.serviceAccount();
    std::optional<AppleIDRequest> request;
    AccountModel &model = harness.make({.stored = ada, .authorizer = authorizerAnswering(credentialFor, &request)});
    // The 200 ms delay holds back the service's answer, which leaves time for the session to end
    // between request and answer.
    harness.service().failNext("POST", u"account/sign-in"_s, {.delay = 200ms});
    // Started without waiting for its end, because the test has to act while the sign-in is still
    // pending. Waiting for the request to arrive then makes sure that the expiry falls after the
    // sending and not before it.
    auto signIn = start(model.signInWithAppleNatively(nullptr));
    ASSERT_TRUE(waitUntil([&] { return harness.requests("POST", u"account/sign-in"_s) == 1; }));
    runTask(model.expireSession(ada.token));
    ASSERT_TRUE(waitUntil([&] { return signIn.finished(); }));
    // The expiry wins: the account is still Ada's with an ended session, and the late answer is
    // not adopted. The user sees no notice, since nothing went wrong with the sign-in itself.
    EXPECT_TRUE(model.sessionExpired());
    EXPECT_EQ(model.account()->accountID, ada.accountID);
    EXPECT_FALSE(model.notice());
    EXPECT_EQ(model.operation().kind, Kind::idle);
}

TEST(BrowserSignIn, SignsInThroughTheCallbackAndChecksIn)
{
    AccountHarness harness;
    AccountModel &model = harness.make({.openBrowser = browserReturning(harness, callback)});
    AccountLog log;
    runTask(model.signInWithAppleInBrowser(nullptr));

    ASSERT_TRUE(model.isSignedIn());
    const auto start = platform::json::decode<tessel::TesselClient::AppleStartBody>(
        harness.service().received("POST", u"auth/apple/start"_s).back().body);
    const auto complete = platform::json::decode<tessel::TesselClient::AppleCompleteBody>(
        harness.service().received("POST", u"auth/apple/complete"_s).back().body);
    // Start and completion belong together through the same state. The start carries only a hash
    // of the verifier and the completion reveals the verifier, so a ticket alone does not show who
    // began the sign-in.
    EXPECT_EQ(complete.state, start.state);
    EXPECT_EQ(tessel::TesselToken::sha256Base64URL(complete.verifier), start.verifierHash);
    EXPECT_EQ(start.nonceHash.size(), 64);
    EXPECT_EQ(start.deviceID, AccountHarness::device().id);
    EXPECT_EQ(model.account()->token, complete.sessionToken);
    EXPECT_TRUE(model.account()->appleUserID.startsWith(u"dev."_s));
    EXPECT_EQ(harness.service().received("POST", u"devices/check-in"_s).back().bearerToken(), complete.sessionToken);
    EXPECT_EQ(model.operation().kind, Kind::idle);
    EXPECT_FALSE(model.notice());
    // The complete log of a good sign-in, in order. Comparing the whole list also shows that the
    // check-in adds no line of its own here.
    EXPECT_EQ(log.lines(), (QStringList{u"info Web Sign in with Apple requested"_s,
                                        u"notice Web Apple sign-in returned; asking the service for a session"_s,
                                        u"notice Signed in: account "_s + model.account()->accountID.left(8)}));
    // Ticket, verifier and session token are each checked against the log, since all three pass
    // through the model during this flow.
    for (const QString &secret : {complete.ticket, complete.verifier, complete.sessionToken})
        EXPECT_FALSE(log.everything().contains(secret));
}

TEST(BrowserSignIn, ChecksTheCallbackBeforeItsTicketIsUsed)
{
    const QString scheme = u"com.halvo.cinderly.auth"_s;
    struct Row
    {
        const char *name;
        CallbackMaker make;
        // "signed in", "cancelled", "closed" or the field names the refusal line names.
        QString outcome;
    };
    // For a refused link the outcome lists the field names in the order of the address, repeats
    // included: an added second state gives "state,ticket,state". Most rows change one thing in an
    // otherwise good callback, so each shows that this one deviation is enough for a refusal.
    const Row rows[] = {
        {"the scheme in capitals", [](const QString &state, const QString &ticket) {
             // Schemes are not case-sensitive and QUrl turns them into lower case, so this link is
             // the same as the usual one and must be accepted.
             return u"COM.HALVO.CINDERLY.AUTH://callback?state="_s + state + u"&ticket="_s + ticket;
         }, u"signed in"_s},
        {"cancelled, even with a ticket", [](const QString &state, const QString &ticket) {
             // The cancellation takes precedence over a ticket that would have been good, and the
             // ticket is not sent to the service.
             return callback(state, ticket) + u"&error=cancelled"_s;
         }, u"cancelled"_s},
        {"closed", [](const QString &, const QString &) { return std::optional<QString>(); }, u"closed"_s},
        {"another state", [](const QString &, const QString &ticket) { return callback(u"other"_s, ticket); },
         u"state,ticket"_s},
        {"a second state", [](const QString &state, const QString &ticket) {
             // The second state has the right value, yet the link is refused, because with a
             // repeated field it is not clear which one counts.
             return callback(state, ticket) + u"&state="_s + state;
         }, u"state,ticket,state"_s},
        {"a path", [](const QString &state, const QString &ticket) {
             return u"com.halvo.cinderly.auth://callback/x?state="_s + state + u"&ticket="_s + ticket;
         }, u"state,ticket"_s},
        {"a port", [](const QString &state, const QString &ticket) {
             return u"com.halvo.cinderly.auth://callback:1?state="_s + state + u"&ticket="_s + ticket;
         }, u"state,ticket"_s},
        {"a fragment", [](const QString &state, const QString &ticket) { return callback(state, ticket) + u"#f"_s; },
         u"state,ticket"_s},
        {"another host", [](const QString &state, const QString &ticket) {
             return u"com.halvo.cinderly.auth://evil?state="_s + state + u"&ticket="_s + ticket;
         }, u"state,ticket"_s},
        {"another error", [](const QString &state, const QString &ticket) {
             return callback(state, ticket) + u"&error=denied"_s;
         }, u"state,ticket,error"_s},
        {"a ticket of 42", [](const QString &state, const QString &ticket) { return callback(state, ticket.left(42)); },
         u"state,ticket"_s},
        {"a ticket of 44", [](const QString &state, const QString &ticket) { return callback(state, ticket + u'A'); },
         u"state,ticket"_s},
        {"a ticket with +", [](const QString &state, const QString &ticket) {
             // The escape is decoded to a single character, so 42 + 1 gives the proper length of
             // 43. The length check passes and only the character itself can cause the refusal.
             return callback(state, ticket.left(42) + u"%2B"_s);
         }, u"state,ticket"_s},
        {"a ticket with =", [](const QString &state, const QString &ticket) {
             // Again 43 characters after decoding, this time with the padding sign of ordinary
             // Base64, which a ticket may not contain.
             return callback(state, ticket.left(42) + u"%3D"_s);
         }, u"state,ticket"_s},
        {"another scheme", [](const QString &state, const QString &ticket) {
             return u"https://callback?state="_s + state + u"&ticket="_s + ticket;
         }, u"state,ticket"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        AccountHarness harness;
        AccountModel &model = harness.make({.openBrowser = browserReturning(harness, row.make)});
        AccountLog log;
        runTask(model.signInWithAppleInBrowser(nullptr));
        EXPECT_EQ(model.operation().kind, Kind::idle);
        const bool signedIn = row.outcome == u"signed in"_s;
        EXPECT_EQ(model.isSignedIn(), signedIn);
        // The service is asked to complete the sign-in only for an accepted link. A refused or
        // cancelled one must leave the ticket unspent.
        EXPECT_EQ(harness.requests("POST", u"auth/apple/complete"_s), signedIn ? 1 : 0);
        if (row.outcome == u"cancelled"_s) {
            EXPECT_EQ(log.matching(u"info Web Apple sign-in cancelled"_s).size(), 1);
            EXPECT_FALSE(model.notice());
        } else if (row.outcome == u"closed"_s) {
            EXPECT_EQ(log.matching(u"info Web Apple sign-in closed without returning"_s).size(), 1);
            EXPECT_FALSE(model.notice());
        } else if (!signedIn) {
            // A refusal writes two lines: a warning that describes the link and an error that the
            // sign-in failed. The user sees only the generic notice, so the reason has to be found
            // in the log.
            const QStringList refusals = log.matching(u"refuses"_s);
            ASSERT_EQ(refusals.size(), 1);
            EXPECT_TRUE(refusals.first().startsWith(u"warning Web Apple sign-in returned a link this app refuses: scheme "_s));
            EXPECT_TRUE(refusals.first().endsWith(u", fields "_s + row.outcome));
            EXPECT_EQ(log.matching(u"error Web sign-in failed"_s).size(), 1);
            EXPECT_EQ(model.notice(), genericFailure);
            EXPECT_FALSE(log.everything().contains(u"ticket="_s)); // no value of the address

        }
    }
}

TEST(BrowserSignIn, NamesTheRefusedAddressPartsInItsLogLine)
{
    AccountHarness harness;
    AccountModel &model = harness.make({.openBrowser = browserReturning(harness, [](const QString &state, const QString &) {
        // This link differs in scheme, host and path at once and has no ticket, so that every part
        // of the log line has something to show.
        return u"other://host.example/path?state="_s + state;
    })});
    AccountLog log;
    runTask(model.signInWithAppleInBrowser(nullptr));
    // Scheme and host are written out, but the path is only reported as present and the fields
    // only by name, because their contents could carry secrets.
    EXPECT_EQ(log.matching(u"refuses"_s),
              QStringList{u"warning Web Apple sign-in returned a link this app refuses: scheme other, host host.example, "
                          u"path present, fields state"_s});
}

TEST(BrowserSignIn, EndsEveryFailureIdleWithTheRightNotice)
{
    AccountHarness harness;
    AccountModel &model = harness.make({.openBrowser = browserReturning(harness, callback)});

    // The first request already fails for want of a connection. The same model is used again
    // below, which also shows that a failed attempt leaves it ready for the next one.
    harness.clientOnline->store(false);
    runTask(model.signInWithAppleInBrowser(nullptr));
    EXPECT_EQ(model.notice(),
              (AccountModel::Notice{u"Sign In Failed"_s, u"The service cannot be reached. You can continue offline."_s}));
    EXPECT_EQ(model.operation().kind, Kind::idle);

    harness.clientOnline->store(true);
    // Only the completion fails, so the page opens and returns a good callback first. A 500 from
    // the service gives the generic notice, not the one about a missing connection.
    harness.service().failNext("POST", u"auth/apple/complete"_s, {.status = 500});
    runTask(model.signInWithAppleInBrowser(nullptr));
    EXPECT_EQ(model.notice(), genericFailure);
    EXPECT_FALSE(model.account());

    // With no window to attach it to, the default browser session shows nothing.
    AccountModel &windowless = harness.make();
    runTask(windowless.signInWithAppleInBrowser(nullptr));
    EXPECT_EQ(windowless.notice(), genericFailure);
    EXPECT_EQ(windowless.operation().kind, Kind::idle);
}

TEST(BrowserSignIn, DropsAGoodCallbackWhenTheHeldSessionEndedWhileThePageWasOpen)
{
    AccountHarness harness;
    const StoredAccount ada = harness.serviceAccount();
    // The browser needs the model before it has been made. The lambda captures this variable by
    // reference and reads it only when the page is open, by which time it has been set.
    AccountModel *model = nullptr;
    AccountModel &made = harness.make(
        {.stored = ada, .openBrowser = browserReturning(harness, callback, [&] { return model->expireSession(ada.token); })});
    model = &made;
    AccountLog log;
    runTask(made.signInWithAppleInBrowser(nullptr));
    EXPECT_TRUE(made.sessionExpired());
    // The callback was good, but the session held at the start ended while the page was open. The
    // model must notice this after the wait and before the completion, so the ticket is never
    // sent.
    EXPECT_EQ(harness.requests("POST", u"auth/apple/complete"_s), 0);
    EXPECT_FALSE(made.notice());
    EXPECT_EQ(made.operation().kind, Kind::idle);
    // The attempt is given up quietly: no notice and no error line, just as in the native test
    // where the held session ends during the exchange.
    EXPECT_TRUE(log.matching(u"error"_s).isEmpty());
}
