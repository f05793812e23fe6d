#pragma once

#include "CinderlyAPI/Outbox/JournalOutboxStore.h"

#include <QtCore/qstringlist.h>

#include <map>
#include <mutex>

namespace cinderly::api {

// A journal queue and its photo files in memory, for tests and previews; any thread may use it.
class InMemoryJournalOutboxStore final : public JournalOutboxStore
{
public:
    std::vector<PendingEntry> load() override;
    void save(const std::vector<PendingEntry> &entries) override;
    void writeFile(const QByteArray &bytes, const QString &name) override;
    // A missing name fails as a missing file does.
    QByteArray readFile(const QString &name) override;
    void removeFile(const QString &name) override;
    void removeAll() override;

    // In code-point order.
    QStringList fileNames() const;
    std::vector<PendingEntry> entries() const;
    void setEntries(std::vector<PendingEntry> entries);

private:
    mutable std::mutex m_mutex;
    std::vector<PendingEntry> m_entries;
    std::map<QString, QByteArray> m_files;
};

} // namespace cinderly::api
