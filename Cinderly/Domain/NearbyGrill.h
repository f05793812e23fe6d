#pragma once

#include "Platform/Json/RawValues.h"

#include <boost/describe/class.hpp>

#include <QtCore/qstring.h>

#include <optional>

namespace cinderly {

// A grill a nearby-grill scanner reports.
struct NearbyGrill
{
    // The raw values are the words the set-up views show.
    enum class Signal { strong, fair, weak };

    QString id;
    QString board;
    Signal signal = Signal::weak;
    // A grill off Wi-Fi cannot be used: the application reaches grills only through the internet.
    bool wifiConnected = false;
    bool supported = false;
    bool hasPassword = false;
    std::optional<QString> unsupportedReason;

    bool operator==(const NearbyGrill &) const = default;
};

constexpr auto jsonRawValues(NearbyGrill::Signal)
{
    using enum NearbyGrill::Signal;
    return platform::json::rawValues<NearbyGrill::Signal>({{strong, "Strong"}, {fair, "Fair"}, {weak, "Weak"}});
}

BOOST_DESCRIBE_STRUCT(NearbyGrill, (), (id, board, signal, wifiConnected, supported, hasPassword, unsupportedReason))
size_t qHash(const NearbyGrill &value, size_t seed = 0);

} // namespace cinderly
