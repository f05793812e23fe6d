#pragma once

#include "Cinderly/Analysis/TemperatureUnit.h"
#include "Cinderly/Domain/ProbeChannel.h"

#include <boost/describe/class.hpp>

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace cinderly {

// What a grill model can do and which temperatures it accepts. All temperatures °F.
struct SmokerProfile
{
    // The service chooses the range and step, so a derived list stops here rather than letting a
    // tiny step over a huge range stall a setpoint control.
    static constexpr std::size_t maximumDerivedSetpoints = 10'000;

    QString brand;
    QString modelCode;
    QString modelName;
    std::optional<QString> board;
    double setpointMin = 0;
    double setpointMax = 0;
    double setpointStep = 0;
    // The model's own list, in the service's order; absent when the model has only a range.
    std::optional<QList<double>> setpointList;
    std::map<double, QString> setpointNames;
    QList<ProbeChannel> probes;
    bool hasLight = false;
    bool canPowerOff = false;
    bool canChangeUnit = false;

    // The model's list as stored, else min, min + step, ... up to and including max where a term
    // meets it exactly; the step is at least 1. Empty when the minimum lies above the maximum.
    std::vector<double> allowedSetpoints() const;
    // The allowed setpoint nearest the temperature, the earlier in the list on a tie; the
    // temperature itself when nothing is allowed.
    double nearestSetpoint(double temperature) const;
    // The allowed setpoint that many places after (or before) the nearest, held at the ends.
    double setpoint(double from, std::int64_t steps) const;
    // "Pit Boss PB1150 · 1 food probe · 180–500°F · Light"
    QString summaryLine(TemperatureUnit unit) const;

    bool operator==(const SmokerProfile &) const = default;
};

BOOST_DESCRIBE_STRUCT(SmokerProfile, (),
    (brand, modelCode, modelName, board, setpointMin, setpointMax, setpointStep, setpointList, setpointNames,
     probes, hasLight, canPowerOff, canChangeUnit))
size_t qHash(const SmokerProfile &value, size_t seed = 0);

} // namespace cinderly
