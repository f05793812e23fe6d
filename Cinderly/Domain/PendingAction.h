#pragma once

#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/MarkPreset.h"

#include <boost/describe/class.hpp>

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>
#include <QtCore/quuid.h>

#include <cstdint>
#include <optional>
#include <variant>

namespace platform::json {
class Element;
class Writer;
} // namespace platform::json

namespace cinderly {

// Something the user asked for through an intent or the widget while the application could not
// carry it out; it waits in the shared container's "pending-actions.json" until the application
// performs it.
struct PendingAction
{
    // The cases take no member initialisers: GCC would not default-construct the variant of
    // nested structs while PendingAction is still open. The variant value-initialises them.

    // A quick-note mark on the smoker's recording, optionally for one food item.
    struct Mark
    {
        QString smokerID;
        MarkPreset preset;
        std::optional<QString> foodItemID;

        bool operator==(const Mark &) const = default;
    };

    // The smoker's setpoint moved by that many of its steps. Nothing produces one yet.
    struct SetpointStep
    {
        QString smokerID;
        std::int64_t steps;

        bool operator==(const SetpointStep &) const = default;
    };

    using Kind = std::variant<Mark, SetpointStep>;

    QUuid id;
    // When the user asked; the replay finds the recording that ran then.
    Date createdAt;
    Kind kind;

    bool operator==(const PendingAction &) const = default;
};

BOOST_DESCRIBE_STRUCT(PendingAction::Mark, (), (smokerID, preset, foodItemID))
BOOST_DESCRIBE_STRUCT(PendingAction::SetpointStep, (), (smokerID, steps))

// The file's form of one action: "id" upper-case, "createdAt" in milliseconds, "kind" an object
// with the one key "mark" or "setpointStep". Decoding accepts the id in either case, ignores keys
// it does not know (also beside the case key) and throws platform::json::DecodeError otherwise.
void jsonEncode(platform::json::Writer &writer, const PendingAction &action);
void jsonDecode(const platform::json::Element &element, PendingAction &action);

} // namespace cinderly
