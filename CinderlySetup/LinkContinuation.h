#pragma once

#include "CinderlySetup/BluetoothSetupError.h"

#include "Platform/Tasks/WorkerJob.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace cinderly::setup {

// The answer to an operation that waits on the grill link: a task suspends on it, and the link
// answers it exactly once, by whichever comes first (success, the time limit or a failure). The
// link takes it out of its state before answering, so nothing can answer it twice. One dropped
// unanswered (its link closed under it) fails with `disconnected`, so no task waits for ever.
template<class T>
class LinkContinuation
{
public:
    struct Outcome
    {
        std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
        std::exception_ptr error;
    };

    LinkContinuation(std::function<void()> resume, std::shared_ptr<Outcome> outcome)
        : m_resume(std::move(resume)), m_outcome(std::move(outcome))
    {
    }
    LinkContinuation(LinkContinuation &&other) noexcept
        : m_resume(std::exchange(other.m_resume, {})), m_outcome(std::move(other.m_outcome))
    {
    }
    LinkContinuation &operator=(LinkContinuation &&) = delete;
    LinkContinuation(const LinkContinuation &) = delete;
    ~LinkContinuation()
    {
        if (m_resume)
            fail(BluetoothSetupError::disconnected());
    }

    template<class U = T>
        requires(!std::is_void_v<U>)
    void resume(U value)
    {
        m_outcome->value = std::move(value);
        answer();
    }
    void resume()
        requires std::is_void_v<T>
    {
        m_outcome->value = true;
        answer();
    }
    void fail(const BluetoothSetupError &error)
    {
        m_outcome->error = std::make_exception_ptr(error);
        answer();
    }

private:
    void answer() { std::exchange(m_resume, {})(); }

    std::function<void()> m_resume;
    std::shared_ptr<Outcome> m_outcome;
};

// Suspends the calling task until `start`'s continuation is answered, and gives its value or throws
// its error. `start` runs at once, inside the await, and may answer before it returns. Cancelling
// the task ends its wait; the link still answers the continuation, to nobody.
template<class T>
auto awaitLinkContinuation(std::function<void(LinkContinuation<T>)> start)
{
    using Outcome = typename LinkContinuation<T>::Outcome;
    auto outcome = std::make_shared<Outcome>();
    // The runtime's hand-over to another executor resumes the task exactly once, on its own thread;
    // here the "executor" is the link, which keeps the closure until it answers.
    return platform::runOn(
        [start = std::move(start), outcome](std::function<void()> resume) { start(LinkContinuation<T>(std::move(resume), outcome)); },
        [outcome]() -> T {
            if (outcome->error)
                std::rethrow_exception(outcome->error);
            if constexpr (!std::is_void_v<T>)
                return std::move(*outcome->value);
        });
}

} // namespace cinderly::setup
