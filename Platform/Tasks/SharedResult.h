#pragma once

// One running operation that every caller joins, instead of starting its own:
//
//     platform::SharedResult<bool> m_checkIn;
//
//     platform::Task<bool> AccountModel::checkIn()
//     {
//         co_return co_await m_checkIn.joinOrStart(this, [this] { return performCheckIn(); });
//     }
//
// The operation runs once; every caller gets its value or its error. A caller that is cancelled stops
// waiting, and the operation goes on for the others; cancel() stops the operation itself.

#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TaskScope.h"

#include <cstddef>
#include <stdexcept>
#include <type_traits>

class QObject;

namespace platform {

template<class T = void>
class SharedResult
{
public:
    // Awaits the running operation, or starts `makeOperation()` as a task of `owner` when none runs, so
    // that it ends with the owner. The check and the start happen without suspending, so callers
    // arriving at the same time share one operation. Throws std::invalid_argument without an owner.
    template<TaskFactory F>
        requires std::is_same_v<TaskFactoryResult<F>, T>
    detail::HandleAwaiter<T> joinOrStart(QObject *owner, F makeOperation)
    {
        if (!owner)
            throw std::invalid_argument("platform::SharedResult::joinOrStart needs an owner; use joinOrStartDetached");
        if (!isRunning())
            m_operation = launch(owner, std::move(makeOperation));
        return m_operation.operator co_await();
    }
    template<TaskFactory F>
    detail::HandleAwaiter<T> joinOrStart(std::nullptr_t, F) = delete;

    template<TaskFactory F>
        requires std::is_same_v<TaskFactoryResult<F>, T>
    detail::HandleAwaiter<T> joinOrStart(TaskScope &scope, F makeOperation)
    {
        if (!isRunning())
            m_operation = launch(scope, std::move(makeOperation));
        return m_operation.operator co_await();
    }

    // The same with an operation that belongs to nobody: it runs to its end even when whoever
    // started it is gone, so it must not refer to them.
    template<TaskFactory F>
        requires std::is_same_v<TaskFactoryResult<F>, T>
    detail::HandleAwaiter<T> joinOrStartDetached(F makeOperation)
    {
        if (!isRunning())
            m_operation = launchDetached(std::move(makeOperation));
        return m_operation.operator co_await();
    }

    bool isRunning() const { return m_operation.isValid() && !m_operation.isFinished(); }
    // The running operation, or an empty handle.
    TaskHandle<T> running() const { return isRunning() ? m_operation : TaskHandle<T>(); }
    void cancel() const { m_operation.cancel(); }

private:
    TaskHandle<T> m_operation;
};

} // namespace platform
