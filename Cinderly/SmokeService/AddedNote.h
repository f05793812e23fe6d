#pragma once

#include <QtCore/qstring.h>

#include <optional>

namespace cinderly {

// What became of a new note: sent, with the id of the entry the service made when it said, or kept
// on this device to be sent later.
struct AddedNote
{
    bool sent = false;
    std::optional<QString> entryID;

    bool operator==(const AddedNote &) const = default;
};

} // namespace cinderly
