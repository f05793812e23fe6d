#pragma once

// Queued items that can never be sent: their own stored fields cannot form the request that sends
// them (an id that is no path segment, a key outside its alphabet, a body the encoder refuses), as
// in a damaged queue file. Left in the queue such an item would fail at every flush; the outboxes
// take it out, with its files, and report it with the reason found here.

#include "CinderlyAPI/Outbox/PendingEntry.h"
#include "CinderlyAPI/Outbox/PendingMark.h"

#include <QtCore/qstring.h>

#include <optional>

namespace cinderly::api {

// Why the mark's create request cannot be formed; nothing when it can.
std::optional<QString> unsendableReason(const PendingMark &mark);

// Why a request of the entry's replay cannot be formed from what it holds now: the create request
// while it has no entry id, the upload of each photo once it has one; nothing when they can.
std::optional<QString> unsendableReason(const PendingEntry &entry);

} // namespace cinderly::api
