#pragma once

// A decoder's answer against the plan it was given, and the picture made on its pixels only once
// the answer fits: the planned size and turn, a format the picture decodes to, lines within the
// planned room and a profile within its bound.

#include "Platform/ImageDecode/DecoderProtocol.h"
#include "Platform/ImageDecode/MemoryFiles.h"

#include <QtGui/qimage.h>

#include <memory>

namespace platform {

// What is wrong with a decoded answer, or null.
const char *wrongnessOf(const decoderprotocol::Answer &answer, const decoderprotocol::Request &request);

// The picture on the buffer's pixels, read-only; the buffer goes back to be kept when the picture
// goes. Null when its profile cannot be read or Qt makes no picture of the sizes.
QImage imageOnBuffer(std::unique_ptr<MemoryFile> buffer, const decoderprotocol::Answer &answer);

} // namespace platform
