#pragma once

#include "Cinderly/Domain/Date.h"

#include <boost/describe/class.hpp>

#include <QtCore/qstring.h>
#include <QtCore/qtimezone.h>

#include <cstdint>
#include <optional>
#include <variant>

namespace cinderly {

// One export job the service prepares in the background, as the settings list it.
struct AccountExport
{
    // What the archive holds.
    struct Scope
    {
        // One smoke with its notes and photos.
        struct Smoke { std::optional<QString> id; bool operator==(const Smoke &) const = default; };
        // Every smoke of the account.
        struct All { bool operator==(const All &) const = default; };
        // One recording.
        struct Recording { bool operator==(const Recording &) const = default; };

        std::variant<Smoke, All, Recording> value;

        static Scope smoke(std::optional<QString> id) { return {Smoke{std::move(id)}}; }
        static Scope all() { return {All{}}; }
        static Scope recording() { return {Recording{}}; }

        bool operator==(const Scope &) const = default;
    };

    // A state the application does not know counts as failed.
    enum class State : std::uint8_t { preparing, ready, failed, expired };

    QString id;
    Scope scope;
    // "json", "csv", or "unrecognized".
    QString format;
    State state = State::preparing;
    std::optional<std::int64_t> bytes;
    std::optional<Date> expiresAt;
    Date createdAt;

    // "Cinderly-2026-12-15-all-smokes-json.zip": the creation day in the zone, the scope, the format.
    QString fileName(const QTimeZone &timeZone) const;
    // "All smokes", "One recording", or the smoke's title trimmed of spaces and tabs and
    // ", with photos" ("One smoke, with photos" without a title).
    QString scopeCaption(const std::optional<QString> &smokeTitle) const;

    bool operator==(const AccountExport &) const = default;
};

} // namespace cinderly
