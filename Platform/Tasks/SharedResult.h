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

class QObject;

namespace platform {

template<class T = void>
class SharedResult
{
public:
    // Awaits the running operation, or starts `makeOperation()` as a task of `owner` (detached when
    // null) when none runs. The check and the start happen without suspending, so callers arriving
    // at the same time share one operation.
    template<TaskFactory F>
        requires std::is_same_v<TaskFactoryResult<F>, T>
    detail::HandleAwaiter<T> joinOrStart(QObject *owner, F makeOperation)
    {
        if (!isRunning())
            m_operation = owner ? launch(owner, std::move(makeOperation)) : launchDetached(std::move(makeOperation));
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
