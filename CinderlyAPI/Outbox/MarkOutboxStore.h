#pragma once

#include "CinderlyAPI/Outbox/PendingMark.h"

#include <vector>

namespace cinderly::api {

// Where the mark outbox keeps its queue, oldest mark first. Both operations may throw.
class MarkOutboxStore
{
public:
    virtual ~MarkOutboxStore() = default;

    virtual std::vector<PendingMark> load() = 0;
    // Replaces the whole stored queue.
    virtual void save(const std::vector<PendingMark> &marks) = 0;
};

} // namespace cinderly::api
