/*
 * Runs simulated grills that behave like smokers of the service: they heat up, take commands, and
 * feed readings to cooks and the live stream. The routes create a simulation or change its
 * parameters, and start launches one loop per simulation, which sleeps and then calls step. A step
 * settles commands first, then moves the grill and the food, and then records and publishes the
 * reading. The loop and the routes share the Simulation record, so a changed setpoint or speed
 * reaches a running loop without a restart.
 */
#include "DevServices/Cinderly/SimulatorsArea.h"

#include "DevServices/Cinderly/CooksArea.h"
#include "DevServices/Cinderly/LiveSocketArea.h"
#include "DevServices/Cinderly/SmokersArea.h"

#include "CinderlyModels/Foundation/Commands.h"
#include "CinderlyModels/Live/Reading.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using cinderly::models::CommandRequest;
using cinderly::models::SmokerSimulation;
using cinderly::models::TemperatureUnit;
using cinderly::models::Timestamp;

namespace devservices {

namespace {

// The channels of a simulated grill: its grill and one food probe per simulated probe, "food-1"
// upward as its readings name them, so that the application shows a card for each probe.
void describeChannels(SmokersArea::StoredSmoker &stored, std::int64_t probes)
{
    using cinderly::models::ChannelProfile;
    std::vector<ChannelProfile> channels{ChannelProfile{u"pit"_s, ChannelProfile::Kind::pit, u"Grill"_s, 150, 500}};
    for (std::int64_t probe = 1; probe <= probes; ++probe) {
        channels.push_back(ChannelProfile{u"food-"_s + QString::number(probe), ChannelProfile::Kind::food,
                                          u"Probe "_s + QString::number(probe), 32, 572});
    }
    // Unchanged channels leave changedAt alone, so setting the same number of probes again does
    // not mark the smoker as changed.
    if (stored.smoker.profile.channels == channels)
        return;
    stored.smoker.profile.channels = std::move(channels);
    stored.changedAt = Timestamp::now();
}

bool controllerHoldsTarget(const SmokersArea::StoredSmoker &stored, const QString &channel)
{
    const std::vector<cinderly::models::ChannelProfile> &channels = stored.smoker.profile.channels;
    // The id and the enforcement must hold for the same profile; a channel the smoker does not
    // have counts as not held.
    return std::any_of(channels.cbegin(), channels.cend(), [&](const cinderly::models::ChannelProfile &profile) {
        return profile.id == channel && profile.targetEnforcement == cinderly::models::ProbeTargetEnforcement::controller;
    });
}

struct SimulatorNameRequest
{
    QString name;
};
struct SimulationSwitchRequest
{
    bool running = false;
};
// The service's answer: the client's record never writes "recording", the service does.
struct SimulationAnswer
{
    bool running = false;
    double pitTemperature = 0;
    double foodTemperature = 0;
    double setpoint = 0;
    std::int64_t probeCount = 0;
    std::int64_t speed = 0;
    bool recording = false;
};
// Boost.Describe makes just the members listed here visible to reflection, so a new field must be
// added to its list as well. The macros have to stand in the namespace of the structs they
// describe.
BOOST_DESCRIBE_STRUCT(SimulatorNameRequest, (), (name))
BOOST_DESCRIBE_STRUCT(SimulationSwitchRequest, (), (running))
BOOST_DESCRIBE_STRUCT(SimulationAnswer, (), (running, pitTemperature, foodTemperature, setpoint, probeCount, speed, recording))

constexpr double largest = std::numeric_limits<double>::max();

// Any value held at the far ends of the doubles; a NaN, which no finite start can give, as 0.
double finite(double value)
{
    // NaN is tested first because its comparisons are all false, so clamp would hand it back
    // unchanged. An infinity becomes the largest double of its sign.
    return std::isnan(value) ? 0 : std::clamp(value, -largest, largest);
}

// A share of the way from value to goal, without their difference, which can overflow.
double towards(double value, double goal, double share)
{
    // With value 70, goal 225 and share 0.1 this is 63 + 22.5 = 85.5. A share of 0 stays at the
    // value, and 1 lands on the goal.
    return finite(value * (1 - share) + goal * share);
}

double simulatedFahrenheit(double temperature, TemperatureUnit unit)
{
    // The simulation counts in Fahrenheit throughout, so 100 degrees Celsius comes in as 100 / 5 *
    // 9 + 32 = 212.
    return finite(unit == TemperatureUnit::celsius ? temperature / 5 * 9 + 32 : temperature);
}

bool finiteParameters(const SmokerSimulation &parameters)
{
    return std::isfinite(parameters.pitTemperature) && std::isfinite(parameters.foodTemperature) && std::isfinite(parameters.setpoint);
}

DevResponse simulationAnswer(const CinderlyCall &call, const SmokerSimulation &shown)
{
    // An unset recording flag goes out as false, so the answer always carries a plain boolean.
    return call.record(SimulationAnswer{shown.running, shown.pitTemperature, shown.foodTemperature, shown.setpoint,
                                        shown.probeCount, shown.speed, shown.recording.value_or(false)});
}

QString simulatedChannel(std::size_t index)
{
    // Index 0 is "food-1". The names must stay those describeChannels gives, since
    // controllerHoldsTarget looks a probe's channel up by this id.
    return u"food-"_s + QString::number(index + 1);
}

} // namespace

void SimulatorsArea::registerRoutes(CinderlyDevService &service)
{
    using Access = CinderlyDevService::Access;
    m_service = &service;
    service.route("POST", u"api/v1/simulators"_s, Access::signedIn, [this](const CinderlyCall &call) { return create(call); });
    service.route("GET", u"api/v1/smokers/{}/simulation"_s, Access::signedIn, [this](const CinderlyCall &call) {
        const Simulation *simulation = find(call);
        if (!simulation)
            return call.refuse(404, u"not_found"_s, u"No such simulated smoker."_s);
        // Answers with the presented copy, because the stored parameters do not know whether a
        // cook is recording.
        return simulationAnswer(call, presented(*simulation));
    });
    service.route("PUT", u"api/v1/smokers/{}/simulation"_s, Access::signedIn,
                  [this](const CinderlyCall &call) { return configure(call); });
}

const SimulatorsArea::Simulation *SimulatorsArea::find(const QString &smokerID) const
{
    for (const auto &simulation : m_simulations) {
        if (simulation->smokerID == smokerID)
            return simulation.get();
    }
    return nullptr;
}

SimulatorsArea::Simulation *SimulatorsArea::find(const CinderlyCall &call)
{
    const QString smokerID = call.request.captures.at(0);
    // Whoever may see the smoker may run its simulation.
    if (!m_service->area<SmokersArea>().find(call.accountID, smokerID))
        return nullptr;
    // Reuses the const lookup. Casting the const away is sound because addSimulator creates the
    // records as non-const objects.
    return const_cast<Simulation *>(std::as_const(*this).find(smokerID));
}

DevResponse SimulatorsArea::create(const CinderlyCall &call)
{
    const auto body = call.request.bodyAs<SimulatorNameRequest>();
    if (!body || body->name.trimmed().isEmpty())
        return call.refuse(422, u"validation_failed"_s, u"A simulator needs a name."_s, false,
                           cinderly::models::JSONValue::Object{{u"fields"_s, cinderly::models::JSONValue::Object{{u"name"_s, u"Required."_s}}}});
    // The simulator is a smoker of that name.
    if (const auto refused = FieldChecks(call).text(u"name"_s, body->name, textLimits::smokerName).refusal())
        return *refused;
    // A cold grill in a mild yard, two probes in the fridge-cold meat, heading for a smoking setpoint.
    const QString smokerID = addSimulator(call.accountID, body->name, SmokerSimulation(false, 70, 40, 225, 2, 1));
    SmokersArea &smokers = m_service->area<SmokersArea>();
    // The smoker is answered before it has taken a reading: its simulation starts out not running
    // and waits for a PUT that switches it on.
    return call.record(smokers.presented(*smokers.find(call.accountID, smokerID), call.accountID), 201);
}

QString SimulatorsArea::addSimulator(const QString &accountID, const QString &name, SmokerSimulation parameters)
{
    SmokersArea &smokers = m_service->area<SmokersArea>();
    const QString smokerID = smokers.addSmoker(accountID, name, u"simulator"_s).id;
    SmokersArea::StoredSmoker &stored = *smokers.find(accountID, smokerID);
    stored.smoker.modelCode = stored.smoker.profile.modelCode = u"simulator"_s;
    // Shown after the brand, "Cinderly".
    stored.smoker.profile.displayName = u"Simulator"_s;
    // The channels follow the probe count from the start, and configure calls this again whenever
    // the whole simulation is replaced.
    describeChannels(stored, parameters.probeCount);

    auto simulation = std::make_unique<Simulation>();
    simulation->accountID = accountID;
    simulation->smokerID = smokerID;
    simulation->parameters = parameters;
    simulation->probes.assign(std::size_t(std::max<std::int64_t>(parameters.probeCount, 0)), parameters.foodTemperature);
    resetProbes(*simulation, parameters.foodTemperature);
    // Seeding from the smoker's id gives each simulation its own noise, which does not depend on
    // how many others run.
    simulation->noise.seed(std::uint32_t(qHash(smokerID)));
    // The reference is taken before the pointer moves into the list. The record itself stays where
    // it is on the heap, so the reference holds even when the vector grows.
    Simulation &added = *simulation;
    m_simulations.push_back(std::move(simulation));
    if (parameters.running)
        start(added);
    return smokerID;
}

DevResponse SimulatorsArea::configure(const CinderlyCall &call)
{
    Simulation *simulation = find(call);
    if (!simulation)
        return call.refuse(404, u"not_found"_s, u"No such simulated smoker."_s);
    SmokerSimulation &parameters = simulation->parameters;
    // The whole simulation is tried first and the bare switch second. The switch changes nothing
    // but running, so the probes keep their temperatures and a stall its progress.
    if (const auto whole = call.request.bodyAs<SmokerSimulation>()) {
        // Both checks come before the assignment, so a refused body leaves the simulation and its
        // loop as they were.
        if (whole->probeCount < 0 || whole->probeCount > maximumProbes || whole->speed < 1 || whole->speed > maximumSpeed)
            return call.refuse(422, u"validation_failed"_s, u"Up to 4 probes, and a speed of 1 to 60."_s);
        if (!finiteParameters(*whole))
            return call.refuse(422, u"validation_failed"_s, u"Temperatures are finite numbers."_s);
        // Built anew from the six settable values, so a "recording" sent by the client is not
        // taken over; presented works it out for the answer.
        parameters = SmokerSimulation(whole->running, whole->pitTemperature, whole->foodTemperature, whole->setpoint,
                                      whole->probeCount, whole->speed);
        // Must follow the assignment, because it sizes the probes by the new probe count. Every
        // probe starts again at the food temperature, with a full stall ahead of it.
        resetProbes(*simulation, parameters.foodTemperature);
        describeChannels(*m_service->area<SmokersArea>().find(simulation->accountID, simulation->smokerID), parameters.probeCount);
    } else if (const auto running = call.request.bodyAs<SimulationSwitchRequest>()) {
        parameters.running = running->running;
    } else {
        return call.refuse(400, u"bad_request"_s, u"The body is not a simulation."_s);
    }
    if (parameters.running) {
        start(*simulation);
    } else {
        // Cancelling ends the loop during its sleep instead of leaving it to find running false
        // after the next reading.
        simulation->run.cancel();
        stopped(*simulation);
    }
    return simulationAnswer(call, presented(*simulation));
}

void SimulatorsArea::resetProbes(Simulation &simulation, double temperature)
{
    // The three lists must keep the same length, because warmFood reads evaporation and
    // stalledSince at the index of the probe. A negative count is taken as none.
    const std::size_t count = std::size_t(std::max<std::int64_t>(simulation.parameters.probeCount, 0));
    simulation.probes.assign(count, temperature);
    simulation.evaporation.assign(count, stallEvaporation);
    simulation.stalledSince.assign(count, std::nullopt);
}

void SimulatorsArea::stopped(Simulation &simulation)
{
    // Silence from a smoker that records counts as lost contact once it lasts.
    simulation.silence = platform::launch(m_tasks, watchSilence(simulation.smokerID));
}

void SimulatorsArea::start(Simulation &simulation)
{
    // A change of speed takes effect from the next reading of the running loop.
    simulation.silence.cancel();
    // A loop still under way reads the changed parameters by itself; a second one would take
    // readings twice as often.
    if (simulation.run.isValid() && !simulation.run.isFinished())
        return;
    simulation.run = platform::launch(m_tasks, run(simulation.smokerID));
}

// Takes the id by value, so the coroutine owns it across its sleeps, and looks the simulation up
// again each round instead of holding a pointer while suspended.
platform::Task<void> SimulatorsArea::run(QString smokerID)
{
    for (;;) {
        const Simulation *simulation = find(smokerID);
        if (!simulation || !simulation->parameters.running)
            co_return;
        co_await m_service->clock().sleep(interval(simulation->parameters.speed));
        // A false step means the simulation or its smoker is gone, and the loop ends with it.
        if (!step(smokerID))
            co_return;
    }
}

bool SimulatorsArea::step(const QString &smokerID)
{
    Simulation *simulation = const_cast<Simulation *>(std::as_const(*this).find(smokerID));
    if (!simulation || !m_service->area<SmokersArea>().find(simulation->accountID, smokerID))
        return false;
    // Commands are settled before the grill moves, so a new setpoint already shapes this reading.
    // After a power-off this step still finishes its reading, and the loop stops at its next look
    // at running.
    settleCommands(*simulation);
    SmokerSimulation &parameters = simulation->parameters;
    // The cook time this reading covers: the demonstration speed times the time between readings.
    const std::int64_t speed = std::max<std::int64_t>(1, parameters.speed);
    // Cook time, not waiting time: if the interval were 5 seconds at speed 60, the reading would
    // cover 300 seconds of cooking.
    const double seconds = std::chrono::duration<double>(interval(speed)).count() * double(speed);
    const double readingSeconds = std::chrono::duration<double>(readingInterval).count();
    std::uniform_real_distribution<double> jitter(-1.0, 1.0);
    // The share is compounded, so a reading covering several reading intervals closes as much of
    // the gap as that many single ones. With a response of 0.1 and twice the interval it is 1 -
    // 0.9 * 0.9 = 0.19, not 0.2. The noise of up to one degree is added afterwards.
    parameters.pitTemperature = finite(
        towards(parameters.pitTemperature, parameters.setpoint, 1 - std::pow(1 - grillResponse, seconds / readingSeconds))
        + jitter(simulation->noise));

    const SmokersArea::StoredSmoker *smoker = m_service->area<SmokersArea>().find(simulation->accountID, smokerID);
    const std::optional<QString> cookID = smoker->smoker.activeCookId;
    warmFood(*simulation, cookID.value_or(QString()), parameters.pitTemperature, seconds);

    cinderly::models::Reading reading;
    reading.receivedAt = Timestamp::now();
    reading.unit = TemperatureUnit::fahrenheit;
    reading.grill = parameters.pitTemperature;
    reading.setpoint = parameters.setpoint;
    reading.state.power = true;
    reading.state.fan = parameters.pitTemperature < parameters.setpoint;
    for (std::size_t index = 0; index < simulation->probes.size(); ++index) {
        const QString channel = simulatedChannel(index);
        // A grill reports a target of its own only on a channel that says the controller holds it;
        // on the others the food's target, which Cinderly keeps, is the one that counts.
        const auto target = simulation->probeTargets.find(channel);
        // A target kept in probeTargets stays there even when the channel does not report it, so
        // it shows up once the controller holds that channel.
        const bool held = target != simulation->probeTargets.end() && controllerHoldsTarget(*smoker, channel);
        reading.probes.push_back({channel, true, simulation->probes[index], held ? std::optional<double>(target->second) : std::nullopt});
    }
    // The parameters show the first probe as the food temperature; with no probes the last value
    // stays.
    if (!simulation->probes.empty())
        parameters.foodTemperature = simulation->probes.front();
    // Followers of the smoker's live stream see each reading as it is taken.
    if (const std::optional<QString> recorded = m_service->area<CooksArea>().record(smokerID, reading)) {
        // Reached when the cooks area gives an id for the recorded reading. Otherwise nothing is
        // published and no alerts are evaluated, though the temperatures have moved on.
        m_service->area<LiveSocketArea>().publishReading(smokerID, {smokerID, *recorded, reading, std::nullopt, std::nullopt});
        evaluateAlerts(*simulation, *recorded, reading, seconds);
    }
    return true;
}

void SimulatorsArea::warmFood(Simulation &simulation, const QString &cookID, double grill, double seconds)
{
    std::uniform_real_distribution<double> jitter(-1.0, 1.0);
    CooksArea &cooks = m_service->area<CooksArea>();
    for (std::size_t index = 0; index < simulation.probes.size(); ++index) {
        // A reference, so the new temperature written at the end of the round goes straight into
        // the simulation.
        double &probe = simulation.probes[index];
        // Each probe sits a little deeper than the one before.
        double share = 1 - std::exp(-seconds / (foodHours * 3600 * (1 + 0.06 * double(index))));
        // Also a reference: it holds the start of the stall under way, and an empty one means the
        // probe is not stalling.
        std::optional<Timestamp> &since = simulation.stalledSince[index];
        // Once begun, a stall holds through the noise until its evaporation is spent.
        const bool stalls = (since || probe >= stallStart) && probe < stallEnd && grill > probe && simulation.evaporation[index] > 0;
        if (stalls) {
            // The surface sweats off nearly all the heat it takes in.
            share *= 0.05;
            // The budget is spent in degree-hours: a grill 100 degrees above the probe uses up 1
            // in 36 seconds of cook time. The min caps a difference that overflowed to infinity.
            simulation.evaporation[index] -= std::min(grill - probe, largest) * seconds / 3600;
        }
        const QString channel = simulatedChannel(index);
        // Without an active cook the stall is still tracked, but has nowhere to report an event.
        CooksArea::StoredCook *cook = cookID.isEmpty() ? nullptr : cooks.findActive(cookID);
        if (stalls && !since) {
            // Noise can push the probe back under stallStart in the next reading; this time being
            // set is what keeps the stall going.
            since = Timestamp::now();
            if (cook)
                publishEvent(*cook, cinderly::models::CookEventType::stallStarted,
                             {{u"channel"_s, channel}, {u"startTemperature"_s, probe}, {u"unit"_s, u"F"_s}});
        } else if (!stalls && since) {
            // A stall ends when its evaporation is spent, the probe reaches stallEnd or the grill
            // is no hotter than the probe. The duration is clock time between the two events, not
            // simulated cook time.
            if (cook)
                publishEvent(*cook, cinderly::models::CookEventType::stallEnded,
                             {{u"channel"_s, channel}, {u"durationMs"_s, double(Timestamp::now().milliseconds - since->milliseconds)}});
            since.reset();
        }
        // Moves the probe after the stall was judged, so a crossing of stallStart takes effect
        // with the next reading. The noise is at most 0.2 degrees.
        probe = finite(towards(probe, grill, share) + jitter(simulation.noise) * 0.2);
    }
}

void SimulatorsArea::publishEvent(CooksArea::StoredCook &cook, const cinderly::models::CookEventType &type, cinderly::models::JSONValue::Object data)
{
    // The event is added to the cook first, and the stored event is what gets published, so the
    // cook and the live stream show the same one.
    const cinderly::models::CookEvent &event = m_service->area<CooksArea>().addEvent(cook, type, std::move(data));
    // The 0 is a placeholder; LiveStream::sequenced puts in the real number.
    m_service->area<LiveSocketArea>().publishEvent(cook.cook.smokerId, {0, event});
}

void SimulatorsArea::settleCommands(Simulation &simulation)
{
    SmokersArea::StoredSmoker *smoker = m_service->area<SmokersArea>().find(simulation.accountID, simulation.smokerID);
    for (cinderly::models::Command &command : smoker->commands) {
        if (command.state != cinderly::models::CommandState::pending)
            continue;
        // A command is just noted in the first step that finds it pending and is settled in the
        // next, so the application gets to see it pending, as with a grill that takes time to
        // answer.
        if (!simulation.seenCommands.contains(command.id)) {
            simulation.seenCommands.insert(command.id);
            continue;
        }
        if (const auto *setpoint = std::get_if<CommandRequest::SetSetpoint>(&command.request.value)) {
            simulation.parameters.setpoint = simulatedFahrenheit(setpoint->temperature, setpoint->unit);
        } else if (const auto *target = std::get_if<CommandRequest::SetProbeTarget>(&command.request.value)) {
            // A target without a temperature takes the channel's target away.
            if (target->temperature)
                simulation.probeTargets[target->channel] = simulatedFahrenheit(*target->temperature, target->unit);
            else
                simulation.probeTargets.erase(target->channel);
        } else if (std::holds_alternative<CommandRequest::PowerOff>(command.request.value)) {
            simulation.parameters.running = false;
            stopped(simulation);
        }
        // A command of a kind not handled above is confirmed as well, without an effect on the
        // simulation.
        command.state = cinderly::models::CommandState::confirmed;
        command.acknowledgedAt = command.settledAt = Timestamp::now();
        // The smoker's change time is the very time the command settled.
        smoker->changedAt = *command.settledAt;
        // Once confirmed, the command is passed over by the check for pending ones, so its id is
        // no longer needed here.
        simulation.seenCommands.remove(command.id);
        // Followers of the smoker's live stream hear the grill confirm it, as from a real grill.
        m_service->area<LiveSocketArea>().publishCommand(simulation.smokerID, {0, command});
    }
}

SmokerSimulation SimulatorsArea::presented(const Simulation &simulation) const
{
    // Works on a copy, so the flag derived from the smoker's active cook is never written back
    // into the parameters.
    SmokerSimulation shown = simulation.parameters;
    const SmokersArea::StoredSmoker *smoker = m_service->area<SmokersArea>().find(simulation.accountID, simulation.smokerID);
    shown.recording = smoker && smoker->smoker.activeCookId.has_value();
    return shown;
}

} // namespace devservices
