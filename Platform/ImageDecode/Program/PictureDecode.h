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
    // Upright, at the plan's size, in direct colour; its colour space as the reader gave it.
    QImage image;
};

// `pixels` is the program's buffer mapped here, with room for the plan: where the reader writes the
// picture as it stands, the picture is decoded straight into it.
DecodedPicture decodeRequested(const decoderprotocol::Request &request, const QByteArray &bytes, uchar *pixels);

// Puts the pixels into the buffer (unless they are there already) and the profile into the memory
// file behind them, and says where.
decoderprotocol::Answer writeAnswer(const QImage &image, const decoderprotocol::Request &request, uchar *pixels, int buffer);

} // namespace platform
