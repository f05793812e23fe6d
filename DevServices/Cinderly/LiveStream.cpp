/*
 * Keeps one smoker's live picture and a log of its published frames, from which a returning client
 * is caught up. The publish methods encode first and change the snapshot afterwards, so an
 * encoding error leaves the stream as it was. Readings enter the log under their time of receipt,
 * while the other messages pass through sequenced and take the next number. opening builds the
 * hello from the snapshot and then picks the missed entries out of the log.
 */
#include "DevServices/Cinderly/LiveStream.h"

#include <algorithm>

namespace devservices {

namespace models = cinderly::models;

LiveStream::LiveStream(QString smokerID)
{
    m_snapshot.smokerId = std::move(smokerID);
}

QByteArray LiveStream::typed(const char *type, QByteArray payload)
{
    QByteArray tag = QByteArray("\"type\":\"") + type + '"';
    // A payload longer than {} has keys of its own, so the tag needs a comma behind it: {"seq":1}
    // becomes {"type":"x","seq":1}, while {} becomes {"type":"x"}.
    if (payload.size() > 2)
        tag += ',';
    payload.insert(1, tag);
    return payload;
}

void LiveStream::keep(Entry entry)
{
    m_sequencedKept += entry.seq ? 1 : 0;
    m_log.push_back(std::move(entry));
    // The limit counts sequenced entries alone; readings that reach the front go out along with
    // them. When message 10,001 is kept, number 1 is popped and m_firstKept becomes 2.
    while (m_sequencedKept > retainedMessages && !m_log.empty()) {
        if (m_log.front().seq) {
            m_firstKept = *m_log.front().seq + 1;
            --m_sequencedKept;
        }
        m_log.pop_front();
    }
}

QByteArray LiveStream::publishReading(models::RealtimeReading reading)
{
    reading.smokerId = smokerID();
    QByteArray text = frame(reading);
    m_readings.push_back(reading.reading);
    // A reading that arrives out of order is still logged and sent, but does not replace a newer
    // one in the picture.
    if (!m_snapshot.latest || m_snapshot.latest->receivedAt < reading.reading.receivedAt)
        m_snapshot.latest = reading.reading;
    if (m_snapshot.cook && (!m_snapshot.cook->lastReadingAt || *m_snapshot.cook->lastReadingAt < reading.reading.receivedAt))
        m_snapshot.cook->lastReadingAt = reading.reading.receivedAt;
    keep({std::nullopt, reading.reading.receivedAt, text});
    return text;
}

QByteArray LiveStream::publishState(models::RealtimeState state)
{
    QByteArray text = sequenced(state);
    // A state about another cook is numbered and sent without touching the cook in the picture.
    if (m_snapshot.cook && m_snapshot.cook->id == state.cookId) {
        m_snapshot.cook->state = state.state;
        m_snapshot.cook->streamState = state.streamState;
        if (state.lastReadingAt)
            m_snapshot.cook->lastReadingAt = state.lastReadingAt;
    }
    if (state.fastMode)
        m_snapshot.fastMode = state.fastMode;
    return text;
}

QByteArray LiveStream::publishEvent(models::RealtimeEvent event)
{
    return sequenced(std::move(event));
}

QByteArray LiveStream::publishMark(models::RealtimeMark mark)
{
    QByteArray text = sequenced(mark);
    auto &marks = m_snapshot.recentMarks;
    // Removing the old copy first keeps one mark per id; an edited mark moves to the end.
    std::erase_if(marks, [&](const models::Mark &each) { return each.id == mark.mark.id; });
    if (mark.action != models::RealtimeMark::Action::deleted)
        marks.push_back(mark.mark);
    return text;
}

QByteArray LiveStream::publishCommand(models::RealtimeCommand command)
{
    QByteArray text = sequenced(command);
    auto &open = m_snapshot.openCommands;
    std::erase_if(open, [&](const models::Command &each) { return each.id == command.command.id; });
    if (!command.command.isSettled())
        open.push_back(command.command);
    return text;
}

QByteArray LiveStream::publishAlert(models::RealtimeAlert alert)
{
    QByteArray text = sequenced(alert);
    auto &active = m_snapshot.activeAlerts;
    std::erase_if(active, [&](const models::Alert &each) { return each.id == alert.alert.id; });
    if (alert.action == models::RealtimeAlert::Action::fired && !alert.alert.clearedAt)
        active.insert(active.begin(), alert.alert);
    return text;
}

QByteArray LiveStream::publishCook(models::RealtimeCook cook)
{
    QByteArray text = sequenced(cook);
    // The marks of late are those of the cook the stream reports.
    if (!m_snapshot.cook || m_snapshot.cook->id != cook.cook.id)
        m_snapshot.recentMarks.clear();
    m_snapshot.cook = std::move(cook.cook);
    if (cook.foodItems)
        m_snapshot.foodItems = std::move(cook.foodItems);
    return text;
}

std::vector<QByteArray> LiveStream::opening(std::optional<std::int64_t> since, std::optional<models::Timestamp> readingsSince,
                                            models::Timestamp now) const
{
    // A cursor just below the oldest kept number has missed nothing that is gone: with m_firstKept
    // at 2, since 1 resumes and since 0 does not. A cursor ahead of the stream starts over too.
    const bool resumed = since && *since >= m_firstKept - 1 && *since <= m_snapshot.seq;
    models::RealtimeHello hello;
    hello.protocolVersion = 1;
    hello.resumed = resumed;
    hello.snapshot = m_snapshot;
    hello.snapshot.serverTime = now;
    std::vector<QByteArray> frames{frame(hello)};
    if (!resumed)
        return frames;
    for (const Entry &entry : m_log) {
        const bool missedMessage = entry.seq && *entry.seq > *since;
        const bool missedReading = entry.readingAt && readingsSince && *entry.readingAt > *readingsSince;
        if (missedMessage || missedReading)
            frames.push_back(entry.frame);
    }
    return frames;
}

} // namespace devservices
