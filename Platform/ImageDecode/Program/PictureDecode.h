#pragma once

// One decode in the decoder program: the check, filter and Qt reader the program's plan was made
// for, at the plan's size and with its turn, and the answer written into the program's buffer.

#include "Platform/ImageDecode/DecoderProtocol.h"

#include <QtCore/qbytearray.h>
#include <QtGui/qimage.h>

namespace platform {

struct DecodedPicture
{
    decoderprotocol::Status status = decoderprotocol::Status::refused;
    // Upright, at the plan's size; its colour space as the reader gave it.
    QImage image;
};

DecodedPicture decodeRequested(const decoderprotocol::Request &request, const QByteArray &bytes);

// Writes the pixels, colours and profile into `buffer` (laid out for the plan) and says where.
decoderprotocol::Answer writeAnswer(const QImage &image, const decoderprotocol::Request &request, uchar *buffer,
                                    const decoderprotocol::BufferLayout &layout);

} // namespace platform
