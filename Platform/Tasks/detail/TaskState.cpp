/*
 * Carries a task from its first resumption to its end, tying its coroutine frame to its parent,
 * its current wait and those who await it. A frame enters through start, startNow or refuse; run
 * then resumes it, and Suspension objects queue further resumptions through resumeLater. A task
 * ends through complete, reached from run when the root frame is done or from abandon. The free
 * functions below find the running task through a thread-local pointer that run sets.
 */
#include "Platform/Tasks/detail/TaskState.h"

#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/detail/Scheduler.h"

#include <QtCore/qloggingcategory.h>

#include <algorithm>

Q_LOGGING_CATEGORY(lcTasks, "platform.tasks")

namespace platform {

namespace detail {

namespace {
thread_local TaskState *t_current = nullptr;
}

TaskState::TaskState(TaskState *parent)
    : m_scheduler(parent ? parent->m_scheduler : Scheduler::current())
    , m_parent(parent)
{
    // Parent and child hold plain pointers to each other, so whichever ends first must unlink. A
    // child made under a cancelled parent starts cancelled.
    if (parent) {
        parent->m_children.push_back(this);
        m_cancelled = parent->m_cancelled;
    }
}

TaskState::~TaskState()
{
    if (m_parent)
        m_parent->removeChild(this);
    destroyFrame();
}

void TaskState::cancel()
{
    // A repeated call does nothing, so a wait that a cancelled task entered later through
    // Wait::enter() is not cut short by it.
    if (m_cancelled || m_finished)
        return;
    m_cancelled = true;
    if (Suspension *wait = std::exchange(m_wait, nullptr))
        wait->cancelWait();
    // Iterates over a copy, so a change to m_children during the loop cannot invalidate it.
    const std::vector<TaskState *> children = m_children;
    for (TaskState *child : children)
        child->cancel();
}

void TaskState::abandon()
{
    if (m_finished)
        return;
    // complete() makes the keeper release the task, which may drop the last other reference while
    // this method still runs.
    const std::shared_ptr<TaskState> self = shared_from_this();
    m_abandoned = true;
    m_cancelled = true;
    m_wait = nullptr;
    m_error = cancellationError();
    // Children are unlinked first, so their own complete() does not reach back into this task.
    for (TaskState *child : std::exchange(m_children, {})) {
        child->m_parent = nullptr;
        child->abandon();
    }
    // Code of this task that is running now (it destroyed its own owner) stops at its next wait.
    if (!m_running)
        destroyFrame();
    complete();
}

void TaskState::start(std::coroutine_handle<> frame)
{
    m_frame = frame;
    resumeLater(frame);
}

void TaskState::startNow(std::coroutine_handle<> frame)
{
    m_frame = frame;
    run(frame);
}

void TaskState::refuse(std::coroutine_handle<> frame)
{
    m_frame = frame;
    abandon();
}

void TaskState::setKeeper(TaskKeeper *keeper, bool isOwner)
{
    m_keeper = keeper;
    m_owned = keeper && isOwner;
}

void TaskState::addListener(CompletionListener *listener)
{
    m_listeners.push_back(listener);
}

void TaskState::removeListener(CompletionListener *listener)
{
    std::erase(m_listeners, listener);
}

void TaskState::leaveWait(Suspension *wait)
{
    if (m_wait == wait)
        m_wait = nullptr;
}

void TaskState::resumeLater(std::coroutine_handle<> handle)
{
    m_scheduler->post(shared_from_this(), handle);
}

void TaskState::run(std::coroutine_handle<> handle)
{
    // A job queued before the task ended may still arrive; its handle may point into a destroyed
    // frame, so it is dropped.
    if (m_abandoned || m_finished)
        return;
    // Runs can nest, as when a task's code calls startNow on another, so the outer task is put
    // back afterwards.
    TaskState *previous = std::exchange(t_current, this);
    m_running = true;
    handle.resume();
    m_running = false;
    t_current = previous;
    if (m_abandoned) {
        destroyFrame();
    } else if (m_frame && m_frame.done()) {
        // `handle` may belong to an inner coroutine; only the root frame being done ends the task.
        // Its locals are destroyed before listeners hear of the end.
        destroyFrame();
        complete();
    } else if (std::coroutine_handle<> moved = std::exchange(m_moved, {})) {
        // Queued only now, so the other thread cannot pick the task up while this one still runs it.
        resumeLater(moved);
    }
}

void TaskState::moveTo(std::shared_ptr<Scheduler> scheduler, std::coroutine_handle<> handle)
{
    m_scheduler = std::move(scheduler);
    m_moved = handle;
}

void TaskState::complete()
{
    m_finished = true;
    if (m_parent) {
        m_parent->removeChild(this);
        m_parent = nullptr;
    }
    // The list is emptied first, so a listener that removes itself meanwhile does not disturb the
    // loop.
    const std::vector<CompletionListener *> listeners = std::exchange(m_listeners, {});
    if (listeners.empty() && !m_abandoned && m_error && !isCancellation(m_error))
        logUnobservedError(m_error, "A task ended with an error that nobody awaited:");
    // Listeners only queue resumptions; none of them runs task code here.
    for (CompletionListener *listener : listeners)
        listener->taskCompleted(*this);
    if (TaskKeeper *keeper = std::exchange(m_keeper, nullptr))
        keeper->release(*this);
}

void TaskState::destroyFrame()
{
    // Cleared before destroying, so a second call, even from a destructor in the frame, finds
    // nothing.
    if (std::coroutine_handle<> frame = std::exchange(m_frame, {}))
        frame.destroy();
}

void TaskState::removeChild(TaskState *child)
{
    std::erase(m_children, child);
}

TaskState *currentTask()
{
    return t_current;
}

TaskState &requireCurrentTask()
{
    if (!t_current)
        throw std::logic_error("platform tasks: awaited outside a task started by launch, a group or a time limit");
    return *t_current;
}

bool isCancellation(const std::exception_ptr &error)
{
    // The type held by an exception_ptr shows only by rethrowing it; `error` must not be null.
    try {
        std::rethrow_exception(error);
    } catch (const CancellationError &) {
        return true;
    } catch (...) {
        return false;
    }
}

std::exception_ptr cancellationError()
{
    return std::make_exception_ptr(CancellationError());
}

void logUnobservedError(const std::exception_ptr &error, const char *where)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &exception) {
        qCWarning(lcTasks, "%s %s", where, exception.what());
    } catch (...) {
        qCWarning(lcTasks, "%s an exception of unknown type", where);
    }
}

} // namespace detail

bool isCancelled()
{
    const detail::TaskState *task = detail::currentTask();
    return task && task->isCancelled();
}

void checkCancellation()
{
    if (isCancelled())
        throw CancellationError();
}

void runPendingTasks()
{
    detail::Scheduler::current()->runPending();
}

} // namespace platform
