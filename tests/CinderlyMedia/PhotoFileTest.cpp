// Reading a picked photo file: only a regular file is read, and nothing put in its place can make
// the read wait.

#include "CinderlyMedia/PhotoFile.h"
#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using cinderly::media::PhotoFile;
using Refusal = PhotoFile::Refusal;

// Each path is built in a temporary folder and then read through one table, so a refusal is
// checked by its exact reason and a success by its byte count.
TEST(PhotoFile, OnlyARegularFileOfAtMostFiftyMegabytesIsRead)
{
    testsupport::TemporaryFolder folder;
    const QString photo = folder.write(QStringLiteral("photo.jpg"), "bytes of a photo");
    const QString fifo = folder.filePath(QStringLiteral("pipe.jpg"));
    // Mode 0600 lets the owner open the pipe, so a refusal comes from its type and not from its
    // permissions. Nothing here ever opens it for writing.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString linkToFIFO = folder.filePath(QStringLiteral("link.jpg"));
    // The link's own name looks like a photo, but opening it would reach the pipe.
    ASSERT_TRUE(QFile::link(fifo, linkToFIFO));
    QFile large(folder.filePath(QStringLiteral("huge.jpg")));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    // Growing the file by resize sets its length without writing its content. One byte past the
    // limit must be refused, while exactly the limit, below, must be read.
    ASSERT_TRUE(large.resize(PhotoFile::largestFile + 1));
    large.close();
    QFile largest(folder.filePath(QStringLiteral("largest.jpg")));
    ASSERT_TRUE(largest.open(QIODevice::WriteOnly));
    ASSERT_TRUE(largest.resize(PhotoFile::largestFile));
    largest.close();

    // A FIFO opened for reading would wait for a writer: none of these rows may.
    const struct {
        QString path;
        // No value means the read must succeed.
        std::optional<Refusal> refusal;
    } rows[] = {
        {photo, std::nullopt},
        {largest.fileName(), std::nullopt},
        {fifo, Refusal::notRegular},
        {linkToFIFO, Refusal::notRegular},
        {QStringLiteral("/dev/zero"), Refusal::notRegular},
        {folder.path(), Refusal::folder},
        {large.fileName(), Refusal::tooLarge},
        {folder.filePath(QStringLiteral("missing.jpg")), Refusal::unreadable},
        {QString(), Refusal::unreadable},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.path.toStdString());
        const PhotoFile::Read read = PhotoFile::read(row.path);
        EXPECT_EQ(read.refusal, row.refusal);
        if (!row.refusal)
            EXPECT_EQ(read.bytes.size(), QFileInfo(row.path).size());
        else
            EXPECT_TRUE(read.bytes.isEmpty());
    }
    // The loop compares only sizes, so the content itself is checked here.
    EXPECT_EQ(PhotoFile::read(photo).bytes, "bytes of a photo");
}

} // namespace
