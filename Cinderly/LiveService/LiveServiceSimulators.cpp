// Simulated smokers: the service makes their readings while their simulation runs.

#include "Cinderly/LiveService/LiveService.h"

#include "Cinderly/LiveService/FleetConversions.h"
#include "Cinderly/LiveService/ServiceFailures.h"

#include "CinderlyModels/Smokers/SmokerSimulation.h"

namespace cinderly {

// The new smoker is put into the held list and the store before the answer is returned, so a
// caller can look it up at once.
platform::Task<Smoker> LiveService::createSimulator(QString name)
{
    const api::CinderlyClient client = requireClient();
    const models::Smoker created = co_await answerOrServiceError(client.createSimulator(name));
    upsertSmoker(created);
    co_return makeSmoker(created);
}

platform::Task<models::SmokerSimulation> LiveService::simulation(QString smokerID)
{
    const api::CinderlyClient client = requireClient();
    co_return co_await answerOrServiceError(client.getSimulation(smokerID));
}

// Sends a whole configuration and returns the service's answer, which may be used in place of the
// values sent. Nothing is kept here.
platform::Task<models::SmokerSimulation> LiveService::configureSimulation(QString smokerID, models::SmokerSimulation simulation)
{
    const api::CinderlyClient client = requireClient();
    co_return co_await answerOrServiceError(client.configureSimulation(smokerID, simulation));
}

// Uses the overload that takes only the running flag, so the caller need not read the
// configuration first to start or stop the simulation.
platform::Task<models::SmokerSimulation> LiveService::setSimulationRunning(QString smokerID, bool running)
{
    const api::CinderlyClient client = requireClient();
    co_return co_await answerOrServiceError(client.configureSimulation(smokerID, running));
}

} // namespace cinderly
