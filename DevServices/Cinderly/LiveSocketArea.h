#pragma once

#include "DevServices/Cinderly/CinderlyDevService.h"
#include "DevServices/Cinderly/LiveStream.h"

#include <QtCore/qobject.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QWebSocket;

namespace devservices {

// The live socket of each smoker ("api/v1/smokers/{id}/live"): a hello with the smoker's live
// picture, resumed from "since" and "readingsSince" when the stream still holds that far back,
// then every message published on the smoker's stream, and a pong for each ping. Tests script it:
// refuse the upgrade with a status (failNext on the path), close with a code, go silent, send any
// text, drop the connection at a chosen frame.
class LiveSocketArea final : public QObject, public CinderlyArea
{
    Q_OBJECT

public:
    LiveSocketArea() = default;
    ~LiveSocketArea() override;

    void registerRoutes(CinderlyDevService &service) override;
    // The alerts in force: a restart keeps them, under their ids, as the service does.
    std::vector<devhttp::StatePart> stateParts() override;

    // The smoker's stream, made on first use.
    LiveStream &stream(const QString &smokerID);

    // Publish on the stream and send to every open socket of the smoker; a message that cannot be
    // encoded is dropped.
    void publishReading(const QString &smokerID, cinderly::models::RealtimeReading reading);
    void publishState(const QString &smokerID, cinderly::models::RealtimeState state);
    void publishEvent(const QString &smokerID, cinderly::models::RealtimeEvent event);
    void publishMark(const QString &smokerID, cinderly::models::RealtimeMark mark);
    void publishCommand(const QString &smokerID, cinderly::models::RealtimeCommand command);
    void publishAlert(const QString &smokerID, cinderly::models::RealtimeAlert alert);
    void publishCook(const QString &smokerID, cinderly::models::RealtimeCook cook);

    // Alerts as the service raises them: an alert message when one fires and again when it clears,
    // listed among the smoker's active alerts in between. raiseAlert fills in the id and the time
    // it fired and gives the id.
    QString raiseAlert(const QString &smokerID, cinderly::models::Alert alert);
    void clearAlert(const QString &smokerID, const QString &alertID);
    // Every active alert of the smoker, or those about that cook.
    void clearAlerts(const QString &smokerID, const std::optional<QString> &cookID = std::nullopt);
    bool isActiveAlert(const QString &smokerID, const QString &alertID);

    // For tests.
    int openSockets(const QString &smokerID) const;
    // Sends text as it is (a frame that is not a message, a burst, a resync or an error).
    void sendRaw(const QString &smokerID, const QByteArray &text);
    // Closes every open socket of the smoker with this code.
    void closeSockets(const QString &smokerID, int code);
    // Neither sends nor answers pings while silent; messages published meanwhile are only kept.
    void setSilent(const QString &smokerID, bool silent);
    // The connection is dropped, without a close frame, instead of sending the n-th frame from
    // now (1 is the next one) to any socket of the smoker.
    void dropAtFrame(const QString &smokerID, int n);
    // The "since" and "readingsSince" of every socket opened, in order; -1 for one not given.
    const std::vector<std::pair<qint64, qint64>> &resumeQueries() const { return m_resumeQueries; }

Q_SIGNALS:
    void socketOpened(const QString &smokerID);
    void socketClosed(const QString &smokerID);

private:
    struct Client
    {
        QString smokerID;
        std::unique_ptr<QWebSocket> socket;
    };
    struct Script
    {
        bool silent = false;
        int dropAt = 0;
    };

    void accept(std::unique_ptr<QWebSocket> socket, const QString &smokerID);
    void publish(const QString &smokerID, const std::function<QByteArray(LiveStream &)> &message);
    void send(const QString &smokerID, const QByteArray &frame);
    bool sendTo(Client &client, const QByteArray &frame);
    void received(QWebSocket *socket, const QString &text);
    void disconnected(QWebSocket *socket);

    CinderlyDevService *m_service = nullptr;
    std::map<QString, LiveStream> m_streams;
    std::map<QString, Script> m_scripts;
    std::vector<std::unique_ptr<Client>> m_clients;
    std::vector<std::pair<qint64, qint64>> m_resumeQueries;
    qint64 m_nextAlert = 1;
};

} // namespace devservices
