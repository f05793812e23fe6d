#pragma once

#include "TesselAccount/AccountStore.h"

#include "TesselDevice/KeychainItem.h"

#include <QtCore/qstring.h>

namespace tessel {

// The account as JSON in one keychain item (account "session"). An item that no longer reads as an
// account is ignored with a warning and left until the next save replaces it.
class KeychainAccountStore final : public AccountStore
{
public:
    KeychainAccountStore(const QString &service, const QString &label);
    // Over other keychain calls; tests pass an in-memory keychain.
    KeychainAccountStore(const QString &service, const QString &label, KeychainCalls calls);

    const KeychainItem &item() const { return m_item; }

    // Throws KeychainFailure.
    std::optional<StoredAccount> load() const override;
    // Throws KeychainFailure.
    void save(const std::optional<StoredAccount> &account) override;

private:
    KeychainItem m_item;
};

} // namespace tessel
