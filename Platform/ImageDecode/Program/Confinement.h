#pragma once

// The decoder's confinement: once its readers are loaded and its scaling threads started, and
// before its first request, a system-call filter that allows only what a decode makes. A file that
// takes a library over then reaches nothing the decoder was not given: no file opened (nor the
// picture's bytes reopened for writing through /proc), no socket, no program started, no other
// process signalled. Any other call ends the decoder with one line that names the call. A sanitizer
// build goes without the filter, as it goes without the data limit: its runtime's calls are its own.

namespace platform {

// Loads the readers, opens what the decoder reads of itself afterwards (memoryFigures()) and
// installs the filter; ends the decoder with a line when it cannot.
void confineDecoder();

// /proc/self/statm, opened before the filter: read it with pread.
int memoryFigures();

} // namespace platform
