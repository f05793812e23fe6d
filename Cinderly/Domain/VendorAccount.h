#pragma once

#include "Cinderly/Domain/Date.h"
#include "Platform/Json/RawValues.h"

#include <boost/describe/class.hpp>

#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>

namespace cinderly {

// A Pit Boss account linked to the signed-in account, its state already in the words, symbol and
// explanation the settings and library show.
struct VendorAccount
{
    enum class Health { working, linking, needsNewPassword, failing, unknown };

    QString id;
    QString emailHint;
    Health health = Health::unknown;
    QString statusWord;
    QString statusSymbol;
    std::optional<QString> statusDetail;
    // The state of the account's Pit Boss password sign-in, in words.
    QString passwordStatusWord;
    // When the service last read the account's grill list; absent before the first time.
    std::optional<Date> lastSyncAt;
    std::int64_t grillCount = 0;

    bool operator==(const VendorAccount &) const = default;
};

constexpr auto jsonRawValues(VendorAccount::Health)
{
    using enum VendorAccount::Health;
    return platform::json::rawValues<VendorAccount::Health>({
        {working, "working"}, {linking, "linking"}, {needsNewPassword, "needsNewPassword"}, {failing, "failing"},
        {unknown, "unknown"}});
}

BOOST_DESCRIBE_STRUCT(VendorAccount, (),
    (id, emailHint, health, statusWord, statusSymbol, statusDetail, passwordStatusWord, lastSyncAt, grillCount))
size_t qHash(const VendorAccount &value, size_t seed = 0);

} // namespace cinderly
