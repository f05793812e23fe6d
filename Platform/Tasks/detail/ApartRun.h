#pragma once

#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskScope.h"
#include "Platform/Tasks/detail/RootFrame.h"
#include "Platform/Tasks/detail/TaskState.h"
#include "Platform/Tasks/detail/Wait.h"

#include <QtCore/qstring.h>

#include <memory>
#include <optional>
#include <utility>

namespace platform::detail {

// Awaits a member task of another owner as a task of that owner's scope and a child of the awaiting
// task: it starts at once, as awaiting it in place would, shares the awaiting task's cancellation and
// ends its own way when that is cancelled; it ends without resuming, and the awaiting task gets
// CancellationError, when the owner goes.
template<class T>
class ApartRun final : public Wait, private CompletionListener
{
public:
    ApartRun(std::shared_ptr<ScopeLink> link, Task<T> work) : m_link(std::move(link)), m_work(std::move(work)) {}
    ApartRun(ApartRun &&other) noexcept : Wait(std::move(other)), m_link(std::move(other.m_link)), m_work(std::move(other.m_work)) {}
    ~ApartRun() { release(); }

    bool await_suspend(std::coroutine_handle<> handle)
    {
        // Also for a cancelled task: in place, the work would run up to its first wait too.
        if (!enter(handle))
            return parked();
        if (!m_link->scope) {
            endAtOnce(cancellationError());
            return false;
        }
        auto state = std::make_shared<TaskResult<T>>(task());
        std::coroutine_handle<> frame = runRoot<T>(*state, HeldTask<T>{std::move(*m_work)}).release();
        m_work.reset();
        m_child = state;
        m_child->addListener(this);
        m_listening = true;
        m_starting = true;
        if (keepLaunched(m_link->scope, state))
            state->startNow(frame);
        else
            state->refuse(frame);
        m_starting = false;
        if (m_child->isFinished()) {
            endAtOnce();
            return false;
        }
        return true;
    }

    T await_resume()
    {
        rethrowIfFailed();
        return m_child->takeValue();
    }

private:
    // The work is a child of the cancelled task and is cancelled with it: the wait lasts until it
    // has ended its own way.
    void cancelWait() override {}
    void taskCompleted(TaskState &) override
    {
        m_listening = false;
        // Ended within await_suspend, which goes on without suspending.
        if (m_starting)
            return;
        end();
    }
    // Also when the awaiting task's frame is destroyed while it waits: the work is then ended with it.
    void release() override
    {
        if (std::exchange(m_listening, false))
            m_child->removeListener(this);
        if (m_child && !m_child->isFinished())
            m_child->abandon();
    }

    std::shared_ptr<ScopeLink> m_link;
    std::optional<Task<T>> m_work;
    std::shared_ptr<TaskResult<T>> m_child;
    bool m_listening = false;
    bool m_starting = false;
};

} // namespace platform::detail

// The tasks of the commonest results are compiled once, in Task.cpp, instead of in every file that
// awaits one. Declared here, where Task and its apart run are both complete whichever is included first.
#define PLATFORM_TASKS_EXTERN_RESULT(...)                                                                 \
    extern template class platform::Task<__VA_ARGS__>;                                                  \
    extern template class platform::detail::ApartRun<__VA_ARGS__>;                                      \
    extern template struct platform::detail::HeldTask<__VA_ARGS__>;                                     \
    extern template platform::detail::RootFrame platform::detail::runRoot<__VA_ARGS__>(                 \
        platform::detail::TaskResult<__VA_ARGS__> &, platform::detail::HeldTask<__VA_ARGS__>)

PLATFORM_TASKS_EXTERN_RESULT(void);
PLATFORM_TASKS_EXTERN_RESULT(bool);
PLATFORM_TASKS_EXTERN_RESULT(QString);
extern template class platform::detail::TaskResult<bool>;
extern template class platform::detail::TaskResult<QString>;

#undef PLATFORM_TASKS_EXTERN_RESULT
