#pragma once

// The EXIF block of a JPEG, and its orientation, read here so that the plan of a decode knows the
// picture's upright size before the decoder runs, and the decoder applies that turn and no other.
// Read as Qt's JPEG reader reads it from what the decoder is given: the first EXIF block before the
// first scan, its directories in order, the first orientation entry, and none for an entry Qt
// would not take (another type or count, a value past 8). The bytes are outside input; every read
// is checked against the end and the walks only go forward. QtCore only, so that the fuzz target
// builds it.

#include <QtCore/qbytearrayview.h>

#include <optional>

namespace platform {

// The TIFF structure of the first EXIF block, where readers look for it. The walk keeps no
// segment and gives up where the decoder's check would refuse the file.
std::optional<QByteArrayView> firstExifBlock(QByteArrayView jpeg);

// 1 to 8, as EXIF numbers them; 0 for none.
int exifOrientation(QByteArrayView jpeg);

} // namespace platform
