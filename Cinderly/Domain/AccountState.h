#pragma once

#include "Cinderly/Analysis/TemperatureUnit.h"
#include "Platform/Json/RawValues.h"

#include <boost/describe/class.hpp>

#include <QtCore/qstring.h>

#include <cstdint>

namespace cinderly {

// The account's settings as the service stores them for the account.
struct AccountSettings
{
    TemperatureUnit unit = TemperatureUnit::fahrenheit;
    // Whole hours after which a new cook stops by itself.
    std::int64_t defaultAutoStopHours = 0;

    bool operator==(const AccountSettings &) const = default;
};

BOOST_DESCRIBE_STRUCT(AccountSettings, (), (unit, defaultAutoStopHours))
size_t qHash(const AccountSettings &value, size_t seed = 0);

// The signed-in account as the application shows it.
struct AccountState
{
    QString accountID;
    AccountSettings settings;
    // The service has paused its connection to the vendor's cloud for some adapter of the account.
    bool adapterPaused = false;

    bool operator==(const AccountState &) const = default;
};

BOOST_DESCRIBE_STRUCT(AccountState, (), (accountID, settings, adapterPaused))
size_t qHash(const AccountState &value, size_t seed = 0);

// The file format the user picks for a data export; CSV first wherever both are offered.
enum class ExportFormat { csv, json };

constexpr auto jsonRawValues(ExportFormat)
{
    using enum ExportFormat;
    return platform::json::rawValues<ExportFormat>({{csv, "csv"}, {json, "json"}});
}

} // namespace cinderly
