#pragma once

// The tasks of one owner, ended while the owner is still whole. See Task.h for the guide.

#include "Platform/Tasks/detail/TaskState.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <unordered_map>

class QObject;

namespace platform {

class TaskScope;

namespace detail {
class Scheduler;

// The scope a task launched on `owner` joins: its innermost one on this thread. Null, with a warning,
// when it has none (any more).
TaskScope *scopeOf(QObject *owner);
// Keeps a launched task in its scope until it ends. False when there is no scope, or it refuses the
// task because it is ending.
bool keepLaunched(TaskScope *scope, const std::shared_ptr<TaskState> &task);
} // namespace detail

// Declared as the owner's last member, `platform::TaskScope m_tasks{this};`, it is destroyed before
// every other member, and its destructor ends the owner's tasks there: their frames are destroyed,
// and the destructors of their locals run, while everything they refer to still exists. Tasks
// launched once the scope has begun to end never run.
//
// The tasks of the owner's member functions belong to it too, whoever awaits them (Task.h): awaited
// from a task that is not the owner's, such a task runs in this scope, and the awaiting task gets
// CancellationError when the owner goes.
//
// A QObject owner launches with `launch(this, ...)`, which finds the scope; any other owner with
// `launch(m_tasks, ...)`. A debug build stops at construction when a member follows the scope.
class TaskScope final : private detail::TaskKeeper
{
public:
    template<class Owner>
    explicit TaskScope(Owner *owner)
        : TaskScope(asObject(owner))
    {
        checkPlacement(reinterpret_cast<std::uintptr_t>(owner), sizeof(Owner), alignof(Owner));
    }
    ~TaskScope();
    TaskScope(const TaskScope &) = delete;
    TaskScope &operator=(const TaskScope &) = delete;

    // Ends every task now, without resuming them, and refuses later launches. The destructor calls
    // it; an owner whose destructor does work of its own that a task could notice calls it first.
    void close();
    bool isClosed() const { return m_phase != Phase::open; }

private:
    friend bool detail::keepLaunched(TaskScope *scope, const std::shared_ptr<detail::TaskState> &task);
    friend std::shared_ptr<detail::ScopeLink> detail::scopeLinkOf(QObject *owner);
    friend bool detail::mustRunApart(const detail::ScopeLink &link);

    enum class Phase { open, closing, closed };

    explicit TaskScope(QObject *owner);

    template<class Owner>
    static QObject *asObject(Owner *owner)
    {
        if constexpr (std::is_base_of_v<QObject, Owner>)
            return owner;
        else
            return nullptr;
    }
    void checkPlacement(std::uintptr_t owner, std::size_t ownerSize, std::size_t ownerAlignment) const;
    bool adopt(const std::shared_ptr<detail::TaskState> &task);
    void release(detail::TaskState &task) override;
    // Whether the task, or a task it runs in, is one of this scope's, so that it ends with the owner.
    bool holds(const detail::TaskState &task) const;

    std::shared_ptr<detail::Scheduler> m_scheduler;
    QObject *m_owner;
    // The scope of a base class of the owner, hidden by this one while it lives.
    TaskScope *m_outer = nullptr;
    std::unordered_map<detail::TaskState *, std::shared_ptr<detail::TaskState>> m_tasks;
    // Held by the member tasks made while the scope is open; emptied when it begins to end.
    std::shared_ptr<detail::ScopeLink> m_link;
    Phase m_phase = Phase::open;
};

} // namespace platform
