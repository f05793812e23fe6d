#pragma once

#include "CinderlyAPI/Outbox/JournalOutboxStore.h"

#include <QtCore/qstringlist.h>

namespace cinderly::api {

// The journal queue as files of one private folder: "queue.json" and two files per queued photo.
// The application's folder is "JournalOutbox" in the shared container (the live service passes
// `sharedContainerURL() + "/JournalOutbox"`). The queue is written while holding the lock
// file "JournalOutbox.lock" beside the folder.
//
// Only names the outbox makes for photo files (PendingPhoto::isOutboxFileName) are written, read or
// removed; any other name fails (or, for a removal, is passed over).
class FileJournalOutboxStore final : public JournalOutboxStore
{
public:
    // No save writes a queue file larger than this; a load sets a larger one aside.
    static constexpr qint64 maxQueueBytes = 32 * 1024 * 1024;
    // Far above what photo preparation makes; a larger photo file is neither written nor read.
    static constexpr qint64 maxPhotoFileBytes = 16 * 1024 * 1024;

    explicit FileJournalOutboxStore(QString directory, qint64 queueLimit = maxQueueBytes)
        : m_directory(std::move(directory)), m_queueLimit(queueLimit)
    {
    }

    const QString &directory() const { return m_directory; }

    // A queue file read whole that does not decode, or one past the limit, is set aside and the
    // queue starts empty; one that cannot be read fails.
    std::vector<PendingEntry> load() override;
    std::optional<QString> setAsideQueue() const override { return m_setAside; }
    // A queue past the limit is not written and throws queueFullError().
    void save(const std::vector<PendingEntry> &entries) override;
    void writeFile(const QByteArray &bytes, const QString &name) override;
    QByteArray readFile(const QString &name) override;
    void removeFile(const QString &name) override;
    void removeAll() override;

    // The folder's entries but "queue.json", in code-point order; empty when it cannot be listed.
    QStringList fileNames() const;

private:
    QString queuePath() const;
    QString lockPath() const;
    QString photoPath(const QString &name) const;

    QString m_directory;
    qint64 m_queueLimit;
    std::optional<QString> m_setAside;
};

} // namespace cinderly::api
