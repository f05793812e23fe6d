/*
 * Polls for a live snapshot, sending the last entity tag along, and replaces the snapshot, its tag
 * and the server clock together when a new one arrives.
 */
#include "CinderlyLive/SnapshotPoller.h"

namespace cinderly::live {

SnapshotPoller::SnapshotPoller(QString smokerID, api::CinderlyClient client, std::function<models::Timestamp()> now)
    : m_smokerID(std::move(smokerID))
    , m_client(std::move(client))
    , m_now(now ? std::move(now) : std::function<models::Timestamp()>(&models::Timestamp::now))
{
}

platform::Task<std::optional<models::LiveSnapshot>> SnapshotPoller::poll()
{
    // A tag without its snapshot would let the service answer 304 with nothing to keep.
    const std::optional<QString> tag = m_snapshot ? m_etag : std::nullopt;
    const api::Conditional<models::LiveSnapshot> answer = co_await m_client.getLiveSnapshot(m_smokerID, tag);
    // An answer without a value leaves all three as they were, and the snapshot already held is
    // returned.
    if (std::optional<models::LiveSnapshot> snapshot = answer.value()) {
        // serverTime has to be read before the snapshot is moved into the member.
        m_clock = models::ServerClock(snapshot->serverTime, m_now());
        m_etag = answer.etag();
        m_snapshot = std::move(snapshot);
    }
    co_return m_snapshot;
}

} // namespace cinderly::live
