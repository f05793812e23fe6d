#pragma once

#include <QtCore/qstring.h>
#include <QtCore/qvariant.h>

namespace platform {

// What a macOS bundle's Info keys said about the running build, fixed when the build is configured.
struct BuildInfo
{
    static QString bundleIdentifier();
    static QString bundleName();
    static QString marketingVersion();
    static QString buildNumber();
    static QString distributionChannel();
    static QString applicationGroup();
    // The URL scheme the browser sign-in returns through.
    static QString authCallbackScheme();

    // The same values under the Info key names that the services and records refer to
    // ("CFBundleIdentifier", "CFBundleShortVersionString", "TesselDistributionChannel", ...).
    static QVariantMap infoDictionary();
};

} // namespace platform
