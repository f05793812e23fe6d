#pragma once

#include "DevServices/Cinderly/CinderlyDevService.h"

#include "CinderlyModels/Smokers/Me.h"
#include "CinderlyModels/Smokers/NotificationSettings.h"

#include <QtCore/qhash.h>

namespace devservices {

// The health check, the session, the account overview, its settings and its e-mail alerts. An
// alert address is verified by the code "123456".
class AccountArea final : public CinderlyArea
{
public:
    void registerRoutes(CinderlyDevService &service) override;
    std::vector<devhttp::StatePart> stateParts() override;

    // Every account starts from these settings.
    cinderly::models::Settings defaultSettings{cinderly::models::TemperatureUnit::fahrenheit, 12, QStringLiteral("UTC")};

    static inline const QString verificationCode = QStringLiteral("123456");

private:
    cinderly::models::Me me(const CinderlyCall &call) const;
    cinderly::models::Settings settings(const QString &accountID) const;

    QHash<QString, cinderly::models::Settings> m_settings;
    QHash<QString, cinderly::models::NotificationSettings> m_notifications;
};

} // namespace devservices
