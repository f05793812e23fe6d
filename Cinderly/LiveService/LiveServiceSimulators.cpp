// Simulated smokers: the service makes their readings while their simulation runs.

#include "Cinderly/LiveService/LiveService.h"

#include "Cinderly/LiveService/FleetConversions.h"
#include "Cinderly/LiveService/ServiceFailures.h"

#include "CinderlyModels/Smokers/SmokerSimulation.h"

namespace cinderly {

platform::Task<Smoker> LiveService::createSimulator(QString name)
{
    const api::CinderlyClient client = requireClient();
    std::optional<models::Smoker> created;
    try {
        created = co_await client.createSimulator(name);
    } catch (...) {
        rethrowAsServiceError(std::current_exception());
    }
    upsertSmoker(*created);
    co_return makeSmoker(*created);
}

platform::Task<models::SmokerSimulation> LiveService::simulation(QString smokerID)
{
    const api::CinderlyClient client = requireClient();
    std::optional<models::SmokerSimulation> answer;
    try {
        answer = co_await client.getSimulation(smokerID);
    } catch (...) {
        rethrowAsServiceError(std::current_exception());
    }
    co_return *answer;
}

platform::Task<models::SmokerSimulation> LiveService::configureSimulation(QString smokerID, models::SmokerSimulation simulation)
{
    const api::CinderlyClient client = requireClient();
    std::optional<models::SmokerSimulation> answer;
    try {
        answer = co_await client.configureSimulation(smokerID, simulation);
    } catch (...) {
        rethrowAsServiceError(std::current_exception());
    }
    co_return *answer;
}

platform::Task<models::SmokerSimulation> LiveService::setSimulationRunning(QString smokerID, bool running)
{
    const api::CinderlyClient client = requireClient();
    std::optional<models::SmokerSimulation> answer;
    try {
        answer = co_await client.configureSimulation(smokerID, running);
    } catch (...) {
        rethrowAsServiceError(std::current_exception());
    }
    co_return *answer;
}

} // namespace cinderly
