#pragma once

// Where the picture decoder program is, and its limits. Every program that decodes pictures from
// outside says where once at its start, before its first decode: without it, or without a program
// at the path, every such picture is unreadable (one log line names the path), never decoded in
// the program itself.
//
// What one picture may cost: the processor time its plan allows (DecodePlan::processorBudget), its
// check here and its decode in the decoder together. That is 1.8 s for planned work up to that of a
// 12-megapixel baseline JPEG or single-pass PNG, so that such a picture stays within 2 s; more work
// (a PNG of 40 megapixels, a progressive JPEG of many scans, a large picture scaled) may take up
// to four times what the work takes on a development machine's processor, never more than 8 s; the
// plan refuses work whose budget would pass that. Its memory is the plan's too.
//
// What a decoder can reach: the socket to its program, the two memory files of the request in hand
// (the picture's bytes for reading, the pixel buffer for writing; a buffer of another decode only
// while the program has it back), its own memory within a hard data limit, and its standard output
// and error. It starts with no variable of the session (no bus address, display or home), under
// no-new-privileges, with hard limits on its data, its descriptors (a few) and core files (none).
// Before its first request it loads the readers and installs a system-call filter that allows
// what a decode makes and nothing else: it cannot open a file (nor reopen the picture's bytes for
// writing), make or connect a socket, start a program or signal another process; any other call
// ends it with one line that names the call. A sanitizer build runs
// its decoders without the filter and the data limit, which its runtime cannot live under.

#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>

#include <chrono>

namespace platform {

// Each for one picture. The processor time is its plan's budget where it is zero here (a test's
// decoders may be given one for every decode); the wall-clock deadline is only against a decoder
// that hangs without working, and so is the stall: a decoder that uses no processor time for that
// long while it holds a request (stopped, or blocked on something it will never get) is ended then,
// as past its deadline.
struct DecoderLimits
{
    std::chrono::milliseconds processorTime{0};
    std::chrono::milliseconds deadline{18'000};
    std::chrono::milliseconds stall{3000};
};

// How many decoders a program keeps: as many as its pool of decode workers is wide (a width of 0),
// started when first needed; once one has waited `idleFor` without a decode it is ended, all but
// the last, which keeps the next decode from paying for a start (20 to 40 ms).
struct DecoderKeeping
{
    int width = 0;
    std::chrono::milliseconds idleFor{30'000};
};

// `arguments` go to the decoder after its own (a test build's misbehaviours). Decoders started for
// another program or other limits are ended as they come back.
void useDecoderProgram(const QString &program, const QStringList &arguments = {}, DecoderLimits limits = {},
                       DecoderKeeping keeping = {});

// The decoder of a program installed or in its build tree: `builtProgram` and `builtDecoder` are
// where the build put the two; a program anywhere else is installed, its decoder at
// `installedDecoder` from the program's folder.
QString decoderProgramFor(const QString &builtProgram, const QString &builtDecoder, const QString &installedDecoder);

// At quit, before waiting for the workers: ends and reaps every decoder. Decodes that were running,
// waiting for a decoder or that come later end as cancelled, until useDecoderProgram() is called
// again.
void endImageDecodes();

} // namespace platform
