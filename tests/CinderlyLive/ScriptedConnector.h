#pragma once

#include "CinderlyLive/EventQueue.h"
#include "CinderlyLive/WebSocketConnection.h"

#include <QtNetwork/qnetworkrequest.h>

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace livetest {

// A socket without a network: the test delivers frames and closes it from the server's side; it
// records what the session sent and how it closed the socket.
class FakeConnection final : public cinderly::live::WebSocketConnection
{
public:
    void deliver(const QString &text);
    void deliverData(const QByteArray &bytes);
    // The server closes, with a close code or none (a dropped connection).
    void closeFromServer(std::optional<int> code);
    void failTransport();

    platform::Task<void> send(QString text) override;
    platform::Task<cinderly::live::WebSocketFrame> receive() override;
    void close(int code) override;
    std::optional<int> closeCode() const override;

    const std::vector<QString> &sent() const { return m_sent; }
    // The code the session closed with; none while it has not.
    std::optional<int> closedByClient() const { return m_clientCode; }
    bool isOpen() const { return !m_queue.isFinished(); }

private:
    cinderly::live::EventQueue<cinderly::live::WebSocketFrame> m_queue;
    std::vector<QString> m_sent;
    std::optional<int> m_serverCode;
    std::optional<int> m_clientCode;
};

// Opens sockets from a script, in order: each entry is a failure to throw or a connection to give.
// With the script used up it gives new open connections. Every request is kept.
class ScriptedConnector final : public cinderly::live::WebSocketConnector
{
public:
    using Outcome = std::variant<std::shared_ptr<FakeConnection>, std::exception_ptr>;

    void script(std::vector<Outcome> outcomes);
    void add(Outcome outcome) { m_outcomes.push_back(std::move(outcome)); }
    // Called with each new connection before it is given, to deliver its first frames.
    std::function<void(const QNetworkRequest &request, FakeConnection &connection)> onConnect;

    platform::Task<std::shared_ptr<cinderly::live::WebSocketConnection>> connect(QNetworkRequest request) override;

    const std::vector<QNetworkRequest> &requests() const { return m_requests; }
    // The connections given, in order.
    const std::vector<std::shared_ptr<FakeConnection>> &connections() const { return m_connections; }
    std::shared_ptr<FakeConnection> last() const { return m_connections.empty() ? nullptr : m_connections.back(); }

private:
    std::deque<Outcome> m_outcomes;
    std::vector<QNetworkRequest> m_requests;
    std::vector<std::shared_ptr<FakeConnection>> m_connections;
};

std::exception_ptr upgradeRefused(int status);
std::exception_ptr transportFailure();

} // namespace livetest
