#pragma once

#include "DevServices/Cinderly/CinderlyDevService.h"

#include "CinderlyModels/Smokers/SmokerSimulation.h"

#include "Platform/Tasks/Clock.h"
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TaskScope.h"

#include <QtCore/qset.h>

#include <map>
#include <memory>
#include <random>
#include <vector>

namespace devservices {

class SmokersArea;

// Simulated smokers. A running simulation takes a reading every few seconds on the service's clock
// (sooner at a higher speed): the grill heads for the setpoint and each probe for its target, or
// for the grill when it has none, with a little noise. Readings go into the smoker's active cook;
// a setpoint or probe-target command is applied and confirmed at the reading after it arrives.
class SimulatorsArea final : public CinderlyArea
{
public:
    // Between readings at speed 1.
    static constexpr platform::Clock::Duration readingInterval = std::chrono::seconds(5);
    // What each step closes of the gap to the goal.
    static constexpr double grillResponse = 0.15;
    static constexpr double probeResponse = 0.03;
    static constexpr std::int64_t maximumProbes = 4;
    static constexpr std::int64_t maximumSpeed = 60;

    struct Simulation
    {
        QString accountID;
        QString smokerID;
        cinderly::models::SmokerSimulation parameters;
        // Degrees Fahrenheit by channel, "food-1" upward.
        std::vector<double> probes;
        std::map<QString, double> probeTargets;
        // Pending commands seen at an earlier reading, settled at the next.
        QSet<QString> seenCommands;
        std::mt19937 noise;
        platform::TaskHandle<void> run;
    };

    SimulatorsArea() = default;
    SimulatorsArea(const SimulatorsArea &) = delete;
    SimulatorsArea &operator=(const SimulatorsArea &) = delete;

    void registerRoutes(CinderlyDevService &service) override;

    // A simulated smoker of the account; it runs from now on when the parameters say so. Its id.
    QString addSimulator(const QString &accountID, const QString &name, cinderly::models::SmokerSimulation parameters);
    const Simulation *find(const QString &smokerID) const;
    // One reading of every running simulation, now; false for a smoker that is gone.
    bool step(const QString &smokerID);

private:
    Simulation *find(const CinderlyCall &call);
    DevResponse create(const CinderlyCall &call);
    DevResponse configure(const CinderlyCall &call);
    void start(Simulation &simulation);
    platform::Task<void> run(QString smokerID);
    void settleCommands(Simulation &simulation);
    cinderly::models::SmokerSimulation presented(const Simulation &simulation) const;

    CinderlyDevService *m_service = nullptr;
    // Stable addresses: a running task finds its simulation again by smoker id after each wait.
    std::vector<std::unique_ptr<Simulation>> m_simulations;
    platform::TaskScope m_tasks{this};
};

} // namespace devservices
