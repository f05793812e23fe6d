#pragma once

// One decoder program as the program that started it holds it: started from a thread that lasts as
// long as the program, handed a request with its memory files, watched for its processor time and
// a wall-clock deadline while it works, and ended and reaped.

#include "Platform/FileDescriptor.h"
#include "Platform/ImageDecode/DecoderProgram.h"
#include "Platform/ImageDecode/DecoderProtocol.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qlist.h>

#include <ctime>
#include <memory>

#include <sys/types.h>

namespace platform {

struct Decoder
{
    pid_t pid = -1;
    // Signals reach this process only, even once it has been reaped.
    FileDescriptor pidfd;
    FileDescriptor socket;
    clockid_t processorClock{};
    // Once reaped, its pid may name another process: it is never waited for again.
    bool reaped = false;
    int status = 0;
};

// A decoder of `program` with `arguments` after its own; null, and the error, when none started.
std::unique_ptr<Decoder> startDecoder(const QByteArray &program, const QList<QByteArray> &arguments, int &error);
void signalDecoder(const Decoder &decoder, int signal);
// Ends the decoder, if it has not ended, and reaps it: its wait status.
int endDecoder(Decoder &decoder);

// The request goes with this build's mark.
bool sendRequest(const Decoder &decoder, decoderprotocol::Request request, const FileDescriptor &input, const FileDescriptor &output);

enum class Wait {
    answered,
    ended,
    pastProcessorTime,
    pastDeadline,
    // Used no processor time for the limits' stall while the request was open.
    stalled,
    // A message of another size or mark.
    anotherForm,
    // A message of the family in another form: the decoder of another build.
    anotherBuild,
    // An answer that echoes another request: one left from an earlier one.
    staleAnswer,
    descriptorsWithAnswer,
};

// The answer to `request`, or why none came.
Wait awaitAnswer(const Decoder &decoder, const DecoderLimits &limits, const decoderprotocol::Request &request,
                 decoderprotocol::Answer &answer);

} // namespace platform
