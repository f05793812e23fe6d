#pragma once

#include "CinderlyModels/Foundation/Cooks.h"
#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Live/Reading.h"
#include "CinderlyModels/Presentation/CinderlyFormatter.h"
#include "CinderlyModels/Presentation/StatusTone.h"
#include "Platform/Json/RawValues.h"

#include <QtCore/qhashfunctions.h>
#include <QtCore/qstring.h>

#include <optional>
#include <vector>

namespace cinderly::models {

// The headline state of a smoker card.
enum class LifecycleBadge { notMonitoring, waiting, live, stale, offline, stopped };

constexpr auto jsonRawValues(LifecycleBadge)
{
    using enum LifecycleBadge;
    return platform::json::rawValues<LifecycleBadge>({{notMonitoring, "notMonitoring"}, {waiting, "waiting"}, {live, "live"},
                                                      {stale, "stale"}, {offline, "offline"}, {stopped, "stopped"}});
}

// A condition shown beside the badge.
enum class LifecycleChip { grillOff, anotherApp };

constexpr auto jsonRawValues(LifecycleChip)
{
    using enum LifecycleChip;
    return platform::json::rawValues<LifecycleChip>({{grillOff, "grillOff"}, {anotherApp, "anotherApp"}});
}

// Titles, symbol names and tones of badges and chips.
QString title(LifecycleBadge badge);
QString symbol(LifecycleBadge badge);
StatusTone tone(LifecycleBadge badge);
QString title(LifecycleChip chip);
QString symbol(LifecycleChip chip);
StatusTone tone(LifecycleChip chip);

// Whether a group of grill controls is offered, offered with a caution, shown disabled with the
// reason, or hidden.
struct CommandAvailability
{
    enum class Kind { available, caution, disabled, hidden };

    Kind kind = Kind::hidden;
    QString text;   // caution and disabled only

    static CommandAvailability available() { return {Kind::available, {}}; }
    static CommandAvailability caution(QString text) { return {Kind::caution, std::move(text)}; }
    static CommandAvailability disabled(QString text) { return {Kind::disabled, std::move(text)}; }
    static CommandAvailability hidden() { return {Kind::hidden, {}}; }

    bool operator==(const CommandAvailability &) const = default;
};

inline size_t qHash(const CommandAvailability &availability, size_t seed = 0)
{
    return qHashMulti(seed, int(availability.kind), availability.text);
}

// Everything a smoker card shows around its numbers, from the smoker's cook, its newest reading
// and the present time on the service's clock. Built on every rebuild of the live state.
struct LifecycleStatus
{
    LifecycleBadge badge = LifecycleBadge::notMonitoring;
    std::vector<LifecycleChip> chips;
    QString ageLine;
    std::optional<QString> endsLine;   // when the cook stops on its own
    std::optional<QString> notice;     // a longer explanation
    bool dimsNumbers = false;
    bool showsNumbers = false;
    CommandAvailability commands;           // the grill controls other than the setpoint
    CommandAvailability setpointControls;

    LifecycleStatus() = default;
    // lastCookTitle and lastCookAt describe the smoker's previous cook and are read only without
    // a cook; stoppedBy names who stopped it, read only for a stop by a person.
    LifecycleStatus(const std::optional<Cook> &cook, const std::optional<Reading> &latest, Timestamp now,
                    const std::optional<QString> &lastCookTitle, Timestamp lastCookAt, const std::optional<QString> &stoppedBy,
                    const CinderlyFormatter &formatter);

    // Why a stopped cook stopped; none when there is nothing to say.
    static std::optional<QString> stopReasonText(const Cook &cook, const std::optional<Reading> &latest,
                                                 const std::optional<QString> &stoppedBy);

    bool operator==(const LifecycleStatus &) const = default;
};

size_t qHash(const LifecycleStatus &status, size_t seed = 0);

} // namespace cinderly::models
