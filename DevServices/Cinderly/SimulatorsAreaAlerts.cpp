// The alerts a simulated smoker raises, held against each reading with the smoker's alert rules:
// a probe at its target, the grill away from its setpoint, lost contact.

#include "DevServices/Cinderly/SimulatorsArea.h"

#include "DevServices/Cinderly/LiveSocketArea.h"
#include "DevServices/Cinderly/SmokersArea.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using cinderly::models::Alert;
using cinderly::models::AlertKind;
using cinderly::models::AlertRule;
using cinderly::models::TemperatureUnit;

namespace devservices {

namespace {

// A probe must fall this far below its target before its alert clears, so noise cannot repeat it.
constexpr double targetHysteresis = 5;

// Builds an alert about a cook from the rule behind it; the caller sets the food item afterwards
// where there is one.
Alert alertOf(const AlertRule &rule, const QString &cookID, cinderly::models::JSONValue::Object values)
{
    Alert alert;
    alert.kind = rule.kind;
    // A rule without an id is keyed by its kind, so the key is filled in either way.
    alert.ruleKey = rule.id.value_or(rule.kind.rawValue);
    alert.cookId = cookID;
    alert.values = std::move(values);
    return alert;
}

// A rule's degrees as a difference in °F.
double fahrenheitDegrees(const AlertRule &rule, double otherwise)
{
    // A missing, infinite or NaN threshold gives the caller's default, already in °F.
    if (!rule.params.degrees || !std::isfinite(*rule.params.degrees))
        return otherwise;
    // A difference between temperatures scales without the 32° offset: 10 °C apart is 18 °F apart.
    return rule.params.unit == TemperatureUnit::celsius ? *rule.params.degrees * 9 / 5 : *rule.params.degrees;
}

double seconds(std::chrono::milliseconds duration)
{
    return std::chrono::duration<double>(duration).count();
}

} // namespace

// The map entry under the key is the memory between readings: no entry means the next true
// condition raises an alert, an entry means one is already out. The alert is read only when
// raising, so callers may pass an empty one with a false condition.
void SimulatorsArea::holdAlert(Simulation &simulation, const QString &key, bool holds, const Alert &alert)
{
    LiveSocketArea &live = m_service->area<LiveSocketArea>();
    const auto raised = simulation.alerts.find(key);
    // An alert cleared elsewhere (its recording stopped) may be raised again.
    if (raised != simulation.alerts.end() && !live.isActiveAlert(simulation.smokerID, raised->second)) {
        // Control goes on to the raise below, so a condition that still holds gets a fresh alert
        // in this same call.
        simulation.alerts.erase(raised);
    } else if (raised != simulation.alerts.end()) {
        if (!holds) {
            // The id passed here lives in the map entry, so the entry is erased only afterwards.
            live.clearAlert(simulation.smokerID, raised->second);
            simulation.alerts.erase(raised);
        }
        return;
    }
    if (holds)
        simulation.alerts[key] = live.raiseAlert(simulation.smokerID, alert);
}

// Called with temperatures in °F and the cook seconds the reading covers. The declaration names
// that last parameter seconds; here that name would hide the helper used further down.
void SimulatorsArea::evaluateAlerts(Simulation &simulation, const QString &cookID, const cinderly::models::Reading &reading,
                                    double elapsed)
{
    const SmokersArea::StoredSmoker *smoker = m_service->area<SmokersArea>().find(simulation.accountID, simulation.smokerID);
    const CooksArea::StoredCook *cook = m_service->area<CooksArea>().findActive(cookID);
    // Without the smoker or its active cook nothing is judged: raised alerts and the time away
    // stay as they were.
    if (!smoker || !cook)
        return;
    const Alert none;

    // Readings again: contact is back.
    holdAlert(simulation, AlertKind::connectionLost.rawValue, false, none);

    // With no enabled rule the pointer is null, every probe below counts as not reached, and an
    // alert raised earlier is cleared.
    const AlertRule *targetRule = SmokersArea::enabledRule(*smoker, AlertKind::probeTargetReached);
    for (const cinderly::models::ProbeReading &probe : reading.probes) {
        // The grill's own target for the probe, else that of the food on it.
        std::optional<double> target = probe.target;
        std::optional<QString> foodID;
        for (const cinderly::models::FoodItem &food : cook->foodItems) {
            if (food.probeChannel != probe.channel)
                continue;
            // With several foods on one channel the last is named in the alert, while the first
            // target found is kept.
            foodID = food.id;
            if (!target && food.target)
                target = std::clamp(food.target->unit == TemperatureUnit::celsius ? food.target->temperature / 5 * 9 + 32
                                                                                  : food.target->temperature,
                                    -std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
        }
        // One key per channel, so each probe raises and clears its own alert.
        const QString key = AlertKind::probeTargetReached.rawValue + u'/' + probe.channel;
        const auto raised = simulation.alerts.find(key);
        // With a target of 203 the alert is raised at 203 and stays until the probe reads below
        // 198.
        const double bar = raised == simulation.alerts.end() ? 0 : targetHysteresis;
        const bool reached = targetRule && target && probe.temperature && *probe.temperature >= *target - bar;
        // The zeros standing in for a missing temperature or target are never raised, because
        // reached requires both values.
        Alert alert = targetRule ? alertOf(*targetRule, cookID,
                                           {{u"channel"_s, probe.channel},
                                            {u"temperature"_s, probe.temperature.value_or(0)},
                                            {u"target"_s, target.value_or(0)},
                                            {u"unit"_s, u"F"_s}})
                                 : none;
        alert.foodItemId = foodID;
        holdAlert(simulation, key, reached, alert);
    }

    // Away past the threshold for as long as the rule says, in the cook's time.
    const AlertRule *grillRule = SmokersArea::enabledRule(*smoker, AlertKind::grillOutOfRange);
    const double grill = reading.grill.value_or(0);
    // A reading without a setpoint is compared with itself, which gives a difference of 0 and
    // never counts as away.
    const double setpoint = reading.setpoint.value_or(grill);
    const double threshold = grillRule ? fahrenheitDegrees(*grillRule, defaultGrillDegrees) : 0;
    // The comparison is strict: with a setpoint of 250 and a threshold of 25, both 225 and 275 are
    // still in range.
    const bool away = grillRule && std::abs(grill - setpoint) > threshold;
    // One reading back in range starts the count again. If each reading covers 60 cook seconds,
    // the default 600 is met at the tenth reading away in a row.
    simulation.grillAwaySeconds = away ? simulation.grillAwaySeconds + elapsed : 0;
    const double allowed = grillRule && grillRule->params.durationMs
                               ? double(*grillRule->params.durationMs) / 1000
                               : seconds(defaultGrillDuration);
    const Alert grillAlert = grillRule ? alertOf(*grillRule, cookID,
                                                 {{u"direction"_s, grill < setpoint ? u"cold"_s : u"hot"_s},
                                                  {u"temperature"_s, grill},
                                                  {u"setpoint"_s, setpoint},
                                                  {u"unit"_s, u"F"_s}})
                                       : none;
    // away is tested as well as the time, since a rule with a duration of 0 would otherwise hold
    // even for a grill in range.
    holdAlert(simulation, AlertKind::grillOutOfRange.rawValue, away && simulation.grillAwaySeconds >= allowed, grillAlert);
}

// Waits once, then raises the lost-contact alert if the simulation is still stopped. The id is
// taken by value so that it lives in the coroutine across the wait.
platform::Task<void> SimulatorsArea::watchSilence(QString smokerID)
{
    const auto silence = [&]() -> platform::Clock::Duration {
        const Simulation *simulation = find(smokerID);
        const SmokersArea::StoredSmoker *smoker = simulation ? m_service->area<SmokersArea>().find(simulation->accountID, smokerID) : nullptr;
        const AlertRule *rule = smoker ? SmokersArea::enabledRule(*smoker, AlertKind::connectionLost) : nullptr;
        // A missing, zero or negative duration means the default silence.
        if (rule && rule->params.durationMs && *rule->params.durationMs > 0)
            return std::chrono::milliseconds(*rule->params.durationMs);
        return defaultSilence;
    };
    co_await m_service->clock().sleep(silence());
    // Looked up again because the simulation may have gone during the wait; the rule is fetched
    // anew too, so one disabled meanwhile raises nothing. The wait's length, though, was fixed at
    // its start.
    Simulation *simulation = const_cast<Simulation *>(std::as_const(*this).find(smokerID));
    if (!simulation || simulation->parameters.running)
        co_return;
    const SmokersArea::StoredSmoker *smoker = m_service->area<SmokersArea>().find(simulation->accountID, smokerID);
    const AlertRule *rule = smoker ? SmokersArea::enabledRule(*smoker, AlertKind::connectionLost) : nullptr;
    // The alert belongs to a cook, so a smoker without an active one raises none.
    if (!rule || !smoker->smoker.activeCookId)
        co_return;
    // Uses the same key that evaluateAlerts clears at the next reading.
    holdAlert(*simulation, AlertKind::connectionLost.rawValue, true, alertOf(*rule, *smoker->smoker.activeCookId, {}));
}

} // namespace devservices
