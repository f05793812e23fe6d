#pragma once

// What a picture's header says before a single pixel is decoded, how it may be decoded, and what
// the decoder is given: the one check of every picture from outside, photos and promoted apps' icons.
//
// Only JPEG and PNG are read, told from their signatures and never from a file name: they cannot
// refer to other files, as SVG can (an SVG draws any local file it names, and naming a FIFO blocks
// the reader for good). And the decoder's memory follows the header, not the file's size: a 250 KB
// progressive JPEG that claims 16000 by 16000 pixels makes libjpeg hold every coefficient of the
// picture, some 768 MB, outside Qt's allocation limit. planDecode() works out from the header what
// a decode at a given size will hold and refuses one that would pass decodeBudget.
//
// The bytes are outside input: every read is checked against the end. QtCore only, so that the
// fuzz target builds it.

#include <QtCore/qbytearray.h>
#include <QtCore/qbytearrayview.h>
#include <QtCore/qlist.h>
#include <QtCore/qsize.h>

#include <array>
#include <chrono>
#include <optional>

namespace platform {

enum class ImageFormat {
    jpeg,
    png,
};

// The image Qt's reader decodes a stored picture to: a JPEG in grey or in colour; a PNG as its
// colour type, depth and transparent colour make it, a palette with its colour table.
enum class ReaderFormat : quint8 {
    mono,
    indexed8,
    grey8,
    grey16,
    rgb32,
    argb32,
    rgbx64,
    rgba64,
};

struct ImageHeader
{
    ImageFormat format = ImageFormat::jpeg;
    // As stored, before any EXIF orientation.
    QSize size;
    // Held for the whole picture whatever size it is decoded at: the coefficients of a JPEG read
    // in several scans (progressive, or a first scan without every component). 0 otherwise.
    qint64 wholeImageBytes = 0;
    // Of the picture handed back: 8 for a 16-bit PNG, 4 otherwise (grey pixels take less).
    int bytesPerPixel = 4;
    ReaderFormat readerFormat = ReaderFormat::rgb32;
    // JPEG decodes at 1/8 to 8/8 of its size; PNG only whole, but for scalesInRows.
    bool scalesWhileDecoding = false;
    // Qt's PNG reader scales an 8-bit colour picture (or grey with alpha) that is not interlaced as
    // it reads its rows, into an image of the scaled size only.
    bool scalesInRows = false;
    // Qt's smooth scaling first converts the decoded image to another format, a copy: every image
    // but an opaque colour one (grey, palette, or with alpha).
    bool convertsToScale = false;
    // Scans of a JPEG; a progressive decode passes over the whole picture once per scan. The
    // passes of a PNG: 7 interlaced.
    int scanCount = 1;
    // A JPEG whose data ends before its EOI, as a file cut short by a copy or a download does:
    // libjpeg reads what there is and leaves the rest grey.
    bool endsEarly = false;
    // What the reader works through whatever size it decodes at: a JPEG's entropy-coded data, a
    // PNG's inflated rows (every pass of an interlaced one).
    qint64 streamBytes = 0;
    // Of a JPEG's frame.
    int components = 0;

    bool operator==(const ImageHeader &) const = default;
};

// A JPEG's frame, as the check reads it and as libjpeg reads it: what a decode of it holds follows
// from it.
struct JPEGFrame
{
    QSize size;
    int components = 0;
    std::array<int, 4> horizontal{};
    std::array<int, 4> vertical{};
    // Decoded in several passes over the whole picture: progressive, or a first scan without every
    // component.
    bool wholeImage = false;
};

// The coefficients libjpeg keeps for the whole picture, every component's blocks rounded up to
// whole sampling units; 0 for a frame decoded in one pass.
qint64 wholeImageBytesOf(const JPEGFrame &frame);
// Whether the header was read from a frame of that size, components and coefficients: the decoder
// decodes no other frame than the one planned.
bool isFrameOf(const ImageHeader &header, const JPEGFrame &frame);

// How the reader's image is turned after reading: a quarter turn makes another image; a mirror, a
// flip or a half turn is done where the image lies.
enum class Turn {
    none,
    inPlace,
    quarter,
};

// What a decode is given to read: the file, and the filtered copy decoderInput() makes of it (0
// when it leaves nothing out and hands the file on as it is).
struct DecodeInput
{
    qint64 bytes = 0;
    qint64 copiedBytes = 0;

    bool operator==(const DecodeInput &) const = default;
};

struct DecodePlan
{
    // The size the reader is asked for, in the stored orientation.
    QSize size;
    // Everything the decode holds at once: the input and its filtered copy, the coefficients and
    // rows of libjpeg or libpng, the reader's image, the copies of Qt's smooth scaling and of a
    // quarter turn, and the pages of the pixel buffer it writes.
    qint64 peakBytes = 0;
    // Of that, what lives in the decoder's own memory: all but the input's and the pixel buffer's
    // pages, which are the memory files'.
    qint64 privateBytes = 0;
    // The pixel buffer's room: the picture handed back, and where it is larger the image the
    // reader decodes into the buffer before it is scaled.
    qint64 bufferBytes = 0;
    // The processor time the decode may take, the check here and the decoder's together.
    std::chrono::milliseconds processorBudget{};

    bool operator==(const DecodePlan &) const = default;
};

// Below this, the image a scaled picture decodes to before Qt scales it is read in the decoder's own
// memory, whose pages the last decodes left warm, and only the scaled picture is written into the
// pixel buffer: fresh pages of a shared mapping cost more than that copy. A larger one is read
// straight into the buffer, where it takes none of the decoder's own memory.
inline constexpr qint64 smallestImageReadIntoBuffer = 4 * 1024 * 1024;

// Everything a decode may hold, its input and pixel buffer included: with the decoder's margin and
// its own start, and what a program then makes of the picture, within 300 MB.
inline constexpr qint64 decodeBudget = 160 * 1024 * 1024;
// A decode's processor budget is budgetOverWork times what its planned work takes on one processor
// of a development machine (a PNG's rows and passes, a JPEG's coded data, blocks and scans, the
// pixels it decodes, scales and turns), and at least smallestProcessorBudget: planned work up to
// that of a 12-megapixel baseline JPEG or single-pass PNG keeps within it, the 2 s a picture
// costs at most. Larger work may take up to its own budget; work whose budget would pass
// largestProcessorBudget is refused. The factor covers a slower machine and one whose every
// processor is busy.
inline constexpr int budgetOverWork = 4;
inline constexpr std::chrono::milliseconds smallestProcessorBudget{1800};
inline constexpr std::chrono::milliseconds largestProcessorBudget{8000};
// Decoding time follows the stored pixels, whatever size the decoder writes (every block is read).
inline constexpr qint64 largestPixelCount = qint64(16384) * 16384;
// Cameras and encoders write one scan, or ten to twenty for a progressive file.
inline constexpr int largestScanCount = 100;
// A decode in several scans passes over the whole picture's blocks once per scan: ten scans of a
// 45-megapixel photo, eighteen of a 12-megapixel CMYK one.
inline constexpr qint64 largestScanBlocks = 16'000'000;
// Marker segments of a JPEG over the whole file, tables, scans and metadata together: cameras
// write tens; a large colour profile in 64 KB pieces, an editor's extended XMP or the tables of a
// hundred scans, a few hundred.
inline constexpr int largestSegmentCount = 600;
// The colour profile of a JPEG the decoder is given, its pieces together: libjpeg holds every piece
// and Qt a copy of the whole. Past it the picture decodes as if it had no profile.
inline constexpr qint64 largestJPEGColourProfileBytes = 4 * 1024 * 1024;

// A PNG colour profile chunk larger than this is left out: display profiles take a few kilobytes.
// libpng inflates the one it keeps to at most 8 MB.
inline constexpr qint64 largestColourProfileBytes = 256 * 1024;

// What a PNG's compressed pixels may inflate to past its rows: encoders write none.
inline constexpr qint64 pixelStreamSlack = 1024 * 1024;

struct ByteRun
{
    qint64 from = 0;
    qint64 to = 0;

    bool operator==(const ByteRun &) const = default;
};

// The IDAT chunks of a PNG the decoder is given. Encoders write the pixels in pieces of 8 KB or
// more, some a piece a row: a few thousand. libpng reads every chunk header, an empty one too: a
// flood of empty IDAT chunks up to the bound (768 KB of them) costs the check and the reader some
// 15 ms together; a larger one is refused at the first chunk past the bound, before a byte is
// inflated (the 4.3 million of a 51.6 MB file in 2 ms).
inline constexpr int largestPixelChunkCount = 65'536;

// A picture's header and what the one walk of its file found on the way, for decoderInput().
struct CheckedImage
{
    ImageHeader header;
    // The parts of a JPEG the decoder is given, in order: at most one more than its segments.
    QList<ByteRun> kept;
    // The bytes the decoder is given (of a PNG, decoderInput() walks its chunks again, so that no
    // list of them is kept), and of the filtered rows a PNG's pixels inflate to; -1 for an IHDR
    // libpng would refuse or of more than largestPixelCount pixels.
    qint64 keptBytes = 0;
    qint64 rowBytes = 0;
};

// The header of a JPEG or PNG, or none for any other content (SVG, GIF, text) and for a header that
// libjpeg or libpng would not decode. Arithmetic-coded JPEG is refused (cameras do not write it, and
// a refinement scan of it costs a decision at every coefficient of every block), and so is one of
// more than largestSegmentCount segments or with a segment length below 2 (libjpeg would read on
// from its length as if it were empty), and a PNG of more than largestPixelChunkCount IDAT chunks
// or of 16-bit colour with a transparent colour (Qt's reader leaves part of every line unwritten).
// Walks the whole file once, keeping at most largestSegmentCount ranges.
std::optional<CheckedImage> checkImage(QByteArrayView bytes);
std::optional<ImageHeader> readImageHeader(QByteArrayView bytes);

// The decode at `wanted` (stored orientation; at most the picture's own size, which an empty size
// stands for) of a picture read from `input`, or none when it would hold more than decodeBudget or
// its processor budget would pass largestProcessorBudget.
std::optional<DecodePlan> planDecode(const ImageHeader &header, QSize wanted, Turn turn, DecodeInput input = {});
// The size the reader decodes a picture to for a decode at `target`, before Qt scales it: a JPEG's
// eighth as Qt's reader picks it, the scaled size for a PNG that scales in rows, else the stored.
QSize decodedSize(const ImageHeader &header, QSize target);
// The input of a decode of the checked file of `bytes` bytes.
DecodeInput decodeInputOf(const CheckedImage &checked, qint64 bytes);

// The bytes to hand the decoder: only what the check walked, and of it only what the decoder
// reads, once. A PNG goes with its signature, the first of each header chunk Qt's reader reads
// (IHDR, PLTE, tRNS, gAMA, cHRM, sRGB, pHYs, oFFs) and the first colour profile while it stands
// before PLTE and is within largestColourProfileBytes, all before the first IDAT, then every IDAT
// in file order and IEND. Texts (libpng inflates every compressed one, up to 8 MB each, before and
// after the pixels), EXIF, repeats, every other chunk and what follows IEND go. None for a PNG whose
// compressed pixels go on past its rows by more than pixelStreamSlack (found by inflating the IDAT
// chunks handed on, once), or whose rows alone pass decodeBudget: those cannot be left out.
// A JPEG goes with only the blocks a decode here reads, wherever they stand up to EOI: APP0 (the
// colour space), the first EXIF APP1 (the orientation), the colour profile's APP2 pieces while the
// profile is within largestJPEGColourProfileBytes, and APP14 (Adobe colour transforms); every
// other APPn and COM goes, and what follows EOI. libjpeg keeps each block Qt asks it to save in a
// list it walks from the start for every new one, and Qt keeps comment text.
// Without anything to leave out, the bytes are handed on as they are, without a copy.
std::optional<QByteArray> decoderInput(const QByteArray &bytes, const CheckedImage &checked);
// The same for bytes not yet checked; none for what checkImage() refuses.
std::optional<QByteArray> decoderInput(const QByteArray &bytes);

} // namespace platform
