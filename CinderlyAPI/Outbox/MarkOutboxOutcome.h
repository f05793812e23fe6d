#pragma once

// What became of one mark, and of one flush of the mark outbox.

#include "CinderlyAPI/Core/APIError.h"
#include "CinderlyAPI/Outbox/PendingMark.h"

#include "CinderlyModels/Smokes/Mark.h"

#include <utility>
#include <variant>
#include <vector>

namespace cinderly::api {

namespace markoutcome {

// Not stored on this device: the caller says so and nothing is queued.
struct StorageFailed
{
    PendingMark mark;
    bool operator==(const StorageFailed &) const = default;
};
// Created on the service; it has left the queue.
struct Sent
{
    PendingMark mark;
    models::Mark created;
    bool operator==(const Sent &) const = default;
};
// Stays queued for a later flush.
struct Queued
{
    PendingMark mark;
    bool operator==(const Queued &) const = default;
};
// The cook is gone from the service; the mark has left the queue.
struct CookDeleted
{
    PendingMark mark;
    bool operator==(const CookDeleted &) const = default;
};
// Refused by the service; the mark has left the queue.
struct Rejected
{
    PendingMark mark;
    APIError error;
    bool operator==(const Rejected &) const = default;
};

// Its own fields cannot form the request that sends it; it has left the queue. `reason` is this
// side's, for a log line: the service never saw the mark.
struct Unsendable
{
    PendingMark mark;
    QString reason;
    bool operator==(const Unsendable &) const = default;
};

} // namespace markoutcome

using MarkOutboxOutcome = std::variant<markoutcome::StorageFailed, markoutcome::Sent, markoutcome::Queued,
                                       markoutcome::CookDeleted, markoutcome::Rejected, markoutcome::Unsendable>;

struct MarkFlushReport
{
    // The queue could not be written, so nothing was sent.
    bool storageFailed = false;
    std::vector<std::pair<PendingMark, models::Mark>> sent;
    std::vector<PendingMark> cookDeleted;
    std::vector<std::pair<PendingMark, APIError>> rejected;
    // Marks taken out because their own fields cannot form a request, found when the queue was
    // loaded or before sending, with the reason.
    std::vector<std::pair<PendingMark, QString>> unsendable;
    // Marks queued when the flush ended, those queued meanwhile included.
    qint64 remaining = 0;

    bool operator==(const MarkFlushReport &) const = default;
};

} // namespace cinderly::api
