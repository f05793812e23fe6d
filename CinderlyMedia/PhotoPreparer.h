#pragma once

// Turns a picked picture into the two renditions a note uploads: an upright display JPEG from a
// ladder of sizes and qualities, each row with a byte budget, and a small sRGB thumbnail; both
// without EXIF, XMP or comments. The display keeps the picture's colour profile when Qt can use it
// and it is within largestColourProfileBytes (Platform/ImageHeader.h); a larger one is drawn into
// sRGB and carries Qt's own sRGB profile, even when it already describes sRGB, and one Qt cannot
// use is left out. The work is heavy (a full decode of a camera picture): run it on a worker with
// prepareOnWorker, never on the main thread.

#include "CinderlyMedia/PreparedPhoto.h"

#include "Platform/Tasks/Task.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qtimezone.h>

#include <array>
#include <chrono>
#include <optional>

namespace cinderly::media {

struct ExifCaptureFields;

struct PhotoPreparer
{
    PhotoPreparer() = delete;

    static constexpr qint64 largeLongEdge = 2048;
    static constexpr qint64 mediumLongEdge = 1600;
    static constexpr qint64 thumbnailLongEdge = 480;
    static constexpr qint64 minimumLongEdge = 320;
    static constexpr qint64 targetDisplayBytes = 900'000;
    static constexpr qint64 maximumDisplayBytes = 1'048'576;
    static constexpr qint64 maximumThumbnailBytes = 81'920;

    struct DisplayRow
    {
        qint64 longEdge;
        double quality; // 0 to 1
        qint64 byteBudget;
    };
    // Tried top to bottom; the first row whose stripped JPEG fits its budget is the display.
    static constexpr std::array<DisplayRow, 6> displayLadder{{
        {largeLongEdge, 0.8, targetDisplayBytes},
        {largeLongEdge, 0.7, targetDisplayBytes},
        {mediumLongEdge, 0.7, maximumDisplayBytes},
        {mediumLongEdge, 0.6, maximumDisplayBytes},
        {1280, 0.6, maximumDisplayBytes},
        {1024, 0.5, maximumDisplayBytes},
    }};
    static constexpr std::array<double, 4> thumbnailQualities{0.7, 0.6, 0.5, 0.4};

    // Throws PhotoPreparerError, or JPEGMetadata::Problem when an encoded rendition cannot be
    // stripped, or platform::CancellationError when the program quits during the decode. Only JPEG
    // and PNG are read, and only within the decode budget (Platform/ImageHeader.h): anything else
    // is unreadable; a JPEG whose data ends early is damaged. Runs on the calling thread; keeps
    // nothing.
    static PreparedPhoto prepare(const QByteArray &bytes, const QTimeZone &timeZone);
    // prepare() on a worker of platform::resultPool().
    static platform::Task<PreparedPhoto> prepareOnWorker(QByteArray bytes, QTimeZone timeZone);

    // The capture time the EXIF fields give: with a well-formed offset, that instant; otherwise
    // the date read in the given time zone; none for a date in any other form.
    static std::optional<std::chrono::system_clock::time_point> captureTime(const ExifCaptureFields &fields,
                                                                            const QTimeZone &timeZone);
};

} // namespace cinderly::media
