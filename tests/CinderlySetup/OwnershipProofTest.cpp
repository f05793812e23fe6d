/*
 * Runs the whole ownership proof against a development service over HTTP and a fake grill over a
 * fake radio. A proof creates a challenge at the service, writes its nonce into the grill,
 * confirms, and then fetches the challenge at intervals until it is settled or time runs out. The
 * fixture closes the loop by passing what is written into the grill on to the service, unless a
 * test turns that off. Waits run on a test clock that moves only when a test moves it, so elapsed
 * times and fetch counts can be checked exactly.
 */
#include "GrillBluetoothFixture.h"

#include "CinderlySetup/BluetoothOwnershipProof.h"

#include "CinderlyAPI/Core/AuthProviders.h"
#include "CinderlyAPI/Core/URLSessionTransport.h"

#include "Support/ClientFixtures.h"

#include "DevServices/Cinderly/CinderlyDevService.h"
#include "DevServices/Cinderly/OwnershipChallengesArea.h"
#include "DevServices/Tessel/TesselDevService.h"

#include "TesselCore/TesselToken.h"

#include "Platform/Tasks/TaskErrors.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

using cinderly::api::CinderlyError;
using cinderly::models::OwnershipChallenge;
using cinderly::models::Timestamp;
using cinderly::setup::BluetoothOwnershipProof;
using cinderly::setup::BluetoothSetupError;
using cinderly::setup::GrillInfo;
using cinderly::setup::NearbyGrill;
using cinderly::setup::OwnershipProofError;
using cinderly::setup::OwnershipProofStep;
using devservices::OwnershipChallengesArea;
using Step = OwnershipProofStep::Kind;
using State = OwnershipChallenge::State;

const QString challengesPath = u"api/v1/ownership-challenges"_s;
// The braces stand for the challenge's id, so requests are counted for whichever challenge they
// name.
const QString challengePath = u"api/v1/ownership-challenges/{}"_s;
const QString confirmPath = u"api/v1/ownership-challenges/{}/confirm"_s;

// A signed-in account on the development service, a grill in reach over the fake radio that reports
// what is written into it through its own Wi-Fi, and a proof whose waits run on a clock of their own.
class OwnershipProof : public setuptest::GrillBluetoothTest
{
protected:
    // Opens an account session under the same token that client() presents, then hooks the grill's
    // writes up to the service.
    OwnershipProof() : session(tessel::TesselToken::random())
    {
        const QString accountID = tesselService.accounts().accountForAppleUser(u"dev.ada"_s, u"Ada"_s).accountID;
        tesselService.accounts().openSession(session, accountID);
        grill = &nearbyGrill();
        // The flag is read at each write rather than here, so a test can clear echoes any time
        // before it starts a proof.
        grill->reportsVirtualData = [this](const QString &key, const QString &value) {
            if (echoes)
                area().reportVirtualData(grill->name, key, value);
        };
    }

    cinderly::api::CinderlyClient client()
    {
        return cinderly::api::CinderlyClient(apitest::testConfiguration(service.baseURL()),
                                             std::make_shared<cinderly::api::TokenAuthProvider>(session),
                                             std::make_shared<cinderly::api::URLSessionTransport>(), apitest::RecordedEvents().sink());
    }
    OwnershipChallengesArea &area() { return service.area<OwnershipChallengesArea>(); }

    cinderly::setup::OwnershipWaiting waiting()
    {
        // Checks come every 2 s for at most 2 min. Wall time is the fixed start plus what the test
        // clock has advanced plus wallShift, so after three checks it reads 6000 ms past the
        // start. Using the real time here would let expiry drift away from the waits.
        return {2s, 2min, &proofClock, [this] { return Timestamp{wallStart.milliseconds + (proofClock.now().time_since_epoch() / 1ms) + wallShift}; }};
    }

    NearbyGrill nearby() const
    {
        NearbyGrill found;
        found.id = grill->id;
        // The grill's name doubles as the controller id. Echoes are reported under that same name,
        // so the two must agree for the service to match them to the challenge.
        found.controllerID = grill->name;
        found.board = u"PBM2"_s;
        found.rssi = -60;
        found.support.supported = true;
        return found;
    }

    // Starts a proof and returns at once; drive() has to carry it through its waits. Each step is
    // appended to the shared steps, so a test that proves more than once clears them in between if
    // it looks at them.
    platform::TaskHandle<OwnershipChallenge> prove(std::optional<QString> password = std::nullopt, bool sendsPasswordOnConfirm = false,
                                                   std::optional<GrillInfo> info = GrillInfo{u"0.5.7"_s, 1005.0, true},
                                                   std::optional<QString> modelCode = u"PB1150DX"_s)
    {
        // Shared with the lambda below, because the task goes on using the proof after this
        // function has returned.
        auto proof = std::make_shared<BluetoothOwnershipProof>(client(), bluetooth, waiting());
        return platform::launch(&owner, [this, proof, password, sendsPasswordOnConfirm, info, modelCode]() {
            return proof->prove(nearby(), info, modelCode, password, sendsPasswordOnConfirm,
                                [this](const OwnershipProofStep &step) { steps.push_back(step); });
        });
    }

    // Runs a task to its end, moving the proof's clock to each of its wake-ups; `beforeWake` runs
    // before the n-th (from 1).
    template<class T>
    void drive(const platform::TaskHandle<T> &handle, const std::function<void(int wake)> &beforeWake = {})
    {
        for (int wake = 1; !handle.isFinished(); ++wake) {
            // Real work such as HTTP and radio exchanges finishes in its own time, so this waits
            // until the task is either done or asleep on the test clock. Moving the clock earlier
            // could skip past a wait that has not begun. A failed assertion leaves only drive(),
            // not the test that called it.
            ASSERT_TRUE(testsupport::waitUntil([&] { return handle.isFinished() || proofClock.sleeperCount() > 0; }));
            if (handle.isFinished())
                return;
            // Runs before the clock moves, so a change made at wake n is already in place for the
            // check that wake n sets off.
            if (beforeWake)
                beforeWake(wake);
            // Goes exactly to the next deadline and no further, so no check is skipped and the
            // clock ends at the moment of the last wake.
            proofClock.advanceTo(*proofClock.nextDeadline());
        }
    }

    std::vector<Step> stepKinds() const
    {
        std::vector<Step> kinds;
        for (const OwnershipProofStep &step : steps)
            kinds.push_back(step.kind);
        return kinds;
    }
    // Takes the newest challenge, so it needs one to have been created already. Tests that prove
    // repeatedly get the current one.
    QString challengeID() { return area().challenges().back().challenge.id; }
    std::size_t fetches() const { return service.received("GET", challengePath).size(); }
    std::size_t confirmations() const { return service.received("POST", confirmPath).size(); }

    devservices::TesselDevService tesselService;
    // Built on tesselService, which therefore has to be declared before it.
    devservices::CinderlyDevService service{tesselService};
    const QString session;
    platform::TestClock proofClock;
    const Timestamp wallStart = Timestamp::now();
    // Moves the proof's wall clock away from the service's.
    std::int64_t wallShift = 0;
    bool echoes = true;
    // Points at the grill the base fixture hands out; it is not owned here.
    setuptest::FakeGrill *grill = nullptr;
    std::vector<OwnershipProofStep> steps;
};

TEST_F(OwnershipProof, AnEchoSeenByTheConfirmationVerifiesWithoutAFetch)
{
    // The echo reaches the service during the write, before the confirmation is sent. The
    // confirmation's answer is therefore already verified, and no wait or fetch follows.
    const auto proving = prove();
    drive(proving);
    const OwnershipChallenge verified = proving.result();
    EXPECT_EQ(verified.state, State::verified);
    EXPECT_EQ(stepKinds(), (std::vector<Step>{Step::writingNonce, Step::waitingForEcho, Step::verified}));
    EXPECT_EQ(steps[0].challenge.state, State::waiting);
    EXPECT_EQ(steps[0].challenge, steps[1].challenge);
    EXPECT_EQ(steps[2].challenge, verified);
    EXPECT_EQ(fetches(), 0u);
    // Of the grill's information only the firmware is sent; its time and Wi-Fi state stay out of
    // the request.
    EXPECT_EQ(service.received("POST", challengesPath).back().body,
              QByteArray(R"({"adapter":"pit-boss","board":"PBM2","controllerId":"PBM2-00AB12","firmware":"0.5.7","modelCode":"PB1150DX"})"));
    EXPECT_TRUE(service.received("POST", challengesPath).back().header("Idempotency-Key").has_value());
    EXPECT_EQ(grill->virtualData.at(OwnershipChallengesArea::virtualDataKey), verified.nonce);
    // Without a password the write is the only request the grill receives.
    EXPECT_EQ(grill->methods(), QStringList{u"PB.SetVirtualData"_s});
}

TEST_F(OwnershipProof, ALaterEchoIsSeenAtTheCheckEveryTwoSeconds)
{
    echoes = false;
    const auto proving = prove();
    drive(proving, [this](int wake) {
        // The nonce is reported just before the third wake. The checks at 2 s and 4 s find
        // nothing, and the one at 6 s sees it: three fetches, with none made at the start.
        if (wake == 3)
            area().reportVirtualData(grill->name, OwnershipChallengesArea::virtualDataKey, area().challenges().back().challenge.nonce);
    });
    EXPECT_EQ(proving.result().state, State::verified);
    EXPECT_EQ(proofClock.now().time_since_epoch(), 6s);
    EXPECT_EQ(fetches(), 3u);
    EXPECT_EQ(stepKinds(), (std::vector<Step>{Step::writingNonce, Step::waitingForEcho, Step::verified}));
    EXPECT_EQ(steps.back().challenge, proving.result()) << "the fetched challenge";
}

TEST_F(OwnershipProof, AStateTheApplicationDoesNotKnowIsWaitedOn)
{
    echoes = false;
    const auto proving = prove();
    // The first fetch returns a state the client cannot name. It must count as neither success nor
    // failure, so a second fetch follows and finds the challenge verified.
    drive(proving, [this](int wake) { area().settle(challengeID(), wake == 1 ? State::unrecognized : State::verified); });
    EXPECT_EQ(proving.result().state, State::verified);
    EXPECT_EQ(fetches(), 2u);
}

struct Ending
{
    const char *name;
    State state;
    std::optional<QString> failureCode;
    OwnershipProofError::Kind kind;
    QString message;
};

// The text for every ending that has no wording of its own.
const QString notReported = u"The grill didn't report the code online. Check that it's connected to Wi-Fi, then try again. Nothing was added."_s;

TEST_F(OwnershipProof, AChallengeThatEndsWithoutTheEchoEndsTheProofWithItsText)
{
    // Only the exact codes grill-off and adapter-disabled have their own text. Codes are compared
    // with case, so Grill-Off falls back to the general message, as does a missing code. An
    // expired challenge shares that text but is told apart by its kind.
    const std::vector<Ending> rows{
        {"grillOff", State::failed, u"grill-off"_s, OwnershipProofError::Kind::failed,
         u"The grill is off. Turn it on, then try again. Nothing was added."_s},
        {"adapterDisabled", State::failed, u"adapter-disabled"_s, OwnershipProofError::Kind::failed,
         u"Pit Boss grills are temporarily unavailable in Cinderly. Nothing was added."_s},
        {"otherFailure", State::failed, u"password-rejected"_s, OwnershipProofError::Kind::failed, notReported},
        {"failureCodeInOtherCase", State::failed, u"Grill-Off"_s, OwnershipProofError::Kind::failed, notReported},
        {"noFailureCode", State::failed, std::nullopt, OwnershipProofError::Kind::failed, notReported},
        {"expiredByTheService", State::expired, std::nullopt, OwnershipProofError::Kind::expired, notReported},
    };
    echoes = false;
    for (const Ending &row : rows) {
        SCOPED_TRACE(row.name);
        // Steps pile up across proofs, and the check at the end of the loop expects this row's
        // alone.
        steps.clear();
        const auto proving = prove();
        drive(proving, [&](int) { area().settle(challengeID(), row.state, row.failureCode); });
        try {
            proving.result();
            // Reached only if no error was thrown; without it a proof that wrongly succeeded would
            // pass unnoticed.
            ADD_FAILURE() << "verified";
        } catch (const OwnershipProofError &error) {
            EXPECT_EQ(error.kind(), row.kind);
            EXPECT_EQ(error.message(), row.message);
            EXPECT_EQ(error.challenge().id, challengeID());
            EXPECT_EQ(error.challenge().state, row.state);
        }
        // A proof that fails reports no closing step. The ending reaches the caller only as the
        // error.
        EXPECT_EQ(stepKinds(), (std::vector<Step>{Step::writingNonce, Step::waitingForEcho}));
    }
}

TEST_F(OwnershipProof, AChallengePastItsExpiryEndsAtOnce)
{
    echoes = false;
    // Puts the proof's wall clock a minute past the lifetime of a new challenge. The service's own
    // clock is not moved, so it is the proof that has to notice the expiry.
    wallShift = std::chrono::milliseconds(OwnershipChallengesArea::lifetime + 1min).count();
    const auto proving = prove();
    drive(proving);
    EXPECT_THROW(proving.result(), OwnershipProofError);
    EXPECT_EQ(fetches(), 0u) << "the confirmation's answer is settled without a wait";
}

TEST_F(OwnershipProof, WaitingStopsAtTheProofsOwnLimitBeforeALaterExpiry)
{
    echoes = false;
    const auto proving = prove();
    drive(proving);
    try {
        proving.result();
        ADD_FAILURE() << "verified";
    } catch (const OwnershipProofError &error) {
        EXPECT_EQ(error.kind(), OwnershipProofError::Kind::expired);
        // The service still holds the challenge as waiting. The expired kind comes from the
        // proof's own limit, so the kind and the challenge's state may differ.
        EXPECT_EQ(error.challenge().state, State::waiting);
    }
    EXPECT_EQ(proofClock.now().time_since_epoch(), 2min);
    // 120 s at 2 s apiece is 60 checks, which includes the one made at the limit itself.
    EXPECT_EQ(fetches(), 60u);
}

struct PasswordRoute
{
    const char *name;
    std::optional<QString> password;
    bool sendsPasswordOnConfirm;
    QByteArray confirmation;
    // Whether the write into the grill should carry a psw member.
    bool toTheGrill;
};

TEST_F(OwnershipProof, ThePasswordGoesOnlyWhereItIsAskedFor)
{
    // The grill gets a password only if it is not empty. The service gets it only when the flag is
    // set, and then even an empty one is sent as such. With no password the flag has no effect and
    // the confirmation body stays an empty object.
    const std::vector<PasswordRoute> rows{
        {"grillOnly", u"0042"_s, false, "{}", true},
        {"grillAndService", u"0042"_s, true, R"({"grillPassword":"0042"})", true},
        {"emptyToTheServiceOnly", u""_s, true, R"({"grillPassword":""})", false},
        {"none", std::nullopt, true, "{}", false},
    };
    grill->password = std::nullopt;
    for (const PasswordRoute &row : rows) {
        SCOPED_TRACE(row.name);
        // Drops the previous row's requests; otherwise its PB.GetTime would still be found in a
        // row that should have none.
        grill->requests.clear();
        const auto proving = prove(row.password, row.sendsPasswordOnConfirm);
        drive(proving);
        EXPECT_EQ(proving.result().state, State::verified);
        EXPECT_EQ(service.received("POST", confirmPath).back().body, row.confirmation);
        ASSERT_FALSE(grill->requests.isEmpty());
        EXPECT_EQ(grill->requests.back().params.contains(u"psw"_s), row.toTheGrill);
        // The grill is asked for its time exactly in the rows where the password goes to it.
        EXPECT_EQ(grill->methods().contains(u"PB.GetTime"_s), row.toTheGrill);
    }
}

TEST_F(OwnershipProof, ARefusedPasswordEndsTheProofBeforeTheServiceIsTold)
{
    grill->password = u"0042"_s;
    // The flag would send the password on to the service as well, but the grill refuses the write
    // first. The proof stops at its first step and nothing is confirmed.
    const auto proving = prove(u"9999"_s, true);
    drive(proving);
    EXPECT_EQ(setuptest::setupErrorOf(failureOf(proving)), BluetoothSetupError::passwordRejected());
    EXPECT_EQ(stepKinds(), std::vector<Step>{Step::writingNonce});
    EXPECT_EQ(confirmations(), 0u);
}

TEST_F(OwnershipProof, WithoutInformationOrModelTheChallengeLeavesThemOut)
{
    // Unknown details are left out of the body altogether rather than sent as null or empty text.
    const auto proving = prove(std::nullopt, false, std::nullopt, std::nullopt);
    drive(proving);
    EXPECT_EQ(proving.result().state, State::verified);
    EXPECT_EQ(service.received("POST", challengesPath).back().body,
              QByteArray(R"({"adapter":"pit-boss","board":"PBM2","controllerId":"PBM2-00AB12"})"));
}

TEST_F(OwnershipProof, AChallengeNamingAnotherGrillSettingIsRefusedBeforeTheGrill)
{
    for (const QString &slot : {u"psw"_s, u"wifi.pass"_s, u""_s}) {
        SCOPED_TRACE(slot.toStdString());
        // Makes the service name this slot in the challenges it creates. Writing to psw would
        // collide with the member that carries the password, and the other two are not plain slot
        // names.
        area().slotName = slot;
        steps.clear();
        const auto proving = prove(u"0042"_s);
        drive(proving);
        try {
            proving.result();
            ADD_FAILURE() << "proved";
        } catch (const CinderlyError &error) {
            EXPECT_EQ(error.kind(), CinderlyError::Kind::invalidResponse);
        }
        // The slot is checked before the first step is announced, so the caller never hears of a
        // write that will not happen.
        EXPECT_TRUE(steps.empty());
        EXPECT_TRUE(grill->writes.isEmpty()) << "nothing reached the grill";
        EXPECT_EQ(confirmations(), 0u);
    }
}

TEST(OwnershipProofSlots, OnlyAPlainSlotNameMayBeWritten)
{
    // A slot name has 1 to 32 characters, so 33 is refused and 32 is accepted below. Letters
    // outside ASCII are refused, and so is a trailing line break, which a pattern ending in $ can
    // let through.
    for (const QString &key : {u""_s, u"psw"_s, u"a b"_s, u"slot-1"_s, u"x\"y"_s, QString(33, u'k'), u"\u00f1"_s, u"k\n"_s})
        EXPECT_FALSE(BluetoothOwnershipProof::isWritableSlot(key)) << key.toStdString();
    // Only the exact lower-case psw is reserved; PSW and psw_ are ordinary names.
    for (const QString &key : {u"k"_s, u"PSW"_s, u"psw_"_s, u"Nonce_01"_s, QString(32, u'k')})
        EXPECT_TRUE(BluetoothOwnershipProof::isWritableSlot(key)) << key.toStdString();
}

TEST_F(OwnershipProof, TheServicesErrorsReachTheCallerUnchanged)
{
    // Creating the challenge fails, and although the failure is marked retryable the proof ends
    // with it, before anything is written to the grill.
    service.failNext("POST", challengesPath, {.status = 503, .code = u"unavailable"_s, .retryable = true});
    const auto proving = prove();
    drive(proving);
    try {
        proving.result();
        ADD_FAILURE() << "proved";
    } catch (const CinderlyError &error) {
        EXPECT_EQ(error.code(), u"unavailable"_s);
    }
    EXPECT_TRUE(grill->writes.isEmpty());
}

TEST_F(OwnershipProof, CancellingTheProofWhileItWaitsStopsTheChecks)
{
    echoes = false;
    const auto proving = prove();
    // Waits until the proof is asleep between checks, so that the cancellation lands in the wait
    // and not in an earlier exchange.
    ASSERT_TRUE(testsupport::waitUntil([&] { return proofClock.sleeperCount() > 0; }));
    proving.cancel();
    finish(proving);
    EXPECT_THROW(proving.result(), platform::CancellationError);
    // Covers five intervals of 2 s, enough to expose a check that outlived the cancellation.
    proofClock.advance(10s);
    EXPECT_EQ(fetches(), 0u);
}

TEST_F(OwnershipProof, ConfirmingAndAwaitingTakesItsOwnIntervalAndClock)
{
    cinderly::models::CreateOwnershipChallengeRequest request;
    request.adapter = u"pit-boss"_s;
    request.controllerId = grill->name;
    // The challenge is created directly, because confirmAndAwaitOwnership starts from an existing
    // one and involves no grill.
    const OwnershipChallenge made = testsupport::runTask(client().createOwnershipChallenge(request, cinderly::api::IdempotencyKey()));

    auto halfSeconds = waiting();
    halfSeconds.interval = 500ms;
    const auto verifying = platform::launch(&owner, cinderly::setup::confirmAndAwaitOwnership(client(), made, u"0042"_s, halfSeconds));
    drive(verifying, [&](int wake) {
        // At 500 ms a check, the second wake comes at 1 s, which the clock confirms below.
        if (wake == 2)
            area().reportVirtualData(grill->name, made.virtualDataKey, made.nonce);
    });
    EXPECT_EQ(verifying.result().state, State::verified);
    EXPECT_EQ(proofClock.now().time_since_epoch(), 1s);
    EXPECT_EQ(service.received("POST", confirmPath).back().body, QByteArray(R"({"grillPassword":"0042"})"));

    const OwnershipChallenge other = testsupport::runTask(client().createOwnershipChallenge(request, cinderly::api::IdempotencyKey()));
    auto pastExpiry = halfSeconds;
    // Holds the time at 1 ms past this challenge's expiry, the first moment that counts as too
    // late at this resolution. The challenge is captured by value, so the function does not depend
    // on the local variable.
    pastExpiry.now = [other] { return other.expiresAt.advanced(1ms); };
    // The first half of the test has already fetched, so the count is compared with this one and
    // not with zero.
    const std::size_t before = fetches();
    const auto expiring = platform::launch(&owner, cinderly::setup::confirmAndAwaitOwnership(client(), other, std::nullopt, pastExpiry));
    drive(expiring);
    EXPECT_THROW(expiring.result(), OwnershipProofError);
    EXPECT_EQ(fetches(), before);
}

} // namespace
