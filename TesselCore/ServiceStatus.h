#pragma once

#include "TesselCore/ClientIdentity.h"

#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

#include <boost/describe/class.hpp>

#include <chrono>
#include <optional>
#include <utility>

namespace tessel {

// How the service sees this application: released and minimum versions, its verdicts on the
// calling build and whether diagnostics may be sent. The "health" answer, and the top level of
// every check-in answer.
struct ServiceStatus
{
    std::optional<QString> service;
    std::optional<QString> project;
    std::optional<QString> productionVersion;
    std::optional<QString> minimumVersion;
    std::optional<bool> isPrerelease;
    std::optional<bool> isDeprecated;
    bool accountConfigured = false;
    bool diagnosticsEnabled = true;

    bool operator==(const ServiceStatus &) const = default;

    // None when isPrerelease is unknown.
    std::optional<bool> isRelease() const;
    // The status with both verdicts worked out for this version instead of the service's.
    ServiceStatus evaluated(QStringView version) const;
};
BOOST_DESCRIBE_STRUCT(ServiceStatus, (), (service, project, productionVersion, minimumVersion, isPrerelease, isDeprecated,
                                          accountConfigured, diagnosticsEnabled))

// The two flags read as their defaults when missing or null, but a value of another type fails.
void jsonDecode(const platform::json::Element &element, ServiceStatus &status);

// The last status with the build that received it, kept between launches.
struct ServiceSnapshot
{
    ServiceStatus status;
    QString bundleID;
    QString appVersion;
    DistributionChannel channel;
    std::chrono::system_clock::time_point checkedAt;

    bool operator==(const ServiceSnapshot &) const = default;

    // The stored status for the same bundle and channel; re-evaluated (and flagged true) when the
    // running version differs from the one that received it.
    std::optional<std::pair<ServiceStatus, bool>> statusFor(const ClientIdentity &identity) const;
};

// checkedAt is a number of seconds since 2001-01-01 00:00:00 UTC; every member is required.
void jsonEncode(platform::json::Writer &writer, const ServiceSnapshot &snapshot);
void jsonDecode(const platform::json::Element &element, ServiceSnapshot &snapshot);

// A channel is coded as its bare text.
void jsonEncode(platform::json::Writer &writer, const DistributionChannel &channel);
void jsonDecode(const platform::json::Element &element, DistributionChannel &channel);

constexpr auto jsonRawValues(ClientPlatform)
{
    using enum ClientPlatform;
    return platform::json::rawValues<ClientPlatform>({{macos, "macos"}, {ios, "ios"}, {tvos, "tvos"}, {visionos, "visionos"}});
}

} // namespace tessel

// Compiled once, in ServiceStatus.cpp.
PLATFORM_JSON_EXTERN_CODERS(tessel::ServiceStatus);
