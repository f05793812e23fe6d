/*
 * Load and save copy one optional token under the same mutex; saving none clears it.
 */
#include "TesselAccount/InMemorySupportGuestStore.h"

namespace tessel {

std::optional<QString> InMemorySupportGuestStore::load()
{
    std::lock_guard lock(m_mutex);
    return m_token;
}

void InMemorySupportGuestStore::save(const std::optional<QString> &token)
{
    std::lock_guard lock(m_mutex);
    m_token = token;
}

} // namespace tessel
