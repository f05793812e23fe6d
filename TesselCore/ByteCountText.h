#pragma once

#include <QtCore/qstring.h>

namespace tessel {

// A size as file managers write it: decimal units, "Zero KB" for nothing, "1 byte", "532 bytes",
// "12 KB", "3.4 MB", "1.25 GB".
QString fileByteCountText(qint64 bytes);

} // namespace tessel
