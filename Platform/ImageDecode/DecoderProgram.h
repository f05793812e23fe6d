#pragma once

// Where the picture decoder program is, and its limits. Every program that decodes pictures from
// outside says where once at its start, before its first decode: without it, or without a program
// at the path, every such picture is unreadable (one log line names the path), never decoded in
// the program itself.

#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>

#include <chrono>

namespace platform {

// Each for one picture. The processor time is that of its check here and its decode in the decoder
// together: it covers the largest picture the plan takes (a PNG of 40 megapixels decodes in some
// 1.3 s here) and stays within the 2 s a picture may cost altogether. The wall-clock deadline is
// only against a decoder that hangs without working, and so is the stall: a decoder that uses no
// processor time for that long while it holds a request (stopped, or blocked on something it will
// never get) is ended then, as past its deadline.
struct DecoderLimits
{
    std::chrono::milliseconds processorTime{1800};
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
