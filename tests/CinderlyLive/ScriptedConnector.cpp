/*
 * Stands in for the network in session tests: a connection is a queue that the test fills with
 * frames and receive() empties. Finishing that queue is what closes the socket, so isOpen() and
 * send() go by the queue and not by a flag of their own. The connector answers each connect() from
 * the front of its script.
 */
#include "ScriptedConnector.h"

namespace livetest {

namespace live = cinderly::live;

void FakeConnection::deliver(const QString &text)
{
    m_queue.yield(live::WebSocketFrame::text(text));
}

void FakeConnection::deliverData(const QByteArray &bytes)
{
    m_queue.yield(live::WebSocketFrame::data(bytes));
}

void FakeConnection::closeFromServer(std::optional<int> code)
{
    // Stored before the queue finishes, so a reader woken by the error already finds the code in
    // closeCode().
    m_serverCode = code;
    m_queue.finish(std::make_exception_ptr(live::WebSocketError::closed(code)));
}

void FakeConnection::failTransport()
{
    m_queue.finish(std::make_exception_ptr(live::WebSocketError::transport(cinderly::api::URLError::networkConnectionLost)));
}

platform::Task<void> FakeConnection::send(QString text)
{
    if (!isOpen())
        throw live::WebSocketError::closed(closeCode());
    m_sent.push_back(std::move(text));
    co_return;
}

platform::Task<live::WebSocketFrame> FakeConnection::receive()
{
    std::optional<live::WebSocketFrame> frame = co_await m_queue.next();
    if (!frame)
        throw live::WebSocketError::closed(closeCode());
    co_return std::move(*frame);
}

void FakeConnection::close(int code)
{
    // The first code is kept: close(1000) followed by close(4000) leaves 1000 in closedByClient().
    if (!m_clientCode)
        m_clientCode = code;
    m_queue.finish(std::make_exception_ptr(live::WebSocketError::closed(code)));
}

std::optional<int> FakeConnection::closeCode() const
{
    return m_serverCode ? m_serverCode : m_clientCode;
}

void ScriptedConnector::script(std::vector<Outcome> outcomes)
{
    m_outcomes = std::deque<Outcome>(outcomes.begin(), outcomes.end());
}

platform::Task<std::shared_ptr<live::WebSocketConnection>> ScriptedConnector::connect(QNetworkRequest request)
{
    // Recorded before the outcome is looked at, so requests() includes the attempts that fail,
    // while connections() holds only the sockets handed out.
    m_requests.push_back(request);
    Outcome outcome = std::make_shared<FakeConnection>();
    if (!m_outcomes.empty()) {
        outcome = std::move(m_outcomes.front());
        m_outcomes.pop_front();
    }
    if (const auto *failure = std::get_if<std::exception_ptr>(&outcome))
        std::rethrow_exception(*failure);
    std::shared_ptr<FakeConnection> connection = std::get<std::shared_ptr<FakeConnection>>(outcome);
    m_connections.push_back(connection);
    if (onConnect)
        onConnect(request, *connection);
    co_return connection;
}

std::exception_ptr upgradeRefused(int status)
{
    return std::make_exception_ptr(live::WebSocketError::upgradeRefused(status));
}

std::exception_ptr transportFailure()
{
    return std::make_exception_ptr(live::WebSocketError::transport(cinderly::api::URLError::cannotConnectToHost));
}

} // namespace livetest
