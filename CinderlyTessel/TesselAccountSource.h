#pragma once

#include "TesselCore/AccountRecords.h"
#include "TesselCore/ClientIdentity.h"

#include "Platform/Tasks/Task.h"

#include <chrono>
#include <optional>

namespace cinderly::api {

// What the credentials of the Cinderly client take from the Tessel account model: the signed-in
// account with its session token, a check-in on demand, and account assertions. The account model
// lives on the main thread; so does everything that reads it through here.
class TesselAccountSource
{
public:
    virtual ~TesselAccountSource() = default;

    // The identity the account model's Tessel client sends.
    virtual tessel::ClientIdentity clientIdentity() const = 0;
    // Absent when nobody is signed in.
    virtual std::optional<tessel::StoredAccount> account() const = 0;
    // A stored account whose session token has at least one character.
    virtual bool isSignedIn() const = 0;
    // Never fails; skipped when one ended less than the interval ago, shared while one runs.
    virtual platform::Task<bool> checkIn(std::chrono::nanoseconds minimumInterval) = 0;
    // A short-lived assertion of the signed-in account; fails with tessel::TesselError.
    virtual platform::Task<tessel::AccountAssertion> accountAssertion(bool refresh) = 0;

protected:
    TesselAccountSource() = default;
    TesselAccountSource(const TesselAccountSource &) = default;
    TesselAccountSource &operator=(const TesselAccountSource &) = default;
};

} // namespace cinderly::api
