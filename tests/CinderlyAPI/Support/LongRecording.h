#pragma once

// A cook's history as long as a recording gets: for the tests that show it reaches a client whole.

#include "CinderlyModels/Live/Reading.h"

#include <QtCore/qstring.h>

#include <vector>

namespace apitest {

// `hours` of readings, one every `secondsApart` from `start`: the grill at 225 °F with its setpoint
// and `probes` food probes, "food-1" upward, each warming from 40 °F by a degree an hour.
inline std::vector<cinderly::models::Reading> longRecording(cinderly::models::Timestamp start, int hours, int probes, int secondsApart = 1)
{
    std::vector<cinderly::models::Reading> readings;
    const qint64 count = qint64(hours) * 3600;
    readings.reserve(std::size_t(count / secondsApart) + 1);
    std::vector<QString> channels;
    for (int probe = 1; probe <= probes; ++probe)
        channels.push_back(QStringLiteral("food-") + QString::number(probe));
    for (qint64 second = 0; second <= count; second += secondsApart) {
        cinderly::models::Reading reading;
        reading.receivedAt = cinderly::models::Timestamp{start.milliseconds + second * 1000};
        reading.unit = cinderly::models::TemperatureUnit::fahrenheit;
        reading.grill = 225;
        reading.setpoint = 225;
        reading.state.power = true;
        for (std::size_t probe = 0; probe < channels.size(); ++probe)
            reading.probes.push_back({channels[probe], true, 40 + double(probe) + double(second) / 3600, std::nullopt});
        readings.push_back(std::move(reading));
    }
    return readings;
}

} // namespace apitest
