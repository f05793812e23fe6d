#pragma once

#include "CinderlyModels/Foundation/CinderlyJSON.h"
#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Live/LiveSnapshot.h"
#include "CinderlyModels/Live/RealtimeMessage.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace devservices {

// The live stream of one smoker as the service keeps it: the picture a hello carries, and the
// messages and readings of late in publication order, so that a client coming back with its
// cursor gets exactly what it missed. No sockets: the live socket area and tests drive it.
class LiveStream
{
public:
    // Sequenced messages kept for resuming; a client further behind starts over.
    static constexpr std::size_t retainedMessages = 10'000;

    explicit LiveStream(QString smokerID);

    const QString &smokerID() const { return m_snapshot.smokerId; }
    std::int64_t seq() const { return m_snapshot.seq; }
    // What the service holds now, as a hello or a poll would give it.
    const cinderly::models::LiveSnapshot &snapshot() const { return m_snapshot; }
    // Every reading published, oldest first.
    const std::vector<cinderly::models::Reading> &readings() const { return m_readings; }

    // Publishes a message: a sequenced one gets the next number. Gives the frame to send; throws
    // platform::json::EncodeError, publishing nothing, for a message JSON cannot carry.
    QByteArray publishReading(cinderly::models::RealtimeReading reading);
    QByteArray publishState(cinderly::models::RealtimeState state);
    QByteArray publishEvent(cinderly::models::RealtimeEvent event);
    QByteArray publishMark(cinderly::models::RealtimeMark mark);
    QByteArray publishCommand(cinderly::models::RealtimeCommand command);
    QByteArray publishAlert(cinderly::models::RealtimeAlert alert);
    QByteArray publishCook(cinderly::models::RealtimeCook cook);

    // The alerts in force as a restart finds them kept, put in place without a message.
    void restoreAlerts(std::vector<cinderly::models::Alert> alerts) { m_snapshot.activeAlerts = std::move(alerts); }

    // The frames of a new connection: the hello, and after a resumed one what the client missed.
    // It resumes when `since` lies within what is kept; readings are replayed after
    // `readingsSince` when it is given.
    std::vector<QByteArray> opening(std::optional<std::int64_t> since, std::optional<cinderly::models::Timestamp> readingsSince,
                                    cinderly::models::Timestamp now) const;

    // A message in its frame form: the payload's keys beside "type".
    template<class Payload>
    static QByteArray frame(const Payload &payload)
    {
        return typed(Payload::jsonTag, cinderly::models::CinderlyJSON::encode(payload));
    }
    static QByteArray typed(const char *type, QByteArray payload);

private:
    struct Entry
    {
        std::optional<std::int64_t> seq;
        std::optional<cinderly::models::Timestamp> readingAt;
        QByteArray frame;
    };

    // Numbers the message, keeps it for resuming and gives its frame. A message that cannot be
    // encoded throws before anything changes, so the stream and its picture stay sendable.
    template<class Payload>
    QByteArray sequenced(Payload payload)
    {
        payload.seq = m_snapshot.seq + 1;
        QByteArray text = frame(payload);
        m_snapshot.seq = payload.seq;
        keep({payload.seq, std::nullopt, text});
        return text;
    }
    void keep(Entry entry);

    cinderly::models::LiveSnapshot m_snapshot;
    std::vector<cinderly::models::Reading> m_readings;
    std::deque<Entry> m_log;
    // The lowest sequence number still in the log's reach (resuming from one below it works).
    std::int64_t m_firstKept = 1;
    std::size_t m_sequencedKept = 0;
};

} // namespace devservices
