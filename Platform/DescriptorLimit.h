#pragma once

// A program's limit of open descriptors. A desktop session starts programs at a soft limit of 1024
// under a far higher hard one; a program that holds many files, sockets and memory files at once
// raises its own to the hard one at its start (none of its code waits with select(), whose sets
// end at 1024). Its decoders are started under a small limit of their own (DecoderProcess.cpp).

namespace platform {

// Once, at the start, before any thread is made.
void raiseDescriptorLimit();

} // namespace platform
