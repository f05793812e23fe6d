#pragma once

// Every photo is decoded through the one decode of pictures from outside, picked or downloaded
// (Platform/ImageDecode/ImageDecoder.h).

#include "Platform/ImageDecode/ImageDecoder.h"

namespace cinderly::media {

using PhotoDecoder = platform::ImageDecoder;

// A photo a view or the cache could not decode says how in the log: nothing else tells of it (the
// thumbnail stays empty), and a missing decoder or one ended past its limits is no fault of the
// photo's. Nothing for a decoded one, nor while the program quits. `use` is what it was for.
void logUndecodedPhoto(const PhotoDecoder &decoder, const char *use);

} // namespace cinderly::media
