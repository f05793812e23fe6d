#pragma once

#include "Cinderly/Analysis/TemperatureUnit.h"

#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>

namespace cinderly {

// One alert rule of a smoker as the application edits it; a smoker has at most one per kind.
struct AlertRuleSetting
{
    // The service's alert kind ("grill-out-of-range").
    QString kind;
    bool enabled = false;
    std::optional<double> degrees;
    std::optional<TemperatureUnit> unit;
    std::optional<std::int64_t> durationMs;

    const QString &id() const { return kind; }
    // Degrees compare as numbers: a value that is not a number equals nothing.
    bool equals(const AlertRuleSetting &other) const;
    // The degrees in the display unit, converted as a difference and rounded half away from zero.
    std::optional<std::int64_t> degreesIn(TemperatureUnit displayUnit) const;
};

} // namespace cinderly
