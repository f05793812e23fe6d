/*
 * Builds the request that confirms an ownership challenge and prints both records with their
 * secrets withheld.
 */
#include "CinderlyModels/Smokers/OwnershipChallenge.h"

#include "CinderlyModels/Smokers/Redacted.h"

#include <ostream>

namespace cinderly::models {

ConfirmOwnershipChallengeRequest::ConfirmOwnershipChallengeRequest(std::optional<QString> password)
{
    if (password)
        grillPassword = Nullable<QString>(std::move(*password));
}

// GoogleTest finds this overload through the namespace of its argument, so it must stay beside the
// record. Fields are written by hand: a new one does not show up until it is added here.
void PrintTo(const OwnershipChallenge &challenge, std::ostream *out)
{
    *out << "OwnershipChallenge{";
    redacted::text(*out, "id", challenge.id);
    *out << ", state: " << platform::json::rawValueView(challenge.state) << ", ";
    // Only a flag is passed, never the nonce itself, so its text cannot reach the stream.
    redacted::secret(*out, "nonce", true);
    *out << ", ";
    redacted::text(*out, "virtualDataKey", challenge.virtualDataKey);
    *out << ", ";
    redacted::text(*out, "controllerHint", challenge.controllerHint);
    *out << ", expiresAt: " << challenge.expiresAt.milliseconds << ", ";
    redacted::text(*out, "failureCode", challenge.failureCode);
    *out << ", ";
    redacted::text(*out, "smokerId", challenge.smokerId);
    *out << '}';
}

void PrintTo(const ConfirmOwnershipChallengeRequest &request, std::ostream *out)
{
    *out << "ConfirmOwnershipChallengeRequest{";
    // The outer optional is tested first because isNull() is reached through it.
    if (!request.grillPassword)
        *out << "grillPassword: not given";
    else if (request.grillPassword->isNull())
        *out << "grillPassword: null";
    else
        redacted::secret(*out, "grillPassword", true);
    *out << '}';
}

} // namespace cinderly::models

// Matches the extern list in the header; a record left out here would fail at link time.
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::CreateOwnershipChallengeRequest);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::OwnershipChallenge);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::ConfirmOwnershipChallengeRequest);
