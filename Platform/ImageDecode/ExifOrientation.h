#pragma once

// The turn a JPEG's EXIF orientation asks for, read here so that the plan of a decode knows the
// picture's upright size before the decoder runs, and the decoder applies that turn and no other.
// Read as Qt's JPEG reader reads it from what the decoder is given: the first EXIF block before the
// first scan, its directories in order, the first orientation entry, and no turn for an entry Qt
// would not take (another type or count, a value past 8). The bytes are outside input; every read
// is checked against the end and the walk only goes forward.

#include <QtCore/qbytearrayview.h>
#include <QtGui/qimageiohandler.h>

namespace platform {

QImageIOHandler::Transformations exifTransformation(QByteArrayView jpeg);

} // namespace platform
