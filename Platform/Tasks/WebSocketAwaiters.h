#pragma once

// Awaiting a QWebSocket. Messages arrive in bursts, faster than a task awaits them one by one, so they
// are received through a WebSocketInbox made before the socket opens:
//
//     QWebSocket socket;
//     platform::WebSocketInbox inbox(&socket);
//     socket.open(request);
//     co_await platform::webSocketConnected(&socket);
//     for (;;) handle(co_await inbox.next());        // throws WebSocketError once the socket has closed

#include "Platform/Tasks/TaskErrors.h"
#include "Platform/Tasks/detail/Wait.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qstring.h>
#include <QtNetwork/qabstractsocket.h>
#include <QtWebSockets/qwebsocket.h>

#include <deque>
#include <exception>
#include <optional>
#include <stdexcept>

namespace platform {

// The socket failed or closed. Carries the socket's error, RemoteHostClosedError for a plain close.
class WebSocketError : public std::runtime_error
{
public:
    WebSocketError(QAbstractSocket::SocketError error, const QString &message);
    QAbstractSocket::SocketError socketError() const { return m_error; }

private:
    QAbstractSocket::SocketError m_error;
};

// Waits until the socket is connected (throws WebSocketError when it fails or closes first) or until
// it is closed. Cancelling either wait aborts the socket.
class [[nodiscard]] WebSocketStateAwaiter final : public detail::Wait
{
public:
    enum class Target { Connected, Closed };

    WebSocketStateAwaiter(QWebSocket *socket, Target target) : m_socket(socket), m_target(target) {}
    WebSocketStateAwaiter(WebSocketStateAwaiter &&other) noexcept;
    ~WebSocketStateAwaiter() { release(); }

    bool await_suspend(std::coroutine_handle<> handle);
    void await_resume() const { rethrowIfFailed(); }

private:
    void cancelWait() override;
    void release() override;
    void failed();

    QPointer<QWebSocket> m_socket;
    Target m_target;
    QMetaObject::Connection m_connected;
    QMetaObject::Connection m_disconnected;
    QMetaObject::Connection m_error;
    QMetaObject::Connection m_destroyed;
};

inline WebSocketStateAwaiter webSocketConnected(QWebSocket *socket)
{
    return WebSocketStateAwaiter(socket, WebSocketStateAwaiter::Target::Connected);
}

inline WebSocketStateAwaiter webSocketClosed(QWebSocket *socket)
{
    return WebSocketStateAwaiter(socket, WebSocketStateAwaiter::Target::Closed);
}

struct WebSocketMessage
{
    bool isText = true;
    QString text;    // of a text message
    QByteArray data; // of a binary message
};

class WebSocketInbox;

class [[nodiscard]] WebSocketMessageAwaiter final : public detail::Wait
{
public:
    explicit WebSocketMessageAwaiter(WebSocketInbox &inbox) : m_inbox(&inbox) {}
    WebSocketMessageAwaiter(WebSocketMessageAwaiter &&other) noexcept : detail::Wait(std::move(other)), m_inbox(other.m_inbox) {}
    ~WebSocketMessageAwaiter() { release(); }

    bool await_suspend(std::coroutine_handle<> handle);
    WebSocketMessage await_resume();

private:
    friend class WebSocketInbox;
    void release() override;
    // Takes the next message, or the error of the close, out of the inbox and lets go of it: the
    // inbox may be gone by the time the task resumes.
    std::exception_ptr take();

    WebSocketInbox *m_inbox;
    std::optional<WebSocketMessage> m_message;
};

// Queues the messages of one socket from its creation on, and hands them out in order. Once the
// socket has closed and the queue is empty, next() throws the WebSocketError of the close. At most
// `capacity` unread messages are kept; one more aborts the socket.
class WebSocketInbox
{
public:
    explicit WebSocketInbox(QWebSocket *socket, qsizetype capacity = 1000);
    ~WebSocketInbox();
    WebSocketInbox(const WebSocketInbox &) = delete;
    WebSocketInbox &operator=(const WebSocketInbox &) = delete;

    // One task awaits the inbox at a time.
    WebSocketMessageAwaiter next() { return WebSocketMessageAwaiter(*this); }
    qsizetype pendingCount() const { return static_cast<qsizetype>(m_messages.size()); }

private:
    friend class WebSocketMessageAwaiter;
    void received(WebSocketMessage message);
    void ended(std::exception_ptr error);
    void disconnectAll();
    void wakeWaiter();

    QPointer<QWebSocket> m_socket;
    qsizetype m_capacity;
    std::deque<WebSocketMessage> m_messages;
    std::exception_ptr m_end;
    WebSocketMessageAwaiter *m_waiter = nullptr;
    QMetaObject::Connection m_text;
    QMetaObject::Connection m_binary;
    QMetaObject::Connection m_disconnected;
    QMetaObject::Connection m_destroyed;
};

} // namespace platform
