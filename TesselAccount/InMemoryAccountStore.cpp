/*
 * Holds one optional account behind a mutex; load and save copy it whole under the lock, so a
 * reader never sees a half-written account.
 */
#include "TesselAccount/InMemoryAccountStore.h"

#include <utility>

namespace tessel {

InMemoryAccountStore::InMemoryAccountStore(std::optional<StoredAccount> account) : m_account(std::move(account)) {}

std::optional<StoredAccount> InMemoryAccountStore::load() const
{
    std::lock_guard lock(m_mutex);
    return m_account;
}

void InMemoryAccountStore::save(const std::optional<StoredAccount> &account)
{
    std::lock_guard lock(m_mutex);
    m_account = account;
}

} // namespace tessel
