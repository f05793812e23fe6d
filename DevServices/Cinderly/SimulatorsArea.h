#pragma once

#include "DevServices/Cinderly/CinderlyDevService.h"
#include "DevServices/Cinderly/CooksArea.h"

#include "CinderlyModels/Foundation/Alerts.h"
#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Smokers/SmokerSimulation.h"

#include "Platform/Tasks/Clock.h"
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TaskScope.h"

#include <QtCore/qset.h>

#include <algorithm>
#include <map>
#include <optional>
#include <memory>
#include <random>
#include <vector>

namespace devservices {

class SmokersArea;

// Simulated smokers. A running simulation takes a reading every few seconds on the service's clock
// (sooner at a higher speed, at most one a second), each covering its share of the cook: speed
// times the time between readings. The grill heads for the setpoint; the food warms towards the
// grill as a large cut does, over hours, with a stall in the 150s and 160s °F that the cook records.
// Readings go into the smoker's active cook, where the smoker's alert rules are held against them;
// a setpoint or probe-target command is applied and confirmed at the reading after it arrives.
// Any finite value is taken, and every step stays finite, clamped at the largest double.
class SimulatorsArea final : public CinderlyArea
{
public:
    // Between readings at speed 1.
    static constexpr platform::Clock::Duration readingInterval = std::chrono::seconds(5);
    static constexpr platform::Clock::Duration shortestInterval = std::chrono::seconds(1);
    // What the grill closes of the gap to its setpoint in one reading interval of the cook.
    static constexpr double grillResponse = 0.15;
    // The food's core closes all but 1/e of its gap to the grill in this many hours.
    static constexpr double foodHours = 4.2;
    // A stall starts at this core temperature and lasts until the surface has given up this much
    // heat to evaporation (°F above the core, times hours), so it is shorter on a hotter grill.
    static constexpr double stallStart = 155;
    static constexpr double stallEnd = 170;
    static constexpr double stallEvaporation = 200;
    static constexpr std::int64_t maximumProbes = 4;
    static constexpr std::int64_t maximumSpeed = 60;

    struct Simulation
    {
        QString accountID;
        QString smokerID;
        cinderly::models::SmokerSimulation parameters;
        // Degrees Fahrenheit by channel, "food-1" upward.
        std::vector<double> probes;
        // The targets probe-target commands gave the grill, by channel; its readings report one only
        // on a channel whose profile says the controller holds it.
        std::map<QString, double> probeTargets;
        // By probe: the evaporation a stall still has ahead, and when the current stall began.
        std::vector<double> evaporation;
        std::vector<std::optional<cinderly::models::Timestamp>> stalledSince;
        // Cook seconds the grill has been away from its setpoint past the rule's threshold.
        double grillAwaySeconds = 0;
        // The alerts raised and not cleared, by what raised them ("probe-target-reached/food-1"),
        // to their ids.
        std::map<QString, QString> alerts;
        // Pending commands seen at an earlier reading, settled at the next.
        QSet<QString> seenCommands;
        std::mt19937 noise;
        platform::TaskHandle<void> run;
        // Waits out the silence of a stopped simulation before contact counts as lost.
        platform::TaskHandle<void> silence;
    };

    // Without a rule's own thresholds.
    static constexpr double defaultGrillDegrees = 25;
    static constexpr std::chrono::minutes defaultGrillDuration{10};
    static constexpr std::chrono::minutes defaultSilence{10};

    SimulatorsArea() = default;
    SimulatorsArea(const SimulatorsArea &) = delete;
    SimulatorsArea &operator=(const SimulatorsArea &) = delete;

    void registerRoutes(CinderlyDevService &service) override;
    std::vector<devhttp::StatePart> stateParts() override;

    // A simulated smoker of the account; it runs from now on when the parameters say so. Its id.
    QString addSimulator(const QString &accountID, const QString &name, cinderly::models::SmokerSimulation parameters);
    const Simulation *find(const QString &smokerID) const;
    // One reading of the smoker's simulation, now; false for a smoker that is gone.
    bool step(const QString &smokerID);
    // Between readings at that speed.
    static constexpr platform::Clock::Duration interval(std::int64_t speed)
    {
        return std::max(readingInterval / std::max<std::int64_t>(1, speed), shortestInterval);
    }
    // The probes start at that temperature, ahead of any stall.
    static void resetProbes(Simulation &simulation, double temperature);

private:
    Simulation *find(const CinderlyCall &call);
    DevResponse create(const CinderlyCall &call);
    DevResponse configure(const CinderlyCall &call);
    void start(Simulation &simulation);
    platform::Task<void> run(QString smokerID);
    platform::Task<void> watchSilence(QString smokerID);
    void settleCommands(Simulation &simulation);
    void warmFood(Simulation &simulation, const QString &cookID, double grill, double seconds);
    void evaluateAlerts(Simulation &simulation, const QString &cookID, const cinderly::models::Reading &reading, double seconds);
    // Raises the alert once while the condition holds and clears it once it no longer does.
    void holdAlert(Simulation &simulation, const QString &key, bool holds, const cinderly::models::Alert &alert);
    // The simulation stopped taking readings.
    void stopped(Simulation &simulation);
    void publishEvent(CooksArea::StoredCook &cook, const cinderly::models::CookEventType &type,
                      cinderly::models::JSONValue::Object data);
    cinderly::models::SmokerSimulation presented(const Simulation &simulation) const;

    CinderlyDevService *m_service = nullptr;
    // Stable addresses: a running task finds its simulation again by smoker id after each wait.
    std::vector<std::unique_ptr<Simulation>> m_simulations;
    platform::TaskScope m_tasks{this};
};

} // namespace devservices
