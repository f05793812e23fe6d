#include "DevServices/Cinderly/DevelopmentAccount.h"

#include "DevServices/Cinderly/CinderlyDevService.h"
#include "DevServices/Cinderly/CooksArea.h"
#include "DevServices/Cinderly/SimulatorsArea.h"
#include "DevServices/Tessel/AppleSignInArea.h"
#include "DevServices/Tessel/DevAccounts.h"
#include "DevServices/Tessel/TesselDevService.h"

#include "CinderlyModels/Smokers/SmokerSimulation.h"

namespace devservices {

static_assert(SimulatorsArea::readingInterval / DevelopmentAccount::readingsEverySecond == std::chrono::seconds(1));

QString DevelopmentAccount::seed(TesselDevService &tessel, CinderlyDevService &cinderly, const QString &deviceID)
{
    const DevAccount &account
        = tessel.accounts().accountForAppleUser(AppleSignInArea::appleUserID(deviceID), QStringLiteral("Dev Cook"));
    auto &simulators = cinderly.area<SimulatorsArea>();
    // Already warm, two probes in a pork butt, reading every second.
    const QString backyard = simulators.addSimulator(
        account.accountID, QStringLiteral("Backyard"),
        cinderly::models::SmokerSimulation(true, 180, 60, 225, 2, readingsEverySecond));
    cinderly.area<CooksArea>().startCook(account.accountID, backyard, QStringLiteral("Pork butt"));
    simulators.addSimulator(account.accountID, QStringLiteral("Patio"),
                            cinderly::models::SmokerSimulation(false, 70, 40, 225, 2, 1));
    return account.accountID;
}

} // namespace devservices
