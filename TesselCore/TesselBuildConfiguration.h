#pragma once

#include <QtCore/qstring.h>

namespace tessel {

// Service settings fixed when the build is configured (CMake cache values), kept in one generated
// source so that changing one rebuilds one file.
struct TesselBuildConfiguration
{
    // https origins without a path.
    static QString productionBaseURL();
    static QString stagingBaseURL();
    // Host of Apple's web authorization page, as it appears in the address the service hands out.
    static QString appleAuthorizationHost();
};

} // namespace tessel
