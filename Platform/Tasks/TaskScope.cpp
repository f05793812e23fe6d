#include "Platform/Tasks/TaskScope.h"

#include "Platform/Tasks/detail/Scheduler.h"

#include <QtCore/qloggingcategory.h>
#include <QtCore/qmetaobject.h>
#include <QtCore/qobject.h>
#include <QtCore/qthread.h>

#include <utility>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(lcTasks)

namespace platform {

namespace detail {

TaskScope *scopeOf(QObject *owner)
{
    Q_ASSERT_X(owner->thread() == QThread::currentThread(), "platform::launch", "a task runs on its owner's thread");
    TaskScope *scope = Scheduler::current()->scopeOf(owner);
    // Also the case of a child's destructor that launches on its parent, whose scope has ended.
    if (!scope)
        qCWarning(lcTasks, "A task launched on a %s without a TaskScope, or with one that has ended, does not run",
                  owner->metaObject()->className());
    return scope;
}

bool keepLaunched(TaskScope *scope, const std::shared_ptr<TaskState> &task)
{
    return scope && scope->adopt(task);
}

std::shared_ptr<ScopeLink> scopeLinkOf(QObject *owner)
{
    // An object of another thread keeps its tasks there; awaiting its member tasks stays as it was.
    if (owner->thread() != QThread::currentThread())
        return {};
    // A scope that has begun to end hands out its emptied link: such a task never runs.
    const TaskScope *scope = Scheduler::current()->scopeOf(owner);
    return scope ? scope->m_link : nullptr;
}

bool mustRunApart(const ScopeLink &link)
{
    if (!link.scope)
        return true;
    const TaskState *current = currentTask();
    if (!current || current->scheduler() != link.scope->m_scheduler)
        return false;
    return !link.scope->holds(*current);
}

} // namespace detail

TaskScope::TaskScope(QObject *owner)
    : m_scheduler(detail::Scheduler::current())
    , m_owner(owner)
    , m_link(std::make_shared<detail::ScopeLink>(detail::ScopeLink{this}))
{
    if (m_owner)
        m_outer = m_scheduler->registerScope(m_owner, this);
}

TaskScope::~TaskScope()
{
    close();
    // Only now: a launch from a frame destroyed above still finds this scope, closing, and is refused.
    if (m_owner)
        m_scheduler->unregisterScope(m_owner, this, m_outer);
}

void TaskScope::close()
{
    if (m_phase != Phase::open)
        return;
    m_phase = Phase::closing;
    // Member tasks not yet awaited will not start here.
    m_link->scope = nullptr;
    // Launches are refused from here on, so one pass takes every task.
    std::vector<std::shared_ptr<detail::TaskState>> tasks;
    tasks.reserve(m_tasks.size());
    for (auto &[key, task] : std::exchange(m_tasks, {}))
        tasks.push_back(std::move(task));
    for (const std::shared_ptr<detail::TaskState> &task : tasks) {
        task->setKeeper(nullptr, false);
        task->abandon();
    }
    m_phase = Phase::closed;
}

bool TaskScope::adopt(const std::shared_ptr<detail::TaskState> &task)
{
    Q_ASSERT_X(m_scheduler == detail::Scheduler::current(), "platform::launch", "a task runs on its owner's thread");
    if (m_phase != Phase::open)
        return false;
    m_tasks.emplace(task.get(), task);
    task->setKeeper(this, true);
    return true;
}

void TaskScope::release(detail::TaskState &task)
{
    std::shared_ptr<detail::TaskState> dropped;
    if (const auto found = m_tasks.find(&task); found != m_tasks.end()) {
        dropped = std::move(found->second);
        m_tasks.erase(found);
    }
}

bool TaskScope::holds(const detail::TaskState &task) const
{
    const detail::TaskKeeper *self = this;
    for (const detail::TaskState *each = &task; each; each = each->parent()) {
        if (each->keeper() == self)
            return true;
    }
    return false;
}

// Members after the scope would be destroyed before it, while tasks that use them still wait. The
// scope is the last member when no other member fits between its end and the owner's end.
void TaskScope::checkPlacement(std::uintptr_t owner, std::size_t ownerSize, std::size_t ownerAlignment) const
{
    const auto scopeEnd = reinterpret_cast<std::uintptr_t>(this) + sizeof(TaskScope);
    const std::uintptr_t ownerEnd = owner + ownerSize;
    Q_ASSERT_X(reinterpret_cast<std::uintptr_t>(this) >= owner && scopeEnd <= ownerEnd && ownerEnd - scopeEnd < ownerAlignment,
               "platform::TaskScope", "declare the TaskScope as the last member of the object it is given");
    Q_UNUSED(scopeEnd)
    Q_UNUSED(ownerEnd)
    Q_UNUSED(ownerAlignment)
}

} // namespace platform
