/*
 * Runs the exchange that ties a grill to a user: create a challenge with the service, write its
 * nonce into the grill, confirm, then poll until the challenge settles. Both entry points, the
 * full proof and the one that only confirms, end in the same polling loop. That loop returns only
 * a verified challenge and throws OwnershipProofError for a failed or expired one. The progress
 * callback is handed on to the loop, which reports the last step.
 */
#include "CinderlySetup/BluetoothOwnershipProof.h"

#include "CinderlySetup/GrillBluetooth.h"
#include "CinderlySetup/MongooseFrame.h"

#include "CinderlyAPI/Core/IdempotencyKey.h"

#include <QtCore/qregularexpression.h>

#include <ostream>

using namespace Qt::StringLiterals;

namespace cinderly::setup {

namespace {

using models::OwnershipChallenge;

// Settles on the current challenge by its state, checking again after each interval while it is
// open: until verified, failed or expired, the service's expiry has passed, or the proof's own
// limit has.
platform::Task<OwnershipChallenge> awaitEcho(api::CinderlyClient client, OwnershipChallenge current, OwnershipWaiting waiting,
                                             std::function<void(const OwnershipProofStep &step)> progress)
{
    // Only a pointer is held, so the clock must be non-null and outlive the wait.
    platform::Clock &clock = *waiting.clock;
    // Fixed once before the loop, so time spent in the service's answers counts against the limit
    // too. With the defaults of 2 seconds and 2 minutes, that allows about 60 checks at most.
    const platform::Clock::Instant giveUpAt = platform::detail::deadlineAfter(clock.now(), waiting.limit);
    for (;;) {
        switch (current.state) {
        case OwnershipChallenge::State::verified:
            if (progress)
                progress({OwnershipProofStep::Kind::verified, current});
            co_return current;
        case OwnershipChallenge::State::expired:
            throw OwnershipProofError::expired(current);
        case OwnershipChallenge::State::failed:
            throw OwnershipProofError::failed(current);
        case OwnershipChallenge::State::waiting:
        // A state this code doesn't know counts as still open, so polling goes on until the time
        // runs out.
        case OwnershipChallenge::State::unrecognized:
            break;
        }
        // Time is judged after the state, so a challenge that comes back verified succeeds even
        // when its expiry has just passed. The service's expiry is read against the wall clock,
        // the proof's own limit against the clock that also does the sleeping.
        if (current.expiresAt < waiting.now() || clock.now() >= giveUpAt)
            throw OwnershipProofError::expired(current);
        // The sleep comes after the checks: a confirmation already answered as verified returns
        // without a wait or another request.
        co_await clock.sleep(waiting.interval);
        current = co_await client.getOwnershipChallenge(current.id);
    }
}

} // namespace

QString OwnershipProofError::message() const
{
    // The failure code counts only for a failed challenge; an expired one gets the general text
    // below whatever code it carries.
    if (m_kind == Kind::failed && m_challenge.failureCode == u"grill-off"_s)
        return u"The grill is off. Turn it on, then try again. Nothing was added."_s;
    if (m_kind == Kind::failed && m_challenge.failureCode == u"adapter-disabled"_s)
        return u"Pit Boss grills are temporarily unavailable in Cinderly. Nothing was added."_s;
    return u"The grill didn't report the code online. Check that it's connected to Wi-Fi, then try again. Nothing was added."_s;
}

const char *OwnershipProofError::what() const noexcept
{
    return m_kind == Kind::expired ? "OwnershipProofError.expired" : "OwnershipProofError.failed";
}

size_t qHash(const OwnershipProofStep &step, size_t seed)
{
    return models::qHash(step.challenge, qHashMulti(seed, int(step.kind)));
}

size_t qHash(const OwnershipProofError &error, size_t seed)
{
    return models::qHash(error.challenge(), qHashMulti(seed, int(error.kind())));
}

// The challenge's own printer leaves its nonce out.
void PrintTo(const OwnershipProofError &error, std::ostream *out)
{
    *out << error.what() << ' ';
    models::PrintTo(error.challenge(), out);
}

platform::Task<OwnershipChallenge> confirmAndAwaitOwnership(api::CinderlyClient client, OwnershipChallenge challenge,
                                                            std::optional<QString> grillPassword, OwnershipWaiting waiting)
{
    OwnershipChallenge current = co_await client.confirmOwnershipChallenge(challenge.id, std::move(grillPassword));
    // Left empty on purpose: the loop tests the function before it calls it.
    std::function<void(const OwnershipProofStep &step)> noProgress;
    co_return co_await awaitEcho(client, std::move(current), std::move(waiting), std::move(noProgress));
}

bool BluetoothOwnershipProof::isWritableSlot(const QString &key)
{
    // \A and \z hold the whole key to the pattern; a closing $ would also let a trailing line
    // break through.
    static const QRegularExpression pattern(u"\\A[A-Za-z0-9_]{1,32}\\z"_s);
    return key != u"psw"_s && pattern.match(key).hasMatch();
}

BluetoothOwnershipProof::BluetoothOwnershipProof(api::CinderlyClient client, GrillBluetooth &bluetooth, OwnershipWaiting waiting)
    : m_client(std::move(client)), m_bluetooth(bluetooth), m_waiting(std::move(waiting))
{
}

platform::Task<OwnershipChallenge> BluetoothOwnershipProof::prove(NearbyGrill grill, std::optional<GrillInfo> info,
                                                                  std::optional<QString> modelCode, std::optional<QString> password,
                                                                  bool sendsPasswordOnConfirm,
                                                                  std::function<void(const OwnershipProofStep &step)> progress)
{
    // Read everything the proof needs before its first wait: the caller need keep nothing alive.
    const api::CinderlyClient client = m_client;
    GrillBluetooth &bluetooth = m_bluetooth;
    const OwnershipWaiting waiting = m_waiting;

    models::CreateOwnershipChallengeRequest request;
    request.adapter = adapter;
    request.controllerId = grill.controllerID;
    request.modelCode = modelCode;
    request.board = grill.board;
    // Missing info and info without a firmware both send no firmware.
    request.firmware = info ? info->firmware : std::nullopt;
    api::IdempotencyKey key;
    const OwnershipChallenge challenge = co_await client.createOwnershipChallenge(std::move(request), std::move(key));

    // The service names the grill setting the nonce goes into: nothing but a plain slot name is
    // written, and never the password's.
    if (!isWritableSlot(challenge.virtualDataKey))
        throw api::CinderlyError::invalidResponse(201, std::nullopt, u"The challenge names a grill setting that may not be written"_s);

    if (progress)
        progress({OwnershipProofStep::Kind::writingNonce, challenge});
    NonceWrite write(challenge);
    // The write must finish before the service is asked to confirm. If it throws, the proof ends
    // here, with neither the waitingForEcho step nor a confirmation.
    co_await bluetooth.writeNonce(std::move(write), grill.id, password);
    if (progress)
        progress({OwnershipProofStep::Kind::waitingForEcho, challenge});

    // Without the flag the confirmation still goes out, just without a password.
    std::optional<QString> confirmation = sendsPasswordOnConfirm ? password : std::nullopt;
    OwnershipChallenge current = co_await client.confirmOwnershipChallenge(challenge.id, std::move(confirmation));
    co_return co_await awaitEcho(client, std::move(current), waiting, std::move(progress));
}

} // namespace cinderly::setup
