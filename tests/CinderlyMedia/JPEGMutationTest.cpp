#include "MediaFixtures.h"
#include "fuzz/JPEGParserProperties.h"

#include <QtGui/qcolorspace.h>

#include <gtest/gtest.h>

#include <random>

namespace {

// A small camera-like file: EXIF with GPS, XMP, a comment, a colour profile and the tables and scan.
QByteArray mutationSeed()
{
    QImage picture = mediatest::markedPicture({24, 16});
    picture.setColorSpace(QColorSpace(QColorSpace::SRgb));
    const QByteArray blocks = mediatest::exifSegment({.orientation = 6, .dateTimeOriginal = "2024:05:01 12:30:00",
                                                      .offsetTimeOriginal = "+02:00", .withGPS = true})
        + mediatest::segment(0xE1, "http://ns.adobe.com/xap/1.0/") + mediatest::segment(0xFE, "comment")
        + QByteArray::fromHex("ffd0ffff");
    return mediatest::insertAfterSOI(mediatest::encodeJPEG(picture, 50), blocks);
}

// A small PNG with a colour profile and texts before and after its pixels, for the chunk walk.
QByteArray pngMutationSeed()
{
    QImage picture = mediatest::markedPicture({24, 16});
    picture.setColorSpace(QColorSpace(QColorSpace::SRgb));
    return mediatest::insertPNGChunks(mediatest::encodePNG(picture),
                                      mediatest::pngChunk("zTXt", QByteArray("Title\0\0", 7) + mediatest::deflated("a title")),
                                      mediatest::pngChunk("tEXt", QByteArray("Comment\0words", 13)));
}

// One of the edits that damage real files: a changed byte, a marker byte, a cut, an inserted run of
// fill bytes, a dropped or doubled stretch, a length made larger or smaller.
QByteArray mutated(QByteArray bytes, std::mt19937 &random)
{
    const auto position = [&](qsizetype size) { return qsizetype(std::uniform_int_distribution<qsizetype>(0, std::max<qsizetype>(size - 1, 0))(random)); };
    const int edits = 1 + int(random() % 4);
    for (int edit = 0; edit < edits && !bytes.isEmpty(); ++edit) {
        const qsizetype at = position(bytes.size());
        switch (random() % 7) {
        case 0:
            bytes[at] = char(random());
            break;
        case 1:
            bytes[at] = char(random() % 2 ? 0xFF : 0x00);
            break;
        case 2:
            bytes.truncate(at);
            break;
        case 3:
            bytes.insert(at, QByteArray(1 + qsizetype(random() % 3), char(0xFF)));
            break;
        case 4:
            bytes.remove(at, 1 + qsizetype(random() % 16));
            break;
        case 5:
            bytes.insert(at, bytes.mid(position(bytes.size()), 1 + qsizetype(random() % 32)));
            break;
        case 6:
            // The byte after a marker code is the high byte of a length in most places.
            bytes[at] = char(quint8(bytes[at]) + (random() % 2 ? 1 : -1) * int(random() % 4));
            break;
        }
    }
    return bytes;
}

TEST(JPEGMutations, EveryMutatedFileIsWalkedStrippedAndReadWithinItsBytes)
{
    for (const QByteArray &seed : {mutationSeed(), pngMutationSeed()}) {
        ASSERT_EQ(jpegfuzz::violatedProperty(seed), "");
        std::mt19937 random(20240501);
        for (int round = 0; round < 20000; ++round) {
            const QByteArray input = mutated(seed, random);
            const std::string violated = jpegfuzz::violatedProperty(input);
            ASSERT_EQ(violated, "") << "round " << round << ", input " << input.toHex().toStdString();
        }
    }
}

} // namespace
