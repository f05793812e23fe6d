#pragma once

// One decode in the decoder program: the check, filter and Qt reader the program's plan was made
// for, at the plan's size and with its turn, into the program's pixel buffer. The buffer holds
// what the plan counts there and nothing more: the reader decodes into it wherever the image it
// makes lies there (also before Qt scales it); a palette picture is put in direct colour a band
// at a time, and a scaled or quarter-turned picture, made beside it, is written into it once.

#include "Platform/ImageDecode/DecoderProtocol.h"

#include <QtCore/qbytearray.h>

namespace platform {

// The program's pixel buffer mapped here, with room for the plan; `file` is its descriptor.
struct PixelBuffer
{
    uchar *pixels = nullptr;
    qint64 length = 0;
    int file = -1;
};

// Decodes the picture of `bytes` as the request plans it into the buffer, and the colour profile
// into the memory file behind the pixels, and says where.
decoderprotocol::Answer decodeRequested(const decoderprotocol::Request &request, const QByteArray &bytes, const PixelBuffer &buffer);

#ifdef CINDERLY_DECODER_TEST_MODES
// The test build's: bytes the reader and libjpeg are given in place of those checked and planned.
extern const QByteArray *readerInputInstead;
#endif

} // namespace platform
