// The ZIP container of diagnostic archives: stored entries only, so it needs nothing but the
// container format and a CRC-32.

#include "TesselDiagnostics/DiagnosticArchive.h"
#include "TesselDiagnostics/DiagnosticArchiveError.h"

#include <zlib.h>

#include <limits>

namespace tessel {

namespace {

constexpr quint16 zipVersion = 20;
constexpr quint16 utf8NameFlag = 0x0800;
constexpr quint16 dosTimeMidnight = 0;
// A DOS date is years since 1980 << 9 | month << 5 | day, so 1 January 1980 is 0 | 32 | 1 =
// 0x0021. As date and time are fixed, equal entries give equal archives.
constexpr quint16 dosDate1980 = 0x0021;
// These sizes must match the put16 and put32 calls in zipData, whose size checks rest on them. The
// local header is 4 + 5 * 2 + 3 * 4 + 2 * 2 = 30 bytes.
constexpr qsizetype localHeaderBytes = 30;
constexpr qsizetype centralHeaderBytes = 46;
constexpr qsizetype endRecordBytes = 22;

// ZIP fields are little-endian; shifting gives that order on any host, so 0x0800 is written as 00
// 08.
void put16(QByteArray &out, quint16 value)
{
    const char bytes[2] = {char(value & 0xff), char(value >> 8)};
    out.append(bytes, 2);
}

void put32(QByteArray &out, quint32 value)
{
    const char bytes[4] = {char(value & 0xff), char((value >> 8) & 0xff), char((value >> 16) & 0xff), char(value >> 24)};
    out.append(bytes, 4);
}

bool fits32(qint64 value)
{
    return value >= 0 && value <= qint64(std::numeric_limits<quint32>::max());
}

} // namespace

quint32 DiagnosticArchive::crc32(QByteArrayView bytes)
{
    uLong crc = ::crc32(0L, Z_NULL, 0);
    const auto *data = reinterpret_cast<const Bytef *>(bytes.data());
    qsizetype left = bytes.size();
    // zlib counts in unsigned int.
    while (left > 0) {
        // A step of at most 1 GiB fits uInt. 2.5 GiB take three steps, each continuing from the
        // crc of the one before; empty input takes none and gives 0.
        const uInt step = uInt(std::min<qsizetype>(left, 1 << 30));
        crc = ::crc32(crc, data, step);
        data += step;
        left -= step;
    }
    return quint32(crc);
}

// The first pass encodes the names and adds up the sizes, so entries that do not fit the format
// throw before anything is written. The second writes each entry and collects its central record
// on the side, because the directory has to follow all the entries.
QByteArray DiagnosticArchive::zipData(const QList<ZipEntry> &entries)
{
    if (entries.size() > maximumEntries)
        throw DiagnosticArchiveError(DiagnosticArchiveError::Case::tooLarge);
    QList<QByteArray> names;
    names.reserve(entries.size());
    qint64 localSize = 0;
    qint64 centralSize = 0;
    for (const ZipEntry &entry : entries) {
        names.append(entry.name.toUtf8());
        if (names.last().size() > 0xffff || !fits32(entry.data.size()))
            throw DiagnosticArchiveError(DiagnosticArchiveError::Case::tooLarge);
        // An entry "a.txt" of 10 bytes adds 30 + 5 + 10 = 45 here and 46 + 5 = 51 to the
        // directory; alone, with the end record, it makes 118 bytes.
        localSize += localHeaderBytes + names.last().size() + entry.data.size();
        centralSize += centralHeaderBytes + names.last().size();
    }
    // Every offset written must fit its 32-bit field.
    if (!fits32(localSize) || !fits32(centralSize) || !fits32(localSize + centralSize))
        throw DiagnosticArchiveError(DiagnosticArchiveError::Case::tooLarge);

    QByteArray archive;
    archive.reserve(localSize + centralSize + endRecordBytes);
    QByteArray central;
    central.reserve(centralSize);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QByteArray &name = names[i];
        const QByteArray &data = entries[i].data;
        const quint32 crc = crc32(data);
        // Taken before the local header is appended, since the central record must point at that
        // header's first byte.
        const quint32 offset = quint32(archive.size());

        put32(archive, 0x04034b50);
        put16(archive, zipVersion);
        put16(archive, utf8NameFlag);
        put16(archive, 0); // stored
        put16(archive, dosTimeMidnight);
        put16(archive, dosDate1980);
        put32(archive, crc);
        // Compressed and uncompressed size are the same for a stored entry.
        put32(archive, quint32(data.size()));
        put32(archive, quint32(data.size()));
        put16(archive, quint16(name.size()));
        put16(archive, 0); // no extra field
        archive.append(name);
        archive.append(data);

        put32(central, 0x02014b50);
        put16(central, zipVersion); // made by MS-DOS: no Unix permissions recorded
        put16(central, zipVersion);
        put16(central, utf8NameFlag);
        put16(central, 0);
        put16(central, dosTimeMidnight);
        put16(central, dosDate1980);
        put32(central, crc);
        put32(central, quint32(data.size()));
        put32(central, quint32(data.size()));
        put16(central, quint16(name.size()));
        put16(central, 0); // extra field
        put16(central, 0); // comment
        put16(central, 0); // disk
        put16(central, 0); // internal attributes
        put32(central, 0); // external attributes
        put32(central, offset);
        central.append(name);
    }
    // Must be read before central is appended, while the archive's size is still the place where
    // the directory starts.
    const quint32 centralOffset = quint32(archive.size());
    archive.append(central);
    put32(archive, 0x06054b50);
    put16(archive, 0);
    put16(archive, 0);
    put16(archive, quint16(entries.size()));
    put16(archive, quint16(entries.size()));
    put32(archive, quint32(central.size()));
    put32(archive, centralOffset);
    put16(archive, 0);
    return archive;
}

} // namespace tessel
