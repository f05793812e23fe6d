#pragma once

// The decoder programs a process keeps: as many as its pool of decode workers is wide, started
// when first needed, reused, started again when one ended, and all but one ended once they waited
// idle (DecoderKeeping). Each decode leases one, hands it the bytes and the plan, watches its
// processor time, a wall-clock deadline and that it works at all, and checks its answer against the
// request and the plan before a QImage is made of the pixels.

#include "Platform/ImageDecode/DecoderProtocol.h"
#include "Platform/ImageDecode/ImageDecoder.h"

#include <QtCore/qbytearray.h>
#include <QtGui/qimage.h>

#include <chrono>

namespace platform {

struct DecoderResult
{
    QImage image;
    DecodeOutcome outcome = DecodeOutcome::failed;
};

// Blocks until the decode ends. `request` carries the plan; its input size is set here. `spent` is
// the processor time the picture already took here, which the decoder's budget goes without.
DecoderResult decodeInDecoder(const QByteArray &bytes, decoderprotocol::Request request, std::chrono::nanoseconds spent);

} // namespace platform
