/*
 * Keeps the queue in a vector and the photo bytes in a map, with one mutex guarding both. Whole
 * copies go in and out, so callers never hold a reference into the guarded state.
 */
#include "CinderlyAPI/Outbox/InMemoryJournalOutboxStore.h"

#include "TesselCore/DomainError.h"

namespace cinderly::api {

std::vector<PendingEntry> InMemoryJournalOutboxStore::load()
{
    // Takes no lock here: entries() takes it, and std::mutex must not be locked twice by one
    // thread. save() relies on setEntries() in the same way.
    return entries();
}

void InMemoryJournalOutboxStore::save(const std::vector<PendingEntry> &entries)
{
    setEntries(entries);
}

void InMemoryJournalOutboxStore::writeFile(const QByteArray &bytes, const QString &name)
{
    const std::lock_guard lock(m_mutex);
    // Replaces the bytes already kept under that name, if any.
    m_files[name] = bytes;
}

QByteArray InMemoryJournalOutboxStore::readFile(const QString &name)
{
    const std::lock_guard lock(m_mutex);
    const auto file = m_files.find(name);
    if (file == m_files.end())
        throw tessel::DomainError(tessel::ErrorDomain::file(), tessel::fileNoSuchFile);
    return file->second;
}

void InMemoryJournalOutboxStore::removeFile(const QString &name)
{
    const std::lock_guard lock(m_mutex);
    // An unknown name is passed over without an error.
    m_files.erase(name);
}

void InMemoryJournalOutboxStore::removeAll()
{
    const std::lock_guard lock(m_mutex);
    m_entries.clear();
    m_files.clear();
}

QStringList InMemoryJournalOutboxStore::fileNames() const
{
    const std::lock_guard lock(m_mutex);
    QStringList names;
    // The map is ordered by name, so the list needs no sorting.
    for (const auto &file : m_files)
        names.append(file.first);
    return names;
}

std::vector<PendingEntry> InMemoryJournalOutboxStore::entries() const
{
    const std::lock_guard lock(m_mutex);
    return m_entries;
}

void InMemoryJournalOutboxStore::setEntries(std::vector<PendingEntry> entries)
{
    const std::lock_guard lock(m_mutex);
    m_entries = std::move(entries);
}

} // namespace cinderly::api
