#pragma once

#include "DevServices/Cinderly/CinderlyDevService.h"

#include "CinderlyModels/Foundation/Alerts.h"
#include "CinderlyModels/Foundation/Commands.h"
#include "CinderlyModels/Smokers/Smoker.h"
#include "CinderlyModels/Smokers/SmokerSharing.h"

#include <QtCore/qstringlist.h>

#include <vector>

namespace devservices {

// The account's smokers with their grill passwords, members, invitations, alert rules and
// commands, and the live state read while the socket is down.
class SmokersArea final : public CinderlyArea
{
public:
    struct StoredSmoker
    {
        cinderly::models::Smoker smoker;
        // Where it came from, so adding the same grill again finds it.
        QString sourceKey;
        std::optional<QString> grillPassword;
        // Sharing accounts other than the owner, with when they joined.
        std::vector<cinderly::models::Member> members;
        std::vector<cinderly::models::AlertRule> alertRules;
        // Oldest first.
        std::vector<cinderly::models::Command> commands;
        // Changes whenever the live state does, so an unchanged state keeps its entity tag.
        cinderly::models::Timestamp changedAt;
    };

    void registerRoutes(CinderlyDevService &service) override;
    std::vector<devhttp::StatePart> stateParts() override;

    // For tests and the other areas: a smoker of this account, made directly.
    cinderly::models::Smoker &addSmoker(const QString &accountID, const QString &name, const QString &adapter = QStringLiteral("pitboss"));
    StoredSmoker *find(const QString &accountID, const QString &smokerID);
    const std::vector<StoredSmoker> &smokers() const { return m_smokers; }
    // The smoker's rule of that kind when it is on.
    static const cinderly::models::AlertRule *enabledRule(const StoredSmoker &stored, const cinderly::models::AlertKind &kind);
    // The smoker as that account sees it.
    cinderly::models::Smoker presented(const StoredSmoker &stored, const QString &accountID) const;

private:
    DevResponse createSmoker(const CinderlyCall &call);
    DevResponse createCommand(const CinderlyCall &call, StoredSmoker &stored);
    static bool canSee(const StoredSmoker &stored, const QString &accountID);

    CinderlyDevService *m_service = nullptr;
    std::vector<StoredSmoker> m_smokers;
    std::vector<cinderly::models::Invitation> m_invitations;
    int m_next = 1;
};

} // namespace devservices
