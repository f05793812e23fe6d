#pragma once

// Moving a task from a worker thread's event loop to the main thread: `co_await toMainThread();`
// Everything after it runs on the main thread, and so do its later resumptions.

#include <coroutine>

namespace platform {

// Only a detached task can move (an owned one belongs to its owner's thread), and it should not have
// children running at the time. On the main thread it does not suspend. A cancelled task stays where
// it is and the await throws CancellationError, as every wait does.
class [[nodiscard]] MainThreadAwaiter
{
public:
    bool await_ready() const;
    void await_suspend(std::coroutine_handle<> handle) const;
    void await_resume() const;
};

inline MainThreadAwaiter toMainThread()
{
    return {};
}

} // namespace platform
