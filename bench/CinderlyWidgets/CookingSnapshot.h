/*
 * Builds, in memory, a signed-in snapshot with one live smoker and two connected probes; writing
 * it is left to the caller. Every time in it is counted back from the given moment and no clock is
 * read, so equal arguments give equal contents. The grill argument sets only the smoker's current
 * reading, not its history.
 */
#pragma once

// The snapshot the widget benchmarks show: what the application would write while a brisket cooks.

#include "Cinderly/Domain/SharedSnapshot.h"

#include <chrono>

namespace widgetbench {

using namespace std::chrono_literals;

// The snapshot the application would write while a brisket cooks, its reading `at`.
inline cinderly::SharedSnapshot cookingSnapshot(cinderly::Date at, double grill)
{
    cinderly::SmokerSnapshot smoker;
    smoker.id = QStringLiteral("s1");
    smoker.name = QStringLiteral("Backyard");
    smoker.cookID = QStringLiteral("c1");
    smoker.cookTitle = QStringLiteral("Brisket");
    smoker.state = cinderly::CookState::live;
    smoker.grill = grill;
    smoker.setpoint = 225;
    smoker.setpointStep = 5;
    smoker.setpointMin = 180;
    smoker.setpointMax = 500;
    smoker.lastReadingAt = at;
    smoker.startedAt = at - 6h;
    for (int index = 0; index < 2; ++index) {
        cinderly::ProbeSnapshot probe;
        probe.index = index;
        probe.name = index == 0 ? QStringLiteral("Flat") : QStringLiteral("Point");
        probe.value = 170.0 + index;
        probe.connected = true;
        probe.target = 203;
        smoker.probes.append(probe);
    }
    // 25 points, five minutes apart, oldest first: i = 0 lies 120 minutes back and i = 24 falls on
    // `at` itself.
    for (int i = 0; i <= 24; ++i) {
        cinderly::SparkPoint point;
        point.time = at - std::chrono::minutes(5 * (24 - i));
        point.grill = 224 + i % 3;
        point.setpoint = 225;
        point.probes = {150.0 + i, 145.0 + i};
        smoker.sparkline.append(point);
    }
    cinderly::SharedSnapshot snapshot;
    snapshot.generatedAt = at;
    snapshot.signedIn = true;
    snapshot.unit = cinderly::TemperatureUnit::fahrenheit;
    // Copies the smoker, so it has to be complete by here.
    snapshot.smokers = {smoker};
    return snapshot;
}

} // namespace widgetbench
