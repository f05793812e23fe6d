#pragma once

#include <stdexcept>

namespace platform {

// Thrown by every wait of a cancelled task. A task that catches it should end, not go on waiting:
// the next wait throws it again.
class CancellationError : public std::runtime_error
{
public:
    CancellationError() : std::runtime_error("the task was cancelled") {}
};

// Thrown when a time limit ran out before the awaited work ended; the work itself was cancelled.
class TimeoutError : public std::runtime_error
{
public:
    // Whether the whole wait took too long, or nothing moved for too long (see ReplyLimits).
    enum class Limit { Total, Idle };

    explicit TimeoutError(Limit limit = Limit::Total)
        : std::runtime_error(limit == Limit::Total ? "the time limit ran out" : "nothing arrived within the idle limit")
        , m_limit(limit)
    {
    }
    Limit limit() const { return m_limit; }

private:
    Limit m_limit;
};

// Thrown when the object a task waits on is destroyed before it answers.
class ObjectDestroyedError : public std::runtime_error
{
public:
    ObjectDestroyedError() : std::runtime_error("the awaited object was destroyed") {}
};

} // namespace platform
