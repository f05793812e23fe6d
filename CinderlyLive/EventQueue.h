#pragma once

#include "Platform/Tasks/TaskErrors.h"
#include "Platform/Tasks/detail/Wait.h"

#include <QtCore/qglobal.h>

#include <deque>
#include <exception>
#include <optional>
#include <utility>

namespace cinderly::live {

// Values handed from a producer to one reading task, in order, buffered without limit:
//
//     while (std::optional<LiveEvent> event = co_await session.events().next())
//         state.apply(*event, Timestamp::now());
//
// next() gives nothing once the producer has finished and every value was read, or throws the
// error the producer finished with.
template<class T>
class EventQueue
{
public:
    class [[nodiscard]] Awaiter final : public platform::detail::Wait
    {
    public:
        explicit Awaiter(EventQueue &queue) : m_queue(&queue) {}
        Awaiter(Awaiter &&other) noexcept : platform::detail::Wait(std::move(other)), m_queue(other.m_queue) {}
        ~Awaiter() { release(); }

        bool await_suspend(std::coroutine_handle<> handle)
        {
            if (!begin(handle))
                return parked();
            if (!m_queue->m_values.empty() || m_queue->m_finished) {
                endAtOnce(take());
                return false;
            }
            Q_ASSERT_X(!m_queue->m_reader, "cinderly::live::EventQueue", "one task reads at a time");
            m_queue->m_reader = this;
            return true;
        }

        std::optional<T> await_resume()
        {
            rethrowIfFailed();
            return std::move(m_value);
        }

    private:
        friend class EventQueue;

        void release() override
        {
            if (m_queue && m_queue->m_reader == this)
                m_queue->m_reader = nullptr;
        }
        // Takes the next value (or the end) out of the queue, which may be gone when the task resumes.
        std::exception_ptr take()
        {
            EventQueue *queue = std::exchange(m_queue, nullptr);
            if (queue->m_values.empty())
                return queue->m_error;
            m_value.emplace(std::move(queue->m_values.front()));
            queue->m_values.pop_front();
            return {};
        }

        EventQueue *m_queue;
        std::optional<T> m_value;
    };

    EventQueue() = default;
    ~EventQueue()
    {
        if (Awaiter *reader = std::exchange(m_reader, nullptr)) {
            reader->m_queue = nullptr;
            reader->end(std::make_exception_ptr(platform::ObjectDestroyedError()));
        }
    }
    EventQueue(const EventQueue &) = delete;
    EventQueue &operator=(const EventQueue &) = delete;

    Awaiter next() { return Awaiter(*this); }
    qsizetype pendingCount() const { return static_cast<qsizetype>(m_values.size()); }
    bool isFinished() const { return m_finished; }

    // For the producer; ignored once finished.
    void yield(T value)
    {
        if (m_finished)
            return;
        m_values.push_back(std::move(value));
        wakeReader();
    }
    void finish(std::exception_ptr error = {})
    {
        if (m_finished)
            return;
        m_finished = true;
        m_error = std::move(error);
        wakeReader();
    }

private:
    void wakeReader()
    {
        if (Awaiter *reader = std::exchange(m_reader, nullptr))
            reader->end(reader->take());
    }

    std::deque<T> m_values;
    bool m_finished = false;
    std::exception_ptr m_error;
    Awaiter *m_reader = nullptr;
};

} // namespace cinderly::live
