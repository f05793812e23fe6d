#pragma once

#include "CinderlyAPI/Outbox/MarkOutboxStore.h"

#include <QtCore/qstring.h>

#include <optional>

namespace cinderly::api {

// The mark queue in one JSON file, "MarkOutbox/queue.json" in the shared container for the
// application (the live service passes `sharedContainerURL() + "/MarkOutbox/queue.json"`). Its
// folder is made private (0700) on the first save; writes hold "queue.json.lock" beside
// the file.
class FileMarkOutboxStore final : public MarkOutboxStore
{
public:
    // No save writes a queue file larger than this; a load sets a larger one aside.
    static constexpr qint64 maxQueueBytes = 8 * 1024 * 1024;

    explicit FileMarkOutboxStore(QString url, qint64 queueLimit = maxQueueBytes)
        : m_url(std::move(url)), m_queueLimit(queueLimit)
    {
    }

    const QString &url() const { return m_url; }

    // Empty when there is no file. A file read whole that does not decode (one bad mark is enough),
    // or one past the limit, is set aside and the queue starts empty; one that cannot be read fails.
    std::vector<PendingMark> load() override;
    std::optional<QString> setAsideQueue() const override { return m_setAside; }
    // Writes the whole queue ("[]" when empty) in one step; a queue past the limit is not written
    // and throws queueFullError().
    void save(const std::vector<PendingMark> &marks) override;
    // Writes "[]" and removes the "queue.unreadable-<time>.json" files beside it, under the lock.
    void clear() override;

private:
    QString lockPath() const;

    QString m_url;
    qint64 m_queueLimit;
    std::optional<QString> m_setAside;
};

} // namespace cinderly::api
