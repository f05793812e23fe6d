/*
 * Creates ownership challenges, lets their account read and confirm them, and matches them against
 * values a grill reports. A challenge becomes verified once it has both a confirmation and an
 * echo, in either order: the later of the two changes the state, provided it is still waiting. The
 * routes and reportVirtualData share the list of stored challenges. No timer runs; expiry is
 * applied when a challenge is read, confirmed or compared with a report.
 */
#include "DevServices/Cinderly/OwnershipChallengesArea.h"

#include <QtCore/qrandom.h>

#include <algorithm>

using namespace Qt::StringLiterals;
using cinderly::models::Timestamp;

namespace devservices {

OwnershipChallengesArea::Stored *OwnershipChallengesArea::find(const CinderlyCall &call)
{
    // Matching the account as well makes another account's challenge look like one that does not
    // exist. The pointer given points into the vector, so it must not be kept across the creation
    // of another challenge.
    const auto found = std::find_if(m_challenges.begin(), m_challenges.end(), [&](const Stored &each) {
        return each.accountID == call.accountID && each.challenge.id == call.request.captures.at(0);
    });
    return found == m_challenges.end() ? nullptr : &*found;
}

void OwnershipChallengesArea::expireIfDue(Stored &stored)
{
    // Just a waiting challenge can expire; a verified or settled one keeps its state however old
    // it is.
    if (stored.challenge.state == Challenge::State::waiting && stored.challenge.expiresAt < Timestamp::now())
        stored.challenge.state = Challenge::State::expired;
}

void OwnershipChallengesArea::reportVirtualData(const QString &controllerID, const QString &key, const QString &value)
{
    for (Stored &stored : m_challenges) {
        expireIfDue(stored);
        if (stored.controllerID != controllerID || stored.challenge.state != Challenge::State::waiting ||
            key != stored.challenge.virtualDataKey || value != stored.challenge.nonce)
            continue;
        // The echo is remembered even before the confirmation, which then finds it and verifies at
        // once.
        stored.echoed = true;
        if (stored.confirmed)
            stored.challenge.state = Challenge::State::verified;
    }
}

void OwnershipChallengesArea::settle(const QString &challengeID, Challenge::State state, std::optional<QString> failureCode)
{
    for (Stored &stored : m_challenges) {
        if (stored.challenge.id == challengeID) {
            // Overrides whatever state the challenge had and replaces its failure code, clearing
            // it when none is given. An unknown id changes nothing.
            stored.challenge.state = state;
            stored.challenge.failureCode = std::move(failureCode);
            return;
        }
    }
}

void OwnershipChallengesArea::registerRoutes(CinderlyDevService &service)
{
    using Access = CinderlyDevService::Access;
    service.route("POST", u"api/v1/ownership-challenges"_s, Access::signedIn, [this](const CinderlyCall &call) {
        const auto body = call.request.bodyAs<cinderly::models::CreateOwnershipChallengeRequest>();
        if (!body || body->controllerId.isEmpty())
            return call.refuse(422, u"validation_failed"_s, u"A challenge needs the grill's controller id."_s);
        if (body->adapter != u"pit-boss"_s)
            return call.refuse(422, u"adapter_unavailable"_s, u"Only Pit Boss grills can be proven."_s);
        Stored stored;
        stored.accountID = call.accountID;
        stored.controllerID = body->controllerId;
        Challenge &challenge = stored.challenge;
        challenge.id = u"ch-"_s + QString::number(m_next++);
        challenge.state = Challenge::State::waiting;
        // The upper bound is exclusive, so the nonce runs from 100000 to 999999 and always has six
        // digits.
        challenge.nonce = QString::number(QRandomGenerator::global()->bounded(100000, 1000000));
        challenge.virtualDataKey = slotName;
        challenge.controllerHint = body->controllerId.right(4);
        challenge.expiresAt = Timestamp::now().advanced(lifetime);
        m_challenges.push_back(stored);
        // The list took a copy, so this reference to the local record still holds what was stored.
        return call.record(challenge, 201);
    });
    service.route("GET", u"api/v1/ownership-challenges/{}"_s, Access::signedIn, [this](const CinderlyCall &call) {
        Stored *stored = find(call);
        if (!stored)
            return call.refuse(404, u"not_found"_s, u"No such challenge."_s);
        expireIfDue(*stored);
        return call.record(stored->challenge);
    });
    // Confirming starts the watch for the echo; one that came already verifies at once.
    service.route("POST", u"api/v1/ownership-challenges/{}/confirm"_s, Access::signedIn, [this](const CinderlyCall &call) {
        Stored *stored = find(call);
        if (!stored)
            return call.refuse(404, u"not_found"_s, u"No such challenge."_s);
        const auto body = call.request.bodyAs<cinderly::models::ConfirmOwnershipChallengeRequest>();
        if (!body)
            return call.refuse(400, u"bad_request"_s, u"The body is not a confirmation."_s);
        // Expiry comes before the check for an echo, so a late confirmation cannot verify a
        // challenge whose time ran out.
        expireIfDue(*stored);
        stored->confirmed = true;
        // Each confirmation replaces the password of the one before, with none if it brings none.
        stored->confirmedPassword = body->grillPassword ? body->grillPassword->optionalValue() : std::nullopt;
        if (stored->challenge.state == Challenge::State::waiting && stored->echoed)
            stored->challenge.state = Challenge::State::verified;
        return call.record(stored->challenge);
    });
}

} // namespace devservices
