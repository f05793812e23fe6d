/*
 * Checks that the capture time and its UTC offset are read from a JPEG's EXIF block, and that
 * absent or damaged blocks give an empty result instead of a failure. Each test builds EXIF bytes
 * with the fixtures, puts them right behind the SOI of one small shared JPEG and compares the
 * fields the reader returns.
 */
#include "CinderlyMedia/ExifCaptureFields.h"
#include "MediaFixtures.h"

#include <gtest/gtest.h>

namespace {

using cinderly::media::ExifCaptureFields;

QByteArray smallJPEG()
{
    static const QByteArray bytes = mediatest::encodeJPEG(mediatest::markedPicture({32, 24}));
    return bytes;
}

TEST(ExifCaptureFields, ReadsBothFieldsInEitherByteOrder)
{
    for (bool bigEndian : {false, true}) {
        const QByteArray exif = mediatest::exifSegment(
            {.orientation = 1, .dateTimeOriginal = "2024:05:01 12:30:00", .offsetTimeOriginal = "+02:00", .withGPS = true, .bigEndian = bigEndian});
        const ExifCaptureFields fields = ExifCaptureFields::read(mediatest::insertAfterSOI(smallJPEG(), exif));
        EXPECT_EQ(fields.dateTimeOriginal, QByteArray("2024:05:01 12:30:00")) << "big endian " << bigEndian;
        EXPECT_EQ(fields.offsetTimeOriginal, QByteArray("+02:00")) << "big endian " << bigEndian;
    }
}

TEST(ExifCaptureFields, AShortValueSitsInItsEntry)
{
    // Three characters and the NUL fit the four bytes of the entry.
    const QByteArray exif = mediatest::exifSegment({.dateTimeOriginal = "abc"});
    // The reader must take these four bytes as the text itself and not follow them as an offset.
    EXPECT_EQ(ExifCaptureFields::read(mediatest::insertAfterSOI(smallJPEG(), exif)).dateTimeOriginal, QByteArray("abc"));
}

TEST(ExifCaptureFields, TheFirstExifBlockCountsAndOtherAPP1BlocksAreSkipped)
{
    const QByteArray xmp = mediatest::segment(0xE1, "http://ns.adobe.com/xap/1.0/\0<x/>");
    const QByteArray first = mediatest::exifSegment({.dateTimeOriginal = "2020:01:01 00:00:00"});
    const QByteArray second = mediatest::exifSegment({.dateTimeOriginal = "2021:01:01 00:00:00"});
    const ExifCaptureFields fields = ExifCaptureFields::read(mediatest::insertAfterSOI(smallJPEG(), xmp + first + second));
    EXPECT_EQ(fields.dateTimeOriginal, QByteArray("2020:01:01 00:00:00"));
    // A tag that the counted block lacks leaves its field unset.
    EXPECT_FALSE(fields.offsetTimeOriginal);
}

TEST(ExifCaptureFields, MissingOrDamagedBlocksGiveNoFields)
{
    const QByteArray good = mediatest::exifSegment({.dateTimeOriginal = "2024:05:01 12:30:00"});
    // In either byte order a 0xF0 here makes the offset at least 240, while the whole TIFF
    // structure is 64 bytes long.
    QByteArray pointerPastTheEnd = good;
    // The first directory's one entry is the EXIF pointer; its value starts 4 + 6 + 8 + 2 + 8 bytes in.
    pointerPastTheEnd[28] = char(0xF0);
    QByteArray badMagic = good;
    // The segment header (4 bytes), "Exif\0\0" (6) and the byte-order mark (2) come before the
    // TIFF magic number 42.
    badMagic[12] = 0x2B;
    // The last input stops right after the byte-order mark, before the magic number and the first
    // directory's offset.
    for (const QByteArray &bytes : {smallJPEG(), QByteArray("not a picture"), mediatest::insertAfterSOI(smallJPEG(), pointerPastTheEnd),
                                    mediatest::insertAfterSOI(smallJPEG(), badMagic),
                                    mediatest::insertAfterSOI(smallJPEG(), mediatest::segment(0xE1, QByteArray("Exif\0\0MM", 8)))}) {
        EXPECT_EQ(ExifCaptureFields::read(bytes), ExifCaptureFields{});
    }
}

} // namespace
