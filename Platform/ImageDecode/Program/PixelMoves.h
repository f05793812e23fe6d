#pragma once

// Pixels written into the decoder's pixel buffer from an image beside it, with no whole copy
// between: turned as Qt's reader turns a picture for its orientation, and a palette picture put
// in direct colour a band at a time.

#include <QtGui/qimage.h>
#include <QtGui/qimageiohandler.h>

namespace platform {

// The image turned into `into`, lines as Qt lays them out: mirrored or flipped first, then turned a
// quarter, pixel for pixel as QImage's own turns. `into` holds the turned image's bytes and lies
// apart from the image.
QImage turnedInto(const QImage &image, QImageIOHandler::Transformations turn, uchar *into);

// The image mirrored or flipped where it lies in `pixels`, pixel for pixel as QImage's own mirror
// (which copies an image on memory it does not own).
QImage mirroredWhereItLies(const QImage &image, uchar *pixels, bool mirror, bool flip);

// A palette picture (Mono or Indexed8) in a 32-bit direct colour format, in `into`. The picture may
// lie in the last bytes of the result's room, as the decoder reads one there: every band is
// converted before the lines it came from are written over.
QImage inDirectColourInto(const QImage &palette, QImage::Format format, uchar *into);

} // namespace platform
