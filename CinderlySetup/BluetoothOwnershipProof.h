#pragma once

#include "CinderlySetup/MongooseReply.h"
#include "CinderlySetup/NearbyGrill.h"

#include "CinderlyAPI/Core/CinderlyClient.h"

#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Smokers/OwnershipChallenge.h"

#include "Platform/Tasks/Clock.h"
#include "Platform/Tasks/Task.h"

#include <chrono>
#include <exception>
#include <functional>
#include <iosfwd>
#include <optional>

namespace cinderly::setup {

class GrillBluetooth;

// How far a proof has come, with the challenge as it stood then.
struct OwnershipProofStep
{
    enum class Kind {
        // The service made the challenge; the nonce write is about to start.
        writingNonce,
        // The nonce is in the grill; the proof confirms and waits for the grill's echo.
        waitingForEcho,
        // The service saw the echo; the proof is about to return.
        verified,
    };

    Kind kind;
    models::OwnershipChallenge challenge;

    bool operator==(const OwnershipProofStep &) const = default;
};

size_t qHash(const OwnershipProofStep &step, size_t seed = 0);

// A challenge that ended without the echo, with the last challenge seen.
class OwnershipProofError : public std::exception
{
public:
    enum class Kind { expired, failed };

    static OwnershipProofError expired(models::OwnershipChallenge challenge) { return {Kind::expired, std::move(challenge)}; }
    static OwnershipProofError failed(models::OwnershipChallenge challenge) { return {Kind::failed, std::move(challenge)}; }

    Kind kind() const { return m_kind; }
    const models::OwnershipChallenge &challenge() const { return m_challenge; }
    // The text shown to the user.
    QString message() const;
    const char *what() const noexcept override;

    bool operator==(const OwnershipProofError &other) const { return m_kind == other.m_kind && m_challenge == other.m_challenge; }

private:
    OwnershipProofError(Kind kind, models::OwnershipChallenge challenge) : m_kind(kind), m_challenge(std::move(challenge)) {}

    Kind m_kind;
    models::OwnershipChallenge m_challenge;
};

size_t qHash(const OwnershipProofError &error, size_t seed = 0);
void PrintTo(const OwnershipProofError &error, std::ostream *out);

// How the proof waits for the echo.
struct OwnershipWaiting
{
    // Between checks, on `clock`.
    platform::Clock::Duration interval = std::chrono::seconds(2);
    // The longest the proof waits, whatever expiry the service set: past it the challenge counts
    // as expired.
    platform::Clock::Duration limit = std::chrono::minutes(2);
    platform::Clock *clock = &platform::SuspendingClock::shared();
    // The wall clock, against which a challenge's expiry is read.
    std::function<models::Timestamp()> now = models::Timestamp::now;
};

// Confirms the challenge (with the grill password when given) and waits until the service reports
// it verified, expired or failed, or it expires; no progress is reported.
platform::Task<models::OwnershipChallenge> confirmAndAwaitOwnership(api::CinderlyClient client, models::OwnershipChallenge challenge,
                                                                    std::optional<QString> grillPassword, OwnershipWaiting waiting);

// Proves to the Cinderly service that a grill heard nearby is the user's: the service makes a
// challenge, the nonce is written into the grill over Bluetooth, and the service waits to see the
// grill report it through its own Wi-Fi. Each proof is one call and keeps nothing.
class BluetoothOwnershipProof
{
public:
    static inline const QString adapter = QStringLiteral("pit-boss");

    // Letters, digits and "_", 1 to 32 of them, and never "psw": the service names the grill slot
    // the nonce goes into, and may not reach the grill's password or any other setting through it.
    static bool isWritableSlot(const QString &key);

    // The Bluetooth central must outlive the proofs it serves.
    BluetoothOwnershipProof(api::CinderlyClient client, GrillBluetooth &bluetooth, OwnershipWaiting waiting = {});

    // The grill password goes to the grill (encoded) when one is given and not empty, and to the
    // service with the confirmation only when sendsPasswordOnConfirm is set. `progress` is called on
    // the proof's own task. Errors of the service and of the link reach the caller unchanged.
    platform::Task<models::OwnershipChallenge> prove(NearbyGrill grill, std::optional<GrillInfo> info, std::optional<QString> modelCode,
                                                     std::optional<QString> password, bool sendsPasswordOnConfirm,
                                                     std::function<void(const OwnershipProofStep &step)> progress);

private:
    api::CinderlyClient m_client;
    GrillBluetooth &m_bluetooth;
    OwnershipWaiting m_waiting;
};

} // namespace cinderly::setup
