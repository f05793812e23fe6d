/*
 * Builds the service status from the options and the calling app's version, and serves it under
 * "health"; the status is worked out anew for each request.
 */
#include "DevServices/Tessel/HealthArea.h"

#include "TesselCore/VersionNumber.h"

using namespace Qt::StringLiterals;

namespace devservices {

tessel::ServiceStatus serviceStatus(const TesselDevService::Options &options, const DevRequest &request)
{
    tessel::ServiceStatus status;
    status.service = u"tessel-dev"_s;
    status.project = options.projectID;
    status.productionVersion = options.productionVersion;
    status.minimumVersion = options.minimumVersion;
    status.accountConfigured = true;
    status.diagnosticsEnabled = options.diagnosticsEnabled;
    // Without the header both flags keep the defaults of ServiceStatus.
    if (const std::optional<QByteArray> version = request.header("X-Tessel-App-Version")) {
        const QString text = QString::fromUtf8(*version);
        // With production 2.1 and minimum 1.5, a 2.2 build is a prerelease, a 1.4 build is
        // deprecated and a 1.8 build is neither.
        status.isPrerelease = tessel::VersionNumber::isNewer(text, options.productionVersion);
        status.isDeprecated = tessel::VersionNumber::isOlder(text, options.minimumVersion);
    }
    return status;
}

void HealthArea::registerRoutes(TesselDevService &service)
{
    service.route("GET", u"health"_s, [&service](const DevRequest &request) {
        return DevResponse::record(serviceStatus(service.options(), request));
    });
}

} // namespace devservices
