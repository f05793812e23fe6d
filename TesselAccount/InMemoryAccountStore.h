#pragma once

#include "TesselAccount/AccountStore.h"

#include <mutex>

namespace tessel {

// Keeps the account in memory for the life of the object; any thread may use it.
class InMemoryAccountStore final : public AccountStore
{
public:
    explicit InMemoryAccountStore(std::optional<StoredAccount> account = std::nullopt);

    std::optional<StoredAccount> load() const override;
    void save(const std::optional<StoredAccount> &account) override;

private:
    mutable std::mutex m_mutex;
    std::optional<StoredAccount> m_account;
};

} // namespace tessel
