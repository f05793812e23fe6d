#pragma once

// Snapshots the widget tests start from: a fixed "now" and smokers in the states the widget shows.

#include "Cinderly/Domain/SharedSnapshot.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <chrono>

namespace widgettest {

using cinderly::CookState;
using cinderly::Date;

// 2023-11-14 22:13:20 UTC.
inline const Date clockNow{std::chrono::milliseconds(1'700'000'000'000)};

inline cinderly::ProbeSnapshot probeSnapshot(std::int64_t index, const QString &name, std::optional<double> value,
                                             std::optional<double> target = std::nullopt)
{
    cinderly::ProbeSnapshot probe;
    probe.index = index;
    probe.name = name;
    probe.value = value;
    probe.connected = value.has_value();
    probe.target = target;
    return probe;
}

// A smoker in the state, with a grill, a setpoint and its limits, and nothing else.
inline cinderly::SmokerSnapshot recordingSmoker(const QString &id, CookState state)
{
    cinderly::SmokerSnapshot smoker;
    smoker.id = id;
    smoker.name = id == u"s1" ? QStringLiteral("Patio") : id;
    smoker.state = state;
    smoker.grill = 226;
    smoker.setpoint = 225;
    smoker.setpointStep = 5;
    smoker.setpointMin = 180;
    smoker.setpointMax = 500;
    return smoker;
}

// A live brisket: two probes, a reading now, two hours of sparkline at ten-minute steps.
inline cinderly::SmokerSnapshot cookingSmoker(const QString &id)
{
    using namespace std::chrono_literals;
    cinderly::SmokerSnapshot smoker = recordingSmoker(id, CookState::live);
    smoker.cookID = QStringLiteral("cook-") + id;
    smoker.cookTitle = QStringLiteral("Brisket");
    smoker.probes = {probeSnapshot(0, QStringLiteral("Flat"), 178, 203), probeSnapshot(1, QStringLiteral("Point"), 171)};
    smoker.probes[0].etaAt = clockNow + 4200s;
    smoker.lastReadingAt = clockNow;
    smoker.startedAt = clockNow - 6h;
    smoker.hasOnSmokerMark = true;
    for (int i = 0; i <= 12; ++i) {
        cinderly::SparkPoint point;
        point.time = clockNow - std::chrono::minutes(10 * (12 - i));
        point.grill = 220 + (i % 3) * 3;
        point.setpoint = 225;
        point.probes = {150.0 + 2.3 * i, 140.0 + 2.6 * i};
        smoker.sparkline.append(point);
    }
    smoker.marks = {cinderly::SparkMark{clockNow - 50min, QStringLiteral("Spritzed"), QStringLiteral("spritzed"), false}};
    return smoker;
}

inline cinderly::SharedSnapshot signedInSnapshot(const QList<cinderly::SmokerSnapshot> &smokers)
{
    cinderly::SharedSnapshot snapshot;
    snapshot.generatedAt = clockNow;
    snapshot.unit = cinderly::TemperatureUnit::fahrenheit;
    snapshot.signedIn = true;
    snapshot.smokers = smokers;
    return snapshot;
}

} // namespace widgettest
