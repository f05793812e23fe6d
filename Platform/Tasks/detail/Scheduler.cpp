#include "Platform/Tasks/detail/Scheduler.h"

#include "Platform/Tasks/detail/TaskState.h"
#include "Platform/Tasks/detail/TimerQueue.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qcoreevent.h>
#include <QtCore/qobject.h>
#include <QtCore/qthread.h>

#include <time.h>

#include <utility>

namespace platform::detail {

namespace {

QEvent::Type runEventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

} // namespace

// The detached tasks of the process.
class DetachedTasks final : public TaskKeeper
{
public:
    void add(const std::shared_ptr<TaskState> &task)
    {
        const std::lock_guard lock(m_mutex);
        m_tasks.emplace(task.get(), task);
    }

    void release(TaskState &task) override
    {
        std::shared_ptr<TaskState> dropped;
        const std::lock_guard lock(m_mutex);
        if (auto found = m_tasks.find(&task); found != m_tasks.end()) {
            dropped = std::move(found->second);
            m_tasks.erase(found);
        }
    }

private:
    // Detached tasks can move to the main thread (toMainThread), so their table is shared.
    std::mutex m_mutex;
    std::unordered_map<TaskState *, std::shared_ptr<TaskState>> m_tasks;
};

namespace {

// Kept for the life of the process: detached tasks still waiting at exit are left alone rather than
// torn down during static destruction.
DetachedTasks &detachedTasks()
{
    static auto *table = new DetachedTasks;
    return *table;
}

} // namespace

class Scheduler::Context final : public QObject
{
public:
    explicit Context(Scheduler *scheduler) : m_scheduler(scheduler) {}

    bool event(QEvent *event) override
    {
        if (event->type() != runEventType())
            return QObject::event(event);
        m_scheduler->runBatch();
        return true;
    }

private:
    Scheduler *m_scheduler;
};

Scheduler::Scheduler(QThread *thread)
    : m_thread(thread)
    , m_context(new Context(this))
{
    if (thread != QThread::currentThread())
        m_context->moveToThread(thread);
}

// Every scope holds its scheduler, so none is left here.
Scheduler::~Scheduler()
{
    delete m_context;
}

const std::shared_ptr<Scheduler> &Scheduler::current()
{
    thread_local std::shared_ptr<Scheduler> scheduler;
    if (!scheduler) {
        const QCoreApplication *application = QCoreApplication::instance();
        if (application && application->thread() == QThread::currentThread())
            scheduler = mainThread();
        else
            scheduler = std::make_shared<Scheduler>(QThread::currentThread());
    }
    return scheduler;
}

const std::shared_ptr<Scheduler> &Scheduler::mainThread()
{
    // Kept for the life of the process, like the detached tasks.
    static auto *scheduler = [] {
        const QCoreApplication *application = QCoreApplication::instance();
        Q_ASSERT_X(application, "platform::detail::Scheduler", "tasks need a QCoreApplication");
        return new std::shared_ptr<Scheduler>(std::make_shared<Scheduler>(application->thread()));
    }();
    return *scheduler;
}

void Scheduler::post(std::shared_ptr<TaskState> task, std::coroutine_handle<> handle)
{
    bool notify = false;
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back({std::move(task), handle});
        notify = !std::exchange(m_eventPosted, true);
    }
    if (notify)
        QCoreApplication::postEvent(m_context, new QEvent(runEventType()));
}

// One event runs the jobs queued before it; jobs they queue wait for the next event, so a chain of
// tasks handing work to each other cannot starve the rest of the event loop.
void Scheduler::runBatch()
{
    std::vector<Job> batch;
    {
        const std::lock_guard lock(m_mutex);
        m_eventPosted = false;
        batch.swap(m_jobs);
    }
    for (Job &job : batch)
        job.task->run(job.handle);
}

void Scheduler::runPending()
{
    for (;;) {
        std::vector<Job> batch;
        {
            const std::lock_guard lock(m_mutex);
            batch.swap(m_jobs);
        }
        if (batch.empty())
            return;
        for (Job &job : batch)
            job.task->run(job.handle);
    }
}

void Scheduler::keepDetached(const std::shared_ptr<TaskState> &task)
{
    detachedTasks().add(task);
    task->setKeeper(&detachedTasks(), false);
}

TaskScope *Scheduler::registerScope(QObject *owner, TaskScope *scope)
{
    return std::exchange(m_scopes[owner], scope);
}

void Scheduler::unregisterScope(QObject *owner, TaskScope *scope, TaskScope *outer)
{
    const auto found = m_scopes.find(owner);
    if (found == m_scopes.end() || found->second != scope)
        return;
    if (outer)
        found->second = outer;
    else
        m_scopes.erase(found);
}

TaskScope *Scheduler::scopeOf(QObject *owner) const
{
    const auto found = m_scopes.find(owner);
    return found == m_scopes.end() ? nullptr : found->second;
}

TimerQueue &Scheduler::timers(int clockId)
{
    std::unique_ptr<TimerQueue> &queue = clockId == CLOCK_BOOTTIME ? m_bootTimers : m_monotonicTimers;
    if (!queue)
        queue = std::make_unique<TimerQueue>(clockId);
    return *queue;
}

} // namespace platform::detail
