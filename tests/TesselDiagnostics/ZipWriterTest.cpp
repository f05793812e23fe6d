/*
 * Checks the ZIP archive built in memory for a support package. One test follows the layout byte
 * by byte: local headers with their data, then the central directory, then the end record. Others
 * cover the checksum, UTF-8 names, repeatable output and the limit on entries. The last one hands
 * an archive to separate programs, which would show an error that writer and layout test have in
 * common.
 */
#include "TesselDiagnostics/DiagnosticArchive.h"

#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qprocess.h>
#include <QtCore/qstandardpaths.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using tessel::DiagnosticArchive;
using tessel::ZipEntry;

// Puts four bytes together with the lowest first, as ZIP stores numbers: 50 4b 03 04 gives
// 0x04034b50. The casts to quint8 stop bytes from 0x80 up from being sign-extended. The caller
// must make sure that four bytes are there.
quint32 read32(const QByteArray &bytes, qsizetype at)
{
    return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8 | quint32(quint8(bytes[at + 2])) << 16
           | quint32(quint8(bytes[at + 3])) << 24;
}

quint16 read16(const QByteArray &bytes, qsizetype at)
{
    return quint16(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8);
}

TEST(ZipWriter, Crc32IsTheZipCrc)
{
    EXPECT_EQ(DiagnosticArchive::crc32(""), 0u);
    // The well-known check value of this CRC for the nine digits.
    EXPECT_EQ(DiagnosticArchive::crc32("123456789"), 0xCBF43926u);
}

TEST(ZipWriter, LaysOutHeadersDirectoryAndEndRecord)
{
    const QByteArray report = "0123456789";
    const QByteArray archive =
        DiagnosticArchive::zipData({ZipEntry{u"report.txt"_s, report}, ZipEntry{u"logs/abcde"_s, {}}});
    // Two local headers of 30 bytes with 10-byte names and 10 bytes of data make 90, the directory
    // 2 * (46 + 10) = 112, the end record 22. As an ASSERT it also keeps the reads below inside
    // the archive.
    ASSERT_EQ(archive.size(), 224);

    // First local header.
    EXPECT_EQ(read32(archive, 0), 0x04034b50u);
    EXPECT_EQ(read16(archive, 4), 20);
    // This flag marks the name as UTF-8.
    EXPECT_EQ(read16(archive, 6), 0x0800);
    EXPECT_EQ(read16(archive, 8), 0);
    EXPECT_EQ(read16(archive, 10), 0);
    // The date packs year since 1980, month and day: 0 << 9 | 1 << 5 | 1 is 0x0021, the first of
    // January 1980.
    EXPECT_EQ(read16(archive, 12), 0x0021);
    EXPECT_EQ(read32(archive, 14), DiagnosticArchive::crc32(report));
    // Entries are stored without compression, so both sizes are the same.
    EXPECT_EQ(read32(archive, 18), 10u);
    EXPECT_EQ(read32(archive, 22), 10u);
    EXPECT_EQ(read16(archive, 26), 10);
    EXPECT_EQ(read16(archive, 28), 0);
    EXPECT_EQ(archive.mid(30, 10), "report.txt");
    EXPECT_EQ(archive.mid(40, 10), report);

    // The empty entry's local header at 50.
    EXPECT_EQ(read32(archive, 50), 0x04034b50u);
    EXPECT_EQ(read32(archive, 50 + 14), 0u);
    EXPECT_EQ(read32(archive, 50 + 18), 0u);
    EXPECT_EQ(read32(archive, 50 + 22), 0u);
    EXPECT_EQ(archive.mid(80, 10), "logs/abcde");

    // Central directory from 90: two headers of 46 bytes plus their names.
    EXPECT_EQ(read32(archive, 90), 0x02014b50u);
    EXPECT_EQ(read16(archive, 90 + 4), 20);
    EXPECT_EQ(read16(archive, 90 + 8), 0x0800);
    EXPECT_EQ(read16(archive, 90 + 14), 0x0021);
    EXPECT_EQ(read32(archive, 90 + 38), 0u);
    EXPECT_EQ(read32(archive, 90 + 42), 0u);
    // The second directory header starts at 90 + 46 + 10 = 146 and points back to its local header
    // at 50.
    EXPECT_EQ(read32(archive, 146 + 42), 50u);
    EXPECT_EQ(archive.mid(146 + 46, 10), "logs/abcde");

    // End record.
    EXPECT_EQ(read32(archive, 202), 0x06054b50u);
    EXPECT_EQ(read16(archive, 202 + 8), 2);
    EXPECT_EQ(read16(archive, 202 + 10), 2);
    // Size of the directory, followed by its offset; 90 + 112 leads to this record at 202.
    EXPECT_EQ(read32(archive, 202 + 12), 112u);
    EXPECT_EQ(read32(archive, 202 + 16), 90u);
    EXPECT_EQ(read16(archive, 202 + 20), 0);
}

TEST(ZipWriter, NamesAreUtf8BytesAndBytesAreDeterministic)
{
    const QList<ZipEntry> entries{ZipEntry{u"Grüße.txt"_s, "x"}, ZipEntry{u"report.txt"_s, "Grüße.txt"}};
    const QByteArray archive = DiagnosticArchive::zipData(entries);
    EXPECT_EQ(read16(archive, 26), 11); // bytes, not characters
    EXPECT_EQ(archive.mid(30, 11), u"Grüße.txt"_s.toUtf8());
    EXPECT_EQ(archive, DiagnosticArchive::zipData(entries));
    // With no entries, just the end record remains.
    EXPECT_EQ(DiagnosticArchive::zipData({}).size(), 22);
}

TEST(ZipWriter, RefusesMoreEntriesThanTheFormatCounts)
{
    // The end record counts entries in 16 bits, so 65535 is the most it can hold.
    QList<ZipEntry> entries(65536, ZipEntry{u"a"_s, {}});
    EXPECT_THROW(DiagnosticArchive::zipData(entries), std::exception);
    entries.removeLast();
    // An entry costs 30 + 46 bytes of headers plus its one-byte name twice, 78 in all, and has no
    // data.
    EXPECT_EQ(DiagnosticArchive::zipData(entries).size(), 65535 * (76 + 2) + 22);
}

// Two readers that share nothing with the writer: Info-ZIP's unzip and Python's zipfile.
TEST(ZipWriter, StandardUnpackersReadTheArchive)
{
    const QString unzip = QStandardPaths::findExecutable(u"unzip"_s);
    const QString python = QStandardPaths::findExecutable(u"python3"_s);
    if (unzip.isEmpty() || python.isEmpty())
        GTEST_SKIP() << "unzip or python3 is missing; scripts/install-dependencies.sh --tests installs them";

    // A starting interpreter on a loaded runner can take many seconds; the limit only stops a hang.
    constexpr int unpackerLimitMs = 120'000;
    testsupport::TemporaryFolder folder;
    const QByteArray log = "[INFO] [s] line one\n[INFO] [s] line two\n";
    const QString path = folder.write(u"Tessel-Support.zip"_s,
                                      DiagnosticArchive::zipData({ZipEntry{u"report.txt"_s, "report"},
                                                                  ZipEntry{u"état.json"_s, "{}"},
                                                                  ZipEntry{u"logs/tessel-2026-03-14.log"_s, log}}));

    QProcess test;
    // The -t option unpacks in memory and compares checksums without writing files.
    test.start(unzip, {u"-t"_s, path});
    // The exit code means something only once the process has ended, so a timeout stops the test
    // here.
    ASSERT_TRUE(test.waitForFinished(unpackerLimitMs));
    EXPECT_EQ(test.exitCode(), 0) << test.readAll().constData();

    QProcess list;
    // The path arrives as sys.argv[1]. Python checks the checksum while reading, so a wrong one
    // raises an error and gives a nonzero exit code.
    list.start(python, {u"-c"_s, uR"(import sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
for i in z.infolist():
    print(i.filename, i.date_time, i.compress_type, i.file_size, z.read(i) == z.read(i.filename))
print(z.read('logs/tessel-2026-03-14.log').decode())
)"_s, path});
    ASSERT_TRUE(list.waitForFinished(unpackerLimitMs));
    EXPECT_EQ(list.exitCode(), 0) << list.readAllStandardError().constData();
    // The log is two lines of 20 bytes, hence 40. The final line feed comes from print, after the
    // one that ends the log itself.
    EXPECT_EQ(QString::fromUtf8(list.readAllStandardOutput()),
              u"report.txt (1980, 1, 1, 0, 0, 0) 0 6 True\n"
              u"état.json (1980, 1, 1, 0, 0, 0) 0 2 True\n"
              u"logs/tessel-2026-03-14.log (1980, 1, 1, 0, 0, 0) 0 40 True\n"_s
                  + QString::fromUtf8(log) + u'\n');
}

} // namespace
