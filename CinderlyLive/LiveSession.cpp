/*
 * Keeps one smoker's live socket going from a single coroutine loop, run. Each pass gets a
 * credential, forms the request, connects and hands the socket to runConnection, where receiving,
 * pinging and the silence watch run side by side until the first of them ends. The close code or
 * refused status then decides between another pass, with or without a delay, and a final finish.
 * Passes that go on after a lost or refused connection call schedulePolling, and a new connection
 * cancels polling.
 */
#include "CinderlyLive/LiveSession.h"

#include "CinderlyLive/LiveCloseAction.h"

#include "CinderlyAPI/Core/APIPath.h"

#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/TaskErrors.h"
#include "Platform/Tasks/TaskGroup.h"

#include <QtNetwork/qhostaddress.h>
#include <QtNetwork/qnetworkrequest.h>

#include <QtCore/qurlquery.h>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly::live {

namespace {

bool isLoopbackHost(const QString &host)
{
    return host == u"localhost"_s || QHostAddress(host).isLoopback();
}

} // namespace

// The back-off is built from m_options because the parameter has been moved from by then. Members
// initialise in declaration order, so m_options must be declared before m_backoff, and m_clock
// before m_lastMessageAt.
LiveSession::LiveSession(QString smokerID, api::CinderlyClient client, LiveOptions options,
                         std::shared_ptr<WebSocketConnector> connector, ResumeCursor cursor, RandomSource random,
                         platform::Clock *clock, QObject *parent)
    : QObject(parent)
    , m_smokerID(std::move(smokerID))
    , m_client(std::move(client))
    , m_options(std::move(options))
    , m_connector(std::move(connector))
    , m_random(std::move(random))
    , m_clock(clock ? *clock : platform::ContinuousClock::shared())
    , m_resume{std::move(cursor)}
    , m_backoff(m_options)
    , m_lastMessageAt(m_clock.now())
{
}

LiveSession::~LiveSession()
{
    // The tasks end before the socket and the stream they use.
    m_tasks.close();
    if (m_current)
        m_current->close(1000);
}

// A repeated call does nothing while the handle is valid, which keeps two loops from sharing
// m_current and the back-off.
void LiveSession::start()
{
    if (!m_loop.isValid())
        m_loop = platform::launch(this, run());
}

// The loop is cancelled before the socket closes, so that run sees the cancellation and does not
// take the close for a lost connection to restore. A cancelled run returns without calling finish,
// which is why the end is reported here.
void LiveSession::stop()
{
    m_loop.cancel();
    if (m_current) {
        m_current->close(1000);
        m_current.reset();
    }
    cancelPolling();
    setPolling(false);
    finish(LiveEndReason::stopped);
}

QUrl LiveSession::socketURL() const
{
    QUrl url = m_client.configuration().socketBaseURL();
    // Plain ws only to this machine: a credential never travels unencrypted over a network.
    if (url.scheme() == u"ws"_s && !isLoopbackHost(url.host()))
        url.setScheme(u"wss"_s);
    QString path = url.path(QUrl::FullyEncoded);
    if (path.endsWith(u'/'))
        path.chop(1);
    // The path is already percent-encoded. The default DecodedMode would encode each percent sign
    // again, turning %20 into %2520.
    url.setPath(path + api::encodeAPIPath({u"smokers"_s, m_smokerID, u"live"_s}), QUrl::TolerantMode);
    const QList<api::QueryItem> items = m_resume.cursor.queryItems();
    if (items.isEmpty()) {
        // A null query also removes one that the base URL carried.
        url.setQuery(QString());
    } else {
        QUrlQuery query;
        for (const api::QueryItem &item : items)
            query.addQueryItem(item.name, item.value.value_or(QString()));
        url.setQuery(query);
    }
    return url;
}

QNetworkRequest LiveSession::socketRequest(const api::AuthCredential &credential) const
{
    QNetworkRequest request(socketURL());
    request.setTransferTimeout(static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(m_client.configuration().timeout).count()));
    for (const auto &[name, value] : m_client.defaultHeaders()) {
        if (name != u"Accept"_s)
            request.setRawHeader(name.toUtf8(), value.toUtf8());
    }
    // Set after the default headers, because setRawHeader replaces an earlier value of the same
    // name.
    request.setRawHeader("Authorization", credential.authorizationValue().toUtf8());
    return request;
}

// Announces the delay, then sleeps through it. Cancellation comes back as false instead of an
// exception, and the caller must then leave the loop at once.
platform::Task<bool> LiveSession::wait(Duration delay, std::int64_t attempt)
{
    publish(LiveEvent::connection(LiveConnectionState::waitingToReconnect(delay, attempt)));
    try {
        co_await m_clock.sleep(delay);
    } catch (const platform::CancellationError &) {
    }
    co_return !platform::isCancelled();
}

platform::Task<void> LiveSession::run()
{
    // These variables outlive a single pass. refreshNext asks for a fresh credential on the next
    // one, and refreshed remembers that this was already tried. A refused upgrade does not clear
    // refreshed, so the statuses 401, 429, 401 end as notSignedIn. onceCount likewise survives
    // failed connects.
    std::int64_t attempt = 1;
    int onceCount = 0;
    bool refreshNext = false;
    bool refreshed = false;
    for (;; ++attempt) {
        publish(LiveEvent::connection(LiveConnectionState::connecting(attempt)));

        std::optional<api::AuthCredential> credential;
        // The exception is kept for later because a coroutine may not co_await inside a catch
        // handler, and the retry has to wait.
        std::exception_ptr authFailure;
        try {
            credential = co_await m_client.auth()->credential(refreshNext);
        } catch (...) {
            authFailure = std::current_exception();
        }
        if (authFailure) {
            if (platform::isCancelled())
                co_return;
            report(u"socket_auth_failed"_s, api::diagnosticFields(authFailure));
            if (!co_await wait(m_backoff.nextDelay(m_random), attempt))
                co_return;
            continue;
        }
        // An empty credential is final, unlike a thrown failure, which is tried again after a
        // back-off delay.
        if (!credential) {
            finish(LiveEndReason::notSignedIn);
            co_return;
        }

        std::optional<QNetworkRequest> request;
        try {
            request = socketRequest(*credential);
        } catch (...) {
            // A smoker id that cannot form the socket's address fails every attempt alike.
            const std::exception_ptr refused = std::current_exception();
            report(u"socket_connect_failed"_s, api::diagnosticFields(refused));
            finish(LiveEndReason::stopped, refused);
            co_return;
        }
        std::shared_ptr<WebSocketConnection> socket;
        std::exception_ptr connectFailure;
        try {
            socket = co_await m_connector->connect(*request);
        } catch (...) {
            connectFailure = std::current_exception();
        }
        if (connectFailure) {
            // Rethrown only to look at its type. An error other than a refused upgrade leaves the
            // status empty and is reported as a failed connect.
            std::optional<int> refusedStatus;
            try {
                std::rethrow_exception(connectFailure);
            } catch (const WebSocketError &error) {
                if (const auto *refused = std::get_if<WebSocketError::UpgradeRefused>(&error.value()))
                    refusedStatus = refused->status;
            } catch (...) {
            }
            if (refusedStatus) {
                report(u"socket_upgrade_refused"_s, {{u"status"_s, QString::number(*refusedStatus)}});
                if (*refusedStatus == 401) {
                    try {
                        co_await m_client.auth()->rejected(*credential, api::AuthRejection::expired);
                    } catch (...) {
                        // Told and done: a provider's failure here changes nothing.
                    }
                    if (refreshed) {
                        finish(LiveEndReason::notSignedIn);
                        co_return;
                    }
                    schedulePolling();
                    // This path has no wait to notice a cancellation, and the catch above may have
                    // swallowed one, so it is checked here.
                    if (platform::isCancelled())
                        co_return;
                    refreshNext = refreshed = true;
                    continue;
                }
                if (*refusedStatus == 403 || *refusedStatus == 404) {
                    finish(*refusedStatus == 403 ? LiveEndReason::accessEnded : LiveEndReason::smokerRemoved);
                    co_return;
                }
                if (*refusedStatus == 429) {
                    schedulePolling();
                    if (!co_await wait(m_options.rateLimitDelay, attempt))
                        co_return;
                    refreshNext = false;
                    continue;
                }
            } else {
                if (platform::isCancelled())
                    co_return;
                report(u"socket_connect_failed"_s, api::diagnosticFields(connectFailure));
            }
            // Failed connects arrive here together with refusals that have no branch of their own,
            // such as status 500.
            schedulePolling();
            if (!co_await wait(m_backoff.nextDelay(m_random), attempt))
                co_return;
            refreshNext = false;
            continue;
        }

        // A socket that arrives after cancellation is not yet in m_current, so stop could not have
        // closed it; it is closed here.
        if (platform::isCancelled()) {
            socket->close(1000);
            co_return;
        }
        // From here on, stop and the destructor can reach the socket to close it.
        m_current = socket;
        cancelPolling();
        setPolling(false);
        publish(LiveEvent::connection(LiveConnectionState::connected()));
        const platform::Clock::Instant connectedAt = m_clock.now();
        std::optional<int> closeCode;
        bool cancelled = false;
        try {
            closeCode = co_await runConnection(socket);
        } catch (const platform::CancellationError &) {
            cancelled = true;
        }

        m_current.reset();
        // By default a connection that lasted 60 s starts the delays over, while one that lasted
        // 59 s goes on to the next step.
        if (m_clock.now() - connectedAt >= m_options.backoffResetAfter)
            m_backoff.reset();
        if (cancelled || platform::isCancelled())
            co_return;
        const LiveCloseAction action = LiveCloseAction::fromCloseCode(closeCode);
        switch (action.kind) {
        case LiveCloseAction::Kind::reconnectOnce:
            // The first close with 4000 makes the count 1 and reconnects; a second one ends the
            // session unless a close of another kind has reset the count in between.
            if (++onceCount >= 2) {
                finish(LiveEndReason::protocolError);
                co_return;
            }
            schedulePolling();
            if (!co_await wait(m_backoff.nextDelay(m_random), attempt))
                co_return;
            refreshNext = false;
            break;
        case LiveCloseAction::Kind::refreshCredential:
            schedulePolling();
            if (platform::isCancelled())
                co_return;
            onceCount = 0;
            // The next pass follows without a delay. With refreshed set, a 401 on that upgrade
            // ends the session.
            refreshNext = refreshed = true;
            break;
        case LiveCloseAction::Kind::reconnect:
            schedulePolling();
            if (!co_await wait(m_backoff.nextDelay(m_random), attempt))
                co_return;
            onceCount = 0;
            refreshNext = refreshed = false;
            break;
        case LiveCloseAction::Kind::waitThenReconnect:
            schedulePolling();
            if (!co_await wait(m_options.rateLimitDelay, attempt))
                co_return;
            onceCount = 0;
            refreshNext = refreshed = false;
            break;
        case LiveCloseAction::Kind::end:
            finish(action.reason.value_or(LiveEndReason::stopped));
            co_return;
        }
    }
}

// Runs one connection to its end and returns its close code, or nothing when it was given up for
// silence.
platform::Task<std::optional<int>> LiveSession::runConnection(std::shared_ptr<WebSocketConnection> socket)
{
    // Starts afresh for each connection; otherwise the time spent disconnected would count as
    // silence.
    m_lastMessageAt = m_clock.now();
    m_closedForSilence = false;
    {
        platform::TaskGroup<> group;
        group.add(receive(socket));
        group.add(ping(socket));
        group.add(watchSilence(socket));
        // The first to end (a failed receive, a failed ping, a silence) ends the phase.
        co_await group.next();
        group.cancelAll();
        // The other two tasks are waited for, so none of them still uses the socket when the loop
        // moves on.
        co_await group.waitForAll();
    }
    // The close came from this side, so its code says nothing about the service; an empty result
    // leads to a plain reconnect.
    if (m_closedForSilence)
        co_return std::nullopt;
    co_return socket->closeCode();
}

// Reads frames until the socket fails or the task is cancelled; only a failure is reported.
// Returning is enough to end the connection, since runConnection waits for the first task to
// finish.
platform::Task<void> LiveSession::receive(std::shared_ptr<WebSocketConnection> socket)
{
    for (;;) {
        WebSocketFrame frame;
        std::exception_ptr failure;
        try {
            frame = co_await socket->receive();
        } catch (const platform::CancellationError &) {
            co_return;
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            report(u"socket_receive_failed"_s, receiveFailureFields(failure));
            co_return;
        }
        handle(frame);
    }
}

// Sleeps before the first ping, so a new connection stays without one for a whole interval. A
// failed send ends the task quietly, and the connection with it.
platform::Task<void> LiveSession::ping(std::shared_ptr<WebSocketConnection> socket)
{
    for (;;) {
        try {
            co_await m_clock.sleep(m_options.pingInterval);
        } catch (const platform::CancellationError &) {
        }
        if (platform::isCancelled())
            co_return;
        try {
            co_await socket->send(models::realtimePingFrame.toString());
        } catch (...) {
            co_return;
        }
    }
}

platform::Task<void> LiveSession::watchSilence(std::shared_ptr<WebSocketConnection> socket)
{
    // The default 75 s would give 15 s, which is capped at 5 s; a deadAfter of 10 s gives a check
    // every 2 s. Silence is thus noticed at most about one interval late.
    const Duration interval = std::min<Duration>(m_options.deadAfter / 5, 5s);
    for (;;) {
        try {
            co_await m_clock.sleep(interval);
        } catch (const platform::CancellationError &) {
        }
        if (platform::isCancelled())
            co_return;
        // Exactly 75 s of silence still passes; with checks every 5 s, the socket is then closed
        // at 80 s.
        if (m_clock.now() - m_lastMessageAt > m_options.deadAfter) {
            m_closedForSilence = true;
            report(u"socket_silent"_s);
            socket->close(1001);
            co_return;
        }
    }
}

} // namespace cinderly::live
