#pragma once

#include "CinderlyAPI/Core/CinderlyClient.h"

#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Live/LiveSnapshot.h"
#include "CinderlyModels/Presentation/ServerClock.h"

#include <functional>
#include <optional>

namespace cinderly::live {

// Keeps one smoker's live snapshot current with conditional reads, which the service answers
// with Not Modified while nothing changed. The poller must outlive each poll it starts.
class SnapshotPoller
{
public:
    // `now` reads the local time (the system clock by default).
    SnapshotPoller(QString smokerID, api::CinderlyClient client, std::function<models::Timestamp()> now = {});

    const QString &smokerID() const { return m_smokerID; }
    const std::optional<QString> &etag() const { return m_etag; }
    const std::optional<models::LiveSnapshot> &snapshot() const { return m_snapshot; }
    models::ServerClock clock() const { return m_clock; }

    // Asks once and gives the snapshot held afterwards (none before the first). A failure is
    // passed on unchanged and leaves everything as it was.
    platform::Task<std::optional<models::LiveSnapshot>> poll();

private:
    const QString m_smokerID;
    const api::CinderlyClient m_client;
    const std::function<models::Timestamp()> m_now;
    std::optional<QString> m_etag;
    std::optional<models::LiveSnapshot> m_snapshot;
    models::ServerClock m_clock;
};

} // namespace cinderly::live
