#pragma once

// The machinery under Task, launch, groups and waits. Nothing here is meant to be used directly.

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QObject;

namespace platform {
class TaskScope;
}

namespace platform::detail {

class Scheduler;
class TaskState;

// Which scope a task that works on an owner runs in: the owner's while it is open, else none.
struct ScopeLink
{
    TaskScope *scope = nullptr;
};

// A wait that a task is suspended in. Cancelling the task ends the wait at once.
class Suspension
{
public:
    // Called once when the task is cancelled while it waits here: release what the wait holds and
    // resume the task with CancellationError, without running any of the task's code.
    virtual void cancelWait() = 0;

protected:
    ~Suspension() = default;
};

// Hears that a task has ended: with a value, with an error, or abandoned.
class CompletionListener
{
public:
    virtual void taskCompleted(TaskState &task) = 0;

protected:
    ~CompletionListener() = default;
};

// Keeps a launched task alive until it ends: its owner, or the table of detached tasks.
class TaskKeeper
{
public:
    virtual void release(TaskState &task) = 0;

protected:
    ~TaskKeeper() = default;
};

// One running task: the root coroutine frame it owns, its cancellation and its outcome. Tasks awaited
// inside it run in the same state; group children and time-limited work get states of their own
// whose parent is this one, so cancelling this one cancels them.
class TaskState : public std::enable_shared_from_this<TaskState>
{
public:
    explicit TaskState(TaskState *parent);
    virtual ~TaskState();
    TaskState(const TaskState &) = delete;
    TaskState &operator=(const TaskState &) = delete;

    bool isCancelled() const { return m_cancelled; }
    // Ended with a value or an error, or abandoned.
    bool isFinished() const { return m_finished; }
    bool isAbandoned() const { return m_abandoned; }
    bool hasOwner() const { return m_owned; }
    TaskState *parent() const { return m_parent; }
    TaskKeeper *keeper() const { return m_keeper; }

    void cancel();
    // Ends the task without resuming it again: its frames are destroyed (at once, or as soon as the
    // code running now suspends) and whoever awaits it receives CancellationError.
    void abandon();

    // Takes the suspended root frame and queues its first resumption.
    void start(std::coroutine_handle<> frame);
    // Takes the root frame and runs it now, up to its first wait, with this as the current task.
    void startNow(std::coroutine_handle<> frame);
    // Takes the root frame of a task that must not run and ends it as abandoned.
    void refuse(std::coroutine_handle<> frame);
    void setKeeper(TaskKeeper *keeper, bool isOwner);

    std::exception_ptr error() const { return m_error; }
    void setError(std::exception_ptr error) { m_error = std::move(error); }

    void addListener(CompletionListener *listener);
    void removeListener(CompletionListener *listener);

    // For waits, on the task's thread.
    void enterWait(Suspension *wait) { m_wait = wait; }
    void leaveWait(Suspension *wait);
    void resumeLater(std::coroutine_handle<> handle);
    const std::shared_ptr<Scheduler> &scheduler() const { return m_scheduler; }
    // Moves the task to another thread's scheduler; `handle` resumes there once the code running now
    // has suspended.
    void moveTo(std::shared_ptr<Scheduler> scheduler, std::coroutine_handle<> handle);

    // For the scheduler: resumes `handle` with this task as the current one.
    void run(std::coroutine_handle<> handle);

private:
    void complete();
    void destroyFrame();
    void removeChild(TaskState *child);

    std::shared_ptr<Scheduler> m_scheduler;
    TaskState *m_parent = nullptr;
    std::vector<TaskState *> m_children;
    std::vector<CompletionListener *> m_listeners;
    TaskKeeper *m_keeper = nullptr;
    Suspension *m_wait = nullptr;
    std::coroutine_handle<> m_frame;
    std::coroutine_handle<> m_moved;
    std::exception_ptr m_error;
    bool m_cancelled = false;
    bool m_finished = false;
    bool m_abandoned = false;
    bool m_running = false;
    bool m_owned = false;
};

template<class T>
class TaskResult final : public TaskState
{
public:
    using TaskState::TaskState;

    template<class U>
    void setValue(U &&value) { m_value.emplace(std::forward<U>(value)); }
    // The value of a finished task for one of many awaiters; rethrows the task's error.
    T value() const
    {
        if (error())
            std::rethrow_exception(error());
        return *m_value;
    }
    // The value for the one consumer of a child task.
    T takeValue()
    {
        if (error())
            std::rethrow_exception(error());
        return std::move(*m_value);
    }

private:
    std::optional<T> m_value;
};

template<>
class TaskResult<void> final : public TaskState
{
public:
    using TaskState::TaskState;

    void setValue() {}
    void value() const
    {
        if (error())
            std::rethrow_exception(error());
    }
    void takeValue() { value(); }
};

// The task whose code runs on this thread right now, or null.
TaskState *currentTask();
TaskState &requireCurrentTask();

// The scope of the owner on this thread, for the tasks of its member functions; null when it has none.
std::shared_ptr<ScopeLink> scopeLinkOf(QObject *owner);
// Whether a member task of the scope's owner must run as a task of that scope, apart from the task
// that awaits it: the awaiting task is not the owner's own, so the owner may go while it waits. True
// too when the scope has gone.
bool mustRunApart(const ScopeLink &link);

bool isCancellation(const std::exception_ptr &error);
std::exception_ptr cancellationError();
// An error that left a task with nobody to hand it to.
void logUnobservedError(const std::exception_ptr &error, const char *where);

} // namespace platform::detail
