#pragma once

#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/SmokerProfile.h"
#include "Platform/Json/RawValues.h"

#include <boost/describe/class.hpp>

#include <QtCore/qstring.h>

#include <optional>

namespace cinderly {

// Whether the service holds a grill password that works.
enum class GrillPasswordState { saved, notSet, notAccepted, unknown };

constexpr auto jsonRawValues(GrillPasswordState)
{
    using enum GrillPasswordState;
    return platform::json::rawValues<GrillPasswordState>({
        {saved, "saved"}, {notSet, "notSet"}, {notAccepted, "notAccepted"}, {unknown, "unknown"}});
}

// A grill the signed-in account can follow, as the application's views work with it.
struct Smoker
{
    QString id;
    QString name;
    SmokerProfile profile;
    GrillPasswordState grillPassword = GrillPasswordState::unknown;
    // "vendor-account" or "bluetooth-nonce".
    QString verifiedBy;
    std::optional<QString> lastCookTitle;
    std::optional<Date> lastCookDate;
    bool isOwner = false;
    std::optional<QString> firmware;
    std::optional<QString> controllerHint;

    bool operator==(const Smoker &) const = default;
};

BOOST_DESCRIBE_STRUCT(Smoker, (),
    (id, name, profile, grillPassword, verifiedBy, lastCookTitle, lastCookDate, isOwner, firmware, controllerHint))
size_t qHash(const Smoker &value, size_t seed = 0);

} // namespace cinderly
