#pragma once

#include "CinderlyLive/LiveEventStream.h"
#include "CinderlyLive/LiveOptions.h"
#include "CinderlyLive/ReconnectBackoff.h"
#include "CinderlyLive/ResumeState.h"
#include "CinderlyLive/WebSocketConnection.h"

#include "CinderlyAPI/Core/CinderlyClient.h"
#include "CinderlyAPI/Core/DiagnosticEvent.h"

#include "Platform/Tasks/Clock.h"
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TaskScope.h"

#include <QtCore/qobject.h>
#include <QtCore/qurl.h>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QNetworkRequest;

namespace cinderly::live {

// Follows one smoker live: keeps at most one socket open to its live endpoint, publishes what
// arrives as LiveEvents, pings, declares the socket dead after a silence, reconnects with
// jittered back-off after every loss, polls the live snapshot while the socket stays down, and
// reports each notable step to the client's diagnostics sink. Lives on the main thread; every
// wait is on the given clock (the continuous one by default).
class LiveSession final : public QObject
{
public:
    // Gives a number from -1 to 1; called for each back-off delay.
    using RandomSource = std::function<double()>;

    LiveSession(QString smokerID, api::CinderlyClient client, LiveOptions options, std::shared_ptr<WebSocketConnector> connector,
                ResumeCursor cursor, RandomSource random, platform::Clock *clock = nullptr, QObject *parent = nullptr);
    ~LiveSession() override;

    const QString &smokerID() const { return m_smokerID; }
    // Ends after the connection state ended(_). A smoker id that cannot form the socket's address
    // ends the session at its first attempt: ended(stopped), then the stream ends with the error.
    LiveEventStream &events() { return m_events; }
    ResumeCursor resumeCursor() const { return m_resume.cursor; }

    // Starts the connection loop once; later calls do nothing. Returns at once.
    void start();
    // Ends the session for good: closes the socket with 1000, stops polling, publishes ended(stopped).
    void stop();

    // The live endpoint with the resume query: ws only for an http origin on loopback.
    QUrl socketURL() const;
    QNetworkRequest socketRequest(const api::AuthCredential &credential) const;

private:
    platform::Task<void> run();
    platform::Task<std::optional<int>> runConnection(std::shared_ptr<WebSocketConnection> socket);
    platform::Task<void> receive(std::shared_ptr<WebSocketConnection> socket);
    platform::Task<void> ping(std::shared_ptr<WebSocketConnection> socket);
    platform::Task<void> watchSilence(std::shared_ptr<WebSocketConnection> socket);
    // Publishes the wait, sleeps; false when the loop must stop.
    platform::Task<bool> wait(Duration delay, std::int64_t attempt);

    void handle(const WebSocketFrame &frame);
    void publish(LiveEvent event);
    void report(const QString &name, api::DiagnosticFields fields = {});
    void schedulePolling();
    platform::Task<void> pollLoop();
    platform::Task<void> pollOnce();
    void setPolling(bool active);
    void cancelPolling();
    // Publishes ended(reason) and ends the stream, with the error when there is one.
    void finish(LiveEndReason reason, std::exception_ptr error = {});

    const QString m_smokerID;
    const api::CinderlyClient m_client;
    const LiveOptions m_options;
    const std::shared_ptr<WebSocketConnector> m_connector;
    const RandomSource m_random;
    platform::Clock &m_clock;
    LiveEventStream m_events;
    ResumeState m_resume;
    ReconnectBackoff m_backoff;
    std::optional<QString> m_pollETag;
    platform::Clock::Instant m_lastMessageAt;
    std::shared_ptr<WebSocketConnection> m_current;
    bool m_polling = false;
    bool m_finished = false;
    bool m_closedForSilence = false;
    std::int64_t m_decodingFailures = 0;
    platform::TaskHandle<void> m_loop;
    platform::TaskHandle<void> m_pollTask;
    platform::TaskScope m_tasks{this};
};

// The fields of a failed receive: "status" of a refused upgrade, "code" of a close ("none"
// without one), "domain" and "code" of a network failure, and the usual fields of anything else.
api::DiagnosticFields receiveFailureFields(const std::exception_ptr &error);

// The code of a server error as a diagnostic shows it: itself when it is shorter than 80
// characters of letters, digits, "_" and "-", else "unknown".
QString reportedServerErrorCode(const QString &code);

} // namespace cinderly::live
