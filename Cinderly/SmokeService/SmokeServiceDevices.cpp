// Smokers added to a smoke, a device's phases changed, its recording stopped, a device removed.

#include "Cinderly/SmokeService/SmokeService.h"

#include "Cinderly/LiveService/ServiceFailures.h"

#include "CinderlyAPI/Core/CinderlyClient.h"
#include "CinderlyModels/Smokes/Smoke.h"

namespace cinderly {

platform::Task<void> SmokeService::addSmokeDevice(QString smokeID, std::optional<QString> smokerID,
                                                  std::optional<QString> startPhaseID, std::optional<QString> stopPhaseID)
{
    const api::CinderlyClient client = requireClient();
    const models::AddSmokeDeviceRequest request{models::DeviceKind::smoker, std::move(smokerID), std::move(startPhaseID),
                                                std::move(stopPhaseID)};
    std::optional<models::SmokeDetail> detail;
    try {
        detail = co_await client.addSmokeDevice(smokeID, request, api::IdempotencyKey::makeRandom());
    } catch (...) {
        rethrowAsServiceError(std::current_exception());
    }
    applySmokeDetail(*detail);
}

platform::Task<void> SmokeService::updateSmokeDevice(QString smokeID, SmokeDevice device)
{
    const api::CinderlyClient client = requireClient();
    // Both phases are sent, null where the device has none: the device then follows the smoke.
    models::UpdateSmokeDeviceRequest request;
    request.startPhaseId = models::Nullable<QString>::fromOptional(device.startPhaseID);
    request.stopPhaseId = models::Nullable<QString>::fromOptional(device.stopPhaseID);
    std::optional<models::SmokeDetail> detail;
    try {
        detail = co_await client.updateSmokeDevice(smokeID, device.id, request);
    } catch (...) {
        rethrowAsServiceError(std::current_exception());
    }
    applySmokeDetail(*detail);
}

platform::Task<void> SmokeService::stopSmokeDevice(QString smokeID, QString deviceID)
{
    const api::CinderlyClient client = requireClient();
    std::optional<models::SmokeDetail> detail;
    try {
        detail = co_await client.stopSmokeDevice(smokeID, deviceID);
    } catch (...) {
        rethrowAsServiceError(std::current_exception());
    }
    applySmokeDetail(*detail);
}

platform::Task<void> SmokeService::removeSmokeDevice(QString smokeID, QString deviceID, bool deleteData)
{
    const api::CinderlyClient client = requireClient();
    try {
        co_await client.removeSmokeDevice(smokeID, deviceID, deleteData);
    } catch (...) {
        rethrowAsServiceError(std::current_exception());
    }
    // The answer has no body; a failed reload throws though the device is gone on the service.
    co_await loadSmoke(smokeID);
}

} // namespace cinderly
