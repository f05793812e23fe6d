/*
 * Suspends a task on the signals of a QWebSocket, until the socket reaches a state or a message
 * can be read. A wait that can be settled from the present state ends inside await_suspend, which
 * returns false so that the task goes on without suspending; otherwise a signal handler ends it
 * later. Messages go from the handlers into the inbox's queue and through take() to the one
 * awaiter registered in m_waiter. The inbox's end is stored beside the queue and reaches a task
 * only when the queue is empty.
 */
#include "Platform/Tasks/WebSocketAwaiters.h"

#include <QtWebSockets/qwebsocket.h>

namespace platform {

namespace {

std::exception_ptr closeError(const QWebSocket &socket)
{
    const QAbstractSocket::SocketError error = socket.error();
    // A socket that closed without an error still reports UnknownSocketError, so a plain close
    // gets a code and text of its own.
    if (error == QAbstractSocket::UnknownSocketError)
        return std::make_exception_ptr(WebSocketError(QAbstractSocket::RemoteHostClosedError, QStringLiteral("the WebSocket closed")));
    return std::make_exception_ptr(WebSocketError(error, socket.errorString()));
}

} // namespace

WebSocketError::WebSocketError(QAbstractSocket::SocketError error, const QString &message)
    : std::runtime_error(message.toStdString())
    , m_error(error)
{
}

// The connections are not carried over, since their handlers capture the address of the awaiter
// that made them: move one only before it waits.
WebSocketStateAwaiter::WebSocketStateAwaiter(WebSocketStateAwaiter &&other) noexcept
    : detail::Wait(std::move(other))
    , m_socket(other.m_socket)
    , m_target(other.m_target)
{
}

bool WebSocketStateAwaiter::await_suspend(std::coroutine_handle<> handle)
{
    if (!begin(handle))
        return parked();
    if (!m_socket) {
        endAtOnce(std::make_exception_ptr(ObjectDestroyedError()));
        return false;
    }
    QWebSocket *socket = m_socket.data();
    const QAbstractSocket::SocketState state = socket->state();
    if (m_target == Target::Closed) {
        if (state == QAbstractSocket::UnconnectedState) {
            endAtOnce();
            return false;
        }
        m_disconnected = QObject::connect(socket, &QWebSocket::disconnected, socket, [this] { end(); });
    } else {
        if (state == QAbstractSocket::ConnectedState) {
            endAtOnce();
            return false;
        }
        m_connected = QObject::connect(socket, &QWebSocket::connected, socket, [this] { end(); });
        // While connecting, a disconnect is a failure like an error; for Target::Closed the same
        // signal is the success.
        m_disconnected = QObject::connect(socket, &QWebSocket::disconnected, socket, [this] { failed(); });
        m_error = QObject::connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), socket, [this] { failed(); });
    }
    m_destroyed = QObject::connect(socket, &QObject::destroyed, socket, [this] { end(std::make_exception_ptr(ObjectDestroyedError())); });
    return true;
}

void WebSocketStateAwaiter::cancelWait()
{
    // Before abort(), which can emit disconnected at once: a handler still connected would end the
    // wait as closed or failed, not cancelled.
    release();
    if (m_socket)
        m_socket->abort();
    end(detail::cancellationError());
}

void WebSocketStateAwaiter::release()
{
    // Disconnecting a connection that was never made does nothing, so this suits both targets and
    // may run twice.
    QObject::disconnect(m_connected);
    QObject::disconnect(m_disconnected);
    QObject::disconnect(m_error);
    QObject::disconnect(m_destroyed);
}

void WebSocketStateAwaiter::failed()
{
    end(closeError(*m_socket));
}

bool WebSocketMessageAwaiter::await_suspend(std::coroutine_handle<> handle)
{
    if (!begin(handle))
        return parked();
    if (!m_inbox->m_messages.empty() || m_inbox->m_end) {
        endAtOnce(take());
        return false;
    }
    Q_ASSERT_X(!m_inbox->m_waiter, "platform::WebSocketInbox", "one task awaits an inbox at a time");
    m_inbox->m_waiter = this;
    return true;
}

WebSocketMessage WebSocketMessageAwaiter::await_resume()
{
    rethrowIfFailed();
    return std::move(*m_message);
}

// Null means that a message was moved to m_message. Messages go before the end: with two queued on
// a closed socket, two awaits return them and the third throws.
std::exception_ptr WebSocketMessageAwaiter::take()
{
    WebSocketInbox *inbox = std::exchange(m_inbox, nullptr);
    if (inbox->m_messages.empty())
        return inbox->m_end;
    m_message.emplace(std::move(inbox->m_messages.front()));
    inbox->m_messages.pop_front();
    return {};
}

void WebSocketMessageAwaiter::release()
{
    if (m_inbox && m_inbox->m_waiter == this)
        m_inbox->m_waiter = nullptr;
}

WebSocketInbox::WebSocketInbox(QWebSocket *socket, qsizetype capacity)
    : m_socket(socket)
    , m_capacity(capacity)
{
    m_text = QObject::connect(socket, &QWebSocket::textMessageReceived, socket, [this](const QString &text) {
        received({.isText = true, .text = text, .data = {}});
    });
    m_binary = QObject::connect(socket, &QWebSocket::binaryMessageReceived, socket, [this](const QByteArray &data) {
        received({.isText = false, .text = {}, .data = data});
    });
    m_disconnected = QObject::connect(socket, &QWebSocket::disconnected, socket, [this] { ended(closeError(*m_socket)); });
    m_destroyed = QObject::connect(socket, &QObject::destroyed, socket, [this] { ended(std::make_exception_ptr(ObjectDestroyedError())); });
}

WebSocketInbox::~WebSocketInbox()
{
    disconnectAll();
    if (WebSocketMessageAwaiter *waiter = std::exchange(m_waiter, nullptr)) {
        // Cleared first, so that the waiter's release() does not reach into an inbox that is being
        // destroyed.
        waiter->m_inbox = nullptr;
        waiter->end(std::make_exception_ptr(ObjectDestroyedError()));
    }
}

void WebSocketInbox::received(WebSocketMessage message)
{
    // With a capacity of 1000, message 1001 is dropped and ends the inbox; the 1000 queued ones
    // can still be read.
    if (pendingCount() >= m_capacity) {
        ended(std::make_exception_ptr(WebSocketError(QAbstractSocket::SocketResourceError, QStringLiteral("too many unread WebSocket messages"))));
        if (m_socket)
            m_socket->abort();
        return;
    }
    m_messages.push_back(std::move(message));
    wakeWaiter();
}

void WebSocketInbox::ended(std::exception_ptr error)
{
    disconnectAll();
    // The first reason stays.
    if (!m_end)
        m_end = std::move(error);
    wakeWaiter();
}

void WebSocketInbox::disconnectAll()
{
    QObject::disconnect(m_text);
    QObject::disconnect(m_binary);
    QObject::disconnect(m_disconnected);
    QObject::disconnect(m_destroyed);
}

void WebSocketInbox::wakeWaiter()
{
    // The slot is emptied before end(), so a task that awaits the inbox again can register.
    if (WebSocketMessageAwaiter *waiter = std::exchange(m_waiter, nullptr))
        waiter->end(waiter->take());
}

} // namespace platform
