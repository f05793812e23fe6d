#pragma once

#include "CinderlyAPI/Core/AuthProvider.h"

#include <memory>

namespace cinderly::api {

class TesselAccountSource;

// The account's session token as a bearer credential. When the service refuses it as not valid,
// the account model checks in at once, so that it learns whether the session still stands.
class TesselAuth final : public AuthProvider
{
public:
    explicit TesselAuth(std::shared_ptr<TesselAccountSource> account) : m_account(std::move(account)) {}

    // The same token for both flags: there is no newer one to ask for.
    platform::Task<std::optional<AuthCredential>> credential(bool refresh) override;
    platform::Task<void> rejected(AuthCredential credential, AuthRejection reason) override;

    const std::shared_ptr<TesselAccountSource> &account() const { return m_account; }

private:
    std::shared_ptr<TesselAccountSource> m_account;
};

} // namespace cinderly::api
