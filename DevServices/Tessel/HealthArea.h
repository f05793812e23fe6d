#pragma once

#include "DevServices/Tessel/TesselDevService.h"

#include "TesselCore/ServiceStatus.h"

namespace devservices {

// "health": the service's status for the calling build.
class HealthArea final : public DevArea
{
public:
    void registerRoutes(TesselDevService &service) override;
};

// The status as the service sees the build named by the request's "X-Tessel-App-Version"; also the
// top level of every check-in answer.
tessel::ServiceStatus serviceStatus(const TesselDevService::Options &options, const DevRequest &request);

} // namespace devservices
