// The simulations as a file of the kept state: each as it stood, running again from the restart, so
// that a recording resumes with a gap for the time the services were stopped.

#include "DevServices/Cinderly/SimulatorsArea.h"
#include "DevServices/Http/KeptState.h"

#include <boost/describe/class.hpp>

using namespace Qt::StringLiterals;

namespace devservices {

namespace {

struct KeptSimulation
{
    QString accountID;
    QString smokerID;
    cinderly::models::SmokerSimulation parameters;
    std::vector<double> probes;
    std::map<QString, double> probeTargets;
};
BOOST_DESCRIBE_STRUCT(KeptSimulation, (), (accountID, smokerID, parameters, probes, probeTargets))

struct KeptSimulations
{
    static constexpr int currentVersion = 1;
    int version = currentVersion;
    std::vector<KeptSimulation> simulations;
};
BOOST_DESCRIBE_STRUCT(KeptSimulations, (), (version, simulations))

} // namespace

std::vector<devhttp::StatePart> SimulatorsArea::stateParts()
{
    return {devhttp::keptState<KeptSimulations>(
        u"cinderly-simulators.json"_s, platform::json::Form::Cinderly,
        [this] {
            KeptSimulations kept;
            for (const auto &simulation : m_simulations)
                kept.simulations.push_back({simulation->accountID, simulation->smokerID, simulation->parameters,
                                            simulation->probes, simulation->probeTargets});
            return kept;
        },
        [this](KeptSimulations kept) {
            for (const auto &simulation : m_simulations)
                simulation->run.cancel();
            m_simulations.clear();
            for (KeptSimulation &each : kept.simulations) {
                auto simulation = std::make_unique<Simulation>();
                simulation->accountID = each.accountID;
                simulation->smokerID = each.smokerID;
                simulation->parameters = each.parameters;
                simulation->probes = std::move(each.probes);
                simulation->probeTargets = std::move(each.probeTargets);
                simulation->noise.seed(std::uint32_t(qHash(each.smokerID)));
                m_simulations.push_back(std::move(simulation));
                if (m_simulations.back()->parameters.running)
                    start(*m_simulations.back());
            }
        })};
}

} // namespace devservices
