#pragma once

#include "Cinderly/LiveService/ServiceError.h"

#include "Platform/Tasks/Task.h"

namespace cinderly {

// The smoke service's operations that the fleet load runs after every load, and the note count it
// shows after sign-out. The smoke service implements them; until it is set, they are skipped.
class SmokeServiceHooks
{
public:
    virtual ~SmokeServiceHooks() = default;

    // Reads the account's smokes into the store; a forced load replaces them all.
    virtual platform::Task<void> loadSmokes(bool force) = 0;
    // Signed out there are nobody's smokes to list: the store holds none, and its list counts as
    // loaded, as its fleet does.
    virtual void showNoSmokes() {}
    // Whether notes wait in the journal outbox.
    virtual platform::Task<bool> hasPendingNotes() = 0;
    // Sends the queued notes; never throws.
    virtual platform::Task<PendingNotesReport> flushNotes() = 0;
    // Shows how many notes wait in the journal outbox, after the live service emptied it.
    virtual void publishPendingNoteCount() {}
};

} // namespace cinderly
