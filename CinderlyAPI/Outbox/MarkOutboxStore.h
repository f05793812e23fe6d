#pragma once

#include "CinderlyAPI/Outbox/PendingMark.h"

#include <QtCore/qstring.h>

#include <optional>
#include <vector>

namespace cinderly::api {

// Where the mark outbox keeps its queue, oldest mark first. Both operations may throw.
class MarkOutboxStore
{
public:
    virtual ~MarkOutboxStore() = default;

    // Empty when a queue that does not decode was set aside.
    virtual std::vector<PendingMark> load() = 0;
    // Where the last load kept a queue that does not decode; none when it set nothing aside.
    virtual std::optional<QString> setAsideQueue() const { return std::nullopt; }
    // Replaces the whole stored queue.
    virtual void save(const std::vector<PendingMark> &marks) = 0;
    // Replaces the stored queue with an empty one and removes every queue a load set aside.
    virtual void clear() { save({}); }
};

} // namespace cinderly::api
