#pragma once

#include <QtCore/qstring.h>

namespace cinderly::api {

// Service origins fixed when the build is configured (CMake cache values), in one generated source.
struct CinderlyBuildConfiguration
{
    // An https origin without a path.
    static QString productionBaseURL();
    // An http origin on loopback.
    static QString localDevelopmentBaseURL();
};

} // namespace cinderly::api
