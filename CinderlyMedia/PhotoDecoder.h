#pragma once

// Every photo is decoded through the one decode of pictures from outside, picked or downloaded
// (Platform/ImageDecode/ImageDecoder.h).

#include "Platform/ImageDecode/ImageDecoder.h"

namespace cinderly::media {

using PhotoDecoder = platform::ImageDecoder;

} // namespace cinderly::media
