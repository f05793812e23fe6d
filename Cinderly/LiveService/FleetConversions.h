#pragma once

// The service's smokers, vendor accounts and discovered grills as the application's records.

#include "Cinderly/Domain/DiscoveredGrill.h"
#include "Cinderly/Domain/Smoker.h"
#include "Cinderly/Domain/VendorAccount.h"

#include <optional>

namespace cinderly::models {
struct DiscoveredGrill;
struct Smoker;
struct VendorAccount;
} // namespace cinderly::models

namespace cinderly {

// All temperatures of the profile in °F; a model without a setpoint range gets 180 to 500 in 5s.
Smoker makeSmoker(const models::Smoker &smoker);
VendorAccount makeVendorAccount(const models::VendorAccount &account);
// existingSmokerName: the name of the smoker the grill already is, when the service lists it.
DiscoveredGrill makeDiscoveredGrill(const models::DiscoveredGrill &grill, const QString &vendorAccountID,
                                    const std::optional<QString> &existingSmokerName);

} // namespace cinderly
