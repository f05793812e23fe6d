#pragma once

// Children that run concurrently inside a task:
//
//     platform::TaskGroup<> group;
//     group.add(receive(socket));
//     group.add(ping(socket));
//     group.add(watchSilence());
//     co_await group.next();        // the first to finish...
//     group.cancelAll();            // ...cancels the others,
//     co_await group.waitForAll();  // which end their own way
//
// Children start from the event loop, in the order added, and share the cancellation of the task that
// made the group. When that task is cancelled, a wait on the group lets the children end their own way
// (their cancellation handlers run) before it throws CancellationError. Children still running when
// the group goes out of scope are ended without resuming, so leave it through one of its waits when
// they must end their own way. An error of a finished child that nobody took is logged.

#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/detail/RootFrame.h"
#include "Platform/Tasks/detail/TaskState.h"
#include "Platform/Tasks/detail/Wait.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace platform {

template<class T = void>
class TaskGroup final : private detail::CompletionListener
{
    using State = detail::TaskResult<T>;
    struct Child
    {
        std::shared_ptr<State> state;
        std::size_t order;
    };

    // What a waiting next() or all() is told when a child ends.
    class GroupWait : public detail::Wait
    {
    public:
        explicit GroupWait(TaskGroup &group) : m_group(&group) {}
        GroupWait(GroupWait &&other) noexcept : detail::Wait(std::move(other)), m_group(other.m_group) {}

        void childEnded(bool failed)
        {
            if (!m_draining)
                childFinished(failed);
            else if (m_group->m_running.empty())
                this->end(detail::cancellationError());
        }

    protected:
        ~GroupWait() = default;

        virtual void childFinished(bool failed) = 0;

        // Waits unless `ready`; false when await_suspend must not suspend. A cancelled task waits
        // instead until every running child has ended.
        bool waitUnless(std::coroutine_handle<> handle, bool ready)
        {
            if (!enter(handle))
                return parked();
            if (task()->isCancelled()) {
                m_draining = true;
                ready = m_group->m_running.empty();
            }
            if (ready) {
                endAtOnce(m_draining ? detail::cancellationError() : std::exception_ptr());
                return false;
            }
            m_group->m_waiter = this;
            return true;
        }
        void release() override
        {
            if (m_group->m_waiter == this)
                m_group->m_waiter = nullptr;
        }

        TaskGroup *m_group;

    private:
        // The children share the task's cancellation, so they are cancelled already.
        void cancelWait() override
        {
            m_draining = true;
            if (m_group->m_running.empty())
                this->end(detail::cancellationError());
        }

        bool m_draining = false;
    };

public:
    // Yields the outcome of the next child to finish, in the order they finish: its value (true for a
    // group of void tasks), or its error rethrown. Nothing (false) when no child is left.
    class [[nodiscard]] NextAwaiter final : public GroupWait
    {
    public:
        using GroupWait::GroupWait;
        ~NextAwaiter() { this->release(); }

        bool await_suspend(std::coroutine_handle<> handle)
        {
            return this->waitUnless(handle, !this->m_group->m_finished.empty() || this->m_group->m_running.empty());
        }
        auto await_resume()
        {
            this->rethrowIfFailed();
            auto &finished = this->m_group->m_finished;
            if constexpr (std::is_void_v<T>) {
                if (finished.empty())
                    return false;
                const Child child = std::move(finished.front());
                finished.pop_front();
                child.state->takeValue();
                return true;
            } else {
                if (finished.empty())
                    return std::optional<T>();
                const Child child = std::move(finished.front());
                finished.pop_front();
                return std::optional<T>(child.state->takeValue());
            }
        }

    private:
        void childFinished(bool) override { this->end(); }
    };

    // Waits for every child left and yields their values in the order they were added. When one fails,
    // the others are cancelled, and once all have ended the first error is rethrown.
    class [[nodiscard]] AllAwaiter final : public GroupWait
    {
    public:
        using GroupWait::GroupWait;
        ~AllAwaiter() { this->release(); }

        bool await_suspend(std::coroutine_handle<> handle)
        {
            if (this->m_group->hasFailedChild())
                this->m_group->cancelAll();
            return this->waitUnless(handle, this->m_group->m_running.empty());
        }
        auto await_resume()
        {
            this->rethrowIfFailed();
            std::vector<Child> finished(this->m_group->m_finished.begin(), this->m_group->m_finished.end());
            this->m_group->m_finished.clear();
            for (const Child &child : finished) {
                if (child.state->error())
                    std::rethrow_exception(child.state->error());
            }
            std::sort(finished.begin(), finished.end(), [](const Child &a, const Child &b) { return a.order < b.order; });
            if constexpr (!std::is_void_v<T>) {
                std::vector<T> values;
                values.reserve(finished.size());
                for (const Child &child : finished)
                    values.push_back(child.state->takeValue());
                return values;
            }
        }

    private:
        void childFinished(bool failed) override
        {
            if (failed)
                this->m_group->cancelAll();
            if (this->m_group->m_running.empty())
                this->end();
        }
    };

    // Waits until every child left has ended, to let cancelled children finish their way out. Their
    // values are dropped; errors other than cancellation are logged.
    class [[nodiscard]] DrainAwaiter final : public GroupWait
    {
    public:
        using GroupWait::GroupWait;
        ~DrainAwaiter() { this->release(); }

        bool await_suspend(std::coroutine_handle<> handle) { return this->waitUnless(handle, this->m_group->m_running.empty()); }
        void await_resume()
        {
            this->rethrowIfFailed();
            this->m_group->dropFinished();
        }

    private:
        void childFinished(bool) override
        {
            if (this->m_group->m_running.empty())
                this->end();
        }
    };

    // Made inside a running task, whose cancellation its children share.
    TaskGroup() : m_parent(&detail::requireCurrentTask()) {}
    TaskGroup(const TaskGroup &) = delete;
    TaskGroup &operator=(const TaskGroup &) = delete;

    ~TaskGroup()
    {
        for (const Child &child : m_running) {
            child.state->removeListener(this);
            child.state->abandon();
        }
        dropFinished();
    }

    void add(Task<T> task) { adopt(detail::startChild(*m_parent, std::move(task))); }

    // Adds the task `makeTask()` makes; the callable lives as long as the child.
    template<TaskFactory F>
        requires std::is_same_v<TaskFactoryResult<F>, T>
    void add(F makeTask)
    {
        adopt(detail::startTask<T>(m_parent, std::move(makeTask), [](const auto &) { return true; }));
    }

    NextAwaiter next() { return NextAwaiter(*this); }
    AllAwaiter all() { return AllAwaiter(*this); }
    DrainAwaiter waitForAll() { return DrainAwaiter(*this); }

    void cancelAll()
    {
        // A child's cancellation only queues its resumption, so the list does not change meanwhile.
        for (const Child &child : m_running)
            child.state->cancel();
    }

    // No child is running and none is waiting to be taken.
    bool isEmpty() const { return m_running.empty() && m_finished.empty(); }

private:
    void adopt(std::shared_ptr<State> state)
    {
        state->addListener(this);
        m_running.push_back({std::move(state), m_added++});
    }

    void taskCompleted(detail::TaskState &task) override
    {
        const auto found = std::find_if(m_running.begin(), m_running.end(), [&task](const Child &child) { return child.state.get() == &task; });
        if (found == m_running.end())
            return;
        m_finished.push_back(std::move(*found));
        m_running.erase(found);
        if (m_waiter)
            m_waiter->childEnded(static_cast<bool>(task.error()));
    }

    void dropFinished()
    {
        for (const Child &child : m_finished) {
            if (child.state->error() && !detail::isCancellation(child.state->error()))
                detail::logUnobservedError(child.state->error(), "A child task ended with an error that nobody took:");
        }
        m_finished.clear();
    }

    bool hasFailedChild() const
    {
        return std::any_of(m_finished.begin(), m_finished.end(), [](const Child &child) { return static_cast<bool>(child.state->error()); });
    }

    detail::TaskState *m_parent;
    std::vector<Child> m_running;
    std::deque<Child> m_finished;
    std::size_t m_added = 0;
    GroupWait *m_waiter = nullptr;
};

} // namespace platform
