#pragma once

// The memory files a decode hands over: the picture's bytes, and the buffer the decoder writes the
// pixels into. Fresh memory is most of what handing them over costs (each page is cleared and mapped
// as it is first written, more than copying it), so each is handed out again: the bytes once their
// decode ended, a buffer once its pixels were copied out or the picture made on it is gone. A few
// are kept, within a bound and for some seconds, for the next decodes. The descriptors that pictures
// keep are bounded too, whatever the number of pictures: a few large ones keep their buffer's, so
// that it serves the next decode; any other holds the mapping alone, and its buffer goes with it.
// The program maps the pixels only: it writes the bytes with a call, so that their pages count
// once, in the decoder that reads them.

#include "Platform/FileDescriptor.h"

#include <QtCore/qglobal.h>

#include <memory>

namespace platform {

struct MemoryFile
{
    // Cannot grow or shrink under a mapping.
    FileDescriptor file;
    // For pixels, the program's read-only mapping of the first `capacity` bytes; room for a colour
    // profile follows them in the file.
    const uchar *mapping = nullptr;
    qint64 capacity = 0;
    // The file opened once more, for reading only: what a decoder is given of a picture's bytes.
    FileDescriptor readOnly;
    // The same for the file's life, never another's.
    quint64 id = 0;
    // The decoder that wrote into it last, which may still have it mapped.
    qint64 lastDecoder = 0;
    // A picture holds it with its descriptor, one of the few that may (lendDescriptor()).
    bool lent = false;
};

enum class MemoryFileUse {
    pictureBytes,
    pixels,
};

// A file with room for `bytes`, one handed back (one `decoder` wrote into last, where there is
// one) or a new one; null when none can be made.
std::unique_ptr<MemoryFile> takeMemoryFile(MemoryFileUse use, qint64 bytes, qint64 decoder = 0);
// Kept for a later decode while the kept ones stay within their bound, else closed; one whose
// descriptors are closed is unmapped. A lent one's loan ends.
void giveBackMemoryFile(MemoryFileUse use, std::unique_ptr<MemoryFile> file);

// Whether a picture made on this pixel buffer may keep its descriptor: while fewer than
// lentDescriptors do. Else the descriptors are closed here.
void lendDescriptor(MemoryFile &buffer);
inline constexpr int lentDescriptors = 4;

} // namespace platform
