#pragma once

// A thread's own alternate signal stack, on which a fatal signal's handler runs when the thread's
// stack is used up: without one, an overflow ends the process before any handler can run. The
// program gives one to the threads its own code runs on (the crash handler's header lists them);
// threads that Qt starts for itself (the QML loader, D-Bus, the network) have none.
namespace platform {

// Gives the calling thread an alternate signal stack, once, unmapped again when the thread ends. A
// thread that has one already (a sanitizer's) keeps it, and a sanitizer build gives none.
void ensureSignalStack();

} // namespace platform
