/*
 * Reads an archive from its end: the end record gives the start and length of the central
 * directory, and each directory entry leads to the bytes of one file. Damage fails the running
 * test and returns the entries read so far.
 */
#include "ZipEntries.h"

#include <gtest/gtest.h>

#include <zlib.h>

namespace apitest {

namespace {

// Starts at the highest byte, so the bytes 34 12 give 0x1234.
quint32 little(const QByteArray &bytes, qsizetype at, int width)
{
    quint32 value = 0;
    for (int index = width - 1; index >= 0; --index)
        value = value << 8 | quint8(bytes.at(at + index));
    return value;
}

} // namespace

std::map<QString, QByteArray> zipEntries(const QByteArray &zip)
{
    std::map<QString, QByteArray> entries;
    // The end record takes 22 bytes when no comment follows it, so its place is fixed.
    const qsizetype end = zip.size() - 22;
    if (end < 0 || little(zip, end, 4) != 0x06054b50u) {
        ADD_FAILURE() << "not a ZIP file without a comment";
        return entries;
    }
    qsizetype at = little(zip, end + 16, 4);
    for (quint32 count = little(zip, end + 10, 2); count > 0; --count) {
        if (at + 46 > zip.size() || little(zip, at, 4) != 0x02014b50u) {
            ADD_FAILURE() << "a damaged central directory";
            return entries;
        }
        const quint32 crc = little(zip, at + 16, 4);
        const quint32 size = little(zip, at + 20, 4);
        const quint32 nameLength = little(zip, at + 28, 2);
        const qsizetype local = little(zip, at + 42, 4);
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLength));
        // The local header has its own name and extra lengths, and its extra field may differ from
        // the directory's.
        const qsizetype data = local + 30 + little(zip, local + 26, 2) + little(zip, local + 28, 2);
        // Taken as they lie, without inflating, so the CRC matches for stored entries.
        const QByteArray bytes = zip.mid(data, size);
        EXPECT_EQ(crc32(0, reinterpret_cast<const Bytef *>(bytes.constData()), uInt(bytes.size())), crc) << name.toStdString();
        EXPECT_TRUE(entries.emplace(name, bytes).second) << "twice: " << name.toStdString();
        at += 46 + nameLength + little(zip, at + 30, 2) + little(zip, at + 32, 2);
    }
    return entries;
}

} // namespace apitest
