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
    // A queue file larger than this is not one this program wrote, and fails to load.
    static constexpr qint64 maxQueueBytes = 8 * 1024 * 1024;

    explicit FileMarkOutboxStore(QString url) : m_url(std::move(url)) {}

    const QString &url() const { return m_url; }

    // Empty when there is no file. A file read whole that does not decode (one bad mark is enough)
    // is set aside and the queue starts empty; one that cannot be read fails.
    std::vector<PendingMark> load() override;
    std::optional<QString> setAsideQueue() const override { return m_setAside; }
    // Writes the whole queue ("[]" when empty) in one step.
    void save(const std::vector<PendingMark> &marks) override;
    // Writes "[]" and removes the "queue.unreadable-<time>.json" files beside it, under the lock.
    void clear() override;

private:
    QString lockPath() const;

    QString m_url;
    std::optional<QString> m_setAside;
};

} // namespace cinderly::api
