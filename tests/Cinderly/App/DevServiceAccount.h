#pragma once

#include "CinderlyTessel/TesselAssertionAuth.h"

#include "CinderlyAPI/Core/InstallationID.h"
#include "TesselAccount/AccountModel.h"
#include "TesselTransport/URLSessionTransport.h"

#include "Platform/UserDefaults.h"

#include <QtCore/qurl.h>

#include <memory>

namespace apptest {

// The account model and the Cinderly client an application model of the tests uses against the
// development services at these origins, as the application makes them; a test program and the
// children it starts make them alike.
struct DevServiceAccount
{
    QUrl tesselOrigin;
    QString projectID;
    QUrl cinderlyOrigin;

    static QString deviceID() { return QStringLiteral("DEVICE-0123456789-abcdef"); }

    std::unique_ptr<tessel::AccountModel> makeAccount(std::shared_ptr<tessel::AccountStore> store,
                                                      std::shared_ptr<platform::UserDefaults> defaults,
                                                      platform::Clock *clock) const
    {
        const tessel::TesselConfiguration configuration{projectID, tesselOrigin, QStringLiteral("com.halvo.cinderly.auth")};
        const tessel::ClientIdentity identity{QStringLiteral("com.halvo.Cinderly"), QStringLiteral("1.0"), QStringLiteral("7"),
                                              tessel::DistributionChannel::direct(), tessel::ClientPlatform::macos};
        tessel::TesselClient client(configuration, identity, std::make_shared<tessel::URLSessionTransport>(), [] { return true; });
        return std::make_unique<tessel::AccountModel>(tessel::AccountModel::Setup{
            .client = std::move(client),
            .store = std::move(store),
            .defaults = std::move(defaults),
            .storage = tessel::AccountModel::Storage(QStringLiteral("Cinderly")),
            .device = tessel::DeviceDescription{deviceID(), QStringLiteral("Test Machine"), QStringLiteral("Debian 12"),
                                                QStringLiteral("en_US")},
            .appName = QStringLiteral("Cinderly"),
            .restoresStoredState = true,
            .clock = clock,
        });
    }

    // The installation the registration names, as the application's own client does.
    cinderly::api::CinderlyClient makeClient(std::shared_ptr<cinderly::api::TesselAccountSource> source,
                                             platform::UserDefaults &defaults) const
    {
        return cinderly::api::TesselAssertionAuth::makeClient(std::move(source), cinderlyOrigin,
                                                             cinderly::api::InstallationID::value(defaults), true, {});
    }
};

} // namespace apptest
