#pragma once

#include <coroutine>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

class QObject;
class QThread;

namespace platform {
class TaskScope;
}

namespace platform::detail {

class TaskState;
class TimerQueue;

// The run queue of one thread. Every resumption that comes from outside a task (a timer, a signal, a
// reply, another task ending) is queued here and runs from the thread's event loop, never inline in
// the code that caused it: no task code runs inside someone else's signal emission or destructor.
class Scheduler
{
public:
    explicit Scheduler(QThread *thread);
    ~Scheduler();
    Scheduler(const Scheduler &) = delete;
    Scheduler &operator=(const Scheduler &) = delete;

    // The scheduler of the calling thread, made on first use.
    static const std::shared_ptr<Scheduler> &current();
    static const std::shared_ptr<Scheduler> &mainThread();

    // From any thread.
    void post(std::shared_ptr<TaskState> task, std::coroutine_handle<> handle);
    // Runs queued resumptions until none is left; on the scheduler's thread.
    void runPending();

    // A QObject on the scheduler's thread, the context of queued calls to it.
    QObject *context() const { return m_context; }
    QThread *thread() const { return m_thread; }

    // Keeps a detached task until it ends, in a table shared by all threads.
    static void keepDetached(const std::shared_ptr<TaskState> &task);

    // The task scopes of the owners on this thread. A scope registered for an owner that has one
    // already (declared in a base class) hides it until it unregisters.
    TaskScope *registerScope(QObject *owner, TaskScope *scope);
    void unregisterScope(QObject *owner, TaskScope *scope, TaskScope *outer);
    TaskScope *scopeOf(QObject *owner) const;

    // The sleepers of one real clock (a clock id of clock_gettime) on this thread.
    TimerQueue &timers(int clockId);

private:
    struct Job
    {
        std::shared_ptr<TaskState> task;
        std::coroutine_handle<> handle;
    };
    class Context;

    void runBatch();

    QThread *m_thread;
    QObject *m_context;
    std::mutex m_mutex;
    std::vector<Job> m_jobs;
    bool m_eventPosted = false;
    std::unordered_map<QObject *, TaskScope *> m_scopes;
    std::unique_ptr<TimerQueue> m_bootTimers;
    std::unique_ptr<TimerQueue> m_monotonicTimers;
};

} // namespace platform::detail
