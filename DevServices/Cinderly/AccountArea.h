#pragma once

#include "DevServices/Cinderly/CinderlyDevService.h"

#include "CinderlyModels/Smokers/Me.h"

#include <QtCore/qhash.h>

namespace devservices {

// The health check, the session and the account overview.
class AccountArea final : public CinderlyArea
{
public:
    void registerRoutes(CinderlyDevService &service) override;

    // Every account starts from these settings.
    cinderly::models::Settings defaultSettings{cinderly::models::TemperatureUnit::fahrenheit, 12, QStringLiteral("UTC")};

private:
    cinderly::models::Me me(const CinderlyCall &call) const;
};

} // namespace devservices
