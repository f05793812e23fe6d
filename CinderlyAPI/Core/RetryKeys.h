#pragma once

#include "CinderlyAPI/Core/IdempotencyKey.h"

#include <QtCore/qhash.h>

#include <chrono>
#include <exception>
#include <optional>

namespace cinderly::api {

// Whether a failed try leaves its action unanswered, so that the next try sends the same
// idempotency key: anything but a refusal of the service below 500, and the service's
// "idempotency_in_flight".
bool leavesUnanswered(const std::exception_ptr &error);

// One idempotency key per user action for as long as the action stays unanswered: trying the same
// creation again after a failure that may have reached the service sends the same key, and the
// service recognises the repeat.
template<class Request>
class RetryKeys
{
public:
    using Clock = std::chrono::system_clock;

    struct Attempt
    {
        Request request;
        IdempotencyKey key;
        Clock::time_point startedAt;
    };

    explicit RetryKeys(std::chrono::duration<double> lifetime) : m_lifetime(lifetime) {}

    // The attempt to send now: the one remembered under the request (or under rememberedAs when
    // given), else a new one with a new key. Attempts as old as the lifetime are forgotten first.
    Attempt attempt(const Request &request, Clock::time_point now, const std::optional<Request> &rememberedAs = std::nullopt)
    {
        m_unanswered.removeIf([&](const auto &entry) { return now - entry.value().startedAt >= m_lifetime; });
        const Request &lookup = rememberedAs ? *rememberedAs : request;
        if (const auto found = m_unanswered.constFind(lookup); found != m_unanswered.cend())
            return *found;
        Attempt made{request, IdempotencyKey::makeRandom(), now};
        m_unanswered.insert(lookup, made);
        return made;
    }

    // After a try: the attempt is forgotten unless the error leaves it unanswered.
    void finish(const Request &rememberedAs, const std::exception_ptr &error = nullptr)
    {
        if (!error || !leavesUnanswered(error))
            m_unanswered.remove(rememberedAs);
    }

    static bool leavesUnanswered(const std::exception_ptr &error) { return api::leavesUnanswered(error); }

    qsizetype unansweredCount() const { return m_unanswered.size(); }

private:
    std::chrono::duration<double> m_lifetime;
    QHash<Request, Attempt> m_unanswered;
};

} // namespace cinderly::api
