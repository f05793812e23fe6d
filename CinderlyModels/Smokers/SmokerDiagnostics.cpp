/*
 * Prints a grill password response by the password's presence alone, and instantiates the JSON
 * coders of both diagnostics records.
 */
#include "CinderlyModels/Smokers/SmokerDiagnostics.h"

#include "CinderlyModels/Smokers/Redacted.h"

#include <ostream>

namespace cinderly::models {

void PrintTo(const GrillPasswordResponse &response, std::ostream *out)
{
    *out << "GrillPasswordResponse{";
    // An absent password prints as "none", a stored one as "<redacted>".
    redacted::secret(*out, "grillPassword", response.grillPassword.has_value());
    *out << '}';
}

} // namespace cinderly::models

PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::SmokerDiagnostics);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::GrillPasswordResponse);
