#pragma once

// The simple providers: none, a fixed token, two closures, and a primary with a fallback.

#include "CinderlyAPI/Core/AuthProvider.h"

#include <functional>
#include <memory>

namespace cinderly::api {

class NoAuthProvider final : public AuthProvider
{
public:
    platform::Task<std::optional<AuthCredential>> credential(bool refresh) override;
};

// A fixed bearer token; none when it is empty. A refused token is not replaced.
class TokenAuthProvider final : public AuthProvider
{
public:
    explicit TokenAuthProvider(QString token) : m_token(std::move(token)) {}
    platform::Task<std::optional<AuthCredential>> credential(bool refresh) override;

private:
    QString m_token;
};

class ClosureAuthProvider final : public AuthProvider
{
public:
    using Supply = std::function<platform::Task<std::optional<AuthCredential>>(bool refresh)>;
    using Rejected = std::function<platform::Task<void>(AuthCredential credential, AuthRejection reason)>;

    explicit ClosureAuthProvider(Supply supply, Rejected rejected = {})
        : m_supply(std::move(supply)), m_rejected(std::move(rejected))
    {
    }

    platform::Task<std::optional<AuthCredential>> credential(bool refresh) override;
    platform::Task<void> rejected(AuthCredential credential, AuthRejection reason) override;

private:
    Supply m_supply;
    Rejected m_rejected;
};

// The primary's credential, else the fallback's: a failure or an absent answer of the primary
// turns to the fallback, whose own failure reaches the caller. A refusal goes by the refused
// credential's scheme: assertions to the primary, bearer tokens to the fallback, as the
// application pairs them.
class FallbackAuthProvider final : public AuthProvider
{
public:
    FallbackAuthProvider(std::shared_ptr<AuthProvider> primary, std::shared_ptr<AuthProvider> fallback)
        : m_primary(std::move(primary)), m_fallback(std::move(fallback))
    {
    }

    const std::shared_ptr<AuthProvider> &primary() const { return m_primary; }
    const std::shared_ptr<AuthProvider> &fallback() const { return m_fallback; }

    platform::Task<std::optional<AuthCredential>> credential(bool refresh) override;
    platform::Task<void> rejected(AuthCredential credential, AuthRejection reason) override;

private:
    std::shared_ptr<AuthProvider> m_primary;
    std::shared_ptr<AuthProvider> m_fallback;
};

} // namespace cinderly::api
