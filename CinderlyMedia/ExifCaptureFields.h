#pragma once

// The two EXIF fields a photo's capture time is read from, taken from the first EXIF block of a
// JPEG file. Qt's image readers give no EXIF tags, and these two need only a short walk of two
// directories, every read checked against the end of the block.

#include <QtCore/qbytearray.h>
#include <QtCore/qbytearrayview.h>

#include <optional>

namespace cinderly::media {

struct ExifCaptureFields
{
    // DateTimeOriginal, "2024:05:01 12:30:00" when well formed; text up to its first NUL.
    std::optional<QByteArray> dateTimeOriginal;
    // OffsetTimeOriginal, "+02:00" when well formed.
    std::optional<QByteArray> offsetTimeOriginal;

    bool operator==(const ExifCaptureFields &) const = default;

    // Empty fields for anything that is no JPEG, has no EXIF block or a damaged one.
    static ExifCaptureFields read(QByteArrayView jpeg);
};

} // namespace cinderly::media
