#pragma once

// Memory figures the benchmarks report.

#include <QtCore/qglobal.h>

#include <fstream>
#include <string>

namespace benchsupport {

// The process's peak resident memory so far, in bytes (VmHWM).
inline qint64 peakResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoll(line.substr(6)) * 1024;
    }
    return 0;
}

// Starts the peak over from the memory resident now, so that a later peak belongs to the work in
// between (Linux: "5" to clear_refs).
inline void resetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The memory resident now, in bytes (VmRSS).
inline qint64 residentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stoll(line.substr(6)) * 1024;
    }
    return 0;
}

} // namespace benchsupport
