#pragma once

#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/SmokeEnums.h"

#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>

namespace cinderly {

// An edit of an existing smoke that names only what changes: an absent field leaves that part
// unchanged. The doubly optional fields can also be present without a value, which clears them
// (sent as null).
struct SmokeChanges
{
    std::optional<QString> title;
    std::optional<QString> notes;
    std::optional<std::optional<std::int64_t>> rating;
    std::optional<ScheduleAnchor> anchor;
    std::optional<Date> anchorAt;
    std::optional<QString> timeZoneID;
    std::optional<SmokeReminders> reminders;
    // Present without a value clears the finish, which reopens the smoke.
    std::optional<std::optional<Date>> finishedAt;
    // Present without a value removes the cover.
    std::optional<std::optional<QString>> coverPhotoID;

    bool operator==(const SmokeChanges &) const = default;
};

} // namespace cinderly
