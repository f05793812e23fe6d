#pragma once

// How one device on a smoke stands, in words: a sentence that names it, a short state, a symbol, a
// colour role and, for a device that failed, the action that clears it. A recording device reads
// "Live" only while its cook is live: a waiting, stale, offline, stopped or unmonitored cook says
// so, in the words the settings' device rows use.

#include "Cinderly/Domain/Cook.h"
#include "Cinderly/Domain/Smoke.h"

#include <QtCore/qstring.h>

#include <functional>
#include <optional>

namespace cinderly {

struct DeviceStatusText
{
    // "live", "stale", "info", "neutral", "quiet" or "alarm".
    enum class Tone { live, stale, info, neutral, quiet, alarm };

    QString text;
    QString state;
    QString symbol;
    Tone tone = Tone::neutral;
    std::optional<QString> fix;

    // The title of the other smoke a smoker records for, or none.
    using BusySmokeTitle = std::function<std::optional<QString>(const QString &smokerID)>;

    static DeviceStatusText forDevice(const SmokeDevice &device, const Smoke &smoke, const Cook *cook,
                                      const BusySmokeTitle &busySmokeTitle);

    bool operator==(const DeviceStatusText &) const = default;
};

// What a device's chip says after the device's name: when a stopped device recorded, else its
// state, shortened in a tight row ("at Smoke" for "starts at Smoke").
struct DeviceChipText
{
    DeviceStatusText status;
    QString detail;
    // The name, the kind and the detail, as a screen reader says the chip.
    QString accessibleLabel;

    static DeviceChipText forDevice(const SmokeDevice &device, const Smoke &smoke, const Cook *cook,
                                    const DeviceStatusText::BusySmokeTitle &busySmokeTitle, bool compact);

    bool operator==(const DeviceChipText &) const = default;
};

} // namespace cinderly
