#include "CinderlyModels/Smokers/VendorAccount.h"

#include <algorithm>

namespace cinderly::models {

namespace {

std::optional<VendorSignInMethod> firstMethod(const std::vector<VendorSignInMethod> &methods, VendorSignInMethod::Method kind)
{
    const auto match = std::find_if(methods.begin(), methods.end(), [&](const VendorSignInMethod &m) { return m.method == kind; });
    if (match == methods.end())
        return std::nullopt;
    return *match;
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
