/*
 * Hands the current task's coroutine over to the main thread's scheduler, or goes on without
 * suspending when the task is cancelled or already there.
 */
#include "Platform/Tasks/MainThread.h"

#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/detail/Scheduler.h"
#include "Platform/Tasks/detail/TaskState.h"

#include <QtCore/qthread.h>

#include <stdexcept>

namespace platform {

bool MainThreadAwaiter::await_ready() const
{
    return isCancelled() || detail::Scheduler::mainThread()->thread() == QThread::currentThread();
}

void MainThreadAwaiter::await_suspend(std::coroutine_handle<> handle) const
{
    detail::TaskState &task = detail::requireCurrentTask();
    // Checked before the move, so the exception leaves the co_await with the task not moved.
    if (task.hasOwner())
        throw std::logic_error("platform::toMainThread: a task owned by an object stays on its owner's thread");
    task.moveTo(detail::Scheduler::mainThread(), handle);
}

void MainThreadAwaiter::await_resume() const
{
    // Also runs when await_ready() skipped the suspension.
    checkCancellation();
}

} // namespace platform
