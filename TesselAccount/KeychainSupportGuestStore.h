#pragma once

#include "TesselAccount/SupportContext.h"

#include "TesselDevice/KeychainItem.h"

namespace tessel {

// The guest token in the keychain: account "support-guest", label "Support Tickets", the token's
// UTF-8 bytes as data. Bytes that are not UTF-8 read as none.
class KeychainSupportGuestStore final : public SupportGuestStore
{
public:
    explicit KeychainSupportGuestStore(const QString &service);
    KeychainSupportGuestStore(const QString &service, KeychainCalls calls);

    std::optional<QString> load() override;
    void save(const std::optional<QString> &token) override;

private:
    KeychainItem m_item;
};

} // namespace tessel
