#pragma once

#include "TesselCore/LogTimestamp.h"

#include <QtCore/qbytearray.h>

#include <chrono>

// Stored log lines as the log store writes them, for building test folders.
namespace loglines {

using TimePoint = std::chrono::system_clock::time_point;

inline TimePoint at(std::chrono::year_month_day day, std::chrono::system_clock::duration time = {})
{
    return std::chrono::sys_days(day) + time;
}

inline QByteArray line(TimePoint time, const QByteArray &message, const QByteArray &level = "INFO",
                       const QByteArray &category = "s")
{
    QByteArray text = '[' + level + "] [" + category + "] ";
    tessel::LogTimestamp::append(text, time);
    return text + ' ' + message + '\n';
}

} // namespace loglines
