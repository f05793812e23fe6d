#pragma once

#include "TesselTransport/TesselClient.h"
#include "TesselTransport/URLSessionTransport.h"

#include "DevServices/Tessel/TesselDevService.h"

#include "Platform/Tasks/TaskHandle.h"

#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

#include <exception>
#include <optional>
#include <type_traits>

namespace promotest {

inline tessel::TesselClient devClient(const devservices::TesselDevService &service)
{
    return tessel::TesselClient({QStringLiteral("cinderly"), service.baseURL(), QStringLiteral("com.halvo.cinderly.auth")},
                                {QStringLiteral("com.halvo.Cinderly"), QStringLiteral("1.0"), QStringLiteral("7"),
                                 tessel::DistributionChannel::direct(), tessel::ClientPlatform::macos},
                                std::make_shared<tessel::URLSessionTransport>(), [] { return true; });
}

// Runs a task to its end while the event loop turns, and gives its value or rethrows its error.
template<class T>
T runTask(platform::Task<T> task)
{
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    std::exception_ptr error;
    const auto handle = platform::launchDetached([&]() -> platform::Task<void> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(task);
                value = true;
            } else {
                value = co_await std::move(task);
            }
        } catch (...) {
            error = std::current_exception();
        }
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return handle.isFinished(); }, 10000));
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*value);
}

} // namespace promotest
