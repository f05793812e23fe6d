#include "Platform/ImageHeader.h"

#include "Platform/JPEGSegments.h"

#include <QtCore/qlist.h>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iterator>

namespace platform {

namespace {

constexpr quint8 startOfScan = 0xDA;
constexpr quint8 endOfImage = 0xD9;
// One 8 by 8 block of 16-bit coefficients.
constexpr qint64 coefficientBlockBytes = 64 * 2;
// Row buffers of the decoders, per pixel of width: a few rows of every component.
constexpr qint64 rowBytesPerColumn = 64;

qint64 ceilDiv(qint64 value, qint64 divisor)
{
    return (value + divisor - 1) / divisor;
}

qint64 roundUp(qint64 value, qint64 multiple)
{
    return ceilDiv(value, multiple) * multiple;
}

quint32 bigEndian(QByteArrayView bytes, qsizetype at, int width)
{
    quint32 value = 0;
    for (int index = 0; index < width; ++index)
        value = value << 8 | quint8(bytes[at + index]);
    return value;
}

// The payload of a segment the walk found: after its fill bytes, marker and length.
QByteArrayView payloadOf(QByteArrayView bytes, const JPEGSegments::Segment &segment)
{
    qint64 code = segment.range.lowerBound;
    while (quint8(bytes[code]) == 0xFF)
        ++code;
    return bytes.sliced(code + 3, segment.range.upperBound - code - 3);
}

// Frames libjpeg decodes with Huffman coding: baseline, extended and progressive.
bool isDecodedFrame(quint8 marker)
{
    return marker == 0xC0 || marker == 0xC1 || marker == 0xC2;
}

bool isFrame(quint8 marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool isApplicationOrComment(quint8 marker)
{
    return (marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE;
}

// After the first scan libjpeg's marker search runs through coded data too: a stuffed zero, TEM and
// RSTn carry no length, and neither does any other code below SOF0, which libjpeg drops without
// reading a length where it looks for a restart marker and looks on for the next (anywhere else it
// stops at one). Read with a length, such a code would hide what libjpeg reads behind it.
bool carriesNoLengthAfterTheScan(quint8 marker)
{
    return marker < 0xC0 || (marker >= 0xD0 && marker <= 0xD7);
}

// What one walk of a JPEG found, up to EOI.
struct JPEGWalk
{
    std::optional<JPEGSegments::Segment> frame;
    std::optional<JPEGSegments::Segment> firstScan;
    int scans = 0;
    int segments = 0;
    bool exifKept = false;
    // Segments the decoder goes without, and the colour profile's pieces, in file order.
    QList<ByteRun> leftOut;
    QList<ByteRun> profile;
    qint64 profileBytes = 0;
    // Where the walk stopped reading: past EOI, or the end of the file.
    qint64 end = 0;
    bool reachedEndOfImage = false;

    // False past the segment bound.
    bool take(QByteArrayView bytes, const JPEGSegments::Segment &segment)
    {
        if (++segments > largestSegmentCount)
            return false;
        if (segment.marker == startOfScan)
            ++scans;
        if (!isApplicationOrComment(segment.marker))
            return true;
        static constexpr QByteArrayView exifHeader("Exif\0\0", 6);
        static constexpr QByteArrayView profileHeader("ICC_PROFILE\0", 12);
        const QByteArrayView payload = payloadOf(bytes, segment);
        const ByteRun run{segment.range.lowerBound, segment.range.upperBound};
        switch (segment.marker) {
        case 0xE0:
        case 0xEE:
            return true;
        case 0xE1:
            if (!exifKept && payload.startsWith(exifHeader)) {
                exifKept = true;
                return true;
            }
            break;
        case 0xE2:
            if (payload.startsWith(profileHeader)) {
                profile.append(run);
                profileBytes += payload.size();
                return true;
            }
            break;
        }
        leftOut.append(run);
        return true;
    }
};

// The segments before the first scan, through the checked walk; then from the first scan on to
// EOI, as libjpeg's marker search reads the bytes there (carriesNoLengthAfterTheScan). The walk
// reads every byte up to its end, and the decoder is given nothing past it.
std::optional<JPEGWalk> walkJPEG(QByteArrayView bytes)
{
    JPEGWalk walk;
    try {
        JPEGSegments::Walk segments(bytes);
        while (const std::optional<JPEGSegments::Segment> segment = segments.next()) {
            if (!walk.take(bytes, *segment))
                return std::nullopt;
            if (segment->marker == startOfScan) {
                walk.firstScan = segment;
            } else if (isFrame(segment->marker)) {
                // libjpeg refuses a second frame header.
                if (walk.frame || !isDecodedFrame(segment->marker))
                    return std::nullopt;
                walk.frame = segment;
            }
        }
    } catch (const JPEGSegments::Problem &) {
        return std::nullopt;
    }
    const qint64 end = bytes.size();
    qint64 at = walk.firstScan->range.upperBound;
    while (at < end) {
        const void *found = std::memchr(bytes.data() + at, 0xFF, size_t(end - at));
        if (!found) {
            at = end;
            break;
        }
        const qint64 first = static_cast<const char *>(found) - bytes.data();
        qint64 code = first + 1;
        while (code < end && quint8(bytes[code]) == 0xFF)
            ++code;
        if (code >= end) {
            at = end;
            break;
        }
        const quint8 marker = quint8(bytes[code]);
        if (carriesNoLengthAfterTheScan(marker)) {
            at = code + 1;
            continue;
        }
        if (marker == endOfImage) {
            at = code + 1;
            walk.reachedEndOfImage = true;
            break;
        }
        // Without its whole length the marker's length would come from the EOI libjpeg puts after
        // the end, and an APPn or COM block of those bytes with it: the walk ends before it.
        if (code + 2 >= end) {
            at = first;
            break;
        }
        // libjpeg takes an APPn or COM segment shorter than its own length field as empty and
        // reads on from the length: the checked walk refuses such a length, and so does this one.
        const qint64 length = bigEndian(bytes, code + 1, 2);
        if (length < 2)
            return std::nullopt;
        // A segment that runs past the end is the last: libjpeg ends the file there with an EOI
        // of its own.
        const qint64 next = std::min(code + 1 + length, end);
        if (!walk.take(bytes, JPEGSegments::Segment{marker, {first, next}}))
            return std::nullopt;
        at = next;
    }
    walk.end = at;
    if (walk.profileBytes > largestJPEGColourProfileBytes) {
        walk.leftOut.append(walk.profile);
        std::sort(walk.leftOut.begin(), walk.leftOut.end(), [](const ByteRun &a, const ByteRun &b) { return a.from < b.from; });
    }
    return walk;
}

std::optional<CheckedImage> checkJPEG(QByteArrayView bytes)
{
    const std::optional<JPEGWalk> walk = walkJPEG(bytes);
    if (!walk || !walk->frame)
        return std::nullopt;

    // Precision, height, width, component count, then three bytes per component.
    const QByteArrayView payload = payloadOf(bytes, *walk->frame);
    if (payload.size() < 6 || quint8(payload[0]) != 8)
        return std::nullopt;
    const int height = int(bigEndian(payload, 1, 2));
    const int width = int(bigEndian(payload, 3, 2));
    const int components = quint8(payload[5]);
    if (width == 0 || height == 0 || components < 1 || components > 4 || payload.size() < 6 + 3 * components)
        return std::nullopt;
    JPEGFrame frame{QSize(width, height), components};
    for (int index = 0; index < components; ++index) {
        const quint8 sampling = quint8(payload[6 + 3 * index + 1]);
        frame.horizontal[index] = sampling >> 4;
        frame.vertical[index] = sampling & 0x0F;
        if (frame.horizontal[index] < 1 || frame.horizontal[index] > 4 || frame.vertical[index] < 1 || frame.vertical[index] > 4)
            return std::nullopt;
    }

    const QByteArrayView scanHeader = payloadOf(bytes, *walk->firstScan);
    if (scanHeader.isEmpty())
        return std::nullopt;
    frame.wholeImage = walk->frame->marker == 0xC2 || quint8(scanHeader[0]) < components;

    CheckedImage checked;
    ImageHeader &header = checked.header;
    header.format = ImageFormat::jpeg;
    header.size = frame.size;
    header.components = components;
    header.scalesWhileDecoding = true;
    // Qt decodes a grey JPEG to grey pixels, any other to colour.
    header.readerFormat = components == 1 ? ReaderFormat::grey8 : ReaderFormat::rgb32;
    header.convertsToScale = components == 1;
    header.scanCount = walk->scans;
    header.endsEarly = !walk->reachedEndOfImage;
    header.wholeImageBytes = wholeImageBytesOf(frame);
    qint64 from = 0;
    for (const ByteRun &run : walk->leftOut) {
        if (run.from > from)
            checked.kept.append({from, run.from});
        from = run.to;
    }
    if (walk->end > from)
        checked.kept.append({from, walk->end});
    const qint64 scansFrom = walk->firstScan->range.upperBound;
    for (const ByteRun &run : checked.kept) {
        checked.keptBytes += run.to - run.from;
        header.streamBytes += std::max<qint64>(0, run.to - std::max(run.from, scansFrom));
    }
    return checked;
}

std::optional<ImageHeader> readPNGHeader(QByteArrayView bytes)
{
    // Signature, then the first chunk: IHDR of 13 bytes.
    if (bytes.size() < 8 + 8 + 13 || bigEndian(bytes, 8, 4) != 13 || bytes.sliced(12, 4) != QByteArrayView("IHDR"))
        return std::nullopt;
    const quint32 width = bigEndian(bytes, 16, 4);
    const quint32 height = bigEndian(bytes, 20, 4);
    const int depth = quint8(bytes[24]);
    if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu)
        return std::nullopt;
    if (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16)
        return std::nullopt;
    ImageHeader header;
    header.format = ImageFormat::png;
    header.size = QSize(int(width), int(height));
    header.bytesPerPixel = depth == 16 ? 8 : 4;
    header.scanCount = quint8(bytes[28]) == 1 ? 7 : 1;
    return header;
}

bool isPNG(QByteArrayView bytes)
{
    return bytes.size() >= 8 && bytes.first(8) == QByteArrayView("\x89PNG\r\n\x1A\n");
}

// A PNG's chunks after its signature, up to IEND, one at a time and keeping none, each with what
// the decoder is given of it: only what Qt's reader reads, once. Before the pixels the header
// chunks it reads, each the first of its type, and the first colour profile while it comes before
// the palette and is within largestColourProfileBytes (libpng inflates every profile it meets, and
// ignores one after the palette); then every IDAT in file order and IEND. Texts, EXIF and every
// other chunk are left out, and so is anything but IDAT and IEND after the first IDAT: libpng reads
// no other chunk there but texts and ignores the rest. A repeat goes too (the format allows one of
// each), though libpng itself would take a later gAMA over the first. A chunk that runs past the
// end is the last; libpng then fails on it as it would have.
struct PNGChunk
{
    enum class Use { leftOut, kept, pixels };

    QByteArrayView type;
    // Length, type, data and CRC; and the data alone. Both cut at the end of the file.
    ByteRun whole;
    ByteRun data;
    Use use = Use::leftOut;
};

class PNGChunks
{
public:
    explicit PNGChunks(QByteArrayView bytes) : m_bytes(bytes) {}

    std::optional<PNGChunk> next()
    {
        const qint64 end = m_bytes.size();
        if (m_ended || m_at + 8 > end)
            return std::nullopt;
        const qint64 at = m_at;
        const qint64 length = bigEndian(m_bytes, at, 4);
        PNGChunk chunk{m_bytes.sliced(at + 4, 4), {at, std::min(at + 12 + length, end)}, {at + 8, std::min(at + 8 + length, end)}};
        m_at = chunk.whole.to;
        if (chunk.type == QByteArrayView("IDAT")) {
            m_pixelsMet = true;
            chunk.use = PNGChunk::Use::pixels;
        } else if (chunk.type == QByteArrayView("IEND")) {
            m_ended = true;
            chunk.use = PNGChunk::Use::kept;
        } else if (!m_pixelsMet && isFirst(chunk.type)) {
            const bool usableProfile = (m_seen & paletteMet) == 0 && length <= largestColourProfileBytes;
            if (chunk.type != QByteArrayView("iCCP") || usableProfile)
                chunk.use = PNGChunk::Use::kept;
        }
        return chunk;
    }

private:
    // One bit per header chunk Qt's reader reads, in this order.
    static constexpr QByteArrayView headerChunks[] = {"IHDR", "PLTE", "tRNS", "gAMA", "cHRM", "sRGB", "pHYs", "oFFs", "iCCP"};
    static constexpr quint32 paletteMet = 1u << 1;

    // Whether the chunk is one of the header chunks, met for the first time.
    bool isFirst(QByteArrayView type)
    {
        for (quint32 index = 0; index < std::size(headerChunks); ++index) {
            if (type == headerChunks[index]) {
                const bool first = (m_seen & 1u << index) == 0;
                m_seen |= 1u << index;
                return first;
            }
        }
        return false;
    }

    QByteArrayView m_bytes;
    qint64 m_at = 8;
    quint32 m_seen = 0;
    bool m_pixelsMet = false;
    bool m_ended = false;
};

// The image Qt's PNG reader makes, as it tells it from the header and whether libpng took a
// transparent colour.
ReaderFormat pngReaderFormat(int colourType, int depth, bool transparentColour)
{
    switch (colourType) {
    case 0:
        if (depth == 1)
            return ReaderFormat::mono;
        if (depth == 16)
            return transparentColour ? ReaderFormat::rgba64 : ReaderFormat::grey16;
        return depth == 8 && !transparentColour ? ReaderFormat::grey8 : ReaderFormat::indexed8;
    case 3:
        return depth == 1 ? ReaderFormat::mono : ReaderFormat::indexed8;
    default: {
        const bool alpha = colourType == 4 || colourType == 6 || transparentColour;
        if (depth == 16)
            return alpha ? ReaderFormat::rgba64 : ReaderFormat::rgbx64;
        return alpha ? ReaderFormat::argb32 : ReaderFormat::rgb32;
    }
    }
}

// What the decoder is given of a PNG: the header, and the chunks PNGChunks keeps with their sizes
// counted and their pixel chunks bounded. libpng reads a tRNS only before the pixels, as PNGChunks
// keeps it, and takes it as a transparent colour only for grey or colour pixels, of the length
// their samples make.
bool walkPNGChunks(QByteArrayView bytes, CheckedImage &checked)
{
    const int depth = quint8(bytes[24]);
    const int colourType = quint8(bytes[25]);
    const int interlace = quint8(bytes[28]);
    bool transparentColour = false;
    int pixelChunks = 0;
    checked.keptBytes = 8;
    PNGChunks chunks(bytes);
    while (const std::optional<PNGChunk> chunk = chunks.next()) {
        if (chunk->use == PNGChunk::Use::leftOut)
            continue;
        if (chunk->use == PNGChunk::Use::pixels && ++pixelChunks > largestPixelChunkCount)
            return false;
        if (chunk->type == QByteArrayView("tRNS")) {
            const qint64 length = chunk->data.to - chunk->data.from;
            transparentColour = (colourType == 0 && length == 2) || (colourType == 2 && length == 6);
        }
        checked.keptBytes += chunk->whole.to - chunk->whole.from;
    }
    // Qt's reader makes 16-bit colour with a transparent colour an image of 8 bytes a pixel but has
    // libpng write 6 of them: each line ends in whatever the image's memory held before.
    if (colourType == 2 && depth == 16 && transparentColour)
        return false;
    ImageHeader &header = checked.header;
    header.readerFormat = pngReaderFormat(colourType, depth, transparentColour);
    header.scalesInRows = (colourType == 2 || colourType == 4 || colourType == 6) && depth == 8 && interlace == 0;
    header.convertsToScale = header.readerFormat != ReaderFormat::rgb32 && header.readerFormat != ReaderFormat::rgbx64;
    return true;
}

// The bytes of the filtered rows libpng inflates for the picture, every Adam7 pass for an
// interlaced one; none for an IHDR libpng would refuse, and for more pixels than any plan takes,
// which bounds the count: sides of up to 2^31 - 1 would pass 64 bits.
std::optional<qint64> pngRowBytes(QByteArrayView bytes, const ImageHeader &header)
{
    if (qint64(header.size.width()) * header.size.height() > largestPixelCount)
        return std::nullopt;
    const int depth = quint8(bytes[24]);
    const int colourType = quint8(bytes[25]);
    const int interlace = quint8(bytes[28]);
    int channels = 0;
    switch (colourType) {
    case 0: channels = 1; break;
    case 2: channels = depth >= 8 ? 3 : 0; break;
    case 3: channels = depth <= 8 ? 1 : 0; break;
    case 4: channels = depth >= 8 ? 2 : 0; break;
    case 6: channels = depth >= 8 ? 4 : 0; break;
    }
    if (channels == 0 || interlace > 1)
        return std::nullopt;
    const qint64 bitsPerPixel = qint64(depth) * channels;
    const qint64 width = header.size.width();
    const qint64 height = header.size.height();
    const auto rows = [&](qint64 across, qint64 down) { return across == 0 ? 0 : down * (1 + ceilDiv(across * bitsPerPixel, 8)); };
    if (interlace == 0)
        return rows(width, height);
    // Each pass: its first column and row, then its steps across and down.
    static constexpr int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    qint64 total = 0;
    for (const auto &pass : passes) {
        const qint64 across = width > pass[0] ? ceilDiv(width - pass[0], pass[2]) : 0;
        const qint64 down = height > pass[1] ? ceilDiv(height - pass[1], pass[3]) : 0;
        total += rows(across, down);
    }
    return total;
}

// libpng inflates the pixel stream to its end, past the last row: a 2 MB file whose stream goes
// on for gigabytes of zeros after the picture takes seconds a gigabyte. Given the data of each
// IDAT in turn, false once the stream goes on past pixelStreamSlack after the rows; like libpng it
// stops inflating where the stream ends or is damaged.
class PixelStream
{
public:
    explicit PixelStream(qint64 rowBytes) : m_rowBytes(rowBytes), m_open(inflateInit(&m_stream) == Z_OK) {}
    PixelStream(const PixelStream &) = delete;
    PixelStream &operator=(const PixelStream &) = delete;
    ~PixelStream()
    {
        if (m_open)
            inflateEnd(&m_stream);
    }

    bool take(QByteArrayView data)
    {
        if (!m_open)
            return false;
        m_stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
        m_stream.avail_in = uInt(data.size());
        while (!m_ended && m_stream.avail_in > 0) {
            m_stream.next_out = m_scratch.data();
            m_stream.avail_out = uInt(m_scratch.size());
            const int result = inflate(&m_stream, Z_NO_FLUSH);
            m_inflated += qint64(m_scratch.size() - m_stream.avail_out);
            if (m_inflated > m_rowBytes + pixelStreamSlack)
                return false;
            m_ended = result != Z_OK;
        }
        return true;
    }

private:
    qint64 m_rowBytes = 0;
    z_stream m_stream{};
    bool m_open = false;
    bool m_ended = false;
    qint64 m_inflated = 0;
    std::array<Bytef, 64 * 1024> m_scratch;
};

// The chunks PNGChunks keeps, with their pixels inflated on the way; none for a pixel stream that
// goes on past the picture, or rows that alone pass decodeBudget (refused before inflating a byte).
std::optional<QByteArray> pngDecoderInput(const QByteArray &bytes, const CheckedImage &checked)
{
    if (checked.rowBytes < 0 || checked.rowBytes > decodeBudget)
        return std::nullopt;
    const QByteArrayView view(bytes);
    const bool whole = checked.keptBytes == bytes.size();
    QByteArray input;
    if (!whole) {
        input.reserve(checked.keptBytes);
        input.append(view.first(8));
    }
    PixelStream stream(checked.rowBytes);
    PNGChunks chunks(view);
    while (const std::optional<PNGChunk> chunk = chunks.next()) {
        if (chunk->use == PNGChunk::Use::leftOut)
            continue;
        if (chunk->use == PNGChunk::Use::pixels && !stream.take(view.sliced(chunk->data.from, chunk->data.to - chunk->data.from)))
            return std::nullopt;
        if (!whole)
            input.append(view.sliced(chunk->whole.from, chunk->whole.to - chunk->whole.from));
    }
    return whole ? bytes : input;
}

qint64 pixels(QSize size)
{
    return qint64(size.width()) * size.height();
}

// An image of the format as Qt lays it out: each line a whole number of 32-bit words.
qint64 imageBytes(QSize size, ReaderFormat format)
{
    qint64 bits = 32;
    switch (format) {
    case ReaderFormat::mono: bits = 1; break;
    case ReaderFormat::indexed8:
    case ReaderFormat::grey8: bits = 8; break;
    case ReaderFormat::grey16: bits = 16; break;
    case ReaderFormat::rgb32:
    case ReaderFormat::argb32: bits = 32; break;
    case ReaderFormat::rgbx64:
    case ReaderFormat::rgba64: bits = 64; break;
    }
    return size.height() * roundUp(ceilDiv(size.width() * bits, 8), 4);
}

std::optional<CheckedImage> checkPNG(QByteArrayView bytes)
{
    const std::optional<ImageHeader> header = readPNGHeader(bytes);
    if (!header)
        return std::nullopt;
    CheckedImage checked;
    checked.header = *header;
    checked.rowBytes = pngRowBytes(bytes, checked.header).value_or(-1);
    checked.header.streamBytes = std::max<qint64>(0, checked.rowBytes);
    if (!walkPNGChunks(bytes, checked))
        return std::nullopt;
    return checked;
}

// What a decode's work takes on one processor, in nanoseconds a unit: the decode benchmark's figures
// (bench/CinderlyMedia/DecodeBudgetBenchmark.cpp) rounded up, for pictures that take the most of
// their kind (noise at quality 98, photographs in PNG as image editors save them). The decoder's own
// check and filter are in them: it reads a JPEG's coded data once more, and inflates a PNG's rows
// twice.
namespace work {
constexpr qint64 baselineCodedByte = 9;
// A refinement scan reads a correction bit for every coefficient already set in its band: in a file
// of many full-band scans that costs four times a baseline byte. Every block is kept whole and gone
// over once more at the end.
constexpr qint64 scansCodedByte = 40;
constexpr qint64 blockScan = 20;
constexpr qint64 storedJPEGPixel = 2;
constexpr qint64 wholeImagePixel = 7;
constexpr qint64 decodedJPEGPixel = 4;
constexpr qint64 pngRowByte = 10;
constexpr qint64 pngPixel = 6;
// Of a picture of a byte a pixel or less (grey, or a palette, which is converted to direct colour).
constexpr qint64 narrowPNGPixel = 4;
// Of the decoded image and the target together.
constexpr qint64 scaledPixel = 7;
constexpr qint64 turnedPixel = 6;
} // namespace work

std::chrono::nanoseconds plannedWork(const ImageHeader &header, QSize decoded, QSize target, bool scaled, bool turned)
{
    qint64 nanoseconds = 0;
    if (header.format == ImageFormat::jpeg) {
        const bool severalScans = header.wholeImageBytes > 0;
        nanoseconds = header.streamBytes * (severalScans ? work::scansCodedByte : work::baselineCodedByte)
            + header.wholeImageBytes / coefficientBlockBytes * header.scanCount * work::blockScan
            + pixels(header.size) * (severalScans ? work::wholeImagePixel : work::storedJPEGPixel)
            + pixels(decoded) * work::decodedJPEGPixel;
    } else {
        // An interlaced PNG's rows are short, and each pass is put together into whole rows.
        const qint64 rowBytes = header.scanCount > 1 ? header.streamBytes * 5 / 3 : header.streamBytes;
        const bool narrow = header.streamBytes <= pixels(header.size) + header.size.height();
        nanoseconds = rowBytes * work::pngRowByte + pixels(decoded) * (work::pngPixel + (narrow ? work::narrowPNGPixel : 0));
    }
    if (scaled)
        nanoseconds += (pixels(decoded) + pixels(target)) * work::scaledPixel;
    if (turned)
        nanoseconds += pixels(target) * work::turnedPixel;
    return std::chrono::nanoseconds(nanoseconds);
}

} // namespace

std::optional<CheckedImage> checkImage(QByteArrayView bytes)
{
    if (bytes.size() >= 3 && bytes.first(3) == QByteArrayView("\xFF\xD8\xFF"))
        return checkJPEG(bytes);
    if (isPNG(bytes))
        return checkPNG(bytes);
    return std::nullopt;
}

std::optional<ImageHeader> readImageHeader(QByteArrayView bytes)
{
    const std::optional<CheckedImage> checked = checkImage(bytes);
    if (!checked)
        return std::nullopt;
    return checked->header;
}

qint64 wholeImageBytesOf(const JPEGFrame &frame)
{
    if (!frame.wholeImage || frame.components < 1 || frame.components > int(frame.horizontal.size()))
        return 0;
    const auto components = frame.components;
    const int widest = *std::max_element(frame.horizontal.begin(), frame.horizontal.begin() + components);
    const int tallest = *std::max_element(frame.vertical.begin(), frame.vertical.begin() + components);
    qint64 bytes = 0;
    for (int index = 0; index < components; ++index) {
        const qint64 across = ceilDiv(qint64(frame.size.width()) * frame.horizontal[index], 8 * widest);
        const qint64 down = ceilDiv(qint64(frame.size.height()) * frame.vertical[index], 8 * tallest);
        bytes += roundUp(across, frame.horizontal[index]) * roundUp(down, frame.vertical[index]) * coefficientBlockBytes;
    }
    return bytes;
}

bool isFrameOf(const ImageHeader &header, const JPEGFrame &frame)
{
    return header.format == ImageFormat::jpeg && header.size == frame.size && header.components == frame.components
        && header.wholeImageBytes == wholeImageBytesOf(frame);
}

QSize decodedSize(const ImageHeader &header, QSize target)
{
    const QSize stored = header.size;
    if (target == stored || target.isEmpty())
        return stored;
    if (!header.scalesWhileDecoding)
        return header.scalesInRows ? target : stored;
    // As Qt's reader asks libjpeg: the eighths that cover the target on its tighter side, in the
    // same arithmetic; libjpeg rounds the sides up.
    const double factor = std::min(double(stored.width()) / target.width(), double(stored.height()) / target.height());
    const qint64 eighths = std::clamp(qint64(std::ceil(8 / factor)), qint64(1), qint64(8));
    return QSize(int(ceilDiv(stored.width() * eighths, 8)), int(ceilDiv(stored.height() * eighths, 8)));
}

DecodeInput decodeInputOf(const CheckedImage &checked, qint64 bytes)
{
    return {bytes, checked.keptBytes < bytes ? checked.keptBytes : 0};
}

std::optional<DecodePlan> planDecode(const ImageHeader &header, QSize wanted, Turn turn, DecodeInput input)
{
    const QSize stored = header.size;
    if (stored.isEmpty() || pixels(stored) > largestPixelCount || header.scanCount > largestScanCount)
        return std::nullopt;
    if (header.wholeImageBytes / coefficientBlockBytes * header.scanCount > largestScanBlocks)
        return std::nullopt;
    const QSize target = wanted.isEmpty() ? stored : wanted.boundedTo(stored);
    const QSize decoded = decodedSize(header, target);
    const ReaderFormat format = header.readerFormat;
    const bool palette = format == ReaderFormat::mono || format == ReaderFormat::indexed8;
    // The picture handed back, at most this many bytes: palette pictures come in direct colour.
    const qint64 answerBytes = pixels(target) * header.bytesPerPixel;
    // The pixels the decode writes into the buffer, and those it holds in its own memory.
    qint64 buffered = 0;
    qint64 held = 0;
    if (decoded == target) {
        if (turn == Turn::quarter) {
            // Read beside the buffer and turned into it.
            held = imageBytes(decoded, format);
            buffered = imageBytes(decoded.transposed(), format);
        } else {
            // Read into the buffer, a palette picture at its end and put into direct colour a band
            // at a time from its start; mirrored or flipped where it lies.
            buffered = palette ? pixels(target) * 4 : imageBytes(decoded, format);
        }
    } else {
        // Qt's smooth scaling makes a scaled image of its own. Any image but an opaque colour one
        // it first converts, a copy of it converted (where the format grows, beside the copy);
        // then it converts the scaled one back to the read format, within what the converted one
        // took. That one is copied or turned into the buffer, a palette picture put in direct
        // colour there.
        const qint64 step = format == ReaderFormat::grey16 || format == ReaderFormat::rgbx64 || format == ReaderFormat::rgba64 ? 8 : 4;
        const bool asItIs = format == ReaderFormat::rgb32 || format == ReaderFormat::rgbx64;
        const qint64 read = imageBytes(decoded, format);
        held = pixels(target) * step + (asItIs ? 0 : read + pixels(decoded) * step);
        if (read < smallestImageReadIntoBuffer) {
            held += read;
            buffered = answerBytes;
        } else {
            buffered = std::max(read, answerBytes);
        }
    }
    const qint64 rows = stored.width() * rowBytesPerColumn;
    const qint64 privateBytes = input.copiedBytes + header.wholeImageBytes + rows + held;
    const qint64 peak = input.bytes + privateBytes + buffered;
    if (peak > decodeBudget)
        return std::nullopt;
    // A PNG that scales as its rows are read still goes through every stored pixel.
    const QSize worked = header.scalesWhileDecoding ? decoded : stored;
    const std::chrono::nanoseconds budget = std::max<std::chrono::nanoseconds>(
        smallestProcessorBudget, budgetOverWork * plannedWork(header, worked, target, worked != target, turn != Turn::none));
    if (budget > largestProcessorBudget)
        return std::nullopt;
    return DecodePlan{target, peak, privateBytes, std::max(buffered, answerBytes), std::chrono::ceil<std::chrono::milliseconds>(budget)};
}

std::optional<QByteArray> decoderInput(const QByteArray &bytes, const CheckedImage &checked)
{
    if (checked.header.format == ImageFormat::png)
        return pngDecoderInput(bytes, checked);
    const QList<ByteRun> &kept = checked.kept;
    if (kept.size() == 1 && kept.first() == ByteRun{0, bytes.size()})
        return bytes;
    QByteArray input;
    qint64 size = 0;
    for (const ByteRun &run : kept)
        size += run.to - run.from;
    input.reserve(size);
    for (const ByteRun &run : kept)
        input.append(QByteArrayView(bytes).sliced(run.from, run.to - run.from));
    return input;
}

std::optional<QByteArray> decoderInput(const QByteArray &bytes)
{
    const std::optional<CheckedImage> checked = checkImage(bytes);
    if (!checked)
        return std::nullopt;
    return decoderInput(bytes, *checked);
}

} // namespace platform
