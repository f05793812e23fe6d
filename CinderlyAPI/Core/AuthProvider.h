#pragma once

#include "CinderlyAPI/Core/AuthCredential.h"

#include "Platform/Tasks/Task.h"

#include <optional>

namespace cinderly::api {

// Where a request's credential comes from, and who hears that the service refused one.
// Implementations live on the main thread with the client; each call is a task of its own.
class AuthProvider
{
public:
    virtual ~AuthProvider() = default;

    // None when there is no credential to give. With refresh, the caller has just had one refused
    // and wants a new one rather than a kept one; a provider that keeps nothing may ignore it.
    virtual platform::Task<std::optional<AuthCredential>> credential(bool refresh) = 0;
    // Never fails. Nothing happens unless a provider cares.
    virtual platform::Task<void> rejected(AuthCredential credential, AuthRejection reason);

protected:
    AuthProvider() = default;
    AuthProvider(const AuthProvider &) = default;
    AuthProvider &operator=(const AuthProvider &) = default;
};

} // namespace cinderly::api
