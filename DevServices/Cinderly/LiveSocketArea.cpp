/*
 * Serves the live WebSocket of a smoker and pushes realtime messages to its open sockets. A new
 * socket gets the opening frames of its smoker's LiveStream; after that the publish methods pass a
 * message through the stream, which makes the frame, and send() hands it to the connected clients.
 * Scripts kept per smoker can silence the sockets or cut one at a chosen frame. Clients are owned
 * by m_clients and leave it in disconnected(), which an abort triggers at once, so code that sends
 * must expect its client to vanish.
 */
#include "DevServices/Cinderly/LiveSocketArea.h"

#include "DevServices/Cinderly/SmokersArea.h"

#include "Platform/Json/Errors.h"

#include <QtCore/qurlquery.h>
#include <QtWebSockets/qwebsocket.h>

using namespace Qt::StringLiterals;

namespace devservices {

namespace models = cinderly::models;

LiveSocketArea::~LiveSocketArea()
{
    // Sockets going away must not call back into an area that is half gone.
    for (const auto &client : m_clients)
        QObject::disconnect(client->socket.get(), nullptr, this, nullptr);
}

void LiveSocketArea::registerRoutes(CinderlyDevService &service)
{
    m_service = &service;
    CinderlyDevService::WebSocketRoute route{
        devhttp::RoutePattern("GET", u"api/v1/smokers/{}/live"_s),
        [this](const CinderlyCall &call) -> std::optional<int> {
            // Another account's smoker is as unknown as one that never was.
            if (!m_service->area<SmokersArea>().find(call.accountID, call.request.captures.at(0)))
                return 404;
            // No status means no refusal, and the socket goes on to the handler below.
            return std::nullopt;
        },
        [this](std::unique_ptr<QWebSocket> socket, const QStringList &captures, const QString &) {
            accept(std::move(socket), captures.at(0));
        }};
    service.webSocketRoute(std::move(route));
}

// Makes the stream at its first use and returns the same one afterwards, so a smoker can collect
// messages before anyone connects.
LiveStream &LiveSocketArea::stream(const QString &smokerID)
{
    return m_streams.try_emplace(smokerID, smokerID).first->second;
}

void LiveSocketArea::accept(std::unique_ptr<QWebSocket> socket, const QString &smokerID)
{
    const QUrlQuery query(socket->requestUrl());
    bool hasSince = false;
    bool hasReadings = false;
    // The flags tell a missing or malformed number from a real 0, as both convert to 0. A query of
    // since=42 alone is recorded as 42 and -1.
    const qint64 since = query.queryItemValue(u"since"_s).toLongLong(&hasSince);
    const qint64 readingsSince = query.queryItemValue(u"readingsSince"_s).toLongLong(&hasReadings);
    m_resumeQueries.emplace_back(hasSince ? since : -1, hasReadings ? readingsSince : -1);

    QWebSocket *raw = socket.get();
    connect(raw, &QWebSocket::textMessageReceived, this, [this, raw](const QString &text) { received(raw, text); });
    connect(raw, &QWebSocket::disconnected, this, [this, raw] { disconnected(raw); });
    auto client = std::make_unique<Client>(Client{smokerID, std::move(socket)});
    // The client lives on the heap, so this reference survives growth of the vector. It must be in
    // m_clients before the first frame goes out, or a drop during the opening would find no client
    // to remove.
    Client &added = *client;
    m_clients.push_back(std::move(client));

    const std::vector<QByteArray> frames =
        stream(smokerID).opening(hasSince ? std::optional<qint64>(since) : std::nullopt,
                                 hasReadings ? std::optional(models::Timestamp{readingsSince}) : std::nullopt, models::Timestamp::now());
    Q_EMIT socketOpened(smokerID);
    // A silent smoker's socket still opens and is announced, but gets no opening frames.
    if (m_scripts[smokerID].silent)
        return;
    for (const QByteArray &frame : frames) {
        // False means the client was dropped and destroyed, so neither it nor the remaining frames
        // may be touched.
        if (!sendTo(added, frame))
            return;
    }
}

bool LiveSocketArea::sendTo(Client &client, const QByteArray &frame)
{
    Script &script = m_scripts[client.smokerID];
    // Counts down over all sockets of the smoker, opening frames included. With 3, two frames are
    // sent and the socket due the third is aborted instead; the count is then 0, so later sockets
    // are left alone.
    if (script.dropAt > 0 && --script.dropAt == 0) {
        client.socket->abort();
        return false;
    }
    client.socket->sendTextMessage(QString::fromUtf8(frame));
    return true;
}

void LiveSocketArea::send(const QString &smokerID, const QByteArray &frame)
{
    if (m_scripts[smokerID].silent)
        return;
    // A drop removes its client: walk a copy of the pointers.
    std::vector<Client *> targets;
    for (const auto &client : m_clients) {
        if (client->smokerID == smokerID && client->socket->state() == QAbstractSocket::ConnectedState)
            targets.push_back(client.get());
    }
    for (Client *client : targets)
        sendTo(*client, frame);
}

void LiveSocketArea::received(QWebSocket *socket, const QString &text)
{
    const auto found = std::find_if(m_clients.begin(), m_clients.end(), [&](const auto &client) { return client->socket.get() == socket; });
    // Silence covers the answers to pings too.
    if (found == m_clients.end() || m_scripts[(*found)->smokerID].silent)
        return;
    // The text is searched for the quoted word, not parsed. The answer bypasses sendTo(), so it
    // does not count towards a scripted drop.
    if (text.contains(u"\"ping\""_s))
        socket->sendTextMessage(QString::fromUtf8(LiveStream::typed("pong", "{}")));
}

void LiveSocketArea::disconnected(QWebSocket *socket)
{
    const auto found = std::find_if(m_clients.begin(), m_clients.end(), [&](const auto &client) { return client->socket.get() == socket; });
    if (found == m_clients.end())
        return;
    // Copied because erasing the client destroys its own copy before the signal is emitted.
    const QString smokerID = (*found)->smokerID;
    // Deleted from the event loop: this runs inside the socket's own signal.
    (*found)->socket.release()->deleteLater();
    // release() has already given up the socket, so this does not delete it a second time. The
    // signal follows the erase, so its receivers no longer find this client counted by
    // openSockets().
    m_clients.erase(found);
    Q_EMIT socketClosed(smokerID);
}

void LiveSocketArea::publish(const QString &smokerID, const std::function<QByteArray(LiveStream &)> &message)
{
    QByteArray frame;
    try {
        // The message goes into the stream even if the smoker is silent or has no sockets, since
        // send() decides on delivery only afterwards.
        frame = message(stream(smokerID));
    } catch (const platform::json::EncodeError &) {
        // A message JSON cannot carry is not sent, and the stream goes on without it.
        return;
    }
    send(smokerID, frame);
}

// Like its siblings below, it may move the captured argument because publish() calls the function
// once, before returning.
void LiveSocketArea::publishReading(const QString &smokerID, models::RealtimeReading reading)
{
    publish(smokerID, [&](LiveStream &stream) { return stream.publishReading(std::move(reading)); });
}

void LiveSocketArea::publishState(const QString &smokerID, models::RealtimeState state)
{
    publish(smokerID, [&](LiveStream &stream) { return stream.publishState(std::move(state)); });
}

void LiveSocketArea::publishEvent(const QString &smokerID, models::RealtimeEvent event)
{
    publish(smokerID, [&](LiveStream &stream) { return stream.publishEvent(std::move(event)); });
}

void LiveSocketArea::publishMark(const QString &smokerID, models::RealtimeMark mark)
{
    publish(smokerID, [&](LiveStream &stream) { return stream.publishMark(std::move(mark)); });
}

void LiveSocketArea::publishCommand(const QString &smokerID, models::RealtimeCommand command)
{
    publish(smokerID, [&](LiveStream &stream) { return stream.publishCommand(std::move(command)); });
}

void LiveSocketArea::publishAlert(const QString &smokerID, models::RealtimeAlert alert)
{
    publish(smokerID, [&](LiveStream &stream) { return stream.publishAlert(std::move(alert)); });
}

void LiveSocketArea::publishCook(const QString &smokerID, models::RealtimeCook cook)
{
    publish(smokerID, [&](LiveStream &stream) { return stream.publishCook(std::move(cook)); });
}

// Overwrites the caller's firedAt, id and smokerId. Fired at 1700000000000 ms with the counter at
// 4, the id is alert-1700000000000-4.
QString LiveSocketArea::raiseAlert(const QString &smokerID, models::Alert alert)
{
    alert.firedAt = models::Timestamp::now();
    // The time in the id keeps ids apart across restarts of the service.
    alert.id = u"alert-"_s + QString::number(alert.firedAt.milliseconds) + u'-' + QString::number(m_nextAlert++);
    alert.smokerId = smokerID;
    const QString id = alert.id;
    publishAlert(smokerID, {0, models::RealtimeAlert::Action::fired, std::move(alert)});
    return id;
}

// Does nothing for an alert that is not active, so clearing one twice publishes a single message.
void LiveSocketArea::clearAlert(const QString &smokerID, const QString &alertID)
{
    const std::vector<models::Alert> &active = stream(smokerID).snapshot().activeAlerts;
    const auto found = std::find_if(active.begin(), active.end(), [&](const models::Alert &each) { return each.id == alertID; });
    if (found == active.end())
        return;
    // A copy, because publishing the clearing may change the list that found points into.
    models::Alert cleared = *found;
    cleared.clearedAt = models::Timestamp::now();
    publishAlert(smokerID, {0, models::RealtimeAlert::Action::cleared, std::move(cleared)});
}

void LiveSocketArea::clearAlerts(const QString &smokerID, const std::optional<QString> &cookID)
{
    // The ids are collected first, since each clearing may change the list being walked. Without a
    // cookID every active alert is cleared.
    std::vector<QString> ids;
    for (const models::Alert &alert : stream(smokerID).snapshot().activeAlerts) {
        if (!cookID || alert.cookId == cookID)
            ids.push_back(alert.id);
    }
    for (const QString &id : ids)
        clearAlert(smokerID, id);
}

bool LiveSocketArea::isActiveAlert(const QString &smokerID, const QString &alertID)
{
    const std::vector<models::Alert> &active = stream(smokerID).snapshot().activeAlerts;
    return std::any_of(active.begin(), active.end(), [&](const models::Alert &each) { return each.id == alertID; });
}

// Sockets that are closing are still in m_clients but are not counted.
int LiveSocketArea::openSockets(const QString &smokerID) const
{
    return static_cast<int>(std::count_if(m_clients.begin(), m_clients.end(), [&](const auto &client) {
        return client->smokerID == smokerID && client->socket->state() == QAbstractSocket::ConnectedState;
    }));
}

// Skips the stream, so the text leaves no trace in it for later openings, yet it still obeys
// silence and counts towards a scripted drop.
void LiveSocketArea::sendRaw(const QString &smokerID, const QByteArray &text)
{
    send(smokerID, text);
}

void LiveSocketArea::closeSockets(const QString &smokerID, int code)
{
    for (const auto &client : m_clients) {
        if (client->smokerID == smokerID)
            client->socket->close(static_cast<QWebSocketProtocol::CloseCode>(code));
    }
}

// The sockets stay open and the stream keeps recording. Frames withheld meanwhile are not sent to
// them when silence ends, and do not count towards a drop.
void LiveSocketArea::setSilent(const QString &smokerID, bool silent)
{
    m_scripts[smokerID].silent = silent;
}

// Counts from the next frame sent; 0 or less turns a pending drop off.
void LiveSocketArea::dropAtFrame(const QString &smokerID, int n)
{
    m_scripts[smokerID].dropAt = n;
}

} // namespace devservices

#include "moc_LiveSocketArea.cpp"
