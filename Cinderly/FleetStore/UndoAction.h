#pragma once

#include "Cinderly/Domain/SmokePhase.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <variant>

namespace cinderly {

// What the Undo of a toast does; compared by value so that an equal toast shown again notifies
// nobody.
struct UndoAction
{
    // A quick mark the service received: delete it again.
    struct DeleteMark { QString cookID; QString mark; bool operator==(const DeleteMark &) const = default; };
    // A phase was started: put back the phases as they were before.
    struct RestorePhases { QString smokeID; QList<SmokePhase> phases; bool operator==(const RestorePhases &) const = default; };
    // A smoke was finished: clear its finish time.
    struct ReopenSmoke { QString smokeID; bool operator==(const ReopenSmoke &) const = default; };
    // A note the service received: delete it again.
    struct DeleteNote { QString smokeID; QString note; bool operator==(const DeleteNote &) const = default; };
    // A note waits to be deleted: keep it.
    struct KeepNote { QString smokeID; QString note; bool operator==(const KeepNote &) const = default; };
    // A photo waits to be deleted: keep it.
    struct KeepPhoto { QString smokeID; QString photo; bool operator==(const KeepPhoto &) const = default; };

    std::variant<DeleteMark, RestorePhases, ReopenSmoke, DeleteNote, KeepNote, KeepPhoto> value;

    bool operator==(const UndoAction &) const = default;
};

} // namespace cinderly
