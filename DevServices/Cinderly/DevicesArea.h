#pragma once

#include "DevServices/Cinderly/CinderlyDevService.h"

#include "CinderlyModels/Foundation/Devices.h"

#include <QtCore/qhash.h>

#include <vector>

namespace devservices {

// The installations that receive alerts, per account, with their push tokens and Live Activities.
class DevicesArea final : public CinderlyArea
{
public:
    struct StoredDevice
    {
        QString accountID;
        cinderly::models::Device device;
        std::optional<QString> apnsToken;
        std::optional<QString> pushToStartToken;
        // Activity id to push token.
        QHash<QString, QString> liveActivities;
        // Smoker id to the device's alert settings for it.
        QHash<QString, cinderly::models::DeviceSmokerAlerts> smokerAlerts;
    };

    void registerRoutes(CinderlyDevService &service) override;
    std::vector<devhttp::StatePart> stateParts() override;

    // Registered devices in the order they were first registered.
    const std::vector<StoredDevice> &devices() const { return m_devices; }

private:
    DevResponse registerDevice(const CinderlyCall &call);
    DevResponse updateSmokerAlerts(const CinderlyCall &call);
    StoredDevice *find(const CinderlyCall &call, const QString &deviceID);
    cinderly::models::Device presented(const StoredDevice &stored, const CinderlyCall &call) const;

    CinderlyDevService *m_service = nullptr;
    std::vector<StoredDevice> m_devices;
    int m_nextDevice = 1;
};

} // namespace devservices
