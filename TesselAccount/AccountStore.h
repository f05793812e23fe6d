#pragma once

#include "TesselCore/AccountRecords.h"

#include <optional>

namespace tessel {

// Where the signed-in account is kept between launches. Implementations may block; the account
// model calls them on the credential queue.
class AccountStore
{
public:
    virtual ~AccountStore() = default;

    // The kept account, or none when nothing is kept.
    virtual std::optional<StoredAccount> load() const = 0;
    // Keeps the account; none removes the kept one.
    virtual void save(const std::optional<StoredAccount> &account) = 0;

protected:
    AccountStore() = default;
    AccountStore(const AccountStore &) = default;
    AccountStore &operator=(const AccountStore &) = default;
};

} // namespace tessel
