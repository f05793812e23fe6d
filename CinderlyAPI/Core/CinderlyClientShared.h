#pragma once

// The parts a client's copies share; for the client's own sources.

#include "CinderlyAPI/Core/CinderlyClient.h"

#include "Platform/Tasks/Clock.h"

namespace cinderly::api {

struct CinderlyClient::Shared
{
    CinderlyConfiguration configuration;
    std::shared_ptr<AuthProvider> auth;
    std::shared_ptr<HTTPTransport> transport;
    DiagnosticsSink diagnostics;
    // Measures each attempt; monotonic.
    platform::Clock *clock = nullptr;

    void report(const DiagnosticEvent &event) const
    {
        if (diagnostics)
            diagnostics(event);
    }
};

} // namespace cinderly::api
