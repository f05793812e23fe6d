#pragma once

// The one pixel format a decoder's answer may come in, worked out from the header before the
// decode: what Qt's reader makes of the picture at the planned size. A JPEG decodes to grey or to
// 32-bit colour, whatever its scale or turn. A PNG's follows its colour type, bit depth and
// transparency chunk, as libpng keeps that chunk and Qt's reader reads it; a palette picture (or a
// grey one of fewer than 8 bits, or of 8 with a transparent grey) is answered in direct colour,
// and scaled in premultiplied colour.

#include "Platform/ImageHeader.h"

#include <QtCore/qbytearrayview.h>
#include <QtGui/qimage.h>

namespace platform {

// Format_Invalid for bytes whose header does not read as the check's did.
QImage::Format answerFormat(QByteArrayView bytes, const ImageHeader &header, QSize plannedSize);

} // namespace platform
