/*
 * Creates simulated smokers and reads or changes their simulation. Creation posts to simulators
 * and answers with a Smoker, while the other calls work on the simulation path under an existing
 * smoker and answer with its SmokerSimulation. The two configureSimulation overloads share one
 * request builder and differ only in the body they attach.
 */
#include "CinderlyAPI/Core/APIPath.h"
#include "CinderlyAPI/Core/CinderlyClient.h"
#include "CinderlyAPI/Operations/OperationTypeNames.h"

#include "CinderlyModels/Smokers/SmokerSimulation.h"

using namespace Qt::StringLiterals;

namespace cinderly::api {

namespace {

// The one-key bodies of the simulator operations.
struct SimulatorNameBody
{
    QString name;
};
struct SimulationSwitchBody
{
    bool running = false;
};
// Describing the structs exposes their member names to the JSON encoding, so renaming a member
// changes the key that is sent.
BOOST_DESCRIBE_STRUCT(SimulatorNameBody, (), (name))
BOOST_DESCRIBE_STRUCT(SimulationSwitchBody, (), (running))

APIRequest simulationRequest(const QString &smokerID)
{
    // The request has no body yet; each caller adds its own.
    return APIRequest{u"configureSimulation"_s, HTTPMethod::put, encodeAPIPath({u"smokers"_s, smokerID, u"simulation"_s})};
}

} // namespace

platform::Task<models::Smoker> CinderlyClient::createSimulator(QString name) const
{
    const APIRequest request = APIRequest{u"createSimulator"_s, HTTPMethod::post, encodeAPIPath({u"simulators"_s})}
                                   .withJSONBody(SimulatorNameBody{std::move(name)});
    co_return (co_await send<models::Smoker>(request)).value;
}

platform::Task<models::SmokerSimulation> CinderlyClient::getSimulation(QString smokerID) const
{
    const APIRequest request{u"getSimulation"_s, HTTPMethod::get, encodeAPIPath({u"smokers"_s, smokerID, u"simulation"_s})};
    co_return (co_await send<models::SmokerSimulation>(request)).value;
}

platform::Task<models::SmokerSimulation> CinderlyClient::configureSimulation(QString smokerID,
                                                                            models::SmokerSimulation simulation) const
{
    const APIRequest request = simulationRequest(smokerID).withJSONBody(simulation);
    co_return (co_await send<models::SmokerSimulation>(request)).value;
}

platform::Task<models::SmokerSimulation> CinderlyClient::configureSimulation(QString smokerID, bool running) const
{
    // Sends the switch alone: running set to true gives a body with that one key, and no other
    // simulation setting is mentioned.
    const APIRequest request = simulationRequest(smokerID).withJSONBody(SimulationSwitchBody{running});
    co_return (co_await send<models::SmokerSimulation>(request)).value;
}

} // namespace cinderly::api
