#pragma once

#include "CinderlyAPI/Core/OutboxStorageIssue.h"

#include <QtCore/qstring.h>

#include <functional>
#include <optional>

namespace cinderly::api {

class CinderlyClient;

// What both offline outboxes do around their queue file: a failure is kept as the outbox's storage
// issue, said in the log and reported as a diagnostic event, so the user and support see it alike.
struct OutboxQueueFailureText
{
    // The log line, such as "The mark queue could not be written."
    QString sentence;
    // The diagnostic event, such as "mark_queue_save_failed".
    QString event;
};

// Runs `load`. When it throws, `issue` becomes a "load" issue and the failure is logged and
// reported; false then, and the caller treats the queue as unreadable.
bool loadOutboxQueue(const std::function<void()> &load, std::optional<OutboxStorageIssue> &issue,
                     const CinderlyClient &client, const OutboxQueueFailureText &text);

// Runs `save`. When it throws, `issue` becomes a "save" issue and the failure is logged and
// reported with the number of queued items; a save that succeeds clears `issue`.
bool saveOutboxQueue(const std::function<void()> &save, qsizetype pending, std::optional<OutboxStorageIssue> &issue,
                     const CinderlyClient &client, const OutboxQueueFailureText &text);

} // namespace cinderly::api
