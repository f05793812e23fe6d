// Account assertions: the cache on the continuous clock, the one shared request per session, and
// what a refusal does to the session.

#include "AccountTestSupport.h"

#include "TesselCore/TesselToken.h"

#include "Platform/Tasks/Cancellation.h"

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
using std::chrono::seconds;

namespace {

// Wall-clock time for the expiry the service states. It is separate from the harness clock, which
// moves only when a test advances it.
qint64 nowMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The service answers assertions with this payload text and expiry.
void answerAssertionsWith(AccountHarness &harness, const QString &payload, qint64 expiresAt)
{
    harness.service().route("POST", u"account/assertion"_s, [payload, expiresAt](const devservices::DevRequest &) {
        return devservices::DevResponse::record(tessel::AccountAssertion{u"kid-1"_s, payload, u"sig"_s, expiresAt});
    });
}

// Encodes just the two times as JSON: payloadSpanning(1000, 3601000) holds
// {"iat":1000,"exp":3601000}, a lifetime of one hour.
QString payloadSpanning(qint64 iat, qint64 exp)
{
    return tessel::TesselToken::encodeBase64URL(
        QByteArray("{\"iat\":") + QByteArray::number(iat) + ",\"exp\":" + QByteArray::number(exp) + '}');
}

// A signed-in model with a valid session. The member order matters, since the account must exist
// before make() stores it. The model is a reference into the harness, so calling make() again
// would leave it dangling.
struct AssertionHarness : AccountHarness
{
    StoredAccount ada = serviceAccount();
    AccountModel &model = make({.stored = ada});

    std::size_t requested() const { return requests("POST", u"account/assertion"_s); }
    tessel::AccountAssertion ask(bool refresh = false) { return runTask(model.accountAssertion(refresh)); }
};

} // namespace

TEST(Assertions, ConcurrentCallersShareOneRequestAndTheCacheServesItUntilTwoMinutesBeforeItsEnd)
{
    AssertionHarness harness; // the service issues assertions for one hour
    AccountLog log;
    auto first = start(harness.model.accountAssertion(false));
    auto second = start(harness.model.accountAssertion(false));
    ASSERT_TRUE(waitUntil([&] { return first.finished() && second.finished(); }));
    EXPECT_EQ(first.handle.result(), second.handle.result());
    EXPECT_EQ(harness.requested(), 1);
    // One line for two callers: the log entry belongs to the request, not to each caller.
    EXPECT_EQ(log.matching(u"Account assertion received"_s).size(), 1);
    // The expected text has the comma right after eight characters, so the log must not show more
    // of the account ID than that.
    EXPECT_TRUE(log.matching(u"Account assertion received"_s)
                    .first()
                    .startsWith(u"info Account assertion received for account "_s + harness.ada.accountID.left(8)
                                + u", key dev-"_s));
    EXPECT_TRUE(harness.model.assertionRequests().isEmpty());

    // One hour less the two-minute margin is 58 minutes. At 57:59 the cache still answers, and one
    // more second must bring the second request.
    harness.clock.advance(minutes(57) + seconds(59));
    EXPECT_EQ(harness.ask(), first.handle.result());
    EXPECT_EQ(harness.requested(), 1);
    harness.clock.advance(seconds(1));
    harness.ask();
    EXPECT_EQ(harness.requested(), 2);
    // The signature must not show up under any log category, not just the account's.
    EXPECT_FALSE(log.everything().contains(first.handle.result().signature));
}

TEST(Assertions, ARefreshSkipsTheCacheButJoinsARunningRequest)
{
    AssertionHarness harness;
    harness.ask();
    // The assertion from the call before is still fresh, so only the refresh flag can cause this
    // second request.
    harness.ask(true);
    EXPECT_EQ(harness.requested(), 2);

    // Both calls ask for a refresh and still share one request: the count goes from 2 to 3, not to
    // 4.
    auto plain = start(harness.model.accountAssertion(true));
    auto refreshing = start(harness.model.accountAssertion(true));
    ASSERT_TRUE(waitUntil([&] { return plain.finished() && refreshing.finished(); }));
    EXPECT_EQ(harness.requested(), 3);
}

// A readable payload whose exp lies after its iat sets the lifetime by their difference; otherwise
// the expiry beside the payload decides. Two minutes are taken off in both cases, so an hour is
// cached for 58 minutes and a fallback of ten minutes for 8.
TEST(Assertions, TheCacheFollowsTheLifetimeTheAssertionStates)
{
    struct Row
    {
        const char *name;
        // The payload for an answer made at the given wall-clock millisecond.
        std::function<QString(qint64 now)> payload;
        // Distance from the request time to the expiry stated beside the payload; negative when
        // that has already passed.
        std::chrono::milliseconds expiresIn;
        // Served from the cache until this long after the request; none: never.
        std::optional<platform::Clock::Duration> cachedFor;
    };
    const Row rows[] = {
        {"one hour", [](qint64 now) { return payloadSpanning(now, now + 3'600'000); }, std::chrono::hours(1), minutes(58)},
        {"unreadable payload, ten minutes left", [](qint64) { return u"not*base64"_s; }, minutes(10), minutes(8)},
        {"payload not JSON", [](qint64) { return tessel::TesselToken::encodeBase64URL("iat"); }, minutes(10), minutes(8)},
        {"exp not after iat", [](qint64 now) { return payloadSpanning(now, now); }, minutes(10), minutes(8)},
        {"payload too long",
         [](qint64 now) {
             // The padding alone is 3100 bytes. The payload names a span of one hour, yet the row
             // expects 8 minutes, so a payload of this length must not be read for its lifetime.
             return tessel::TesselToken::encodeBase64URL("{\"iat\":" + QByteArray::number(now) + ",\"exp\":"
                                                         + QByteArray::number(now + 3'600'000) + ",\"pad\":\""
                                                         + QByteArray(3100, 'x') + "\"}");
         },
         minutes(10), minutes(8)},
        {"two minutes", [](qint64 now) { return payloadSpanning(now, now + 120'000); }, minutes(2), std::nullopt},
        {"already expired", [](qint64) { return u"x"_s; }, -seconds(1), std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new harness for each row, so that neither a cached assertion nor the request count
        // carries over.
        AssertionHarness harness;
        const qint64 now = nowMilliseconds();
        const QString payload = row.payload(now);
        answerAssertionsWith(harness, payload, now + row.expiresIn.count());
        EXPECT_EQ(harness.ask().payload, payload);
        // Two minutes less the margin leaves nothing, and an expired answer even less. The caller
        // still gets the assertion, but the next call has to ask again.
        if (!row.cachedFor) {
            harness.ask();
            EXPECT_EQ(harness.requested(), 2);
            continue;
        }
        // The wall clock moves on a little while the answer travels; a few seconds spare that.
        harness.clock.advance(*row.cachedFor - seconds(5));
        harness.ask();
        EXPECT_EQ(harness.requested(), 1);
        // The test clock now stands at the full span. In a row with 8 minutes, 7:55 was served
        // from the cache and 8:00 is not.
        harness.clock.advance(seconds(5));
        harness.ask();
        EXPECT_EQ(harness.requested(), 2);
    }
}

TEST(Assertions, ARefusedSessionEndsLocallyAndLaterCallsFailAtOnce)
{
    AssertionHarness harness;
    // The delay keeps the refusal on its way long enough for the second caller to join the same
    // request.
    harness.service().failNext("POST", u"account/assertion"_s, {.status = 401, .delay = 100ms});
    AccountLog log;
    auto first = start(harness.model.accountAssertion(false));
    auto second = start(harness.model.accountAssertion(false));
    ASSERT_TRUE(waitUntil([&] { return first.finished() && second.finished(); }));
    EXPECT_TRUE(isTesselStatus(failureOf([&] { first.handle.result(); }), 401));
    EXPECT_TRUE(isTesselStatus(failureOf([&] { second.handle.result(); }), 401));
    EXPECT_TRUE(harness.model.sessionExpired());
    // Both callers get the 401, but the failure is logged once and the session ends once.
    EXPECT_EQ(log.matching(u"No account assertion; "_s).size(), 1);
    EXPECT_EQ(log.matching(u"expired"_s).size(), 1);

    EXPECT_TRUE(isTesselStatus(failureOf([&] { harness.ask(); }), 401));
    // The count stays at 1: with the session expired, the 401 comes from the model and no request
    // leaves.
    EXPECT_EQ(harness.requested(), 1);

    AccountHarness signedOut;
    AccountModel &model = signedOut.make();
    // Recorded only once the model exists, so lines from its construction do not count. A model
    // without an account fails with the same 401 but logs nothing for it.
    AccountLog quiet;
    EXPECT_TRUE(isTesselStatus(failureOf([&] { runTask(model.accountAssertion(false)); }), 401));
    EXPECT_TRUE(quiet.lines().isEmpty());
}

TEST(Assertions, OtherFailuresLeaveTheSessionAlone)
{
    AssertionHarness harness;
    harness.service().failNext("POST", u"account/assertion"_s, {.status = 500});
    EXPECT_TRUE(isTesselStatus(failureOf([&] { harness.ask(); }), 500));
    // This failure comes from the client's own online test, where the one before came from the
    // service. Neither may end the session or leave an assertion behind.
    harness.clientOnline->store(false);
    EXPECT_TRUE(failureOf([&] { harness.ask(); }));
    EXPECT_TRUE(harness.model.isSignedIn());
    EXPECT_FALSE(harness.model.assertion());
}

TEST(Assertions, AnAnswerForAnEndedSessionIsReturnedButNotCached)
{
    AssertionHarness harness;
    // The delay leaves room to sign out while the request runs. Waiting for the count to reach 1
    // makes sure that the service has it before the session ends.
    harness.service().failNext("POST", u"account/assertion"_s, {.delay = 200ms});
    auto asked = start(harness.model.accountAssertion(false));
    ASSERT_TRUE(waitUntil([&] { return harness.requested() == 1; }));
    runTask(harness.model.signOut());
    ASSERT_TRUE(waitUntil([&] { return asked.finished(); }));
    // The caller asked while the session was valid and gets its answer. Were it cached, a
    // signed-out model would go on holding an assertion for the account it left.
    EXPECT_FALSE(asked.handle.result().kid.isEmpty());
    EXPECT_FALSE(harness.model.assertion());
}

TEST(Assertions, ACancelledCallerLeavesTheRequestToFinishForTheCache)
{
    AssertionHarness harness;
    harness.service().failNext("POST", u"account/assertion"_s, {.delay = 200ms});
    auto cancelled = start(harness.model.accountAssertion(false));
    ASSERT_TRUE(waitUntil([&] { return harness.requested() == 1; }));
    // This cancels one caller's wait, not the shared request behind it. The cache therefore fills
    // although nobody is waiting any more.
    cancelled.handle.cancel();
    ASSERT_TRUE(waitUntil([&] { return cancelled.finished(); }));
    ASSERT_TRUE(waitUntil([&] { return harness.model.assertion().has_value(); }));
    EXPECT_TRUE(harness.model.assertionRequests().isEmpty());
    harness.ask();
    // Still 1, because the last call was served from what the abandoned request brought back.
    EXPECT_EQ(harness.requested(), 1);
}
