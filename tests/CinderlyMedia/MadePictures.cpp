/*
 * Builds the pictures and metadata blocks the media tests feed to the code under test, partly
 * through Qt's encoders and partly byte by byte. The hand-made PNGs cover chosen depths, colour
 * types and interlacing, and the hand-made JPEGs are flat pictures whose scans are mostly zero
 * bits. Both can describe large pictures without ever holding their pixels. Small bit writers
 * produce the deflate and JPEG entropy-coded data, and a TIFF writer lays out EXIF directories
 * whose offsets are worked out before the parts are joined.
 */
#include "MadePictures.h"

#include <QtCore/qbuffer.h>
#include <QtCore/qlist.h>
#include <QtGui/qimagewriter.h>

#include <span>

#include <zlib.h>

namespace mediatest {

// Gives a null array when the writer fails, for instance for a format without a plugin.
QByteArray encodedWith(const QImage &image, const char *format, int quality, bool progressive)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(image))
        return {};
    return bytes;
}

// Length, type, data and CRC, numbers with the highest byte first: 13 bytes of data give the
// length 00 00 00 0D.
QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray chunk;
    for (int shift : {24, 16, 8, 0})
        chunk.append(char(data.size() >> shift & 0xFF));
    chunk.append(type).append(data);
    // The CRC covers the type and the data but not the four length bytes.
    const QByteArrayView typed = QByteArrayView(chunk).sliced(4);
    const quint32 crc = quint32(::crc32(0, reinterpret_cast<const Bytef *>(typed.data()), uInt(typed.size())));
    for (int shift : {24, 16, 8, 0})
        chunk.append(char(crc >> shift & 0xFF));
    return chunk;
}

namespace {

// Bits into bytes, first bit lowest, as deflate writes them.
class BitWriter
{
public:
    // `value` must have no bits set above `bits`, or they would be merged into what is written
    // next. Fewer than eight bits wait between calls.
    void put(quint32 value, int bits)
    {
        m_bits |= quint64(value) << m_count;
        m_count += bits;
        while (m_count >= 8) {
            m_bytes.append(char(m_bits & 0xFF));
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    // A Huffman code goes in from its first bit.
    void code(quint32 value, int bits)
    {
        // put() sends the lowest bit first, so the code is mirrored: 0x30 in eight bits, 00110000,
        // goes in as 00001100.
        quint32 reversed = 0;
        for (int bit = 0; bit < bits; ++bit)
            reversed |= (value >> bit & 1) << (bits - 1 - bit);
        put(reversed, bits);
    }
    // Fills the last byte with zero bits. A second call adds nothing, which zeroStream() relies on
    // when it reads both bytes of `copy`.
    QByteArray finished()
    {
        if (m_count > 0)
            put(0, 8 - m_count);
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    quint64 m_bits = 0;
    int m_count = 0;
};

// A zlib stream of `length` zero bytes in one block of the fixed codes: 258 literal zeros, then
// copies of 258 bytes from 258 back, which inflate copies whole.
QByteArray zeroStream(qint64 length)
{
    BitWriter writer;
    // One bit marks the last block, and the next two choose the fixed Huffman codes.
    writer.put(1, 1);
    writer.put(1, 2);
    // A copy can only reach back to bytes already written, so 258 literals come first. For a
    // length of 1000, 742 bytes are then left: two copies take 516 and the last 226 are literals
    // again.
    qint64 left = length;
    for (; left > 0 && length - left < 258; --left)
        writer.code(0x30, 8);
    // Length 258 (code 0xC5), then distance code 16 (257 to 384) and 1 more.
    BitWriter copy;
    copy.code(0xC5, 8);
    copy.code(16, 5);
    // The length and distance codes take 8 + 5 = 13 bits, already mirrored, so they are kept as
    // one number for put() and not mirrored again for each copy.
    const quint32 copyBits = quint32(quint8(copy.finished()[0])) | quint32(quint8(copy.finished()[1])) << 8;
    for (; left >= 258; left -= 258) {
        writer.put(copyBits & 0x1FFF, 13);
        // Distance code 16 starts at 257 and has seven extra bits; the value 1 makes 258.
        writer.put(1, 7);
    }
    for (; left > 0; --left)
        writer.code(0x30, 8);
    // Seven zero bits are the end-of-block code.
    writer.code(0, 7);
    QByteArray stream = QByteArray::fromHex("7801") + writer.finished();
    // Adler-32 of zeros: each running sum stays 1.
    const quint32 adler = quint32(length % 65521) << 16 | 1;
    // Unlike the deflate bits, the checksum goes highest byte first; 1000 zeros end in 03 E8 00
    // 01.
    for (int shift : {24, 16, 8, 0})
        stream.append(char(adler >> shift & 0xFF));
    return stream;
}

// Samples per pixel by PNG colour type; grey (0) and palette (3) have one.
int channelsOf(int colourType)
{
    switch (colourType) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 1;
    }
}

// The filtered rows of the picture, pass by pass for an interlaced one, each sample `sample(x,
// y, channel)` of its place in the whole picture.
template<typename Sample>
QByteArray filteredRows(const PNGKind &kind, QSize size, Sample sample)
{
    // Adam7: first column, first row, column step and row step of each pass. filteredRowBytes()
    // has the same table, and the two must agree.
    static constexpr int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    static constexpr int whole[1][4] = {{0, 0, 1, 1}};
    const int channels = channelsOf(kind.colourType);
    QByteArray rows;
    for (const auto &pass : kind.interlaced ? std::span<const int[4]>(passes) : std::span<const int[4]>(whole)) {
        for (int y = pass[1]; y < size.height(); y += pass[3]) {
            // A pass without columns has no rows at all, not even filter bytes: at a width of 4
            // the second pass, from column 4, is empty.
            if (pass[0] >= size.width())
                break;
            // Each row starts with its filter type, here 0 for none.
            rows.append('\0');
            QByteArray bytes;
            quint32 packed = 0;
            int bits = 0;
            for (int x = pass[0]; x < size.width(); x += pass[2]) {
                for (int channel = 0; channel < channels; ++channel) {
                    const quint32 value = sample(x, y, channel) & ((1u << kind.depth) - 1);
                    if (kind.depth == 16) {
                        bytes.append(char(value >> 8)).append(char(value & 0xFF));
                        continue;
                    }
                    packed = packed << kind.depth | value;
                    bits += kind.depth;
                    // Depths of 1, 2, 4 and 8 divide eight, so the count meets 8 exactly and no
                    // sample is split between bytes.
                    if (bits == 8) {
                        bytes.append(char(packed));
                        packed = 0;
                        bits = 0;
                    }
                }
            }
            // A row ends on a whole byte: three samples of two bits fill six bits and are moved up
            // by two.
            if (bits > 0)
                bytes.append(char(packed << (8 - bits)));
            rows.append(bytes);
        }
    }
    return rows;
}

// The size filteredRows() would have, worked out without building it, so that zeroStream() can
// stand in for a huge picture. Ten one-bit pixels take two bytes, three with the filter byte.
qint64 filteredRowBytes(const PNGKind &kind, QSize size)
{
    const qint64 bits = qint64(kind.depth) * channelsOf(kind.colourType);
    const auto rows = [bits](qint64 across, qint64 down) { return across == 0 ? 0 : down * (1 + (across * bits + 7) / 8); };
    if (!kind.interlaced)
        return rows(size.width(), size.height());
    static constexpr int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    qint64 total = 0;
    for (const auto &pass : passes) {
        // Rounded up: a width of 10 with a step of 8 from column 0 gives two columns, 0 and 8.
        const qint64 across = size.width() > pass[0] ? (size.width() - pass[0] + pass[2] - 1) / pass[2] : 0;
        const qint64 down = size.height() > pass[1] ? (size.height() - pass[1] + pass[3] - 1) / pass[3] : 0;
        total += rows(across, down);
    }
    return total;
}

} // namespace

// With `zeros` the pixel data is a stream of zeros that depends only on its length, so large sizes
// need no rows in memory; otherwise a pattern that varies with place and channel is compressed.
QByteArray kindPNG(const PNGKind &kind, QSize size, bool zeros)
{
    QByteArray header;
    for (int side : {size.width(), size.height()}) {
        for (int shift : {24, 16, 8, 0})
            header.append(char(side >> shift & 0xFF));
    }
    // Compression and filter method are both 0; with the interlace byte the header comes to the 13
    // bytes IHDR must have.
    header.append(char(kind.depth)).append(char(kind.colourType)).append(QByteArray(2, '\0')).append(char(kind.interlaced ? 1 : 0));
    QByteArray png = QByteArray::fromHex("89504e470d0a1a0a") + pngChunk("IHDR", header);
    // A full palette for the depth, so any index the pattern gives is valid. Two entries is the
    // least, which keeps the divisor below above zero.
    const int entries = kind.colourType == 3 ? 1 << kind.depth : 0;
    if (entries > 0) {
        QByteArray palette;
        for (int index = 0; index < entries; ++index)
            palette.append(char(index * 255 / (entries - 1))).append(char(255 - index * 255 / (entries - 1))).append(char(index * 37 % 256));
        png += pngChunk("PLTE", palette);
    }
    // PNG wants tRNS after the palette and before the pixel data, and has none for colour types 4
    // and 6, which carry alpha themselves.
    if (kind.transparent) {
        // A palette's first entry, or the colour of the pattern's first sample.
        png += pngChunk("tRNS", kind.colourType == 3 ? QByteArray(1, '\0') : QByteArray(kind.colourType == 2 ? 6 : 2, '\0'));
    }
    const QByteArray stream = zeros ? zeroStream(filteredRowBytes(kind, size))
                                    : deflated(filteredRows(kind, size, [](int x, int y, int channel) {
                                          // Times 257 repeats an eight-bit value in both bytes of
                                          // a 16-bit sample: 5 becomes 0x0505. Masked to eight
                                          // bits or fewer it is the same as without the factor.
                                          return quint32(x * 5 + y * 3 + channel * 50) * 257u;
                                      }));
    png += pngChunk("IDAT", stream);
    return png + pngChunk("IEND", {});
}

namespace {

// Bits into bytes, first bit highest, as JPEG's entropy-coded data takes them: a 0xFF byte is
// followed by a stuffed zero, and the last byte is padded with ones.
class ScanBits
{
public:
    void put(quint32 value, int bits)
    {
        for (int bit = bits - 1; bit >= 0; --bit) {
            m_byte = quint8(m_byte << 1 | (value >> bit & 1));
            if (++m_count == 8) {
                m_bytes.append(char(m_byte));
                if (m_byte == 0xFF)
                    m_bytes.append('\0');
                m_byte = 0;
                m_count = 0;
            }
        }
    }
    // Zero bits, a byte at a time where they fill one.
    void zeros(qint64 bits)
    {
        // Once the started byte is full, whole zero bytes can be appended directly, as they never
        // need stuffing. With three bits waiting, 20 zeros become five bits, one byte and seven
        // bits.
        for (; bits > 0 && m_count != 0; --bits)
            put(0, 1);
        m_bytes.append(QByteArray(qsizetype(bits / 8), '\0'));
        put(0, int(bits % 8));
    }
    QByteArray finished()
    {
        // Goes through put(), so a last byte that comes out as 0xFF still gets its stuffed zero.
        if (m_count > 0)
            put((1u << (8 - m_count)) - 1, 8 - m_count);
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    quint8 m_byte = 0;
    int m_count = 0;
};

// A Huffman table of the class and id whose codes, all of `length` bits, go to the symbols in order.
QByteArray huffmanTable(int classAndId, int length, const QByteArray &symbols)
{
    // A table lists how many codes each length from 1 to 16 has, then the symbols. The all-ones
    // code is reserved in JPEG, so `length` bits can serve at most 2^length - 1 symbols.
    QByteArray counts(16, '\0');
    counts[length - 1] = char(symbols.size());
    return char(classAndId) + counts + symbols;
}

} // namespace

QByteArray kindPNGClaiming(const PNGKind &kind, QSize size)
{
    QByteArray png = kindPNG(kind, {1, 1});
    // The width starts after 8 bytes of signature, 4 of length and 4 of type, at byte 16, and the
    // height at 20. The pixel data stays that of one pixel.
    for (int index = 0; index < 4; ++index) {
        png[16 + index] = char(size.width() >> (24 - 8 * index) & 0xFF);
        png[20 + index] = char(size.height() >> (24 - 8 * index) & 0xFF);
    }
    return png;
}

// Every coefficient is zero, so the scans only say "nothing here" for each block. Sides are
// written in 16 bits and must not exceed 65535.
QByteArray flatJPEG(QSize size, bool progressive)
{
    QByteArray frame;
    frame.append(char(8));
    for (int side : {size.height(), size.width()})
        frame.append(char(side >> 8 & 0xFF)).append(char(side & 0xFF));
    frame.append(char(3));
    // Component 1 is sampled two by two and the others one by one, so one unit covers 16 by 16
    // pixels with 4 + 1 + 1 blocks.
    frame.append(QByteArray::fromHex("012200" "021100" "031100"));
    // DC: one code of one bit, a difference of nothing. AC: the end of a block; for a progressive
    // scan, runs of 2^n to 2^(n+1) - 1 empty blocks (EOBn), a code of four bits each.
    QByteArray runs;
    // Symbol n becomes the four-bit code n, which the run loop below writes directly; fifteen
    // symbols leave 1111 unused.
    for (int n = 0; n <= 14; ++n)
        runs.append(char(n << 4));
    const QByteArray tables = huffmanTable(0x00, 1, QByteArray(1, '\0')) + (progressive ? huffmanTable(0x10, 4, runs) : huffmanTable(0x10, 1, QByteArray(1, '\0')));
    QByteArray bytes = QByteArray::fromHex("ffd8") + segment(0xDB, QByteArray(1, '\0') + QByteArray(64, '\x01'))
        + segment(progressive ? 0xC2 : 0xC0, frame) + segment(0xC4, tables);
    // Partial units at the right and bottom count whole. 64 by 48 pixels make 12 units or 72
    // blocks: 144 bits in a baseline scan, 72 in the first progressive one.
    const qint64 units = qint64((size.width() + 15) / 16) * ((size.height() + 15) / 16);
    ScanBits first;
    // Six blocks for every 16 by 16 pixels; a baseline block ends at once as well.
    first.zeros(units * 6 * (progressive ? 1 : 2));
    // The progressive scan carries coefficient 0 alone, the baseline one 0 to 63.
    bytes += segment(0xDA, QByteArray::fromHex("03" "0100" "0200" "0300") + (progressive ? QByteArray::fromHex("000000") : QByteArray::fromHex("003f00")));
    bytes += first.finished();
    if (progressive) {
        const QSize chroma((size.width() + 1) / 2, (size.height() + 1) / 2);
        // Scans of the other coefficients may hold only one component each. Their blocks are
        // counted from the component's own size, not from whole units: 17 pixels across make three
        // luma blocks, not four.
        for (const auto &[component, side] : {std::pair{1, size}, std::pair{2, chroma}, std::pair{3, chroma}}) {
            ScanBits rest;
            for (qint64 left = qint64((side.width() + 7) / 8) * ((side.height() + 7) / 8); left > 0;) {
                // EOB14, the longest run, ends at 2^15 - 1 blocks.
                const qint64 run = std::min<qint64>(left, 32767);
                int n = 0;
                while (run >> (n + 1))
                    ++n;
                // The code n, then the run's excess over 2^n in n bits: 1200 blocks give n = 10
                // and 176, as 1024 + 176 = 1200. A run of one has no extra bits.
                rest.put(quint32(n), 4);
                rest.put(quint32(run - (qint64(1) << n)), n);
                left -= run;
            }
            bytes += segment(0xDA, QByteArray(1, '\x01') + char(component) + QByteArray::fromHex("00" "013f00"));
            bytes += rest.finished();
        }
    }
    return bytes + QByteArray::fromHex("ffd9");
}

QByteArray deflated(const QByteArray &data)
{
    // qCompress writes the length first, then the zlib stream.
    return qCompress(data, 9).sliced(4);
}

namespace {

// A TIFF structure written front to back; offsets count from its first byte.
class TiffWriter
{
public:
    explicit TiffWriter(bool bigEndian) : m_bigEndian(bigEndian) {}

    void u16(QByteArray &out, quint32 value) const
    {
        const char high = char(value >> 8 & 0xFF), low = char(value & 0xFF);
        out.append(m_bigEndian ? high : low);
        out.append(m_bigEndian ? low : high);
    }
    void u32(QByteArray &out, quint32 value) const
    {
        // The halves follow the byte order as well as the bytes inside them.
        if (m_bigEndian) {
            u16(out, value >> 16);
            u16(out, value & 0xFFFF);
        } else {
            u16(out, value & 0xFFFF);
            u16(out, value >> 16);
        }
    }

private:
    bool m_bigEndian;
};

struct TiffEntry
{
    quint16 tag;
    quint16 type;
    // Counts values of the type, not bytes, so one 32-bit offset counts 1.
    quint32 count;
    QByteArray value; // inline when it has at most four bytes
};

// A directory at `offset` whose long values follow it; returns its bytes.
QByteArray writeDirectory(const TiffWriter &writer, quint32 offset, const QList<TiffEntry> &entries)
{
    QByteArray directory;
    QByteArray extra;
    // Past the entry count (2 bytes), 12 bytes for each entry and the next directory's offset (4).
    // One entry at offset 26 puts the long values at 44.
    const quint32 extraStart = offset + 2 + quint32(entries.size()) * 12 + 4;
    writer.u16(directory, quint32(entries.size()));
    for (const TiffEntry &entry : entries) {
        writer.u16(directory, entry.tag);
        writer.u16(directory, entry.type);
        writer.u32(directory, entry.count);
        if (entry.value.size() <= 4) {
            // Short values sit at the left of the field in both byte orders.
            directory.append(entry.value.leftJustified(4, '\0'));
        } else {
            writer.u32(directory, extraStart + quint32(extra.size()));
            extra.append(entry.value);
        }
    }
    // No further directory follows.
    writer.u32(directory, 0);
    return directory + extra;
}

TiffEntry asciiEntry(quint16 tag, const QByteArray &text)
{
    // The closing NUL counts, so "N" has a count of 2.
    const QByteArray value = text + '\0';
    return TiffEntry{tag, 2, quint32(value.size()), value};
}

} // namespace

QByteArray exifSegment(const ExifFields &fields)
{
    const TiffWriter writer(fields.bigEndian);
    QByteArray tiff = fields.bigEndian ? QByteArray("MM\0*", 4) : QByteArray("II*\0", 4);
    writer.u32(tiff, 8);

    // TIFF wants the entries of a directory in ascending tag order, which the order of the appends
    // here and for the first directory keeps.
    QList<TiffEntry> exifEntries;
    if (fields.dateTimeOriginal)
        exifEntries.append(asciiEntry(0x9003, *fields.dateTimeOriginal));
    if (fields.offsetTimeOriginal)
        exifEntries.append(asciiEntry(0x9011, *fields.offsetTimeOriginal));

    QList<TiffEntry> first;
    if (fields.orientation) {
        QByteArray value;
        writer.u16(value, *fields.orientation);
        first.append(TiffEntry{0x0112, 3, 1, value});
    }
    // The pointers' values are filled in once the first directory's size is known.
    const qsizetype exifPointer = first.size();
    if (!exifEntries.isEmpty())
        first.append(TiffEntry{0x8769, 4, 1, QByteArray(4, '\0')});
    const qsizetype gpsPointer = first.size();
    if (fields.withGPS)
        first.append(TiffEntry{0x8825, 4, 1, QByteArray(4, '\0')});

    // Written once just for its size; the placeholders already have the pointers' four bytes, so
    // filling them in moves nothing. With only a date the first directory takes 18 bytes, the EXIF
    // one starts at 26 and, at 38 bytes, would put a GPS one at 64.
    const quint32 firstSize = quint32(writeDirectory(writer, 8, first).size());
    quint32 next = 8 + firstSize;
    QByteArray exifDirectory;
    if (!exifEntries.isEmpty()) {
        QByteArray pointer;
        writer.u32(pointer, next);
        first[exifPointer].value = pointer;
        exifDirectory = writeDirectory(writer, next, exifEntries);
        next += quint32(exifDirectory.size());
    }
    QByteArray gpsDirectory;
    if (fields.withGPS) {
        QByteArray pointer;
        writer.u32(pointer, next);
        first[gpsPointer].value = pointer;
        // Only the hemisphere letters, without coordinates.
        gpsDirectory = writeDirectory(writer, next, {asciiEntry(0x0001, "N"), asciiEntry(0x0003, "W")});
    }
    // The parts must be joined in the order in which `next` gave out their offsets.
    tiff += writeDirectory(writer, 8, first) + exifDirectory + gpsDirectory;
    return segment(0xE1, QByteArray("Exif\0\0", 6) + tiff);
}

QByteArray segment(quint8 marker, const QByteArray &payload)
{
    // The length counts itself but not the marker, so 12 bytes of payload give 14, and a payload
    // may have at most 65533 bytes.
    const qsizetype length = payload.size() + 2;
    QByteArray bytes;
    bytes.append(char(0xFF));
    bytes.append(char(marker));
    bytes.append(char(length >> 8 & 0xFF));
    bytes.append(char(length & 0xFF));
    return bytes + payload;
}

// Expects the two SOI bytes at the front and does not check them; `blocks` goes in as it is.
QByteArray insertAfterSOI(const QByteArray &jpeg, const QByteArray &blocks)
{
    return jpeg.left(2) + blocks + jpeg.mid(2);
}

} // namespace mediatest
