#pragma once

// The queue of pending actions: "pending-actions.json" in the shared container, one JSON array in
// the order of appending, present only while something is queued. Both programs change it, each
// holding a lock file beside it ("pending-actions.json.lock") for the whole read, change and write,
// so that neither loses what the other appended.
//
// Entries are read one by one. One this build cannot read, such as a kind a newer build wrote or a
// number past the range of a double, stays in the file byte for byte; a file that is not a JSON
// array at all, one larger than any append makes, or anything but a regular file in the queue's or
// the lock's place (a link itself, a folder, a pipe) is moved aside under a name of its own, with a
// log line, and never overwritten: the next change starts a fresh queue or lock beside it. What a
// writer killed mid-write left beside the queue (its copy of the queue under a temporary name) is
// removed by the next operation, under the lock.

#include "Cinderly/Domain/PendingAction.h"

#include <QtCore/qlist.h>

namespace cinderly {

// The queue never grows past this: tens of thousands of actions.
inline constexpr qint64 largestPendingActionsBytes = 4 * 1024 * 1024;

// What became of an append; true only when the action was queued.
struct PendingActionAppend
{
    enum class Outcome {
        queued,
        // The queue would pass its limit: nothing was changed.
        full,
        // The queue could not be read or written (a log line says why).
        failed,
    };
    Outcome outcome = Outcome::failed;

    explicit operator bool() const { return outcome == Outcome::queued; }
};

// Adds the action at the end of the queue. When it was not queued, the producer tells the user so
// instead of promising to send it.
PendingActionAppend appendPendingAction(const PendingAction &action);

// Removes every queued action with the id; the file goes when nothing is left. False, with a log
// line, when the queue could not be changed.
bool removePendingAction(const QUuid &id);

// Drops the whole queue, with what was set aside or left by a killed writer.
bool deletePendingActions();

// The actions this build can read, in queue order; empty when there is no queue or it does not parse.
QList<PendingAction> readPendingActions();

} // namespace cinderly
