#pragma once

// Memory figures the benchmarks report.

#include <QtCore/qglobal.h>

#include <fstream>
#include <string>

namespace benchsupport {

// A figure of /proc/self/status in bytes ("VmHWM", "VmRSS"); 0 when it is missing.
inline qint64 statusBytes(const std::string &key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.size() > key.size() && line.compare(0, key.size(), key) == 0 && line[key.size()] == ':')
            return std::stoll(line.substr(key.size() + 1)) * 1024;
    }
    return 0;
}

// The process's peak resident memory so far, in bytes.
inline qint64 peakResidentBytes()
{
    return statusBytes("VmHWM");
}

// The memory resident now, in bytes.
inline qint64 residentBytes()
{
    return statusBytes("VmRSS");
}

// Starts the peak over from the memory resident now, so that a later peak belongs to the work in
// between (Linux: "5" to clear_refs).
inline void resetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace benchsupport
