#pragma once

#include "CinderlyAPI/Core/HTTPTransport.h"

#include <deque>
#include <exception>
#include <functional>
#include <variant>
#include <vector>

namespace platform {
class TestClock;
}

namespace apitest {

// A transport without a network for tests of the client and what builds on it: it records every
// request and answers from a script, in order; the last outcome repeats, and with none scripted it
// answers 200 with "{}". A handler, when set, answers instead of the script.
class ScriptedTransport final : public cinderly::api::HTTPTransport
{
public:
    using Outcome = std::variant<cinderly::api::HTTPResponse, std::exception_ptr>;
    using Handler = std::function<Outcome(const cinderly::api::HTTPRequest &request)>;

    // A JSON answer.
    static cinderly::api::HTTPResponse json(qint64 status, QByteArray body, cinderly::api::HTTPHeaders headers = {});

    void script(std::vector<Outcome> outcomes) { m_outcomes = std::deque<Outcome>(outcomes.begin(), outcomes.end()); }
    void answer(qint64 status, QByteArray body = {}, cinderly::api::HTTPHeaders headers = {});
    void fail(std::exception_ptr error) { script({std::move(error)}); }
    void setHandler(Handler handler) { m_handler = std::move(handler); }
    // Each exchange takes this long on the clock, for the durations the client measures.
    void takeTime(platform::TestClock *clock, std::chrono::nanoseconds duration);

    platform::Task<cinderly::api::HTTPResponse> data(cinderly::api::HTTPRequest request) override;

    const std::vector<cinderly::api::HTTPRequest> &sent() const { return m_sent; }
    const cinderly::api::HTTPRequest &lastSent() const { return m_sent.back(); }

private:
    std::deque<Outcome> m_outcomes;
    Handler m_handler;
    std::vector<cinderly::api::HTTPRequest> m_sent;
    platform::TestClock *m_clock = nullptr;
    std::chrono::nanoseconds m_duration{0};
};

} // namespace apitest
