/*
 * Finds phases and devices of a smoke by id and filters its devices. The filters return copies in
 * lists of their own, so a caller may keep them when the smoke changes.
 */
#include "Cinderly/Domain/Smoke.h"

#include "CinderlyModels/Foundation/FirstMatch.h"

#include <algorithm>

namespace cinderly {

const SmokePhase *Smoke::phase(QStringView id) const
{
    return models::firstMatch(phases, [&](const SmokePhase &phase) { return phase.id == id; });
}

const SmokeDevice *Smoke::device(QStringView id) const
{
    return models::firstMatch(devices, [&](const SmokeDevice &device) { return device.id == id; });
}

QList<SmokeDevice> Smoke::recordingDevices() const
{
    QList<SmokeDevice> recording;
    std::copy_if(devices.cbegin(), devices.cend(), std::back_inserter(recording),
                 [](const SmokeDevice &device) { return device.state == DeviceState::recording; });
    return recording;
}

bool Smoke::recordsCook(QStringView cookID) const
{
    // A device without a recording matches no id, not even an empty one, because an absent
    // optional never equals a value.
    return std::any_of(devices.cbegin(), devices.cend(), [&](const SmokeDevice &device) { return device.cookID == cookID; });
}

QList<SmokeDevice> Smoke::devicesWithCooks() const
{
    QList<SmokeDevice> withCooks;
    std::copy_if(devices.cbegin(), devices.cend(), std::back_inserter(withCooks),
                 [](const SmokeDevice &device) { return device.cookID.has_value(); });
    // The device list need not be in position order. Equal positions keep their list order: 2, 0,
    // 0 comes out as second, third, first.
    std::stable_sort(withCooks.begin(), withCooks.end(),
                     [](const SmokeDevice &a, const SmokeDevice &b) { return a.position < b.position; });
    return withCooks;
}

} // namespace cinderly
