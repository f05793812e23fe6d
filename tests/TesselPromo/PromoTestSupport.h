/*
 * Builds a client that talks to a development service over the URL session transport, and makes
 * the shared task runner available under this namespace.
 */
#pragma once

#include "TesselTransport/TesselClient.h"
#include "TesselTransport/URLSessionTransport.h"

#include "DevServices/Tessel/TesselDevService.h"

#include "TestSupport/RunTask.h"

#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

namespace promotest {

// Each call creates a transport of its own, so two clients made here share none.
inline tessel::TesselClient devClient(const devservices::TesselDevService &service)
{
    return tessel::TesselClient({QStringLiteral("cinderly"), service.baseURL(), QStringLiteral("com.halvo.cinderly.auth")},
                                {QStringLiteral("com.halvo.Cinderly"), QStringLiteral("1.0"), QStringLiteral("7"),
                                 tessel::DistributionChannel::direct(), tessel::ClientPlatform::macos},
                                std::make_shared<tessel::URLSessionTransport>(), [] { return true; });
}

using testsupport::runTask;

} // namespace promotest
