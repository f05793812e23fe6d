#pragma once

#include "CinderlyAPI/Core/URLError.h"

#include "Platform/Tasks/Task.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>

#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <variant>

class QNetworkRequest;

namespace cinderly::live {

// One message of a socket.
struct WebSocketFrame
{
    struct Text
    {
        QString text;
        bool operator==(const Text &) const = default;
    };
    struct Data
    {
        QByteArray bytes;
        bool operator==(const Data &) const = default;
    };

    std::variant<Text, Data> value;

    static WebSocketFrame text(QString text) { return {Text{std::move(text)}}; }
    static WebSocketFrame data(QByteArray bytes) { return {Data{std::move(bytes)}}; }

    bool operator==(const WebSocketFrame &) const = default;
};

// Why a socket would not open or stopped: the upgrade was refused with an HTTP status, the socket
// closed (with its close code when one is known), or the network failed below the socket.
class WebSocketError : public std::runtime_error
{
public:
    struct UpgradeRefused
    {
        int status = 0;
        // The connector here never reads the refusal's body.
        std::optional<QByteArray> body;
        bool operator==(const UpgradeRefused &) const = default;
    };
    struct Closed
    {
        std::optional<int> code;
        bool operator==(const Closed &) const = default;
    };
    struct Transport
    {
        api::URLError error;
        bool operator==(const Transport &) const = default;
    };

    using Case = std::variant<UpgradeRefused, Closed, Transport>;

    explicit WebSocketError(Case value);

    static WebSocketError upgradeRefused(int status) { return WebSocketError(UpgradeRefused{status, std::nullopt}); }
    static WebSocketError closed(std::optional<int> code) { return WebSocketError(Closed{code}); }
    static WebSocketError transport(int urlErrorCode) { return WebSocketError(Transport{api::URLError(urlErrorCode)}); }

    const Case &value() const { return m_value; }

    bool operator==(const WebSocketError &other) const { return m_value == other.m_value; }

private:
    Case m_value;
};

void PrintTo(const WebSocketError &error, std::ostream *out);

// An open socket. Used by one task for receiving and others for sending, all on its thread.
class WebSocketConnection
{
public:
    virtual ~WebSocketConnection() = default;

    // Sends one text message; throws WebSocketError (closed) when the socket cannot take it.
    virtual platform::Task<void> send(QString text) = 0;
    // The next message; throws WebSocketError once the socket has failed or closed.
    virtual platform::Task<WebSocketFrame> receive() = 0;
    // Closes with this code at once and lets go of the socket; never fails.
    virtual void close(int code) = 0;
    // The close code the peer sent, else the one this side closed with; none while open.
    virtual std::optional<int> closeCode() const = 0;

protected:
    WebSocketConnection() = default;
};

// Opens sockets: the live session's seam to the network.
class WebSocketConnector
{
public:
    virtual ~WebSocketConnector() = default;

    // Gives the socket once it is open; throws WebSocketError, or CancellationError when the
    // calling task is cancelled (the half-open socket is closed then).
    virtual platform::Task<std::shared_ptr<WebSocketConnection>> connect(QNetworkRequest request) = 0;

protected:
    WebSocketConnector() = default;
};

} // namespace cinderly::live
