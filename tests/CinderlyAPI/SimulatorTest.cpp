#include "OperationsFixture.h"

#include "CinderlyModels/Foundation/Commands.h"
#include "CinderlyModels/Smokers/SmokerSimulation.h"

#include "DevServices/Cinderly/CooksArea.h"
#include "DevServices/Cinderly/SimulatorsArea.h"

#include "Platform/Tasks/TaskHandle.h"

#include "TestSupport/RunTask.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using cinderly::models::CommandRequest;
using cinderly::models::SmokerSimulation;
using devservices::SimulatorsArea;
using testsupport::runTask;

namespace {

class SimulatorTest : public apitest::OperationsTest
{
protected:
    SimulatorTest()
    {
        smokerID = runTask(client().createSimulator(u"Yard"_s)).id;
        service.area<devservices::CooksArea>().startCook(accountID, smokerID);
    }

    const devservices::CooksArea::StoredCook &cook() { return service.area<devservices::CooksArea>().cooks().back(); }
    // Lets the simulation reach its next wait, then moves the service's clock by that many readings.
    void readings(int count, std::int64_t speed = 1)
    {
        platform::runPendingTasks();
        for (int index = 0; index < count; ++index)
            serviceClock.advance(SimulatorsArea::readingInterval / speed);
    }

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
    runTask(client().configureSimulation(smokerID, SmokerSimulation(true, 70, 40, 225, 2, 1)));
    readings(60);
    ASSERT_EQ(cook().readings.size(), 60u);
    const cinderly::models::Reading &first = cook().readings.front();
    const cinderly::models::Reading &last = cook().readings.back();
    EXPECT_LT(*first.grill, 120);
    EXPECT_NEAR(*last.grill, 225, 3);
    EXPECT_EQ(last.setpoint, 225);
    ASSERT_EQ(last.probes.size(), 2u);
    EXPECT_EQ(last.probes.at(1).channel, u"food-2"_s);
    EXPECT_GT(*last.probes.at(0).temperature, 100);
    EXPECT_LT(*last.probes.at(0).temperature, 225);

    const SmokerSimulation shown = runTask(client().getSimulation(smokerID));
    EXPECT_NEAR(shown.pitTemperature, 225, 3);
    EXPECT_EQ(shown.recording, true);
}

TEST_F(SimulatorTest, ASetpointCommandIsAppliedAndConfirmedAfterAShortDelay)
{
    runTask(client().configureSimulation(smokerID, SmokerSimulation(true, 225, 40, 225, 1, 4)));
    const QString commandID = runTask(client().createCommand(
        smokerID, CommandRequest{CommandRequest::SetSetpoint{121.0, cinderly::models::TemperatureUnit::celsius}}, {})).id;
    readings(1, 4);
    EXPECT_EQ(runTask(client().getCommand(smokerID, commandID)).state, cinderly::models::CommandState::pending);
    readings(1, 4);
    const cinderly::models::Command settled = runTask(client().getCommand(smokerID, commandID));
    EXPECT_EQ(settled.state, cinderly::models::CommandState::confirmed);
    EXPECT_TRUE(settled.settledAt);
    EXPECT_NEAR(runTask(client().getSimulation(smokerID)).setpoint, 249.8, 0.01);
    readings(60, 4);
    EXPECT_NEAR(*cook().readings.back().grill, 250, 3);
}

TEST_F(SimulatorTest, StoppingEndsTheReadings)
{
    runTask(client().configureSimulation(smokerID, true));
    readings(3);
    EXPECT_EQ(runTask(client().configureSimulation(smokerID, false)).running, false);
    readings(3);
    EXPECT_EQ(cook().readings.size(), 3u);
    EXPECT_EQ(serviceClock.sleeperCount(), 0u);
}

TEST_F(SimulatorTest, OnlySimulatedSmokersOfTheAccountAndSaneParameters)
{
    const auto refusal = [&](platform::Task<SmokerSimulation> call) {
        try {
            runTask(std::move(call));
            return u"accepted"_s;
        } catch (const cinderly::api::CinderlyError &error) {
            return error.code();
        }
    };
    EXPECT_EQ(refusal(client().getSimulation(u"smk-404"_s)), u"not_found"_s);
    EXPECT_EQ(refusal(client().configureSimulation(smokerID, SmokerSimulation(true, 70, 40, 225, 9, 1))), u"validation_failed"_s);
    EXPECT_EQ(refusal(client().configureSimulation(smokerID, SmokerSimulation(true, 70, 40, 225, 1, 0))), u"validation_failed"_s);
    EXPECT_THROW(runTask(client().createSimulator(u"  "_s)), cinderly::api::CinderlyError);
}

} // namespace
