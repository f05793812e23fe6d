#pragma once

#include "DevServices/Cinderly/CinderlyDevService.h"

#include "CinderlyModels/Smokers/OwnershipChallenge.h"

#include <chrono>
#include <optional>
#include <vector>

namespace devservices {

// Ownership challenges: proofs that the user stands next to a grill. The service picks a nonce for
// the grill to store under a slot of its virtual data; the grill's own report of it through its
// Wi-Fi (reportVirtualData, which a fake grill calls in tests) is the echo that verifies a
// confirmed challenge. A challenge still waiting after its lifetime has expired.
class OwnershipChallengesArea final : public CinderlyArea
{
public:
    using Challenge = cinderly::models::OwnershipChallenge;

    static inline const QString virtualDataKey = QStringLiteral("cinderly_nonce");
    static constexpr std::chrono::minutes lifetime{10};

    // The slot new challenges name; tests name others.
    QString slotName = virtualDataKey;

    void registerRoutes(CinderlyDevService &service) override;

    // A grill reports a value stored in its virtual data, as its controller does over Wi-Fi.
    void reportVirtualData(const QString &controllerID, const QString &key, const QString &value);
    // For tests: the service decides a challenge's state on its own, as a grill that is off or an
    // adapter that is paused makes it.
    void settle(const QString &challengeID, Challenge::State state, std::optional<QString> failureCode = std::nullopt);
    // For tests: the challenges made, in order; the last confirmation's password of each.
    struct Stored
    {
        QString accountID;
        QString controllerID;
        Challenge challenge;
        bool confirmed = false;
        bool echoed = false;
        std::optional<QString> confirmedPassword;
    };
    const std::vector<Stored> &challenges() const { return m_challenges; }

private:
    Stored *find(const CinderlyCall &call);
    static void expireIfDue(Stored &stored);

    std::vector<Stored> m_challenges;
    int m_next = 1;
};

} // namespace devservices
