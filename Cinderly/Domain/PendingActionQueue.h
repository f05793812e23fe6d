#pragma once

// The queue of pending actions: "pending-actions.json" in the shared container, one JSON array in
// the order of appending, present only while something is queued. Both programs change it, each
// holding a lock file beside it ("pending-actions.json.lock") for the whole read, change and write,
// so that neither loses what the other appended.
//
// Entries are read one by one. One this build cannot read, such as a kind a newer build wrote or a
// number past the range of a double, stays in the file byte for byte; a file that is not a JSON
// array at all is moved aside under a name of its own, with a log line, and never overwritten.

#include "Cinderly/Domain/PendingAction.h"

#include <QtCore/qlist.h>

namespace cinderly {

// Adds the action at the end of the queue. False when it was not queued (a log line says why): the
// producer then tells the user so instead of promising to send it.
bool appendPendingAction(const PendingAction &action);

// Removes every queued action with the id; the file goes when nothing is left. False, with a log
// line, when the queue could not be changed.
bool removePendingAction(const QUuid &id);

// Drops the whole queue.
bool deletePendingActions();

// The actions this build can read, in queue order; empty when there is no queue or it does not parse.
QList<PendingAction> readPendingActions();

} // namespace cinderly
