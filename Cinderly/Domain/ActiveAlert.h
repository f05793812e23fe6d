#pragma once

#include "Cinderly/Domain/Date.h"
#include "Platform/Json/RawValues.h"

#include <boost/describe/class.hpp>

#include <QtCore/qstring.h>

#include <optional>

namespace cinderly {

// How urgently an alert is presented; passive ones are listed, never presented as an alarm.
enum class AlertLevel { timeSensitive, active, passive };

constexpr auto jsonRawValues(AlertLevel)
{
    using enum AlertLevel;
    return platform::json::rawValues<AlertLevel>({{timeSensitive, "timeSensitive"}, {active, "active"}, {passive, "passive"}});
}

// An alert that has fired and is shown, with its wording ready.
struct ActiveAlert
{
    QString id;
    // The service's kind ("probe-target-reached"), carried as it came when unknown.
    QString kind;
    std::optional<QString> smokerID;
    std::optional<QString> cookID;
    QString title;
    QString body;
    AlertLevel level = AlertLevel::active;
    Date firedAt;
    // A symbol name; the design system maps names to icons.
    QString symbol;

    bool operator==(const ActiveAlert &) const = default;
};

BOOST_DESCRIBE_STRUCT(ActiveAlert, (), (id, kind, smokerID, cookID, title, body, level, firedAt, symbol))
size_t qHash(const ActiveAlert &value, size_t seed = 0);

} // namespace cinderly
