/*
 * Runs the model's quick actions against the harness's service and checks both the sentence each
 * gives back and the requests or pending actions it leaves. Smokers are added before the model
 * loads, and failNext makes a chosen request fail. outcome turns an answer or an IntentFailure
 * into one string, so that a test can compare either; runAdvancing serves actions that wait on the
 * test clock.
 */
#include "AppFixture.h"

#include "CinderlyAPI/Core/APIPath.h"

#include <gtest/gtest.h>

namespace apptest {
namespace {

using cinderly::AppModel;
using cinderly::IntentFailure;

// The sentence of the IntentFailure the task throws, or "(answered) " and its answer.
template<class T>
QString outcome(platform::Task<T> task)
{
    // The prefix keeps a thrown sentence from passing for an answer with the same words. A task
    // with another result type gives the bare "(answered)", and an exception of another type
    // passes through to the test.
    try {
        if constexpr (std::is_same_v<T, QString>)
            return QStringLiteral("(answered) ") + runTask(std::move(task));
        else
            runTask(std::move(task));
        return QStringLiteral("(answered)");
    } catch (const IntentFailure &failure) {
        return failure.message();
    }
}

// Runs the task while moving the test clock to each wait it starts.
template<class T>
T runAdvancing(AppHarness &harness, platform::Task<T> task)
{
    const auto handle = platform::launchDetached(std::move(task));
    // Each turn runs what is ready and then jumps the clock to the next deadline, so long waits
    // cost no real time. The bound of 1000 turns keeps a task that never finishes from hanging the
    // test.
    for (int turn = 0; turn < 1000 && !handle.isFinished(); ++turn) {
        platform::runPendingTasks();
        QCoreApplication::processEvents();
        if (const auto next = harness.clock.nextDeadline())
            harness.clock.advanceTo(*next);
    }
    return handle.result();
}

TEST(QuickActions, WithoutASmokerTheCookOfATimeSensitiveAlertIsChosen)
{
    AppHarness harness;
    harness.addSmoker(QStringLiteral("Left"), true);
    const QString right = harness.addSmoker(QStringLiteral("Right"), true).id;
    AppModel &model = harness.model();
    ASSERT_TRUE(harness.startAndLoad());
    // With only one active cook the choice would prove nothing; with two, only the alert tells
    // them apart.
    ASSERT_EQ(model.store()->activeCooks().size(), 2);
    cinderly::ActiveAlert alert;
    alert.id = QStringLiteral("alert-1");
    alert.smokerID = right;
    alert.level = cinderly::AlertLevel::timeSensitive;
    model.store()->receive(alert);
    EXPECT_EQ(model.resolveCook(std::nullopt).smokerID, right);
}

TEST(QuickActions, AMarkIsQueuedForLaterOnlyForANamedSmokerWhileTheStoreCannotLoad)
{
    AppHarness harness;
    // Holds back the list of smokers for an hour, and for up to 100 requests, so that retries
    // don't load the store either.
    harness.cinderly.failNext("GET", QStringLiteral("api/v1/smokers"), {.delay = std::chrono::hours(1), .times = 100});
    AppModel &model = harness.model();
    const QString answer = runAdvancing(harness, model.addMark(QStringLiteral("smk-9"), cinderly::MarkPreset::pulled, std::nullopt));
    EXPECT_EQ(answer, QStringLiteral("Added Pulled. Cinderly sends it when it's back online."));
    ASSERT_EQ(harness.pendingActions.size(), 1u);
    const auto *mark = std::get_if<cinderly::PendingAction::Mark>(&harness.pendingActions.front().kind);
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->smokerID, QStringLiteral("smk-9"));
    EXPECT_EQ(mark->preset, cinderly::MarkPreset::pulled);
    EXPECT_FALSE(mark->foodItemID);

    try {
        runAdvancing(harness, model.addMark(std::nullopt, cinderly::MarkPreset::pulled, std::nullopt));
        // Reached only if the call above did not throw.
        ADD_FAILURE() << "a mark without a smoker was answered";
    } catch (const IntentFailure &failure) {
        EXPECT_EQ(failure.message(), AppModel::noSmokeMessage());
    }
    // Still the one mark from before: the refused one was not queued.
    EXPECT_EQ(harness.pendingActions.size(), 1u);
}

TEST(QuickActions, AMarkOnARecordingIsAddedAndAnsweredWithItsTime)
{
    AppHarness harness;
    const QString smoker = harness.addSmoker(QStringLiteral("Kitchen"), true).id;
    ASSERT_TRUE(harness.startAndLoad());
    const QString answer = outcome(harness.model().addMark(smoker, cinderly::MarkPreset::spritzed, std::nullopt));
    // Only the start is compared, as the time that follows differs from run to run.
    EXPECT_TRUE(answer.startsWith(QStringLiteral("(answered) Added Spritzed at "))) << answer.toStdString();
    EXPECT_EQ(harness.cinderly.received("POST", QStringLiteral("api/v1/cooks/{}/marks")).size(), 1u);
    EXPECT_TRUE(harness.pendingActions.empty());
}

TEST(QuickActions, AStopIsAnsweredAsDoneOnlyWhenTheRecordingStopped)
{
    AppHarness harness;
    const QString smoker = harness.addSmoker(QStringLiteral("Kitchen"), true).id;
    AppModel &model = harness.model();
    ASSERT_TRUE(harness.startAndLoad());
    // Fails the next stop only, so the second call below goes through.
    harness.cinderly.failNext("POST", QStringLiteral("api/v1/cooks/{}/stop"), {.status = 500, .code = QStringLiteral("internal")});
    const QString refused = outcome(model.stopRecording(std::optional<QString>(smoker)));
    EXPECT_TRUE(refused.startsWith(QStringLiteral("Kitchen is still recording. "))) << refused.toStdString();
    // The sentence must go on after the prefix, with something about why the stop failed.
    EXPECT_GT(refused.size(), QStringLiteral("Kitchen is still recording. ").size());

    EXPECT_EQ(outcome(model.stopRecording(std::optional<QString>(smoker))),
              QStringLiteral("(answered) Kitchen stopped recording. Its temperatures stay with the smoke."));
}

TEST(QuickActions, ASetpointIsAnsweredOnlyOnceTheServiceTookTheCommand)
{
    AppHarness harness;
    const QString smoker = harness.addSmoker(QStringLiteral("Kitchen"), true).id;
    AppModel &model = harness.model();
    ASSERT_TRUE(harness.startAndLoad());
    harness.cinderly.failNext("POST", QStringLiteral("api/v1/smokers/{}/commands"), {.status = 500, .code = QStringLiteral("internal")});
    const QString refused = outcome(model.setSetpoint(smoker, 250));
    EXPECT_NE(refused, QStringLiteral("(answered)"));
    EXPECT_FALSE(refused.isEmpty());

    const cinderly::CommandStatus sent = runTask(model.setSetpoint(smoker, 250));
    EXPECT_FALSE(sent.phase.is<cinderly::CommandPhase::NotSent>());
    EXPECT_EQ(sent.value, 250);
    // Two, because the service counts the request it refused as well as the one it took.
    EXPECT_EQ(harness.cinderly.received("POST", QStringLiteral("api/v1/smokers/{}/commands")).size(), 2u);
}

TEST(QuickActions, ExtendingStopsAtTheSeventyTwoHourLimit)
{
    AppHarness harness;
    const QString smoker = harness.addSmoker(QStringLiteral("Kitchen"), true).id;
    AppModel &model = harness.model();
    ASSERT_TRUE(harness.startAndLoad());
    cinderly::Cook cook = *model.store()->activeCook(smoker);
    // Changed on a copy and applied to the store alone. At 72 hours the action must answer from
    // the store, and the two checks at the end show that the service was asked for nothing.
    cook.autoStopHours = 72;
    model.store()->apply(cook);
    EXPECT_EQ(outcome(model.extendRecording(std::optional<QString>(smoker))),
              QStringLiteral("(answered) Kitchen is at the 72-hour limit."));
    EXPECT_TRUE(harness.cinderly.received("POST", QStringLiteral("api/v1/cooks/{}/extend")).empty());
    EXPECT_TRUE(harness.cinderly.received("PATCH", QStringLiteral("api/v1/cooks/{}")).empty());
}

TEST(QuickActions, StartingTakesTheFirstIdleSmokerByNameOrSaysWhyNot)
{
    AppHarness harness;
    // Added first, and also first if names are compared letter by letter, since "1" sorts before
    // "2". Expecting Smoker 2 therefore checks that the numbers in names are compared as numbers.
    // Busy would come before both, but it is recording.
    harness.addSmoker(QStringLiteral("Smoker 10"), false);
    const QString second = harness.addSmoker(QStringLiteral("Smoker 2"), false).id;
    const QString busy = harness.addSmoker(QStringLiteral("Busy"), true).id;
    AppModel &model = harness.model();
    ASSERT_TRUE(harness.startAndLoad());
    EXPECT_EQ(outcome(model.startRecording(busy)), QStringLiteral("Busy is already recording."));
    EXPECT_EQ(outcome(model.startRecording(QStringLiteral("smk-404"))),
              QStringLiteral("Cinderly doesn't have that smoker anymore."));
    EXPECT_EQ(outcome(model.startRecording(std::nullopt)),
              QStringLiteral("(answered) Started a smoke with Smoker 2 recording. Cinderly starts with Preheat."));
    const auto created = harness.cinderly.received("POST", QStringLiteral("api/v1/smokes"));
    // One smoke only: the two refused starts above created none.
    ASSERT_EQ(created.size(), 1u);
    EXPECT_TRUE(created.front().body.contains("Smoke on Smoker 2"));
    EXPECT_TRUE(created.front().body.contains(second.toUtf8()));
}

} // namespace
} // namespace apptest
