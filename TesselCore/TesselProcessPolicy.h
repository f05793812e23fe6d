#pragma once

namespace tessel {

// Process-wide signal policy offered to applications that embed the framework.
struct TesselProcessPolicy
{
    // A write to a closed pipe or socket then fails with an error instead of ending the process.
    static void ignoreBrokenPipeSignal();
};

} // namespace tessel
