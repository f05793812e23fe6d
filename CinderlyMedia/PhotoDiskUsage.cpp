/*
 * Keeps a running account of file sizes and dates behind one mutex. A hash by name, a set ordered
 * by age and a byte total describe the same files and must change together. Functions ending in
 * Locked expect the caller to hold the mutex.
 */
#include "CinderlyMedia/PhotoDiskUsage.h"

namespace cinderly::media {

PhotoDiskUsage::PhotoDiskUsage(Listing listing) : m_listing(std::move(listing)) {}

void PhotoDiskUsage::loadLocked()
{
    if (m_loaded)
        return;
    // Under the lock: a write recorded while the listing ran would otherwise be lost or counted twice.
    for (auto &[name, file] : m_listing()) {
        if (m_files.contains(name))
            continue;
        m_files.insert(name, file);
        m_byAge.emplace(file.modified, name);
        m_total += file.size;
    }
    m_loaded = true;
}

void PhotoDiskUsage::eraseLocked(QHash<QString, File>::iterator entry)
{
    // The set's key is built from the entry, so the hash entry has to go last.
    m_byAge.erase({entry->modified, entry.key()});
    m_total -= entry->size;
    m_files.erase(entry);
}

void PhotoDiskUsage::wrote(const QString &name, File file)
{
    std::lock_guard lock(m_mutex);
    loadLocked();
    // At first use the listing already includes the file just written. With 1000 bytes listed, 300
    // of them the new file, erasing gives 700 and adding gives 1000, not 1300.
    if (const auto entry = m_files.find(name); entry != m_files.end())
        eraseLocked(entry);
    m_files.insert(name, file);
    m_byAge.emplace(file.modified, name);
    m_total += file.size;
}

void PhotoDiskUsage::touched(const QString &name, qint64 now)
{
    std::lock_guard lock(m_mutex);
    // Nothing to update yet: the later listing reads the date from the file.
    if (!m_loaded)
        return;
    const auto entry = m_files.find(name);
    if (entry == m_files.end())
        return;
    m_byAge.erase({entry->modified, name});
    entry->modified = now;
    m_byAge.emplace(now, name);
}

bool PhotoDiskUsage::contains(const QString &name)
{
    std::lock_guard lock(m_mutex);
    loadLocked();
    return m_files.contains(name);
}

void PhotoDiskUsage::removed(const QString &name)
{
    std::lock_guard lock(m_mutex);
    if (const auto entry = m_files.find(name); entry != m_files.end())
        eraseLocked(entry);
}

void PhotoDiskUsage::reset()
{
    std::lock_guard lock(m_mutex);
    m_loaded = false;
    m_files.clear();
    m_byAge.clear();
    m_total = 0;
}

qint64 PhotoDiskUsage::totalBytes()
{
    std::lock_guard lock(m_mutex);
    loadLocked();
    return m_total;
}

std::vector<QString> PhotoDiskUsage::takeOldestAbove(qint64 limit)
{
    std::lock_guard lock(m_mutex);
    loadLocked();
    std::vector<QString> oldest;
    while (m_total > limit && !m_byAge.empty()) {
        // A copy, because eraseLocked() destroys the set element it comes from.
        const QString name = m_byAge.begin()->second;
        oldest.push_back(name);
        eraseLocked(m_files.find(name));
    }
    return oldest;
}

} // namespace cinderly::media
