#pragma once

// The event loop of benchmarks that talk to a service: the application object, made once, and a
// task run to its end.

#include "Platform/Tasks/TaskHandle.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qeventloop.h>

#include <optional>
#include <type_traits>

namespace benchsupport {

inline void ensureCoreApplication()
{
    static int argc = 1;
    static char name[] = "benchmark";
    static char *argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

// Runs the task to its end on the event loop, without polling; gives its value or rethrows.
template<class T>
T finish(platform::Task<T> task)
{
    QEventLoop loop;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    const auto handle = platform::launchDetached([&]() -> platform::Task<void> {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            value = true;
        } else {
            value = co_await std::move(task);
        }
        loop.quit();
    });
    if (!handle.isFinished())
        loop.exec();
    handle.result();
    if constexpr (!std::is_void_v<T>)
        return std::move(*value);
}

} // namespace benchsupport
