#pragma once

// A decoder's answer against the plan it was given, and the picture made of its pixels only once
// the answer fits: the planned size, turn and format, Qt's own lines for that format and a profile
// within its bound. A small picture is copied into the program's memory and its buffer handed out
// again; a large one keeps its buffer, with the descriptor for the first few only (MemoryFiles.h),
// so that the descriptors pictures hold stay few whatever their number.

#include "Platform/ImageDecode/DecoderProtocol.h"
#include "Platform/ImageDecode/MemoryFiles.h"

#include <QtGui/qimage.h>

#include <memory>

namespace platform {

// What is wrong with a decoded answer, or null.
const char *wrongnessOf(const decoderprotocol::Answer &answer, const decoderprotocol::Request &request);

struct PictureOnBuffer
{
    // Read-only; null when `made` is false, or when the program has no memory for a copy.
    QImage image;
    // False when Qt makes no picture of the answer: the decoder's fault.
    bool made = false;
};

PictureOnBuffer imageOnBuffer(std::unique_ptr<MemoryFile> buffer, const decoderprotocol::Answer &answer);

} // namespace platform
