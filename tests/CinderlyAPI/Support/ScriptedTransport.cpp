/*
 * Plays the server's part in client tests: each exchange records its request, picks an outcome
 * from the handler or the script, moves the test clock if one is set, and then returns the
 * response or throws the error. The handler wins over the script, which stays untouched while a
 * handler is set.
 */
#include "Support/ScriptedTransport.h"

#include "Platform/Tasks/TestClock.h"

namespace apitest {

cinderly::api::HTTPResponse ScriptedTransport::json(qint64 status, QByteArray body, cinderly::api::HTTPHeaders headers)
{
    headers.append(std::pair<QByteArray, QByteArray>("Content-Type", "application/json"));
    return {status, std::move(headers), std::move(body)};
}

void ScriptedTransport::answer(qint64 status, QByteArray body, cinderly::api::HTTPHeaders headers)
{
    script({cinderly::api::HTTPResponse{status, std::move(headers), std::move(body)}});
}

// The clock is held as a bare pointer, so it must outlive the exchanges that follow.
void ScriptedTransport::takeTime(platform::TestClock *clock, std::chrono::nanoseconds duration)
{
    m_clock = clock;
    m_duration = duration;
}

platform::Task<cinderly::api::HTTPResponse> ScriptedTransport::data(cinderly::api::HTTPRequest request)
{
    m_sent.push_back(request);
    Outcome outcome = cinderly::api::HTTPResponse{200, {}, "{}"};
    if (m_handler) {
        outcome = m_handler(request);
    } else if (!m_outcomes.empty()) {
        outcome = m_outcomes.front();
        // With two outcomes scripted, a third request gets the second one again.
        if (m_outcomes.size() > 1)
            m_outcomes.pop_front();
    }
    // The clock moves before the throw below, so a failed exchange takes time too.
    if (m_clock)
        m_clock->advance(m_duration);
    if (const auto *error = std::get_if<std::exception_ptr>(&outcome))
        std::rethrow_exception(*error);
    co_return std::get<cinderly::api::HTTPResponse>(std::move(outcome));
}

} // namespace apitest
