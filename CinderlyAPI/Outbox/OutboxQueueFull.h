#pragma once

#include "CinderlyAPI/Core/OutboxStorageIssue.h"

#include "TesselCore/DomainError.h"

#include <optional>

namespace cinderly::api {

// What a store's save throws instead of writing a queue larger than its load reads: nothing is
// written, so everything queued before stays readable and goes out later.
tessel::DomainError queueFullError();

// Whether the outbox's last storage failure was a save turned away because its queue is full.
bool isQueueFull(const std::optional<OutboxStorageIssue> &issue);

} // namespace cinderly::api
