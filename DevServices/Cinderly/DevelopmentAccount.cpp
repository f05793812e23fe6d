#include "DevServices/Cinderly/DevelopmentAccount.h"

#include "DevServices/Cinderly/CinderlyDevService.h"
#include "DevServices/Cinderly/CooksArea.h"
#include "DevServices/Cinderly/SimulatorsArea.h"
#include "DevServices/Cinderly/SmokesArea.h"
#include "DevServices/Tessel/AppleSignInArea.h"
#include "DevServices/Tessel/DevAccounts.h"
#include "DevServices/Tessel/TesselDevService.h"

#include "CinderlyModels/Smokers/SmokerSimulation.h"

#include <QtCore/qtimezone.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace devservices {

static_assert(SimulatorsArea::interval(DevelopmentAccount::seededSpeed) == std::chrono::seconds(1));

namespace {

cinderly::models::PhaseInput phase(cinderly::models::PhaseKind kind, const QString &name, std::chrono::minutes planned,
                                   std::optional<cinderly::models::Timestamp> startedAt = std::nullopt)
{
    cinderly::models::PhaseInput input;
    input.kind = kind;
    input.name = name;
    input.plannedMs = std::chrono::milliseconds(planned).count();
    if (startedAt)
        input.startedAt = cinderly::models::Nullable<cinderly::models::Timestamp>(*startedAt);
    return input;
}

// A smoke half an hour in: the grill preheated without recording, and the butt went on as the smoke
// phase started, the smoker's start phase, so its recording starts with the phase.
cinderly::models::CreateSmokeRequest porkButt(const QString &smokerID)
{
    using cinderly::models::PhaseKind;
    const cinderly::models::Timestamp now = cinderly::models::Timestamp::now();
    const cinderly::models::Timestamp started = now.advanced(-30min);
    cinderly::models::CreateSmokeRequest request;
    request.title = u"Pork butt"_s;
    // The machine's zone, as the application sends it, so the times read as the user's own.
    const QString zone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    request.timeZone = isZoneName(zone) ? zone : u"UTC"_s;
    request.anchor = cinderly::models::ScheduleAnchor::start;
    request.anchorAt = started;
    request.phases = {phase(PhaseKind::preheat, u"Preheat"_s, 30min, started), phase(PhaseKind::smoke, u"Smoke"_s, 8h, now),
                      phase(PhaseKind::tenderize, u"Wrap"_s, 3h), phase(PhaseKind::rest, u"Rest"_s, 1h)};
    request.foods = {cinderly::models::SmokeFoodInput{u"pork-shoulder"_s, std::nullopt, u"Pork butt"_s,
                                                      cinderly::models::Weight{8, cinderly::models::Weight::Unit::lb},
                                                      std::nullopt}};
    request.devices = {cinderly::models::SmokeDeviceInput{cinderly::models::DeviceKind::smoker, smokerID, 1, std::nullopt}};
    return request;
}

} // namespace

QString DevelopmentAccount::seed(TesselDevService &tessel, CinderlyDevService &cinderly, const QString &deviceID)
{
    const DevAccount &account
        = tessel.accounts().accountForAppleUser(AppleSignInArea::appleUserID(deviceID), QStringLiteral("Dev Cook"));
    auto &simulators = cinderly.area<SimulatorsArea>();
    // Already warm, two probes in the pork butt from the fridge, reading every second.
    const QString backyard = simulators.addSimulator(
        account.accountID, QStringLiteral("Backyard"),
        cinderly::models::SmokerSimulation(true, 180, 40, 225, 2, seededSpeed));
    cinderly.area<SmokesArea>().createSmoke(account.accountID, porkButt(backyard));
    // Both probes in the butt, pulled at 203 °F: the cook shows them as food, and its target raises
    // the alert (the simulated grill leaves the target to Cinderly).
    auto &cooks = cinderly.area<CooksArea>();
    CooksArea::StoredCook *cook = nullptr;
    for (const CooksArea::StoredCook &each : cooks.cooks()) {
        if (each.cook.smokerId == backyard && each.cook.isActive())
            cook = cooks.findActive(each.cook.id);
    }
    for (const QString &channel : {QStringLiteral("food-1"), QStringLiteral("food-2")}) {
        if (!cook)
            continue;
        cinderly::models::FoodItemInput food;
        food.foodType = QStringLiteral("pork-shoulder");
        food.label = QStringLiteral("Pork butt");
        food.probeChannel = channel;
        food.target = cinderly::models::ProbeTarget{porkButtTarget, cinderly::models::TemperatureUnit::fahrenheit};
        cooks.addFoodItem(*cook, food);
    }
    simulators.addSimulator(account.accountID, QStringLiteral("Patio"),
                            cinderly::models::SmokerSimulation(false, 70, 40, 225, 2, 1));
    return account.accountID;
}

} // namespace devservices
