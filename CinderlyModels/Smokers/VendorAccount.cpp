/*
 * Picks a vendor account's sign-in methods by kind; both accessors share one search over the list.
 * They return copies, so changing a result does not change the account.
 */
#include "CinderlyModels/Smokers/VendorAccount.h"

#include "CinderlyModels/Foundation/FirstMatch.h"

namespace cinderly::models {

namespace {

std::optional<VendorSignInMethod> firstMethod(const std::vector<VendorSignInMethod> &methods, VendorSignInMethod::Method kind)
{
    // Matches on kind alone: a rejected or failing method is returned like a healthy one.
    return firstMatchCopy(methods, [&](const VendorSignInMethod &m) { return m.method == kind; });
}

} // namespace

std::optional<VendorSignInMethod> VendorAccount::auth0Method() const
{
    return firstMethod(methods, VendorSignInMethod::Method::pitbossAuth0);
}

std::optional<VendorSignInMethod> VendorAccount::passwordMethod() const
{
    return firstMethod(methods, VendorSignInMethod::Method::pitbossPassword);
}

} // namespace cinderly::models

PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::VendorSignInMethod);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::VendorAccount);
