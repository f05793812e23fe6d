/*
 * Drives a simulated smoker through the service and checks what comes out of it: readings in the
 * stored cook, answers to the client, and messages and snapshots on the live stream. The fixture
 * creates the smoker and starts a cook on it, so each test begins with both. A test then usually
 * configures the simulation, lets pending tasks run and moves serviceClock forward one reading at
 * a time. Later fixtures build on the first: one applies single changes and reads the hello of a
 * new follower, one measures how food warms over simulated hours, and one fires and clears alerts.
 */
#include "OperationsFixture.h"

#include "CinderlyModels/Foundation/Commands.h"
#include "CinderlyModels/Smokers/SmokerSimulation.h"
#include "CinderlyModels/Smokes/FoodItemRequests.h"
#include "CinderlyModels/Smokes/Mark.h"

#include "CinderlyModels/Live/RealtimeMessage.h"

#include "DevServices/Cinderly/CooksArea.h"
#include "DevServices/Cinderly/LiveSocketArea.h"
#include "DevServices/Cinderly/SimulatorsArea.h"
#include "DevServices/Cinderly/SmokersArea.h"

#include "Platform/Tasks/TaskHandle.h"

#include "TestSupport/RunTask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using cinderly::models::CommandRequest;
using cinderly::models::SmokerSimulation;
using devservices::SimulatorsArea;
using testsupport::runTask;

namespace {

// GoogleTest builds a new fixture for each test, so smokers, cooks and clock positions do not
// carry over from one test to the next.
class SimulatorTest : public apitest::OperationsTest
{
protected:
    SimulatorTest()
    {
        // The smoker has to exist first, since its ID is what the cook is started for. The cook is
        // started in the service's own area and not through the client, so it is in place before
        // the test body makes a request.
        smokerID = runTask(client().createSimulator(u"Yard"_s)).id;
        service.area<devservices::CooksArea>().startCook(accountID, smokerID);
    }

    // Looks up the last stored cook on each call instead of remembering one, so after a test
    // starts another cook the same call gives the new one. Tests that must follow one particular
    // cook keep its ID.
    const devservices::CooksArea::StoredCook &cook() { return service.area<devservices::CooksArea>().cooks().back(); }
    // Lets the simulation reach its next wait, then moves the service's clock by that many readings.
    void readings(int count, std::int64_t speed = 1)
    {
        platform::runPendingTasks();
        // The clock goes forward in single intervals, so the simulation wakes once for each
        // reading; 60 rounds leave 60 readings in the cook. The speed has to be the one the
        // simulation was configured with, or the steps would not match its waits.
        for (int index = 0; index < count; ++index)
            serviceClock.advance(SimulatorsArea::interval(speed));
    }

    // Set in the constructor and used by the tests and the derived fixtures to address the
    // simulator, its live stream and its stored state.
    QString smokerID;
};

TEST_F(SimulatorTest, ItsProfileNamesTheSimulatedModel)
{
    const cinderly::models::Smoker smoker = runTask(client().getSmoker(smokerID));
    EXPECT_EQ(smoker.adapter, u"simulator"_s);
    EXPECT_EQ(smoker.profile.modelCode, u"simulator"_s);
    EXPECT_EQ(smoker.profile.displayName, u"Simulator"_s);
}

TEST_F(SimulatorTest, ReadingsReachTheSetpointAndGoIntoTheCook)
{
    // The arguments are, in order, whether it runs, the pit, food and setpoint temperatures in °F,
    // the number of food probes and the speed. Here a cold pit at 70 has to climb to 225 with two
    // probes in food at 40.
    runTask(client().configureSimulation(smokerID, SmokerSimulation(true, 70, 40, 225, 2, 1)));
    readings(60);
    ASSERT_EQ(cook().readings.size(), 60u);
    const cinderly::models::Reading &first = cook().readings.front();
    const cinderly::models::Reading &last = cook().readings.back();
    // The pit starts at 70, so staying under 120 after one reading shows that it climbs gradually
    // and does not jump to the setpoint.
    EXPECT_LT(*first.grill, 120);
    EXPECT_NEAR(*last.grill, 225, 3);
    EXPECT_EQ(last.setpoint, 225);
    ASSERT_EQ(last.probes.size(), 2u);
    EXPECT_EQ(last.probes.at(1).channel, u"food-2"_s);
    // Five minutes warm the food's core by a degree or two.
    EXPECT_GT(*last.probes.at(0).temperature, 40);
    EXPECT_LT(*last.probes.at(0).temperature, 45);

    // The client's view must agree with the stored cook: the pit temperature shown is the
    // simulation's present one, not the 70 it was configured with.
    const SmokerSimulation shown = runTask(client().getSimulation(smokerID));
    EXPECT_NEAR(shown.pitTemperature, 225, 3);
    EXPECT_EQ(shown.recording, true);
}

TEST_F(SimulatorTest, ASetpointCommandIsAppliedAndConfirmedAfterAShortDelay)
{
    // The pit starts at its setpoint of 225, so a later move towards 250 can come only from the
    // command.
    runTask(client().configureSimulation(smokerID, SmokerSimulation(true, 225, 40, 225, 1, 4)));
    const QString commandID = runTask(client().createCommand(
        smokerID, CommandRequest{CommandRequest::SetSetpoint{121.0, cinderly::models::TemperatureUnit::celsius}}, {})).id;
    // One reading is not enough to settle the command and the second is, which pins the delay from
    // both sides: confirming at once fails the first check, confirming later fails the next.
    readings(1, 4);
    EXPECT_EQ(runTask(client().getCommand(smokerID, commandID)).state, cinderly::models::CommandState::pending);
    readings(1, 4);
    const cinderly::models::Command settled = runTask(client().getCommand(smokerID, commandID));
    EXPECT_EQ(settled.state, cinderly::models::CommandState::confirmed);
    EXPECT_TRUE(settled.settledAt);
    // The command is given in Celsius and the simulation keeps Fahrenheit: 121 × 9 / 5 + 32 =
    // 249.8.
    EXPECT_NEAR(runTask(client().getSimulation(smokerID)).setpoint, 249.8, 0.01);
    // A confirmed command changes the setpoint at once but not the pit, which needs further
    // readings to get there.
    readings(60, 4);
    EXPECT_NEAR(*cook().readings.back().grill, 250, 3);
}

TEST_F(SimulatorTest, StoppingEndsTheReadings)
{
    runTask(client().configureSimulation(smokerID, true));
    readings(3);
    EXPECT_EQ(runTask(client().configureSimulation(smokerID, false)).running, false);
    // The clock moves on by three more intervals while the count stays at 3, so it is the stop
    // that ends the readings and not a lack of time.
    readings(3);
    EXPECT_EQ(cook().readings.size(), 3u);
    // Only the wait for lost contact is left, and it ends.
    serviceClock.advance(SimulatorsArea::defaultSilence);
    // A sleeper left here would mean that the stopped simulation still has a wait of its own
    // pending.
    EXPECT_EQ(serviceClock.sleeperCount(), 0u);
}

TEST_F(SimulatorTest, ARecordingEndsAtItsAutoStop)
{
    SimulatorsArea &simulators = service.area<SimulatorsArea>();
    // Steps are called by hand here, without the clock, so that the test can change the stored
    // cook between two readings.
    ASSERT_TRUE(simulators.step(smokerID));
    const QString cookID = cook().cook.id;
    // Its auto-stop passes before the next reading.
    service.area<devservices::CooksArea>().find(accountID, cookID)->cook.autoStopAt = cook().cook.startedAt;
    // This step finds the auto-stop passed and ends the cook without adding a reading. The one
    // after it shows that a smoker without an active cook still steps, and neither reopens the
    // cook nor starts another.
    ASSERT_TRUE(simulators.step(smokerID));
    ASSERT_TRUE(simulators.step(smokerID));
    EXPECT_EQ(cook().cook.id, cookID);
    EXPECT_EQ(cook().cook.state, cinderly::models::CookState::stopped);
    EXPECT_EQ(cook().cook.stopReason, cinderly::models::CookStopReason::autoStop);
    EXPECT_EQ(cook().readings.size(), 1u);
    EXPECT_EQ(runTask(client().getSmoker(smokerID)).activeCookId, std::nullopt);
}

TEST_F(SimulatorTest, OnlySimulatedSmokersOfTheAccountAndSaneParameters)
{
    // Turns both outcomes into a string, the error's code or "accepted", so a call that wrongly
    // goes through shows up as a failed comparison and not as a missing exception.
    const auto refusal = [&](platform::Task<SmokerSimulation> call) {
        try {
            runTask(std::move(call));
            return u"accepted"_s;
        } catch (const cinderly::api::CinderlyError &error) {
            return error.code();
        }
    };
    EXPECT_EQ(refusal(client().getSimulation(u"smk-404"_s)), u"not_found"_s);
    // Each of these two calls has one value out of range and the others acceptable, so the refusal
    // can be put down to that value: first 9 probes, then a speed of 0.
    EXPECT_EQ(refusal(client().configureSimulation(smokerID, SmokerSimulation(true, 70, 40, 225, 9, 1))), u"validation_failed"_s);
    EXPECT_EQ(refusal(client().configureSimulation(smokerID, SmokerSimulation(true, 70, 40, 225, 1, 0))), u"validation_failed"_s);
    // A name of nothing but spaces counts as no name.
    EXPECT_THROW(runTask(client().createSimulator(u"  "_s)), cinderly::api::CinderlyError);
}

// Any finite value is taken, every step stays finite, and the service goes on answering.
TEST_F(SimulatorTest, ExtremeValuesStayFiniteAtEveryStep)
{
    // The pairs are chosen so that plain differences overflow. From a pit of -1e308 to a setpoint
    // of 1e308 is 2e308, beyond the largest double of about 1.8e308, so subtracting one from the
    // other would already give infinity.
    constexpr double largest = std::numeric_limits<double>::max();
    const struct
    {
        double pit, food, setpoint;
    } cases[] = {{-1e308, 0, 1e308}, {1e308, -1e308, -1e308}, {largest, largest, -largest}, {-largest, largest, largest}};
    for (const auto &each : cases) {
        SCOPED_TRACE(testing::Message() << each.pit << " " << each.food << " " << each.setpoint);
        runTask(client().configureSimulation(smokerID, SmokerSimulation(true, each.pit, each.food, each.setpoint, 2, 60)));
        // The cases all record into the same cook, so each one checks only the 20 readings added
        // after this count.
        const std::size_t before = cook().readings.size();
        readings(20, 60);
        ASSERT_EQ(cook().readings.size(), before + 20);
        for (std::size_t index = before; index < cook().readings.size(); ++index) {
            const cinderly::models::Reading &reading = cook().readings.at(index);
            EXPECT_TRUE(std::isfinite(*reading.grill));
            for (const cinderly::models::ProbeReading &probe : reading.probes)
                EXPECT_TRUE(std::isfinite(*probe.temperature));
        }
        const SmokerSimulation shown = runTask(client().getSimulation(smokerID));
        EXPECT_TRUE(std::isfinite(shown.pitTemperature) && std::isfinite(shown.foodTemperature));
    }
    // What the readings went into still encodes.
    EXPECT_EQ(runTask(client().getCook(cook().cook.id)).cook.id, cook().cook.id);
}

TEST_F(SimulatorTest, WhatCannotBeEncodedFailsItsOneAnswerOrMessage)
{
    // Answers the simulation route with an infinite pit temperature, which JSON has no way to
    // write. The failure therefore comes while the answer is encoded, after the handler has
    // returned.
    service.route("GET", u"api/v1/smokers/{}/simulation"_s, devservices::CinderlyDevService::Access::signedIn,
                  [](const devservices::CinderlyCall &call) {
                      return call.record(SmokerSimulation(true, std::numeric_limits<double>::infinity(), 40, 225, 1, 1));
                  });
    try {
        runTask(client().getSimulation(smokerID));
        ADD_FAILURE() << "an answer with an infinite number";
    } catch (const cinderly::api::CinderlyError &error) {
        EXPECT_EQ(error.code(), u"internal"_s);
    }
    // Another request still succeeds, so the failed answer cost only the request it belonged to.
    EXPECT_EQ(runTask(client().getSmoker(smokerID)).id, smokerID);

    devservices::LiveSocketArea &live = service.area<devservices::LiveSocketArea>();
    const devservices::LiveStream &stream = live.stream(smokerID);
    // The cook's start went out before.
    const std::int64_t seq = stream.seq();
    // Counts what a follower starting from 0 is sent now, as the base for the last check of the
    // test.
    const std::size_t opening = stream.opening(0, std::nullopt, cinderly::models::Timestamp{1'750'000'000'000}).size();
    cinderly::models::RealtimeReading reading;
    reading.reading.receivedAt = cinderly::models::Timestamp{1'750'000'000'000};
    // Neither NaN here nor the infinity in the alert below can be written as JSON, so both a
    // reading and an alert are tried.
    reading.reading.grill = std::numeric_limits<double>::quiet_NaN();
    live.publishReading(smokerID, reading);
    cinderly::models::RealtimeAlert alert;
    alert.action = cinderly::models::RealtimeAlert::Action::fired;
    alert.alert.id = u"a-1"_s;
    alert.alert.values = {{u"temperature"_s, std::numeric_limits<double>::infinity()}};
    live.publishAlert(smokerID, alert);
    // A message that fails to encode must leave no trace: no reading kept, no sequence number
    // used, no alert listed. Otherwise followers would see a gap in the numbers, or a snapshot
    // holding an alert that was never sent.
    EXPECT_TRUE(stream.readings().empty());
    EXPECT_EQ(stream.seq(), seq);
    EXPECT_TRUE(stream.snapshot().activeAlerts.empty());
    // The next message goes out as always, and a new follower still gets its hello.
    alert.alert.values.clear();
    live.publishAlert(smokerID, alert);
    EXPECT_EQ(stream.seq(), seq + 1);
    EXPECT_EQ(stream.opening(0, std::nullopt, cinderly::models::Timestamp{1'750'000'000'000}).size(), opening + 1);
}

// The simulated food of one run, reading by reading at speed 1 until the first probe reaches 203 °F.
struct Warming
{
    // Stays 0 if the probe does not reach the target before the run is given up, so a lower bound
    // on it also catches a run that never finished.
    double hoursToTarget = 0;
    // Added up reading by reading while the first probe is in a stall.
    double stallHours = 0;
    // The temperature at which the stall began, taken from the cook's event and not from the
    // simulation; empty if no such event was recorded.
    std::optional<double> stallStart;
    double afterOneHour = 0;
};

// Followers of a smoker learn of its cook and the food on it, targets included, as from the
// service: the hello and the live snapshot carry them, and the stop ends the cook there too.
TEST_F(SimulatorTest, TheLiveStreamCarriesTheCookAndTheFoodOnIt)
{
    cinderly::models::FoodItemInput food;
    food.foodType = u"pork-shoulder"_s;
    food.probeChannel = u"food-1"_s;
    food.target = cinderly::models::ProbeTarget{203, cinderly::models::TemperatureUnit::fahrenheit};
    runTask(client().createFoodItem(cook().cook.id, food, cinderly::api::IdempotencyKey::makeRandom()));

    const devservices::LiveStream &stream = service.area<devservices::LiveSocketArea>().stream(smokerID);
    // No reading has been taken by this test, so the cook and its food must reach the snapshot
    // through the changes themselves and not along with a reading.
    ASSERT_TRUE(stream.snapshot().cook);
    EXPECT_EQ(stream.snapshot().cook->id, cook().cook.id);
    ASSERT_TRUE(stream.snapshot().foodItems);
    ASSERT_EQ(stream.snapshot().foodItems->size(), 1u);
    EXPECT_EQ(stream.snapshot().foodItems->front().target->temperature, 203);
    const auto live = runTask(client().getLiveSnapshot(smokerID, std::nullopt)).value();
    ASSERT_TRUE(live && live->foodItems);
    EXPECT_EQ(live->foodItems->front().probeChannel, u"food-1"_s);

    service.area<devservices::CooksArea>().stopCook(accountID, cook().cook.id);
    // A stopped cook stays in the snapshot with its new state, so a follower can tell a cook that
    // ended from one that never was.
    ASSERT_TRUE(stream.snapshot().cook);
    EXPECT_EQ(stream.snapshot().cook->state, cinderly::models::CookState::stopped);
}

// One change to the recording through the service, and what a follower who comes later finds of it.
struct StreamedChange
{
    // Becomes part of the test's name, so it has to be unique in the list and made of letters,
    // digits or underscores.
    const char *name;
    std::function<void(const cinderly::api::CinderlyClient &client, const QString &cookID, const QString &foodID,
                       const QString &markID, const QString &smokerID)>
        change;
    // Judges the snapshot decoded from a new follower's hello, not the one held in the service, so
    // a field lost in encoding fails too.
    std::function<bool(const cinderly::models::LiveSnapshot &snapshot)> shows;
};

class StreamedChangeTest : public SimulatorTest, public ::testing::WithParamInterface<StreamedChange>
{
};

// Every change to what the stream reports reaches its followers as it happens, and a follower
// that comes later (a sign-in again) finds it in its hello, never the state before.
TEST_P(StreamedChangeTest, ReachesTheFollowersAndTheHelloOfANewOne)
{
    cinderly::models::FoodItemInput food;
    food.foodType = u"pork-shoulder"_s;
    food.probeChannel = u"food-1"_s;
    food.target = cinderly::models::ProbeTarget{203, cinderly::models::TemperatureUnit::fahrenheit};
    const QString cookID = cook().cook.id;
    // The food and the mark are created before the sequence number is read, because creating them
    // sends messages as well and would upset the count of one.
    const QString foodID = runTask(client().createFoodItem(cookID, food, cinderly::api::IdempotencyKey::makeRandom())).item.id;
    const QString markID = runTask(client().createMark(cookID, {cinderly::models::MarkKind::spritzed, u"Apple juice"_s},
                                                       cinderly::api::IdempotencyKey::makeRandom()))
                               .id;
    const devservices::LiveStream &stream = service.area<devservices::LiveSocketArea>().stream(smokerID);
    const std::int64_t before = stream.seq();

    GetParam().change(client(), cookID, foodID, markID, smokerID);
    // One message to those following.
    EXPECT_EQ(stream.seq(), before + 1);
    // With no earlier position given there is nothing to replay, so the opening is the hello
    // alone.
    const std::vector<QByteArray> frames = stream.opening(std::nullopt, std::nullopt, cinderly::models::Timestamp::now());
    ASSERT_EQ(frames.size(), 1u);
    // std::get throws if the frame decodes to another kind of message, which fails the test.
    const auto hello = std::get<cinderly::models::RealtimeHello>(cinderly::models::CinderlyJSON::decode<cinderly::models::RealtimeMessage>(frames.front()).value);
    EXPECT_TRUE(GetParam().shows(hello.snapshot));
}

// Gives null both when the snapshot has no food list and when the list is empty, so callers test
// the pointer before reading from it. It points into the snapshot and is valid only as long as
// that is.
const cinderly::models::FoodItem *firstFood(const cinderly::models::LiveSnapshot &snapshot)
{
    return snapshot.foodItems && !snapshot.foodItems->empty() ? &snapshot.foodItems->front() : nullptr;
}

// Null when there are no marks; the result points into the snapshot passed in.
const cinderly::models::Mark *firstMark(const cinderly::models::LiveSnapshot &snapshot)
{
    return snapshot.recentMarks.empty() ? nullptr : &snapshot.recentMarks.front();
}

INSTANTIATE_TEST_SUITE_P(
    Routes, StreamedChangeTest,
    ::testing::Values(
        StreamedChange{"AFoodsTargetChanged",
                       [](const auto &client, const QString &cookID, const QString &foodID, const QString &, const QString &) {
                           cinderly::models::FoodItemUpdate update;
                           update.target = cinderly::models::Nullable<cinderly::models::ProbeTarget>(
                               cinderly::models::ProbeTarget{150, cinderly::models::TemperatureUnit::fahrenheit});
                           runTask(client.updateFoodItem(cookID, foodID, update));
                       },
                       [](const auto &snapshot) { return firstFood(snapshot) && firstFood(snapshot)->target->temperature == 150; }},
        StreamedChange{"AFoodsTargetCleared",
                       [](const auto &client, const QString &cookID, const QString &foodID, const QString &, const QString &) {
                           cinderly::models::FoodItemUpdate update;
                           // An explicit null takes the target away but keeps the food listed. The
                           // check therefore asks first for a food and then for its missing
                           // target, so that a removed food does not pass for a cleared one.
                           update.target = cinderly::models::Nullable<cinderly::models::ProbeTarget>(cinderly::models::null);
                           runTask(client.updateFoodItem(cookID, foodID, update));
                       },
                       [](const auto &snapshot) { return firstFood(snapshot) && !firstFood(snapshot)->target; }},
        StreamedChange{"AFoodRemoved",
                       [](const auto &client, const QString &cookID, const QString &foodID, const QString &, const QString &) {
                           runTask(client.deleteFoodItem(cookID, foodID));
                       },
                       [](const auto &snapshot) { return snapshot.foodItems && snapshot.foodItems->empty(); }},
        StreamedChange{"AFoodAdded",
                       [](const auto &client, const QString &cookID, const QString &, const QString &, const QString &) {
                           cinderly::models::FoodItemInput food;
                           food.foodType = u"brisket"_s;
                           // The prepared food sits on food-1, so this one goes on the second
                           // channel and the list must grow to 2.
                           food.probeChannel = u"food-2"_s;
                           runTask(client.createFoodItem(cookID, food, cinderly::api::IdempotencyKey::makeRandom()));
                       },
                       [](const auto &snapshot) { return snapshot.foodItems && snapshot.foodItems->size() == 2; }},
        StreamedChange{"AMarkChanged",
                       [](const auto &client, const QString &cookID, const QString &, const QString &markID, const QString &) {
                           cinderly::models::UpdateMarkRequest update;
                           update.text = u"Cider vinegar"_s;
                           runTask(client.updateMark(cookID, markID, update));
                       },
                       [](const auto &snapshot) {
                           return snapshot.recentMarks.size() == 1 && firstMark(snapshot)->text == u"Cider vinegar"_s;
                       }},
        StreamedChange{"AMarkRemoved",
                       [](const auto &client, const QString &cookID, const QString &, const QString &markID, const QString &) {
                           runTask(client.deleteMark(cookID, markID));
                       },
                       [](const auto &snapshot) { return snapshot.recentMarks.empty(); }},
        StreamedChange{"AMarkAdded",
                       [](const auto &client, const QString &cookID, const QString &, const QString &, const QString &) {
                           runTask(client.createMark(cookID, {cinderly::models::MarkKind::wrapped, u"Butcher paper"_s},
                                                     cinderly::api::IdempotencyKey::makeRandom()));
                       },
                       [](const auto &snapshot) {
                           // The new mark is looked for at the back, as the list runs from the
                           // oldest to the newest with the prepared mark in front.
                           return snapshot.recentMarks.size() == 2 && snapshot.recentMarks.back().text == u"Butcher paper"_s;
                       }},
        StreamedChange{"TheCookRenamed",
                       [](const auto &client, const QString &cookID, const QString &, const QString &, const QString &) {
                           cinderly::models::UpdateCookRequest update;
                           update.title = u"Sunday butt"_s;
                           runTask(client.updateCook(cookID, update));
                       },
                       [](const auto &snapshot) { return snapshot.cook && snapshot.cook->title == u"Sunday butt"_s; }},
        StreamedChange{"TheCooksAutoStopChanged",
                       [](const auto &client, const QString &cookID, const QString &, const QString &, const QString &) {
                           cinderly::models::UpdateCookRequest update;
                           update.autoStopHours = 24;
                           runTask(client.updateCook(cookID, update));
                       },
                       [](const auto &snapshot) { return snapshot.cook && snapshot.cook->autoStopHours == 24; }},
        StreamedChange{"TheCookExtended",
                       [](const auto &client, const QString &cookID, const QString &, const QString &, const QString &) {
                           runTask(client.extendCook(cookID, 2));
                       },
                       [](const auto &snapshot) {
                           // Measured from the start of the cook, 14 hours are 14 × 3,600,000 =
                           // 50,400,000 ms. The 2 hours asked for are thus added to the time the
                           // cook already had and do not replace it.
                           return snapshot.cook
                               && snapshot.cook->autoStopAt.milliseconds - snapshot.cook->startedAt.milliseconds == 14 * 3'600'000LL;
                       }},
        StreamedChange{"ACommandSent",
                       [](const auto &client, const QString &, const QString &, const QString &, const QString &smokerID) {
                           // The clock is not moved after this, so the command is still open when
                           // the hello is read.
                           runTask(client.createCommand(smokerID, CommandRequest{CommandRequest::SetLight{true}},
                                                        cinderly::api::IdempotencyKey::makeRandom()));
                       },
                       [](const auto &snapshot) { return snapshot.openCommands.size() == 1; }}),
    [](const auto &info) { return std::string(info.param.name); });

// A recording started with its own auto-stop is reported with it from the start.
TEST_F(SimulatorTest, ACookStartedWithAnAutoStopIsReportedWithIt)
{
    // Ends the cook started by the fixture, so that the smoker is free for one with its own
    // auto-stop.
    service.area<devservices::CooksArea>().stopCook(accountID, cook().cook.id);
    cinderly::models::StartCookRequest request;
    request.autoStopHours = 24;
    const QString cookID = runTask(client().startCook(smokerID, request, cinderly::api::IdempotencyKey::makeRandom())).id;
    const std::optional<cinderly::models::Cook> &reported = service.area<devservices::LiveSocketArea>().stream(smokerID).snapshot().cook;
    ASSERT_TRUE(reported);
    EXPECT_EQ(reported->id, cookID);
    EXPECT_EQ(reported->autoStopHours, 24);
    // The hours and the end time are separate fields and have to agree: 24 hours are 86,400,000 ms
    // after the start.
    EXPECT_EQ(reported->autoStopAt.milliseconds - reported->startedAt.milliseconds, 24 * 3'600'000LL);
}

class FoodWarmingTest : public SimulatorTest
{
protected:
    // Runs one cook from food at 40 °F until the first probe reaches 203, and gathers the figures
    // on the way. The pit starts at its setpoint, so the time measured is that of the food and not
    // of the grill heating up.
    Warming warm(double setpoint)
    {
        runTask(client().configureSimulation(smokerID, SmokerSimulation(true, setpoint, 40, setpoint, 1, 1)));
        // A reading's share of an hour. With 720 readings to the hour this is 1/720, or 5 seconds.
        const double hoursPerReading = std::chrono::duration<double>(SimulatorsArea::readingInterval).count() / 3600;
        Warming warming;
        platform::runPendingTasks();
        // Gives up after just under 24 simulated hours, 24 × 720 = 17,280 readings, so that food
        // which never gets there cannot keep the test running forever.
        for (int count = 1; count < 24 * 720; ++count) {
            serviceClock.advance(SimulatorsArea::readingInterval);
            const SimulatorsArea::Simulation &simulation = *service.area<SimulatorsArea>().find(smokerID);
            if (simulation.stalledSince.front())
                warming.stallHours += hoursPerReading;
            // The 720th reading falls exactly one hour into the run.
            if (count == 720)
                warming.afterOneHour = simulation.probes.front();
            if (simulation.probes.front() >= 203) {
                // At 7,200 readings, for example, this gives 10 hours.
                warming.hoursToTarget = count * hoursPerReading;
                break;
            }
        }
        for (const cinderly::models::CookEvent &event : cook().events) {
            // The type is tested first, because the channel is then read from data that belongs to
            // a stall event. If several match, the last one is kept.
            if (event.type == cinderly::models::CookEventType::stallStarted && event.data.at(u"channel"_s).stringValue() == u"food-1"_s)
                warming.stallStart = event.data.at(u"startTemperature"_s).numberValue();
        }
        return warming;
    }
};

TEST_F(FoodWarmingTest, AButtTakesHoursWithAStallRecordedOnTheCook)
{
    // The bounds that follow are wide on purpose of shape, not precision: slow in the first hour,
    // 8 to 14 hours in all, and more than 2 of them in a stall that begins between 150 and 170 °F.
    const Warming warming = warm(225);
    EXPECT_LT(warming.afterOneHour, 100);
    EXPECT_GT(warming.hoursToTarget, 8);
    EXPECT_LT(warming.hoursToTarget, 14);
    EXPECT_GT(warming.stallHours, 2);
    ASSERT_TRUE(warming.stallStart);
    EXPECT_GE(*warming.stallStart, 150);
    EXPECT_LT(*warming.stallStart, 170);
    // The stall ended before the target, and the cook's summary has it.
    EXPECT_TRUE(std::any_of(cook().events.begin(), cook().events.end(), [](const cinderly::models::CookEvent &event) {
        return event.type == cinderly::models::CookEventType::stallEnded;
    }));
    const cinderly::models::CookDetail detail = runTask(client().getCook(cook().cook.id));
    ASSERT_TRUE(detail.summary);
    // Exactly one stall: a probe wavering around the stall's limits must not be recorded as
    // several short ones.
    ASSERT_EQ(detail.summary->stalls.size(), 1u);
    EXPECT_EQ(detail.summary->stalls.front().channel, u"food-1"_s);
}

TEST_F(FoodWarmingTest, AHotterGrillIsFasterAndStallsShorter)
{
    const Warming slow = warm(225);
    // The second run configures the same smoker again, which puts the food back to 40. Without
    // that it would still be at 203 and the run would end on its first reading.
    const Warming fast = warm(275);
    // The gain has to be more than 2 hours: if the slow run takes 10, the fast one must take less
    // than 8.
    EXPECT_LT(fast.hoursToTarget, slow.hoursToTarget - 2);
    EXPECT_LT(fast.stallHours, slow.stallHours);
}

// Each alert as the service sends it: a fired message, listed among the active alerts, a cleared
// message, no longer listed.
class SimulatorAlertsTest : public SimulatorTest
{
protected:
    // Replays the stream from 0 and keeps only the alerts, oldest first. The result covers
    // everything sent since the smoker was created, so it grows from one fired message to a fired
    // and a cleared one.
    std::vector<cinderly::models::RealtimeAlert> messages()
    {
        std::vector<cinderly::models::RealtimeAlert> alerts;
        const devservices::LiveStream &stream = service.area<devservices::LiveSocketArea>().stream(smokerID);
        for (const QByteArray &frame : stream.opening(0, std::nullopt, cinderly::models::Timestamp{0})) {
            const auto message = cinderly::models::CinderlyJSON::decode<cinderly::models::RealtimeMessage>(frame);
            if (const auto *alert = std::get_if<cinderly::models::RealtimeAlert>(&message.value))
                alerts.push_back(*alert);
        }
        return alerts;
    }
    // Asks through the client, so it checks what a request answers while messages() checks what
    // the stream sent.
    std::vector<cinderly::models::Alert> listed()
    {
        return runTask(client().getLiveSnapshot(smokerID, std::nullopt)).value()->activeAlerts;
    }
    // The update holds the switch first and the parameters second; a test passes std::nullopt for
    // the one it does not mean to change.
    void setRule(const QString &kind, cinderly::models::AlertRuleUpdate update)
    {
        runTask(client().updateAlertRule(smokerID, kind, std::move(update)));
    }
    // The target of the food on the first probe, as Cinderly keeps it on the service.
    void setFoodTarget(double fahrenheit)
    {
        auto &cooks = service.area<devservices::CooksArea>();
        devservices::CooksArea::StoredCook &stored = *cooks.find(accountID, cook().cook.id);
        const cinderly::models::ProbeTarget target{fahrenheit, cinderly::models::TemperatureUnit::fahrenheit};
        // Changes the target of a food already on the probe and adds a food only if there is none,
        // so repeated calls, such as 152 and later 203, keep to one food on food-1.
        for (cinderly::models::FoodItem &item : stored.foodItems) {
            if (item.probeChannel == u"food-1") {
                item.target = target;
                return;
            }
        }
        cinderly::models::FoodItemInput food;
        food.foodType = u"brisket"_s;
        food.probeChannel = u"food-1"_s;
        food.target = target;
        cooks.addFoodItem(stored, food);
    }
    // The target the grill itself holds for the first probe, as a probe-target command gives it.
    void setGrillTarget(double fahrenheit)
    {
        const_cast<SimulatorsArea::Simulation *>(service.area<SimulatorsArea>().find(smokerID))->probeTargets[u"food-1"_s] = fahrenheit;
    }
    // Fires, is listed, clears and is no longer listed, with the values given.
    void expectFiresAndClears(const QString &kind, const std::function<void()> &fire, const std::function<void()> &clear,
                              const cinderly::models::JSONValue::Object &values = {})
    {
        fire();
        std::vector<cinderly::models::RealtimeAlert> sent = messages();
        // Expects the first alert since the smoker was created, so a caller must not have raised
        // one before. Stopping here on a wrong count also keeps back() from being called on an
        // empty list.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent.back().action, cinderly::models::RealtimeAlert::Action::fired);
        EXPECT_EQ(sent.back().alert.kind.rawValue, kind);
        // Compared before clear() runs, because clearing may start another cook and cook() would
        // then give that one.
        EXPECT_EQ(sent.back().alert.cookId, cook().cook.id);
        // Only the values named by the caller are compared; the alert may carry others.
        for (const auto &[name, value] : values)
            EXPECT_EQ(sent.back().alert.values.at(name), value) << name.toStdString();
        ASSERT_EQ(listed().size(), 1u);
        EXPECT_EQ(listed().front().id, sent.back().alert.id);

        clear();
        sent = messages();
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent.back().action, cinderly::models::RealtimeAlert::Action::cleared);
        // The cleared message has to carry the ID of the fired one, since that is how a follower
        // knows which alert is over.
        EXPECT_EQ(sent.back().alert.id, sent.front().alert.id);
        EXPECT_TRUE(sent.back().alert.clearedAt);
        EXPECT_TRUE(listed().empty());
    }
};

TEST_F(SimulatorAlertsTest, AProbeReachingItsFoodsTarget)
{
    runTask(client().configureSimulation(smokerID, SmokerSimulation(true, 225, 150, 225, 1, 1)));
    // The food starts at 150, so 152 is passed within the hour of 720 readings. The probe then
    // stays above the target for the rest of it, and still only one alert may be sent.
    setFoodTarget(152);
    expectFiresAndClears(
        u"probe-target-reached"_s, [&] { readings(720); },
        [&] {
            // Raising the target above the food's temperature ends the condition, and the alert
            // clears at the next reading.
            setFoodTarget(203);
            readings(1);
        },
        {{u"channel"_s, u"food-1"_s}, {u"target"_s, 152.0}, {u"unit"_s, u"F"_s}});
}

// A simulated grill's channels leave the target to Cinderly: a target the grill was once given is
// reported nowhere and raises nothing; on a channel that says the controller holds the target, it
// does, before the food's.
TEST_F(SimulatorAlertsTest, TheGrillsOwnTargetCountsOnlyWhereItsChannelSaysTheControllerHoldsIt)
{
    runTask(client().configureSimulation(smokerID, SmokerSimulation(true, 225, 150, 225, 1, 1)));
    // The two targets differ so that it shows which one counts: in this hour the food passes 152
    // but stays below 203, so an alert could come only from the grill's own target.
    setGrillTarget(152);
    setFoodTarget(203);
    readings(720);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(cook().readings.back().probes.at(0).target, std::nullopt);

    // Goes through the stored profile by reference, so the change takes effect in the service for
    // the next reading.
    for (cinderly::models::ChannelProfile &channel : service.area<devservices::SmokersArea>().find(accountID, smokerID)->smoker.profile.channels) {
        if (channel.id == u"food-1")
            channel.targetEnforcement = cinderly::models::ProbeTargetEnforcement::controller;
    }
    // Nothing but the channel's enforcement has changed, so the target of 152 now reported and the
    // alert for it follow from that alone.
    readings(1);
    EXPECT_EQ(cook().readings.back().probes.at(0).target, 152.0);
    const std::vector<cinderly::models::RealtimeAlert> sent = messages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.back().alert.values.at(u"target"_s), cinderly::models::JSONValue(152.0));
}

TEST_F(SimulatorAlertsTest, TheGrillAwayFromItsSetpointPastTheRulesThresholdForItsDuration)
{
    // Sets a threshold of 15 degrees and a duration of 60,000 ms, which is 12 intervals of 5
    // seconds at speed 1.
    setRule(u"grill-out-of-range"_s, {std::nullopt, cinderly::models::AlertRuleParams{15, std::nullopt, 60'000}});
    runTask(client().configureSimulation(smokerID, SmokerSimulation(true, 200, 40, 225, 1, 1)));
    // 25 below for less than the minute raises nothing.
    readings(2);
    EXPECT_TRUE(messages().empty());
    expectFiresAndClears(
        u"grill-out-of-range"_s,
        [&] {
            // Starting at 100 keeps the pit more than 15 below 225 for the whole minute although
            // it is heating up. Thirteen readings span 12 intervals, just the 60 seconds of the
            // rule.
            runTask(client().configureSimulation(smokerID, SmokerSimulation(true, 100, 40, 225, 1, 1)));
            readings(13);
        },
        [&] { readings(30); }, {{u"direction"_s, u"cold"_s}, {u"setpoint"_s, 225.0}});
}

TEST_F(SimulatorAlertsTest, LostContact)
{
    runTask(client().configureSimulation(smokerID, SmokerSimulation(true, 225, 40, 225, 1, 1)));
    // Some readings come first, so that there is contact to lose.
    readings(2);
    expectFiresAndClears(
        u"connection-lost"_s,
        [&] {
            runTask(client().configureSimulation(smokerID, false));
            // Still silent after 9 minutes and fired by the tenth, which fixes the length of the
            // silence to within a minute.
            serviceClock.advance(9min);
            EXPECT_TRUE(messages().empty());
            serviceClock.advance(1min);
        },
        [&] {
            // Running again is followed by a reading, which is the sign of renewed contact that
            // clears the alert.
            runTask(client().configureSimulation(smokerID, true));
            readings(1);
        });
}

TEST_F(SimulatorAlertsTest, ARecordingThatStopped)
{
    // Stopping through the client gives "person" as the reason, and the alert ends when the smoker
    // gets a new cook.
    expectFiresAndClears(
        u"cook-stopped"_s, [&] { runTask(client().stopCook(cook().cook.id)); },
        [&] { service.area<devservices::CooksArea>().startCook(accountID, smokerID); }, {{u"reason"_s, u"person"_s}});
}

TEST_F(SimulatorAlertsTest, ADisabledRuleRaisesNothing)
{
    // Apart from this rule the setup is the one in which a food at 150 passes its target of 152
    // within the hour and fires, so the silence is due to the rule being off.
    setRule(u"probe-target-reached"_s, {false, std::nullopt});
    runTask(client().configureSimulation(smokerID, SmokerSimulation(true, 225, 150, 225, 1, 1)));
    setFoodTarget(152);
    readings(720);
    EXPECT_TRUE(messages().empty());
}

} // namespace
