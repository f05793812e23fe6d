// The simulations as a file of the kept state: each as it stood, running again from the restart, so
// that a recording resumes with a gap for the time the services were stopped.

#include "DevServices/Cinderly/SimulatorsArea.h"
#include "DevServices/Http/KeptState.h"

#include <boost/describe/class.hpp>

using namespace Qt::StringLiterals;

namespace devservices {

namespace {

// The part of a Simulation that outlives a restart. Its tasks, the noise generator's state and the
// pending commands already seen are not kept.
struct KeptSimulation
{
    QString accountID;
    QString smokerID;
    cinderly::models::SmokerSimulation parameters;
    std::vector<double> probes;
    std::map<QString, double> probeTargets;
    // Where each probe's stall stands, and the alerts raised and not cleared; absent in files
    // written before the simulation kept them.
    std::optional<std::vector<double>> evaporation;
    // Milliseconds since 1970 the probe's stall began; 0 for none.
    std::optional<std::vector<std::int64_t>> stalledSince;
    std::optional<double> grillAwaySeconds;
    std::optional<std::map<QString, QString>> alerts;
};
// Code that walks the description sees only the members listed here, so a new field has to be
// added to this list as well.
BOOST_DESCRIBE_STRUCT(KeptSimulation, (), (accountID, smokerID, parameters, probes, probeTargets, evaporation, stalledSince,
                                           grillAwaySeconds, alerts))

struct KeptSimulations
{
    static constexpr int currentVersion = 1;
    int version = currentVersion;
    std::vector<KeptSimulation> simulations;
};
BOOST_DESCRIBE_STRUCT(KeptSimulations, (), (version, simulations))

} // namespace

// Hands over two callbacks, one taking a snapshot of the simulations and one replacing them all
// from a snapshot. Both capture this, so the area must outlive the returned part.
std::vector<devhttp::StatePart> SimulatorsArea::stateParts()
{
    return {devhttp::keptState<KeptSimulations>(
        u"cinderly-simulators.json"_s, platform::json::Form::Cinderly,
        [this] {
            KeptSimulations kept;
            for (const auto &simulation : m_simulations) {
                std::vector<std::int64_t> stalledSince;
                // No stall is written as 0, which the restore below turns back into an empty
                // value.
                for (const auto &since : simulation->stalledSince)
                    stalledSince.push_back(since ? since->milliseconds : 0);
                // The values are matched by position, so their order must follow the fields of
                // KeptSimulation.
                kept.simulations.push_back({simulation->accountID, simulation->smokerID, simulation->parameters,
                                            simulation->probes, simulation->probeTargets, simulation->evaporation,
                                            std::move(stalledSince), simulation->grillAwaySeconds, simulation->alerts});
            }
            return kept;
        },
        [this](KeptSimulations kept) {
            // A run finds its simulation by smoker id after each wait, so one still going would
            // pick up the restored simulation with the same id.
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
                // Counted after the move, from the vector that now holds the probes; the two
                // per-probe vectors below are brought to this length.
                const std::size_t probes = simulation->probes.size();
                simulation->evaporation = each.evaporation.value_or(std::vector<double>());
                // Probes without a kept value get a whole stall ahead: three probes and no list
                // give 200 for each. Surplus entries are dropped.
                simulation->evaporation.resize(probes, stallEvaporation);
                for (const std::int64_t since : each.stalledSince.value_or(std::vector<std::int64_t>())) {
                    simulation->stalledSince.push_back(since > 0 ? std::optional(cinderly::models::Timestamp{since})
                                                                 : std::nullopt);
                }
                // Probes beyond the kept list start without a stall under way.
                simulation->stalledSince.resize(probes);
                simulation->grillAwaySeconds = each.grillAwaySeconds.value_or(0);
                // These ids may no longer be active; holdAlert checks that before relying on one.
                simulation->alerts = each.alerts.value_or(std::map<QString, QString>());
                // The noise starts over from a seed derived from the smoker's id instead of
                // continuing its earlier sequence.
                simulation->noise.seed(std::uint32_t(qHash(each.smokerID)));
                // Stored before it is started, because the run looks it up in this list. The local
                // pointer is empty after the move, hence back() below.
                m_simulations.push_back(std::move(simulation));
                if (m_simulations.back()->parameters.running)
                    start(*m_simulations.back());
            }
        })};
}

} // namespace devservices
