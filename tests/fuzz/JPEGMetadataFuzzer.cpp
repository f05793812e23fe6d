// libFuzzer entry: the properties of the JPEG walk, the stripping, the EXIF reader and the photo
// header.

#include "JPEGParserProperties.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string violated = jpegfuzz::violatedProperty(QByteArrayView(data, qsizetype(size)));
    if (!violated.empty()) {
        std::fprintf(stderr, "property violated: %s\n", violated.c_str());
        std::abort();
    }
    return 0;
}
