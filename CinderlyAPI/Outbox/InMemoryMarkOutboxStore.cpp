/*
 * Keeps the mark queue in a mutex-guarded vector and copies it whole both ways; load() leaves the
 * locking to marks().
 */
#include "CinderlyAPI/Outbox/InMemoryMarkOutboxStore.h"

namespace cinderly::api {

std::vector<PendingMark> InMemoryMarkOutboxStore::load()
{
    return marks();
}

void InMemoryMarkOutboxStore::save(const std::vector<PendingMark> &marks)
{
    const std::lock_guard lock(m_mutex);
    m_marks = marks;
}

std::vector<PendingMark> InMemoryMarkOutboxStore::marks() const
{
    const std::lock_guard lock(m_mutex);
    return m_marks;
}

} // namespace cinderly::api
