#pragma once

#include "DevServices/Cinderly/CinderlyDevService.h"

#include "CinderlyModels/Smokers/DiscoveredGrill.h"
#include "CinderlyModels/Smokers/VendorAccount.h"

#include <vector>

namespace devservices {

// Linked vendor accounts with the grills found on them. Any e-mail signs
// in with the password "grill"; any other password is refused as the vendor would.
class VendorArea final : public CinderlyArea
{
public:
    static inline const QString acceptedPassword = QStringLiteral("grill");

    struct StoredAccount
    {
        QString accountID;
        cinderly::models::VendorAccount account;
        std::vector<cinderly::models::DiscoveredGrill> grills;
    };

    void registerRoutes(CinderlyDevService &service) override;
    std::vector<devhttp::StatePart> stateParts() override;

    const std::vector<StoredAccount> &accounts() const { return m_accounts; }

private:
    StoredAccount *find(const CinderlyCall &call);
    cinderly::models::DiscoveredGrillList grillList(const StoredAccount &stored) const;

    std::vector<StoredAccount> m_accounts;
    int m_next = 1;
};

} // namespace devservices
