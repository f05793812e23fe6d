#pragma once

#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TaskScope.h"

#include <QtCore/qobject.h>

#include <QtCore/qeventloop.h>
#include <QtCore/qtestsupport_core.h>
#include <QtCore/qtimer.h>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace testsupport {

// Runs a task to its end while the event loop turns (servers on loopback answer meanwhile) and gives
// its value or rethrows its error.
template<class T>
T runTask(platform::Task<T> task, std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    std::exception_ptr error;
    QEventLoop loop;
    // The error is caught inside, so the runtime does not report it as one nobody awaited.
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
        loop.quit();
    });
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    if (!handle.isFinished())
        loop.exec();
    if (!handle.isFinished()) {
        handle.cancel();
        static_cast<void>(QTest::qWaitFor([&] { return handle.isFinished(); }));
        throw std::runtime_error("the task did not finish in time");
    }
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*value);
}

// An object that owns the tasks a test launches, and nothing else.
class TaskOwner : public QObject
{
public:
    using QObject::QObject;

private:
    platform::TaskScope m_tasks{this};
};

// Turns the event loop until the condition holds or the limit passes; false then. It checks again
// after each batch of events rather than sleeping between checks, so a wait for a loopback answer
// costs the answer's time and no more.
bool waitUntil(const std::function<bool()> &condition, std::chrono::milliseconds limit = std::chrono::seconds(5));

// What a call threw, or null, for tables of outcomes.
std::exception_ptr failureOf(const std::function<void()> &call);

} // namespace testsupport
