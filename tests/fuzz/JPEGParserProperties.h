#pragma once

// What must hold for the JPEG walk, the stripping, the EXIF reader, the image header and the
// decoder's input on any input at all; what a decoder reads of a JPEG is what libjpeg itself reads
// (LibjpegReading.h). Shared by the libFuzzer target and by the test that runs a fixed corpus of
// mutated files.

#include <QtCore/qbytearrayview.h>

#include <string>

namespace jpegfuzz {

// Empty when every property holds; otherwise what failed.
std::string violatedProperty(QByteArrayView input);

} // namespace jpegfuzz
