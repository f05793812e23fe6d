#pragma once

#include <QtCore/qstring.h>

#include <array>
#include <cstdint>
#include <optional>

namespace tessel {

// Dotted application versions (2, 2.4, 2.4.1) read as three numbers; missing parts are 0, so 1.0
// and 1.0.0 are the same version.
struct VersionNumber
{
    using Parts = std::array<std::uint32_t, 3>;

    static std::optional<Parts> parse(QStringView text);

    // Whether version orders after the reference; a missing or blank reference is older than any
    // version, and anything that does not parse gives no answer. Only the reference is trimmed.
    static std::optional<bool> isNewer(QStringView version, const std::optional<QString> &reference);
    // Whether version orders before the reference; a missing or blank reference never makes it older.
    static std::optional<bool> isOlder(QStringView version, const std::optional<QString> &reference);
};

} // namespace tessel
